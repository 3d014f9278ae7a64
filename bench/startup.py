#!/usr/bin/python3
"""The program's start against a bare window with the same six controls, seen from outside:

    bench/startup.py BUILD [WINDOWS_BUILD]      (build-release and build-windows by default)

from the start of each program to its first complete frame: the moment the window's pixels on
the screen equal their settled picture (bench/first_frame.cpp, which also reads the program's
processor time and page faults by then), on
  - Qt on X11: Xvfb, no window manager;
  - Qt on Wayland: weston with its X11 backend, nested on Xvfb so that its frames can be read;
  - Win32 under wine, on Xvfb (when WINDOWS_BUILD holds Reglin.exe and the bare Win32 window).
The bare windows are bench/bare_window.cpp (Qt) and bench/bare_window_win32.cpp. The runs come in
interleaved pairs after a warm-up (bench/pairs.py). With Qt each program run goes on with a
click on the item "Jeu2" and one on "Traitement": the time from that click to the painted Jeu2
listing. The bare window takes the same two clicks, and its last, on a "Traitement" that does
nothing, shows what such a click costs the window system: under weston a second click costs some
2 ms more than a first, so that a bare window clicked once is no yardstick for a second click.
Under wine the same fill is held to a bare edit control given the same text, by
tests/win32/window_bench.cpp. With Qt the instructions to the first frame are also counted, step
by step (bench/instructions.py), where valgrind is installed; and with Qt on each platform
SAMPLED_PAIRS (30) more pairs run under perf, for the processor time by library
(bench/sampled.py).

Targets (reported, not enforced: the exit code is 0 unless a measure could not be made):
processor time by the first frame <= 1.03 x the bare window's on X11 and Wayland; wall clock
<= 1.05 x on X11, Wayland and wine; click to the painted listing <= 16 ms on X11, and on Wayland
<= the bare window's click + 2 ms; under wine the fill <= 1.1 x the bare edit control.
PAIRS (60) and WARM_UP (2) set the pairs per platform, and MAX_PAIRS (240) up to how many pairs
run, 30 more at a time, while a start-up target is undecided; PLATFORMS=x11,wayland,wine names
those to run. STARTUP_DEBUG=FOLDER keeps there, when a run's frame never matched, the pictures
and what was on the screen instead (first-frame-seen). The table goes to stdout, and with its
figures to BUILD/bench-results/startup.json, which bench/performance_doc.py reads.
"""
import datetime
import json
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

# The modules beside this script leave no compiled copies in the source tree.
sys.dont_write_bytecode = True
import instructions  # noqa: E402
import pairs  # noqa: E402
import sampled  # noqa: E402
from displays import Display  # noqa: E402
from pairs import Row, say  # noqa: E402

PLATFORMS = os.environ.get("PLATFORMS", "x11,wayland,wine").split(",")
SAMPLED_PAIRS = int(os.environ.get("SAMPLED_PAIRS", "30"))
# The Qt window's client area from its outer corner: no frame without a window manager; Qt's own
# frame on Wayland (bradient: 3 pixels a side, a title bar of 30).
QT_CLIENT = {"x11": (0, 0), "wayland": (3, 30)}
# In client coordinates: the item "Jeu2", then "Traitement", in both windows (the point on "Jeu2"
# is one inside each window's own item).
CLICKS = [(153, 62), (68, 20)]
BARE_CLICKS = [(154, 66), (68, 20)]
SCRIPTS = Path(__file__).resolve().parent.parent / "scripts"
QT_NAMES = {"x11": "Qt on X11", "wayland": "Qt on Wayland"}


def undecided(runs, wall_limit, cpu_limit=None):
    """Whether the wall clock's or the processor time's target is still undecided."""
    program, bare = runs["program"], runs["bare"]
    if pairs.straddles(wall_limit, [r.wall for r in program], [r.wall for r in bare]):
        return True
    return cpu_limit is not None and pairs.straddles(cpu_limit, [r.cpu for r in program],
                                                     [r.cpu for r in bare])


def qt_platforms():
    """(platform, name) of each Qt platform asked for that can run here (Wayland needs weston)."""
    return [(platform, name) for platform, name in QT_NAMES.items()
            if platform in PLATFORMS and (platform != "wayland" or shutil.which("weston"))]


