"""Runs of reglin-first-frame in interleaved pairs, program and bare window, and what the
start-up table makes of them.

Each pair runs both programs back to back, the order turning at every pair (program first, then
bare first, ...), so that a slow stretch of the machine, or a drift, falls on both alike. Before
the pairs that count, WARM_UP pairs run and are thrown away: the first starts fill the system's
caches (files, fonts, the session bus) for both. A figure is the median of the pairs' ratios (or
differences), with, as its spread, a 90 % interval of that median from resampling the pairs.
Where the interval of a target's figure still straddles the target after PAIRS pairs, blocks of
more pairs follow, up to MAX_PAIRS, until it lies on one side."""
import os
import random
import shutil
import statistics
import subprocess

# Under wine one start of the same program takes from 150 to 650 ms: with 30 pairs, the median
# of the ratios moved from 1.01 to 1.08 between two runs of the same build, across the 1.05 it is
# held to. 60 pairs narrow its interval by nearly a third.
PAIRS = int(os.environ.get("PAIRS", "60"))
WARM_UP = int(os.environ.get("WARM_UP", "2"))
# A start's time scatters by a third from one run to the next, most of all under wine: a target
# only a few per cent from the median of 60 pairs can need three or four times as many.
MAX_PAIRS = max(PAIRS, int(os.environ.get("MAX_PAIRS", "240")))
BLOCK = 30
LOST_IN_A_ROW = 2
REMAKES = 2


def say(text):
    print(text, flush=True)


class Run:
    """One measured start: wall and processor ns to the first frame, the last click's ns (or -1),
    and the minor page faults by the first frame."""

    def __init__(self, line):
        self.wall, self.cpu, self.click, self.faults = (int(v) for v in line.split())


def tool_command(tool, display, mode, picture, command, clicks=()):
    """The command line of one run of reglin-first-frame on display."""
    args = [str(tool), mode, str(picture)]
    for x, y in clicks:
        args += ["--click", f"{x},{y}"]
    if display.within:
        args += ["--within", "%d,%d" % display.within]
    return args + ["--", *command]


def first_frame(tool, display, mode, picture, command, clicks, cwd):
    """One run of reglin-first-frame; a Run when measuring."""
    done = subprocess.run(tool_command(tool, display, mode, picture, command, clicks),
                          env=display.env, cwd=cwd, capture_output=True, text=True, timeout=120)
    if done.returncode != 0:
        raise RuntimeError(f"{' '.join(command)}: {done.stderr.strip()}")
    return Run(done.stdout) if mode == "measure" else None


def compare(tool, display, work, name, sides, references=1, undecided=lambda runs: False):
    """sides: {"program": (command, clicks), "bare": (command, clicks)}. Makes the reference
    pictures (references runs of each, the last one kept), then WARM_UP pairs, then PAIRS pairs,
    then blocks of more while undecided(runs) and fewer than MAX_PAIRS have been measured; makes
    the pictures again after LOST_IN_A_ROW pairs left out in a row, and raises RuntimeError when
    that does not help REMAKES times. Returns {"program": [Run], "bare": [Run], "again": runs
    made again, "lost": runs that failed again, which left their pairs out}."""
    cwd = work / name
    cwd.mkdir()
    pictures = {side: work / f"{name}-{side}" for side in sides}

    def make_references():
        for side, (command, clicks) in sides.items():
            for _ in range(references):
                first_frame(tool, display, "reference", pictures[side], command, clicks, cwd)

    make_references()
    # A click that the window system lost while the pictures were made (weston did so, rarely,
    # to both programs at once) leaves pictures that no later run shows: every run would then
    # wait out its time. After LOST_IN_A_ROW pairs left out in a row the pictures are made again,
    # up to REMAKES times; then the platform gives up instead of running on for hours.
    lost_in_a_row = 0
    remade = 0
    runs = {"program": [], "bare": [], "again": 0, "lost": 0}
    planned = WARM_UP + PAIRS
    pair = 0
    while pair < planned or (runs["program"] and planned < WARM_UP + MAX_PAIRS and
                             undecided(runs)):
        if pair == planned:
            planned = min(planned + BLOCK, WARM_UP + MAX_PAIRS)
            say(f"  {name}: undecided after {len(runs['program'])} pairs, {planned - pair} more")
        order = ["program", "bare"] if pair % 2 == 0 else ["bare", "program"]
        measured = {}
        for side in order:
            command, clicks = sides[side]
            # A run whose frame never matched (a window system that drew it otherwise, once) is
            # run again, once, and counted; a pair with a side that fails twice is left out.
            for attempt in range(2):
                try:
                    measured[side] = first_frame(tool, display, "measure", pictures[side],
                                                 command, clicks, cwd)
                    break
                except RuntimeError as error:
                    say(f"  {'again' if attempt == 0 else 'pair left out'}, after: {error}")
                    if os.environ.get("STARTUP_DEBUG"):
                        shutil.copytree(work, os.environ["STARTUP_DEBUG"], dirs_exist_ok=True)
                    runs["again" if attempt == 0 else "lost"] += 1
        if pair >= WARM_UP and len(measured) == 2:
            for side, run in measured.items():
                runs[side].append(run)
        lost_in_a_row = 0 if len(measured) == 2 else lost_in_a_row + 1
        if lost_in_a_row == LOST_IN_A_ROW:
            if remade == REMAKES:
                raise RuntimeError(f"{name}: {lost_in_a_row} pairs in a row left out, even with "
                                   f"the pictures made again {remade} times")
            say(f"  {name}: {lost_in_a_row} pairs in a row left out; the pictures made again")
            make_references()
            remade += 1
            lost_in_a_row = 0
        pair += 1
    if not runs["program"]:
        raise RuntimeError(f"{name}: no pair could be measured")
    return runs


