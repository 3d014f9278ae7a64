#!/usr/bin/python3
"""Writes docs/performance.md, whole, from the last `make bench`:

    bench/performance_doc.py BUILD      (build-release by default)

It reads what the benchmarks left in BUILD/bench-results: core.txt (reglin-bench's output),
memory.txt (bench/peak_memory.sh's) and startup.json (bench/startup.py's), and gives one table of
that run, with its date, commit and machine, after the text that says how each figure is made."""
import datetime
import json
import os
import platform
import re
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

HOW = """\
# Performance

`make bench` builds the program and the benchmarks in Release (`build-release/`), runs every
benchmark below and rewrites this file with the run's figures. Every target is a ratio to a
yardstick measured in the same run, or a time beside one, so that a busy or slow machine slows
both sides alike. Timed figures still need a quiet machine to be read against a target of a few
per cent; the instruction counts do not.

## How each figure is made

- **The commands** (`bench/core_bench.cpp`, Google Benchmark, median of 10 repetitions, the
  repetitions of all cases shuffled together): each command on the published data sets against
  its exact reference, the slow form that takes every step in exact arithmetic with the same file
  work, both writing their results file on a memory file system (`/dev/shm`), where no wait for
  a disk adds the same time to both sides of the ratio; the load against a plain copy of as many
  values; the number text against the C library's `snprintf`.
- **The click in the window** (`bench/window_bench.cpp`, Qt's offscreen platform):
  `WindowTraitement/Jeu2` is the time from the press on "Traitement", with Jeu2 checked, until
  the window's text box shows and has painted the 1759 lines. Its yardstick,
  `MemoSetPlainText/Jeu2`, is a bare text box of the same class, size and settings handed the same
  text. The two alternate inside one case, turn about, so that both meet the machine in the same
  state, and the results file that the click writes lies on a memory file system (`/dev/shm`):
  the bare text box writes none, and no disk rides inside the click.
- **Peak memory** (`bench/peak_memory.sh`): the largest resident size of the program driven
  through both commands on both data sets, against the bare window (`bench/bare_window.cpp`,
  the same six controls with nothing behind them) given the same clicks, on Xvfb.
- **The start** (`bench/startup.py`, `bench/first_frame.cpp`): from the start of each program to
  its first complete frame, the moment its pixels on the screen equal its settled picture
  (DAMAGE, then MIT-SHM reads of the screen); the processor time of all its threads by then
  (`/proc/PID/task/*/schedstat`) and its page faults. Qt on Xvfb with no window manager
  (X11), Qt under weston nested on Xvfb (Wayland), and `Reglin.exe` under wine against
  `bench/bare_window_win32.cpp`. Each platform runs 2 warm-up pairs that are thrown away (they
  fill the caches of files, fonts and the session bus for both), then 60 pairs, program and
  bare window back to back, the order turning at every pair. A figure is the median of the
  pairs' ratios, with a 90 % interval of that median from resampling the pairs. One start
  scatters by a third from the next (under wine from 150 to 650 ms), so where the interval of
  the wall clock's or the processor time's ratio still straddles its target, 30 more pairs
  follow, and again, up to 240 (`MAX_PAIRS=`); the table gives the pairs each platform took. A
  target whose interval still straddles it then is marked "undecided": a quieter machine. A
  run whose window never shows the expected picture is run again once, and the pair is left out
  if it fails again. After two pairs left out in a row the reference pictures are made again,
  since a click the window system lost while they were made fails every later run; after two
  such remakes the platform is reported as not measured.
- **The click after the start**: in each Qt run, a click on "Jeu2" then on "Traitement", and
  the time from that last click to the painted Jeu2 listing on the screen. The bare window takes
  the same two clicks; its last, on a "Traitement" that does nothing, is what such a click costs
  the window system itself. It must be the same clicks: under weston a second click reaches the
  screen some 2 ms later than a first, whatever the window does with it. On Wayland the
  compositor repaints at 60 Hz, so that this share alone is about 16 ms, and the target there is
  that click plus 2 ms, taken pair by pair.
- **Instructions to the first frame** (`bench/instructions.py`): each program once under
  valgrind's callgrind on Xvfb, counted until its first frame is handed to the X server (the
  first return of `QBackingStore::flush`). The count is the same whatever else the machine
  does, so it shows where the program's start differs from the bare window's, step by step.
  It counts every thread and the dynamic linker, not the kernel's work (the page faults above).

## Targets

| measure | target |
|---|---|
| commands | `Traitement/Jeu1` <= 0.3 x its exact reference, the other commands <= 0.5 x |
| load of Jeu1 | <= 1.5 x a plain copy |
| number text | <= 0.5 x `snprintf` |
| click in the window, offscreen | <= 1.3 x the bare text box, in every run |
| peak memory | <= the bare window's + 4 MiB |
| processor time by the first frame | <= 1.03 x the bare window's, on X11 and on Wayland |
| start to the first frame (wall clock) | <= 1.05 x the bare window's, on X11, Wayland and wine |
| click to the painted Jeu2 listing | <= 16 ms on X11; <= the bare window's click + 2 ms on Wayland |
| the fill under wine | <= 1.1 x a bare edit control given the same text |
"""