def qt(tool, build, platform, work, rows, notes):
    name = QT_NAMES[platform]
    if platform == "wayland" and shutil.which("weston") is None:
        notes.append("Qt on Wayland: skipped, weston is not installed")
        return
    try:
        display = Display(work / platform, weston=platform == "wayland")
    except RuntimeError as error:
        notes.append(f"{name}: skipped, {error}")
        return
    x, y = QT_CLIENT[platform]
    with display:
        try:
            runs = pairs.compare(tool, display, work, f"{platform}-runs", {
                "program": ([str(build / "app/reglin")], [(x + cx, y + cy) for cx, cy in CLICKS]),
                "bare": ([str(build / "bench/reglin-bare-window")],
                         [(x + cx, y + cy) for cx, cy in BARE_CLICKS]),
            }, undecided=lambda runs: undecided(runs, 1.05, 1.03))
        except RuntimeError as error:
            notes.append(f"{name}: not measured, {error}")
            return
    click = ("ms", 16) if platform == "x11" else ("bare+", 2)
    rows.extend(pairs.platform_rows(name, runs, 1.03, 1.05, click))


def wine_fill(windows_build, work):
    """tests/win32/window_bench.cpp under wine: (program ms, bare edit ms) or None."""
    bench = windows_build / "tests/win32/win32_window_bench.exe"
    if not bench.exists():
        return None
    try:
        with Display(work / "wine-fill") as display:
            done = subprocess.run([str(windows_build / "wine-run"), str(bench)], env=display.env,
                                  cwd=work, capture_output=True, text=True, timeout=300)
    finally:
        subprocess.run([str(SCRIPTS / "wine-prefix"), str(windows_build / "wine-prefix"), "stop"],
                       check=False)
    times = {}
    for line in done.stdout.splitlines():
        if line.startswith("Win32 window:"):
            times["program"] = float(line.split()[-2])
        elif line.startswith("bare edit control:"):
            times["bare"] = float(line.split()[-2])
    if len(times) != 2:
        say(f"  (the Win32 window bench gave nothing: {done.stderr.strip()[-300:]})")
        return None
    return times["program"], times["bare"]


def wine(tool, windows_build, work, rows, notes):
    """Reglin.exe against the bare Win32 window under wine, and the fill against an edit box."""
    reglin_exe = windows_build / "win32/Reglin.exe"
    bare_exe = windows_build / "bench/reglin-bare-window-win32.exe"
    wine_run = windows_build / "wine-run"
    if not (reglin_exe.exists() and bare_exe.exists() and wine_run.exists()):
        notes.append(f"Win32 under wine: skipped, {windows_build} has no Reglin.exe and bare "
                     "window (make windows, with REGLIN_BUILD_BENCH)")
        return
    # wine's desktop belongs to the display it started on: a fresh server for this one.
    prefix = windows_build / "wine-prefix"
    subprocess.run([str(SCRIPTS / "wine-prefix"), str(prefix), "stop"], check=False)
    try:
        with Display(work / "wine") as display:
            # Two references each: wine starts its desktop with the first program it runs.
            runs = pairs.compare(tool, display, work, "wine-runs", {
                "program": ([str(wine_run), str(reglin_exe)], []),
                "bare": ([str(wine_run), str(bare_exe)], []),
            }, references=2, undecided=lambda runs: undecided(runs, 1.05))
        # Under wine, the program's process alone: wineserver and wine's desktop work for it too.
        rows.extend(pairs.platform_rows("Win32 under wine", runs, None, 1.05, None))
    finally:
        subprocess.run([str(SCRIPTS / "wine-prefix"), str(prefix), "stop"], check=False)
    fill = wine_fill(windows_build, work)
    if fill is not None:
        ratio = fill[0] / fill[1]
        rows.append(Row("Win32 under wine: Traitement/Jeu2 into the text box", f"{fill[0]:.1f} ms",
                        f"<= 1.1 x bare edit control ({fill[1]:.1f} ms)", f"{ratio:.2f}", "",
                        ratio <= 1.1))


