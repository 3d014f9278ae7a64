#!/usr/bin/python3
"""The program's start against a bare window with the same six controls, seen from outside:

    bench/startup.py BUILD [WINDOWS_BUILD]      (build-release and build-windows by default)

from the start of each program to its first complete frame: the moment the window's pixels on
the screen equal their settled picture (bench/first_frame.cpp, which also reads the program's
processor time by then), on
  - Qt on X11: Xvfb, no window manager;
  - Qt on Wayland: weston with its X11 backend, nested on Xvfb so that its frames can be read;
  - Win32 under wine, on Xvfb (when WINDOWS_BUILD holds Reglin.exe and the bare Win32 window).
The bare windows are bench/bare_window.cpp (Qt) and bench/bare_window_win32.cpp. Each pair of
runs, program and bare window, is interleaved, in alternate order; the table gives the ratio of
the medians and, as its spread, the quartiles of the ratios of the pairs. With Qt each program
run goes on with a click on the item "Jeu2" and one on "Traitement": the time from that click to
the painted Jeu2 listing. Under wine the same fill is held to a bare edit control given the same
text, by tests/win32/window_bench.cpp.

Targets (reported, not enforced: the exit code is 0 unless a measure could not be made):
processor time by the first frame <= 1.03 x the bare window's on X11 and Wayland; the medians'
ratio <= 1.05 on X11, Wayland and wine; click to the painted listing <= 16 ms on X11 and
Wayland, and under wine <= 1.1 x the bare edit control. PAIRS (15 by default) pairs are run
on each platform; PLATFORMS=x11,wayland,wine names those to run. STARTUP_DEBUG=FOLDER keeps
there, when a run's frame never matched, the pictures and what was on the screen instead
(first-frame-seen).
"""
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

PAIRS = int(os.environ.get("PAIRS", "15"))
PLATFORMS = os.environ.get("PLATFORMS", "x11,wayland,wine").split(",")
SCREEN = (900, 600)
# The Qt window's client area from its outer corner: no frame without a window manager; Qt's own
# frame on Wayland (bradient: 3 pixels a side, a title bar of 30).
QT_CLIENT = {"x11": (0, 0), "wayland": (3, 30)}
# In client coordinates: the item "Jeu2", then "Traitement"; in the bare window the item "Jeu2"
# alone, whose painting after a click shows what a click costs the window system itself.
CLICKS = [(153, 62), (68, 20)]
BARE_CLICKS = [(154, 66)]
WESTON_BACKGROUND = "0xff204060"


def say(text):
    print(text, flush=True)


