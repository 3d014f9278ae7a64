"""Where the start's processor time goes, library by library: extra pairs of starts on Xvfb,
or under weston nested on it, each under `perf record` sampling the processor's clock (cpu-clock,
10 kHz: a sample for every 0.1 ms a thread of the program was on a processor), until the first
complete frame, when reglin-first-frame ends the program. Each sample is given to the library its
instruction lay in (the kernel's own when the program was in a system call or a page fault). The
figures are the mean per start of the pairs' differences, with the standard error of that mean:
unlike the instruction counts, they show what reading cold memory costs, and they carry the
machine's noise."""
import collections
import math
import shutil
import statistics
import subprocess
from pathlib import Path

from displays import Display
import pairs

FREQUENCY = 10000


def works():
    """Whether perf can sample here (a kernel and perf that agree, and the right to)."""
    if shutil.which("perf") is None:
        return False
    done = subprocess.run(["perf", "record", "-q", "-B", "-e", "cpu-clock", "-o", "/dev/null",
                           "true"], capture_output=True)
    return done.returncode == 0


def libraries(data):
    """Samples by library of every process but reglin-first-frame's."""
    out = subprocess.run(["perf", "script", "-i", str(data), "-F", "comm,ip,dso"],
                         capture_output=True, text=True).stdout
    counts = collections.Counter()
    for line in out.splitlines():
        if not line.strip() or line.split()[0].startswith("reglin-first"):
            continue
        dso = line[line.rfind("(") + 1:line.rfind(")")] if "(" in line else "?"
        name = Path(dso).name
        if "kernel" in name:
            name = "the kernel (system calls, page faults)"
        elif name.startswith("ld-linux"):
            name = "the dynamic linker (ld.so)"
        counts[name] += 1
    return counts


def measure(tool, program, bare, work, count, weston=False):
    """{'starts': n, 'rows': [(library, bare ms, program ms, difference ms, its standard error)]}
    for the libraries of largest difference, and the total first; on Xvfb, or with weston=True
    under weston nested on it."""
    runs = {"program": [], "bare": []}
    name = "sampled-wayland" if weston else "sampled"
    with Display(work / name, weston=weston) as display:
        cwd = work / f"{name}-runs"
        cwd.mkdir()
        commands = {"program": [str(program)], "bare": [str(bare)]}
        for side, command in commands.items():
            pairs.first_frame(tool, display, "reference", work / f"{name}-{side}", command, [],
                              cwd)
        for pair in range(count + 1):
            for side in (["program", "bare"] if pair % 2 == 0 else ["bare", "program"]):
                data = cwd / f"{side}.data"
                subprocess.run(["perf", "record", "-q", "-B", "-e", "cpu-clock",
                                "-F", str(FREQUENCY), "-o", str(data), "--",
                                *pairs.tool_command(tool, display, "measure",
                                                    work / f"{name}-{side}", commands[side])],
                               env=display.env, cwd=cwd, capture_output=True, check=True)
                if pair > 0:  # the first pair warms up
                    runs[side].append(libraries(data))
    ms = 1000 / FREQUENCY
    names = set().union(*runs["program"], *runs["bare"])
    rows = []
    for name in names | {"all"}:
        get = (lambda c: sum(c.values())) if name == "all" else (lambda c, n=name: c[n])
        differences = [get(p) - get(b) for p, b in zip(runs["program"], runs["bare"])]
        error = statistics.stdev(differences) / math.sqrt(len(differences))
        rows.append((name, statistics.mean(map(get, runs["bare"])) * ms,
                     statistics.mean(map(get, runs["program"])) * ms,
                     statistics.mean(differences) * ms, error * ms))
    rows.sort(key=lambda row: (row[0] != "all", -abs(row[3])))
    return {"starts": count, "rows": rows[:9]}