def run(*command):
    done = subprocess.run(command, capture_output=True, text=True, cwd=ROOT)
    return done.stdout.strip() if done.returncode == 0 else ""


def machine():
    model = ""
    for line in Path("/proc/cpuinfo").read_text().splitlines():
        if line.startswith("model name"):
            model = line.split(":", 1)[1].strip()
            break
    load = os.getloadavg()[0]
    system = run("sh", "-c", ". /etc/os-release && echo $PRETTY_NAME")
    return (f"{model or platform.machine()}, {os.cpu_count()} processors, {system}; "
            f"load average {load:.1f} at the end of the run")


def core_rows(text):
    rows = []
    for line in text.splitlines():
        match = re.match(r"^  (\S+)\s+(.+?)\s{3,}(<= .+?)\s{3,}(.+)$", line)
        if match:
            name, figure, target, verdict = match.groups()
            held = re.search(r"\(([\d.]+) x\)", verdict)
            rows.append((name, figure.strip(), target, held.group(1) if held else "", "",
                         verdict.split(" (")[0]))
    return rows


def memory_rows(text):
    rows = []
    figures = re.findall(r"^  (.+?)\s{2,}(-?\d+) KiB(?:\s+<= (\d+) KiB\s+(\S+))?", text, re.M)
    for name, kib, limit, verdict in figures:
        if limit:
            rows.append(("peak memory: " + name, f"{kib} KiB", f"<= {limit} KiB", "", "",
                         verdict))
        else:
            rows.append(("peak memory: " + name, f"{kib} KiB", "", "", "", ""))
    return rows


def steps_table(steps):
    total_p, total_b = steps[-1][1], steps[-1][2]
    extra = total_p - total_b
    lines = [
        f"{total_p:,} instructions for the program and {total_b:,} for the bare window, "
        f"{extra:+,} ({total_p / total_b - 1:+.1%}).",
        "",
        "| step | program | bare window | difference | share |",
        "|---|---:|---:|---:|---:|",
    ]
    window = [0, 0]
    for label, program, bare in steps:
        if label.startswith(("the window built", "show()", "event loop")):
            window[0] += program
            window[1] += bare
        share = f"{(program - bare) / extra:.0%}" if extra and label != "total" else ""
        lines.append(f"| {label} | {program:,} | {bare:,} | {program - bare:+,} | {share} |")
        if label.startswith("event loop"):
            share = f"{(window[0] - window[1]) / extra:.0%}" if extra else ""
            lines.append(f"| *the window built, shown and painted* | {window[0]:,} | "
                         f"{window[1]:,} | {window[0] - window[1]:+,} | {share} |")
    return lines


def differences_tables(result):
    lines = ["", "| library | program | bare window | difference |", "|---|---:|---:|---:|"]
    for name, program, bare in result["objects"]:
        lines.append(f"| {name} | {program:,} | {bare:,} | {program - bare:+,} |")
    lines += ["", "| function | program | bare window | difference |", "|---|---:|---:|---:|"]
    for name, program, bare in result["functions"]:
        lines.append(f"| `{name}` | {program:,} | {bare:,} | {program - bare:+,} |")
    return lines