class Display:
    """Xvfb on a free display; with weston=True, weston's X11 backend on it."""

    def __init__(self, work, weston=False):
        work.mkdir(exist_ok=True)
        self.work = work
        self.within = None
        self.processes = []
        self.env = dict(os.environ)
        self.env.pop("WAYLAND_DISPLAY", None)
        width, height = SCREEN
        read_end, write_end = os.pipe()
        self.processes.append(subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             f"{width}x{height}x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.env["DISPLAY"] = f":{number}"
        if not weston:
            self.env["QT_QPA_PLATFORM"] = "xcb"
            return
        run = work / "run"
        run.mkdir(mode=0o700, exist_ok=True)
        config = work / "weston.ini"
        config.write_text(f"[shell]\nbackground-color={WESTON_BACKGROUND}\npanel-position=none\n"
                          "startup-animation=none\nanimation=none\n[core]\nidle-time=0\n")
        socket = "wayland-reglin-bench"
        self.env.update(XDG_RUNTIME_DIR=str(run))
        log = open(work / "weston.log", "w")
        self.processes.append(subprocess.Popen(
            ["weston", "--backend=x11-backend.so", "--use-pixman", f"--width={width}",
             f"--height={height}", f"--socket={socket}", f"--config={config}"],
            env=self.env, stdout=log, stderr=subprocess.STDOUT, cwd=work))
        deadline = time.monotonic() + 15
        while not (run / socket).exists():
            if time.monotonic() > deadline or self.processes[-1].poll() is not None:
                raise RuntimeError(f"weston did not start: {(work / 'weston.log').read_text()}")
            time.sleep(0.1)
        time.sleep(1.0)  # its first frames
        # DISPLAY stays, for reglin-first-frame; Qt takes Wayland as told.
        self.env.update(QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY=socket)
        self.within = (width, height)

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()


def first_frame(tool, display, mode, picture, command, clicks, cwd):
    """One run of reglin-first-frame; (wall ns, processor ns, click ns) when measuring."""
    args = [tool, mode, str(picture)]
    for x, y in clicks:
        args += ["--click", f"{x},{y}"]
    if display.within:
        args += ["--within", "%d,%d" % display.within]
    done = subprocess.run(args + ["--", *command], env=display.env, cwd=cwd, capture_output=True,
                          text=True, timeout=120)
    if done.returncode != 0:
        raise RuntimeError(f"{' '.join(command)}: {done.stderr.strip()}")
    if mode == "measure":
        return tuple(int(v) for v in done.stdout.split())
    return None


def quartiles(values):
    values = sorted(values)
    q = statistics.quantiles(values, n=4, method="inclusive") if len(values) > 1 else values * 3
    return q[0], q[2]


def compare(tool, display, work, name, program, bare, clicks, warm_up=False, bare_clicks=()):
    """References, then PAIRS interleaved pairs; returns the runs of each side. With warm_up,
    each program runs once before its reference (wine starts its desktop with the first)."""
    cwd = work / name
    cwd.mkdir()
    pictures = {}
    for side, command, side_clicks in (("program", program, clicks),
                                       ("bare", bare, list(bare_clicks))):
        pictures[side] = work / f"{name}-{side}"
        for _ in range(2 if warm_up else 1):
            first_frame(tool, display, "reference", pictures[side], command, side_clicks, cwd)
    runs = {"program": [], "bare": [], "again": 0}
    for pair in range(PAIRS):
        order = [("program", program, clicks), ("bare", bare, list(bare_clicks))]
        if pair % 2:
            order.reverse()
        for side, command, side_clicks in order:
            # A run whose frame never matched (a window system that drew it otherwise, once) is
            # run again, once, and counted.
            try:
                run = first_frame(tool, display, "measure", pictures[side], command, side_clicks,
                                  cwd)
            except RuntimeError as error:
                say(f"  again, after: {error}")
                if os.environ.get("STARTUP_DEBUG"):
                    shutil.copytree(work, os.environ["STARTUP_DEBUG"], dirs_exist_ok=True)
                runs["again"] += 1
                run = first_frame(tool, display, "measure", pictures[side], command, side_clicks,
                                  cwd)
            runs[side].append(run)
    return runs


def report_platform(table, name, runs, cpu_target, wall_target, click_target):
    program, bare = runs["program"], runs["bare"]
    wall_p = statistics.median(r[0] for r in program)
    wall_b = statistics.median(r[0] for r in bare)
    pair_ratios = [p[0] / b[0] for p, b in zip(program, bare)]
    low, high = quartiles(pair_ratios)
    table.append((f"{name}: start to first frame", f"{wall_p / 1e6:.1f} ms",
                  f"<= {wall_target} x bare ({wall_b / 1e6:.1f} ms)", wall_p / wall_b,
                  f"{low:.2f}-{high:.2f}", wall_p / wall_b <= wall_target))
    cpu_p = statistics.median(r[1] for r in program)
    cpu_b = statistics.median(r[1] for r in bare)
    low, high = quartiles([p[1] / b[1] for p, b in zip(program, bare)])
    # Under wine, the program's process alone: wineserver and wine's desktop work for it too.
    target = f"<= {cpu_target} x bare" if cpu_target is not None else "bare"
    table.append((f"{name}: processor time by the first frame", f"{cpu_p / 1e6:.1f} ms",
                  f"{target} ({cpu_b / 1e6:.1f} ms)", cpu_p / cpu_b, f"{low:.2f}-{high:.2f}",
                  None if cpu_target is None else cpu_p / cpu_b <= cpu_target))
    if runs["again"]:
        table.append((f"{name}: runs made again", str(runs["again"]), "", None, "", True))
    if click_target is not None:
        clicks = [r[2] for r in program]
        click = statistics.median(clicks)
        low, high = quartiles(clicks)
        table.append((f"{name}: click to the painted Jeu2 listing", f"{click / 1e6:.1f} ms",
                      f"<= {click_target} ms", None,
                      f"{low / 1e6:.1f}-{high / 1e6:.1f} ms", click / 1e6 <= click_target))
        bare_clicks = [r[2] for r in bare]
        click = statistics.median(bare_clicks)
        low, high = quartiles(bare_clicks)
        table.append((f"{name}: bare window, click to the painted item", f"{click / 1e6:.1f} ms",
                      "(the window system's share)", None, f"{low / 1e6:.1f}-{high / 1e6:.1f} ms",
                      None))


def wine_edit_ratio(windows_build, work):
    """tests/win32/window_bench.cpp under wine: (program ms, bare edit ms, ratio) or None."""
    bench = windows_build / "tests/win32/win32_window_bench.exe"
    if not bench.exists():
        return None
    display = Display(work / "wine-fill")
    try:
        done = subprocess.run([str(windows_build / "wine-run"), str(bench)], env=display.env,
                              cwd=work, capture_output=True, text=True, timeout=300)
    finally:
        display.close()
        subprocess.run([str(Path(__file__).resolve().parent.parent / "scripts/wine-prefix"),
                        str(windows_build / "wine-prefix"), "stop"], check=False)
    times = {}
    for line in done.stdout.splitlines():
        if line.startswith("Win32 window:"):
            times["program"] = float(line.split()[-2])
        elif line.startswith("bare edit control:"):
            times["bare"] = float(line.split()[-2])
    if len(times) != 2:
        say(f"  (the Win32 window bench gave nothing: {done.stderr.strip()[-300:]})")
        return None
    return times["program"], times["bare"], times["program"] / times["bare"]


def wine(tool, windows_build, work, table, notes):
    """Reglin.exe against the bare Win32 window under wine, and the fill against an edit box."""
    reglin_exe = windows_build / "win32/Reglin.exe"
    bare_exe = windows_build / "bench/reglin-bare-window-win32.exe"
    wine_run = windows_build / "wine-run"
    if not (reglin_exe.exists() and bare_exe.exists() and wine_run.exists()):
        notes.append(f"Win32 under wine: skipped, {windows_build} has no Reglin.exe and bare "
                     "window (make windows, with REGLIN_BUILD_BENCH)")
    else:
        # wine's desktop belongs to the display it started on: a fresh server for this one.
        prefix_script = Path(__file__).resolve().parent.parent / "scripts/wine-prefix"
        prefix = windows_build / "wine-prefix"
        subprocess.run([str(prefix_script), str(prefix), "stop"], check=False)
        display = Display(work / "wine")
        try:
            runs = compare(tool, display, work, "wine-runs", [str(wine_run), str(reglin_exe)],
                           [str(wine_run), str(bare_exe)], [], warm_up=True)
            report_platform(table, "Win32 under wine", runs, None, 1.05, None)
        finally:
            display.close()
            subprocess.run([str(prefix_script), str(prefix), "stop"], check=False)
        fill = wine_edit_ratio(windows_build, work)
        if fill is not None:
            table.append(("Win32 under wine: Traitement/Jeu2 into the text box",
                          f"{fill[0]:.1f} ms", f"<= 1.1 x bare edit control ({fill[1]:.1f} ms)",
                          fill[2], "", fill[2] <= 1.1))


def main(argv):
    build = Path(argv[1] if len(argv) > 1 else "build-release").resolve()
    windows_build = Path(argv[2] if len(argv) > 2 else "build-windows").resolve()
    tool = build / "bench/reglin-first-frame"
    program, bare = build / "app/reglin", build / "bench/reglin-bare-window"
    for file in (tool, program, bare):
        if not file.exists():
            say(f"startup: {file} is not built")
            return 2
    for needed in ("Xvfb",):
        if shutil.which(needed) is None:
            say(f"startup: {needed} is missing")
            return 2
    work = Path(tempfile.mkdtemp())
    table = []
    notes = []
    try:
        say(f"Start-up: {PAIRS} interleaved pairs on each platform ...")
        if "x11" in PLATFORMS:
            display = Display(work / "x11")
            try:
                x, y = QT_CLIENT["x11"]
                runs = compare(tool, display, work, "x11-runs", [str(program)], [str(bare)],
                               [(x + cx, y + cy) for cx, cy in CLICKS],
                               bare_clicks=[(x + cx, y + cy) for cx, cy in BARE_CLICKS])
                report_platform(table, "Qt on X11", runs, 1.03, 1.05, 16)
            finally:
                display.close()

        if "wayland" not in PLATFORMS:
            pass
        elif shutil.which("weston") is None:
            notes.append("Qt on Wayland: skipped, weston is not installed")
        else:
            try:
                display = Display(work / "wayland", weston=True)
            except RuntimeError as error:
                notes.append(f"Qt on Wayland: skipped, {error}")
                display = None
            if display is not None:
                try:
                    x, y = QT_CLIENT["wayland"]
                    runs = compare(tool, display, work, "wayland-runs", [str(program)],
                                   [str(bare)], [(x + cx, y + cy) for cx, cy in CLICKS],
                                   bare_clicks=[(x + cx, y + cy) for cx, cy in BARE_CLICKS])
                    report_platform(table, "Qt on Wayland", runs, 1.03, 1.05, 16)
                finally:
                    display.close()

        if "wine" in PLATFORMS:
            wine(tool, windows_build, work, table, notes)
    finally:
        shutil.rmtree(work, ignore_errors=True)

    say(f"{'case':<52} {'median':>9}  {'target':<36} {'ratio':>5}  {'spread':<13} ")
    for case, median, target, ratio, spread, met in table:
        ratio_text = f"{ratio:5.2f}" if ratio is not None else "     "
        verdict = "" if met is None else "met" if met else "MISSED"
        say(f"{case:<52} {median:>9}  {target:<36} {ratio_text}  {spread:<13} {verdict}")
    for note in notes:
        say(note)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
