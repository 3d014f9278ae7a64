"""Instructions to the first frame, counted by valgrind's callgrind rather than timed: the same
count whatever else the machine is doing, so that it can show where the program's start differs
from the bare window's, step by step and library by library.

Each program runs once under callgrind on its own Xvfb (Qt on X11), or under weston on it (Qt on
Wayland); callgrind writes its counts when the
first call of QBackingStore::flush returns (the first frame handed to the X server), and the
program is then ended. Counted: every thread of the process, the dynamic linker included; not
counted: the kernel's work for it (the start-up table gives its page faults)."""
import re
import subprocess
import time
from pathlib import Path

from displays import Display

# The top-level steps, as main() calls them in both programs.
STEPS = [
    ("dynamic linker: loading and linking the libraries", "_dl_start"),
    ("QApplication (X connection, platform plugin, settings)", "QApplication::QApplication"),
    ("the window built: controls, font, icon", None),
    ("show()", "QWidget::show()"),
    ("event loop to the first frame: polish, layout, paint, flush", "QApplication::exec()"),
    ("Qt's other threads (X events, session bus)", "start_thread"),
]
REST = "the rest: the libraries' initialisers before main"
LINE = re.compile(r"\s*([\d,]+) \([ \d.]+%\)\s+(\*|>|<)?\s*(.*)$")


def count(program, display, work, name):
    """Runs program under callgrind to its first frame; returns the counts file."""
    out = work / f"callgrind.{name}"
    # Qt's hashes with a fixed seed, so that two counts of one program agree more closely.
    env = display.env | {"QT_HASH_SEED": "0"}
    process = subprocess.Popen(
        ["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}.%p",
         "--dump-after=QBackingStore::flush*", str(program)],
        env=env, cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    first = Path(f"{out}.{process.pid}.1")
    deadline = time.monotonic() + 120
    while not first.exists() and time.monotonic() < deadline and process.poll() is None:
        time.sleep(0.1)
    time.sleep(0.5)  # the dump written whole
    process.terminate()
    process.wait()
    if not first.exists():
        raise RuntimeError(f"{program} never reached its first frame under callgrind")
    return first


def annotate(path, *options):
    return subprocess.run(["callgrind_annotate", "--threshold=100", *options, str(path)],
                          capture_output=True, text=True, check=True).stdout


def function_name(text):
    """'file:function [object]' -> ('function', 'object')."""
    obj = re.search(r"\[([^\]]*)\]\s*$", text)
    text = re.sub(r"\s*\[[^\]]*\]\s*$", "", text)
    text = re.sub(r"\s*\(\d[\d,]*x\)$", "", text)
    function = text.split(":", 1)[1] if ":" in text else text
    return function, (Path(obj.group(1)).name if obj else "?")


def profile(path):
    """Totals, inclusive counts by function, main's direct callees, exclusive counts by object
    and by (object, function)."""
    summary = 0
    inclusive = {}
    for line in annotate(path, "--inclusive=yes").splitlines():
        match = LINE.match(line)
        if not match:
            continue
        value = int(match.group(1).replace(",", ""))
        if "PROGRAM TOTALS" in line:
            summary = value
            continue
        function, _ = function_name(match.group(3))
        inclusive[function] = max(inclusive.get(function, 0), value)
    callees = {}
    in_main = False
    for line in annotate(path, "--inclusive=yes", "--tree=calling").splitlines():
        match = LINE.match(line)
        if not match:
            in_main = in_main and line.strip() != ""
            continue
        function, _ = function_name(match.group(3))
        if match.group(2) == "*":
            in_main = function == "main"
        elif in_main and match.group(2) == ">":
            callees[function] = callees.get(function, 0) + int(match.group(1).replace(",", ""))
    by_object, by_function = {}, {}
    for line in annotate(path).splitlines():
        match = LINE.match(line)
        if not match or "PROGRAM TOTALS" in line:
            continue
        value = int(match.group(1).replace(",", ""))
        function, obj = function_name(match.group(3))
        by_object[obj] = by_object.get(obj, 0) + value
        by_function[(obj, function)] = by_function.get((obj, function), 0) + value
    return summary, inclusive, callees, by_object, by_function


def steps(summary, inclusive, callees):
    """The counts of STEPS; the window's building is what main does besides the named calls."""
    def callee(prefix):
        return sum(v for k, v in callees.items() if k.startswith(prefix))
    values = {}
    named = 0
    for label, function in STEPS:
        if function is None:
            continue
        if function.startswith("Q"):
            values[label] = callee(function)
            named += values[label]
        else:
            values[label] = inclusive.get(function, 0)
    values[STEPS[2][0]] = inclusive.get("main", 0) - named
    values[REST] = summary - sum(values.values())
    values["total"] = summary
    return values


def relocations(program):
    """The executable's relocations that name a symbol of a library: (resolved as it loads, bound
    at a function's first call). The first are the entries of its classes' virtual tables and the
    data it refers to; each is looked up through the libraries at every start."""
    out = subprocess.run(["readelf", "-rW", str(program)], capture_output=True, text=True).stdout
    kinds = [line.split()[2] for line in out.splitlines()
             if re.match(r"^[0-9a-f]{8,} ", line) and len(line.split()) >= 5]
    lazy = sum(1 for kind in kinds if kind.endswith("JUMP_SLOT"))
    eager = sum(1 for kind in kinds if "RELATIVE" not in kind and not kind.endswith("JUMP_SLOT"))
    return eager, lazy


def measure(program, bare, work, wayland=False):
    """{'steps': [(label, program, bare)], 'objects': [(object, program, bare)],
    'functions': [(function, program, bare)], 'relocations': (program, bare)}."""
    work.mkdir(exist_ok=True)
    with Display(work / "display", weston=wayland) as display:
        files = {"program": count(program, display, work, "program")}
        files["bare"] = count(bare, display, work, "bare")
    profiles = {side: profile(path) for side, path in files.items()}
    step_values = {side: steps(*p[:3]) for side, p in profiles.items()}
    labels = [label for label, _ in STEPS] + [REST, "total"]
    result = {"steps": [(label, step_values["program"][label], step_values["bare"][label])
                        for label in labels]}
    objects_p, objects_b = profiles["program"][3], profiles["bare"][3]
    names = set(objects_p) | set(objects_b)
    result["objects"] = sorted(((o, objects_p.get(o, 0), objects_b.get(o, 0)) for o in names),
                               key=lambda row: -abs(row[1] - row[2]))[:8]
    # By function alone: callgrind may give one function to either of two objects (a string
    # function the linker picked). Functions without a symbol are named by their object.
    functions = {}
    for side, index in (("program", 0), ("bare", 1)):
        for (obj, function), value in profiles[side][4].items():
            key = f"a function of {obj} without a symbol" if function.startswith("0x") else function
            functions.setdefault(key, [0, 0])[index] += value
    result["functions"] = sorted(((f, p, b) for f, (p, b) in functions.items()),
                                 key=lambda row: -abs(row[1] - row[2]))[:10]
    result["relocations"] = (relocations(program), relocations(bare))
    return result