def breakdown_text(breakdown):
    lines = ["## Where the start's instructions go", ""]
    if not breakdown:
        return lines + ["The instructions were not counted in this run (no valgrind or no Qt "
                        "platform run)."]
    lines += [
        "Counted in this run, by the first frame. The steps are main()'s own, in both "
        "programs, and the bare window takes every one of them too: both programs load the "
        "same libraries and plugins. Work moves between the three "
        "steps that build, show and paint the window (the program lays out its label and radio "
        "items while it builds the window, the bare window at its first paint), so their sum "
        "is given too. \"share\" is each step's part of the difference. Then the largest "
        "differences by library and by function (exclusive counts: the instructions of the "
        "function itself); libraries that hash with a random seed, as expat does, make the "
        "counts differ by up to 0.2 % of the total from one start to the next.",
    ]
    for name, result in breakdown.items():
        lines += ["", f"### {name}", "", *steps_table(result["steps"]),
                  *differences_tables(result)]
    first = next(iter(breakdown.values()))
    relocations = first["relocations"]
    lines += [
        "",
        "### What the differences are",
        "",
        "What the program adds before its first frame is its window's icon and the work of its "
        "own classes (the radio group, the stored place, the accessible interfaces, the "
        "session); Qt's translations and the application's icon wait for the first paint "
        "(`app/translations.h`).",
        "",
        f"- The dynamic linker's extra work is the program's own relocations. Its executable "
        f"has {relocations[0][0]} that are resolved as it loads, the entries of its classes' "
        f"virtual tables that point into Qt's classes and the data it uses (the bare window's "
        f"{relocations[1][0]}), and {relocations[0][1]} functions bound at their first call "
        f"(the bare window's {relocations[1][1]}). Each is a lookup by name through the "
        "libraries, and touches parts of their symbol tables that nothing else reads.",
        "- Both programs link the same libraries (`tests/app/check_libraries.cmake` holds the "
        "program to them): the program speaks X11 through the copy of libxcb that Qt's X11 "
        "platform loads (`app/xcb_functions.h`). A library linked but unused, as libxcb would "
        "be on Wayland, is loaded with its own libraries at every start and searched in every "
        "symbol lookup after it: a bare window linked with libxcb takes about 2.5 % more "
        "processor time to its first frame on Wayland.",
        "- The window's icon costs next to nothing: its pixels are decoded as the program is "
        "compiled (`app/program_icon.cpp`), and Qt only copies them into a pixmap. Read from "
        "its XPM text at the start, through Qt's image reader, it would cost some 140,000 "
        "instructions.",
    ]
    fonts = [result for result in breakdown.values()
             if any(n.startswith("libfontconfig") and p - b > 500_000
                    for n, p, b in result["objects"])]
    if fonts:
        lines.append(
            "- Where fontconfig differs by more than half a million instructions, the program "
            "has loaded one font more than the bare window: its text box is made with Qt's "
            "default font, and takes the window's when the window sets its font after making "
            "its controls (`QTextDocument::setDefaultFont`); the bare window sets its font "
            "first.")
    return lines


def sampled_text(sampled):
    lines = ["", "## Where the start's processor time goes", ""]
    if not sampled:
        return lines + ["Not sampled in this run (perf is missing or cannot sample here)."]
    starts = next(iter(sampled.values()))["starts"]
    lines += [
        f"With Qt on each platform, {starts} more pairs of starts, each sampled by perf until "
        "its first frame (`bench/sampled.py`): the processor time per start in each library, "
        "and the mean of the pairs' differences with its standard error. Sampling slows each "
        "start, and the figures carry the machine's noise: they show where a difference lies, "
        "the last run's table below how large it is. The libraries of largest difference:",
    ]
    for platform, result in sampled.items():
        lines += ["", f"### {platform}", "", "| library | bare window | program | difference |",
                  "|---|---:|---:|---:|"]
        for name, bare, program, difference, error in result["rows"]:
            lines.append(f"| {name} | {bare:.2f} ms | {program:.2f} ms | "
                         f"{difference:+.2f} ± {error:.2f} ms |")
    return lines


def main(argv):
    build = Path(argv[1] if len(argv) > 1 else "build-release").resolve()
    results = build / "bench-results"
    read = lambda name: (results / name).read_text() if (results / name).exists() else ""
    startup = json.loads(read("startup.json") or "{}")
    rows = core_rows(read("core.txt")) + memory_rows(read("memory.txt"))
    rows += [(r["case"], r["figure"], r["target"], r["held"] or "", r["interval"], r["verdict"])
             for r in startup.get("rows", [])]
    # The commit and date of the start-up run, which comes last in `make bench`.
    commit = startup.get("commit") or run("git", "rev-parse", "--short", "HEAD") or "unknown"
    date = startup.get("date") or datetime.datetime.now(
        datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    lines = [HOW, *breakdown_text(startup.get("breakdown")),
             *sampled_text(startup.get("sampled")), "", "## The last run", "",
             f"{date}, commit {commit}, on {machine()}; the start in "
             f"{startup.get('warm_up', '?')} warm-up and {startup.get('pairs', '?')} pairs on each "
             f"platform, up to {startup.get('max_pairs', '?')} where a target was undecided.", "",
             "| measure | program | target | held | 90 % interval | verdict |",
             "|---|---:|---|---:|---|---|"]
    for row in rows:
        lines.append("| " + " | ".join(cell.replace("|", "\\|") for cell in row) + " |")
    for note in startup.get("notes", []):
        lines += ["", note]
    out = ROOT / "docs/performance.md"
    out.write_text("\n".join(lines) + "\n")
    print(f"Wrote {out.relative_to(ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
