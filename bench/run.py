#!/usr/bin/python3
"""Every benchmark of `make bench`, and whether each target is met:

    bench/run.py [BUILD]          (build-release by default)

the commands and the window's click (BUILD/bench/reglin-bench), the peak memory
(bench/peak_memory.sh) and the instructions to the first complete frame (bench/startup.py), each
against its yardstick in the same run. The table goes to stdout and, with each benchmark's own
figures, to BUILD/bench-results/. A target is "met" only when every figure of the run meets it,
the program's worst against its yardstick's best; "missed" only when the program's best misses
it against the yardstick's worst; else "undecided". The exit code is 1 when a target is missed or
a benchmark could not run. RUNS (3) is how many times each program is started under callgrind on
each platform.
"""
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))
import startup  # noqa: E402

# Each case of reglin-bench and the case or counter it is held to, as at most this multiple.
CORE_TARGETS = [
    ("LoadSeries/Jeu1", "CopySeries/Jeu1", 1.5),
    ("Traitement/Jeu1", "ExactTraitement/Jeu1", 0.3),
    ("Traitement/Jeu2", "ExactTraitement/Jeu2", 0.5),
    ("Traitement2/Jeu1", "ExactTraitement2/Jeu1", 0.5),
    ("Traitement2/Jeu2", "ExactTraitement2/Jeu2", 0.5),
    ("NumberText", "Snprintf", 0.5),
    ("WindowTraitement/Jeu2", "MemoSetPlainText/Jeu2", 1.3),
]
MEMORY_LIMIT_KIB = 4096
START_LIMIT = 1.02
PLATFORMS = {"x11": "X11 (openbox)", "wayland": "Wayland (weston)"}
NANOSECONDS = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}


def decide(values, yardsticks, holds):
    """The verdict on a target that holds(value, yardstick) says whether a figure meets."""
    if holds(max(values), min(yardsticks)):
        return "met"
    if not holds(min(values), max(yardsticks)):
        return "missed"
    return "undecided"


def repetitions(report):
    """{case: [ns per iteration, one a repetition]} from reglin-bench's JSON output, with the
    counters that time a yardstick as cases of their own; a case that failed is left out."""
    counters = [reference for _, reference, _ in CORE_TARGETS]
    values = {}
    for run in report["benchmarks"]:
        if run.get("run_type") != "iteration" or run.get("error_occurred"):
            continue
        scale = NANOSECONDS[run["time_unit"]]
        case = run["run_name"].removesuffix("/manual_time")
        values.setdefault(case, []).append(run["real_time"] * scale)
        for counter in counters:
            if counter in run:
                values.setdefault(counter, []).append(run[counter])
    return values


def duration(ns):
    for unit in ("s", "ms", "us"):
        if ns >= NANOSECONDS[unit]:
            return f"{ns / NANOSECONDS[unit]:.1f} {unit}"
    return f"{ns:.1f} ns"


def ratio_row(case, values, yardstick_name, yardsticks, limit, show):
    """A row held to limit x the yardstick: its median, the ratios of the run's extremes, the
    verdict."""
    low, high = min(values) / max(yardsticks), max(values) / min(yardsticks)
    return (case, show(statistics.median(values)), f"<= {limit} x {yardstick_name} "
            f"({show(statistics.median(yardsticks))})", f"{low:.3f}-{high:.3f}",
            decide(values, yardsticks, lambda v, y: v <= limit * y))


def core(bench, results):
    out = results / "core.json"
    if subprocess.run([str(bench), f"--benchmark_out={out}",
                       "--benchmark_out_format=json"]).returncode != 0:
        return [], ["the commands and the click: reglin-bench failed"]
    values = repetitions(json.loads(out.read_text()))
    rows, failed = [], []
    for case, reference, limit in CORE_TARGETS:
        if case in values and reference in values:
            rows.append(ratio_row(case, values[case], reference, values[reference], limit,
                                  duration))
        else:
            failed.append(f"{case}: not run")
    return rows, failed


def memory(build, results):
    done = subprocess.run([str(Path(__file__).parent / "peak_memory.sh"), str(build)],
                          capture_output=True, text=True)
    (results / "memory.txt").write_text(done.stdout + done.stderr)
    figures = dict(re.findall(r"^(reglin|bare window) KiB: ([\d ]+)$", done.stdout, re.MULTILINE))
    if done.returncode != 0 or len(figures) != 2:
        return [], [f"peak memory: {done.stderr.strip() or 'no figures'}"]
    program, bare = ([int(v) for v in figures[k].split()] for k in ("reglin", "bare window"))
    low, high = min(program) - max(bare), max(program) - min(bare)
    return [("peak memory, both commands on both data sets", f"{statistics.median(program)} KiB",
             f"<= bare window ({statistics.median(bare)} KiB) + {MEMORY_LIMIT_KIB} KiB",
             f"{low:+d} to {high:+d} KiB",
             decide(program, bare, lambda v, y: v - y <= MEMORY_LIMIT_KIB))], []


def start(build, results, runs):
    programs = {"program": build / "app/reglin", "bare": build / "bench/reglin-bare-window"}
    rows, failed, counts = [], [], {}
    work = Path(tempfile.mkdtemp())
    try:
        for platform, name in PLATFORMS.items():
            try:
                counts[platform] = startup.measure(platform, programs, work / platform, runs)
            except (RuntimeError, OSError) as error:
                failed.append(f"start-up, {name}: {error}")
                continue
            rows.append(ratio_row(f"instructions to the first frame on {name}",
                                  counts[platform]["program"], "bare",
                                  counts[platform]["bare"], START_LIMIT,
                                  lambda n: f"{n / 1e6:.1f} M"))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    (results / "startup.json").write_text(json.dumps(counts, indent=1))
    return rows, failed


def table(rows, failed):
    lines = [f"{'measure':<50} {'median':>10}  {'target':<42} {'run extremes':<18} verdict"]
    lines += [f"{case:<50} {figure:>10}  {target:<42} {extremes:<18} {verdict}"
              for case, figure, target, extremes, verdict in rows]
    verdicts = [row[-1] for row in rows]
    lines.append(", ".join(f"{verdicts.count(v)} {v}" for v in ("met", "missed", "undecided")) +
                 (f", {len(failed)} not measured" if failed else ""))
    lines += [f"not measured: {reason}" for reason in failed]
    lines += [f"undecided (the run's figures lie on both sides of the target): {row[0]}"
              for row in rows if row[-1] == "undecided"]
    return "\n".join(lines) + "\n"


def main(argv):
    build = Path(argv[1] if len(argv) > 1 else "build-release").resolve()
    results = build / "bench-results"
    results.mkdir(exist_ok=True)
    runs = int(os.environ.get("RUNS", "3"))
    rows, failed = [], []
    for part in (lambda: core(build / "bench/reglin-bench", results),
                 lambda: memory(build, results), lambda: start(build, results, runs)):
        more_rows, more_failed = part()
        rows += more_rows
        failed += more_failed
    summary = table(rows, failed)
    (results / "summary.txt").write_text(summary)
    print("\n" + summary, end="")
    return 1 if failed or any(row[-1] == "missed" for row in rows) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