def counted(build, work, rows, notes):
    """The instructions to the first frame with Qt on each platform run, by platform."""
    if shutil.which("valgrind") is None or shutil.which("callgrind_annotate") is None:
        notes.append("Instructions to the first frame: skipped, valgrind is not installed")
        return None
    results = {}
    for platform, name in qt_platforms():
        try:
            result = instructions.measure(build / "app/reglin", build / "bench/reglin-bare-window",
                                          work / f"instructions-{platform}", platform == "wayland")
        except (RuntimeError, subprocess.CalledProcessError) as error:
            notes.append(f"{name}: instructions not counted, {error}")
            continue
        _, program, bare = result["steps"][-1]
        rows.append(Row(f"{name}: instructions by the first frame (callgrind)",
                        f"{program / 1e6:.1f} M", f"bare {bare / 1e6:.1f} M",
                        f"{program / bare:.3f}"))
        results[name] = result
    return results


def sample(tool, build, work, notes):
    """The start's processor time by library with Qt on each platform run, sampled, by
    platform; a note for each that could not be sampled."""
    results = {}
    for platform, name in qt_platforms():
        if not sampled.works():
            notes.append(f"{name}: time by library not sampled, perf cannot sample here")
            continue
        try:
            results[name] = sampled.measure(tool, build / "app/reglin",
                                            build / "bench/reglin-bare-window", work,
                                            SAMPLED_PAIRS, platform == "wayland")
        except (RuntimeError, subprocess.CalledProcessError) as error:
            notes.append(f"{name}: time by library not sampled, {error}")
    return results or None


def main(argv):
    build = Path(argv[1] if len(argv) > 1 else "build-release").resolve()
    windows_build = Path(argv[2] if len(argv) > 2 else "build-windows").resolve()
    tool = build / "bench/reglin-first-frame"
    for file in (tool, build / "app/reglin", build / "bench/reglin-bare-window"):
        if not file.exists():
            say(f"startup: {file} is not built")
            return 2
    if shutil.which("Xvfb") is None:
        say("startup: Xvfb is missing")
        return 2
    # What was measured: the commit, and whether the work tree differed from it.
    root = Path(__file__).resolve().parent.parent
    commit = subprocess.run(["git", "rev-parse", "--short", "HEAD"], cwd=root,
                            capture_output=True, text=True).stdout.strip() or "unknown"
    # The document this run rewrites does not count: the last run left it changed.
    if subprocess.run(["git", "status", "--porcelain", "--untracked-files=no", "--", ".",
                       ":(exclude)docs/performance.md"], cwd=root,
                      capture_output=True, text=True).stdout.strip():
        commit += " with changes not committed"
    date = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    work = Path(tempfile.mkdtemp())
    rows, notes, breakdown, time_by_library = [], [], None, None
    try:
        say(f"Start-up: {pairs.WARM_UP} warm-up and {pairs.PAIRS} interleaved pairs on each "
            "platform ...")
        for platform in ("x11", "wayland"):
            if platform in PLATFORMS:
                qt(tool, build, platform, work, rows, notes)
        if "wine" in PLATFORMS:
            wine(tool, windows_build, work, rows, notes)
        breakdown = counted(build, work, rows, notes)
        if SAMPLED_PAIRS > 0:
            time_by_library = sample(tool, build, work, notes)
    finally:
        shutil.rmtree(work, ignore_errors=True)

    say(f"{'case':<58} {'program':>9}  {'target':<34} {'held':>9}  {'90 % interval':<22}")
    for row in rows:
        say(f"{row.case:<58} {row.figure:>9}  {row.target:<34} {row.held or '':>9}  "
            f"{row.interval:<22} {row.verdict()}")
    for note in notes:
        say(note)
    results = build / "bench-results"
    results.mkdir(exist_ok=True)
    (results / "startup.json").write_text(json.dumps({
        "pairs": pairs.PAIRS, "max_pairs": pairs.MAX_PAIRS, "warm_up": pairs.WARM_UP,
        "rows": [vars(row) | {"verdict": row.verdict()} for row in rows],
        "notes": notes, "breakdown": breakdown, "sampled": time_by_library,
        "commit": commit, "date": date}, indent=1))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