def median_interval(values, seed=1):
    """The median, and a 90 % interval of it from 2000 resamplings (a fixed seed: the same runs
    give the same interval)."""
    rng = random.Random(seed)
    medians = sorted(statistics.median(rng.choices(values, k=len(values))) for _ in range(2000))
    return statistics.median(values), medians[100], medians[1899]


class Row:
    """A line of the table: the case, the program's figure, the target (text), the ratio or
    difference held to it, its interval, and whether it is met (None when there is no target)."""

    def __init__(self, case, figure, target="", held=None, interval="", met=None):
        self.case, self.figure, self.target = case, figure, target
        self.held, self.interval, self.met = held, interval, met

    def verdict(self):
        return "" if self.met is None else "met" if self.met else "MISSED"


def straddles(limit, values_p, values_b):
    """Whether the interval of the pairs' median ratio holds limit inside it."""
    _, low, high = median_interval([p / b for p, b in zip(values_p, values_b)])
    return low <= limit < high


def ratio_row(case, unit, limit, values_p, values_b):
    """A row held to limit x the bare window's, from the pairs' ratios."""
    ratio, low, high = median_interval([p / b for p, b in zip(values_p, values_b)])
    figure = statistics.median(values_p) / unit
    bare_figure = statistics.median(values_b) / unit
    target = f"<= {limit} x bare ({bare_figure:.1f} ms)" if limit else f"bare {bare_figure:.1f} ms"
    undecided = limit is not None and low <= limit < high
    return Row(case, f"{figure:.1f} ms", target, f"{ratio:.3f}",
               f"{low:.3f}-{high:.3f}" + (" (undecided)" if undecided else ""),
               None if limit is None else ratio <= limit)


def platform_rows(name, runs, cpu_limit, wall_limit, click):
    """The rows of one platform. click: None, ("ms", limit) for a fixed limit, or
    ("bare+", ms) for the bare window's click plus that much."""
    program, bare = runs["program"], runs["bare"]
    rows = [
        Row(f"{name}: pairs measured", str(len(program))),
        ratio_row(f"{name}: start to first frame", 1e6, wall_limit,
                  [r.wall for r in program], [r.wall for r in bare]),
        ratio_row(f"{name}: processor time by the first frame", 1e6, cpu_limit,
                  [r.cpu for r in program], [r.cpu for r in bare]),
    ]
    faults_p = statistics.median(r.faults for r in program)
    faults_b = statistics.median(r.faults for r in bare)
    rows.append(Row(f"{name}: page faults by the first frame", f"{faults_p:.0f}",
                    f"bare {faults_b:.0f}", f"{faults_p / faults_b:.3f}"))
    if runs["again"]:
        rows.append(Row(f"{name}: runs made again", str(runs["again"])))
    if runs["lost"]:
        rows.append(Row(f"{name}: pairs left out (a frame never matched)", str(runs["lost"])))
    if click is None:
        return rows
    clicks_p = [r.click / 1e6 for r in program]
    clicks_b = [r.click / 1e6 for r in bare]
    click_p, low, high = median_interval(clicks_p)
    click_b, low_b, high_b = median_interval(clicks_b)
    kind, limit = click
    if kind == "ms":
        rows.append(Row(f"{name}: click to the painted Jeu2 listing", f"{click_p:.1f} ms",
                        f"<= {limit} ms", f"{click_p:.1f} ms", f"{low:.1f}-{high:.1f} ms",
                        click_p <= limit))
    else:
        extra, low, high = median_interval([p - b for p, b in zip(clicks_p, clicks_b)])
        rows.append(Row(f"{name}: click to the painted Jeu2 listing", f"{click_p:.1f} ms",
                        f"<= bare click + {limit} ms", f"{extra:+.1f} ms",
                        f"{low:+.1f} to {high:+.1f} ms", extra <= limit))
    rows.append(Row(f"{name}: bare window given the same clicks", f"{click_b:.1f} ms",
                    "(the window system's share)", None, f"{low_b:.1f}-{high_b:.1f} ms"))
    return rows
