"""The instructions each program runs to its first complete frame, counted by valgrind's callgrind,
on X11 under openbox (Xvfb) and on Wayland (headless weston).

Callgrind writes its counts each time QBackingStore::flush returns, that is each time the window
hands a frame to the window system, and starts counting afresh. Once no frame has come for
QUIET seconds the window is settled, and its last frame is the first that shows the picture the
window keeps: the count to it is the sum of the counts written by then. The programs run in one
session bus, as on a desktop."""
import os
import re
import subprocess
import time
from pathlib import Path

QUIET = 5
GIVE_UP = 180


class Session:
    """The platform's display server (Xvfb with openbox, or weston) and a session bus."""

    def __init__(self, platform, work):
        self.processes = []
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS")}
        run = work / "run"
        run.mkdir(mode=0o700)
        self.env.update(XDG_RUNTIME_DIR=str(run), HOME=str(work), QT_HASH_SEED="0")
        try:
            self.start(platform, work, run)
        except BaseException:
            self.close()
            raise

    def spawn(self, command, **options):
        process = subprocess.Popen(command, env=self.env, **options)
        self.processes.append(process)
        return process

    def start(self, platform, work, run):
        bus = self.spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
        log = open(work / "server.log", "w")
        if platform == "wayland":
            self.spawn(["weston", "--backend=headless-backend.so", "--use-pixman",
                        "--socket=wayland-bench", "--width=1280", "--height=1024"],
                       stdout=log, stderr=subprocess.STDOUT)
            self.env.update(WAYLAND_DISPLAY="wayland-bench", QT_QPA_PLATFORM="wayland")
            self.wait_for(lambda: (run / "wayland-bench").exists(), "weston", work)
            return
        read_end, write_end = os.pipe()
        self.spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                    "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,), stdout=log,
                   stderr=subprocess.STDOUT)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            self.env.update(DISPLAY=":" + pipe.readline().strip(), QT_QPA_PLATFORM="xcb")
        self.spawn(["openbox", "--sm-disable"], stdout=log, stderr=subprocess.STDOUT)

        def managed():
            return "window id" in subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                                 env=self.env, capture_output=True,
                                                 text=True).stdout
        self.wait_for(managed, "openbox", work)

    def wait_for(self, ready, name, work):
        deadline = time.monotonic() + 15
        while not ready():
            if time.monotonic() > deadline or self.processes[-1].poll() is not None:
                raise RuntimeError(f"{name} did not start: {(work / 'server.log').read_text()}")
            time.sleep(0.1)

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()


def count(program, session, work):
    """Runs program under callgrind until its window has settled; returns the instructions to its
    last frame."""
    out = work / f"callgrind.{Path(program).name}"
    process = subprocess.Popen(
        ["valgrind", "--tool=callgrind", "--dump-after=QBackingStore::flush*",
         f"--callgrind-out-file={out}.%p", str(program)],
        env=session.env, cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    frames, last_change = [], time.monotonic()
    deadline = last_change + GIVE_UP
    settled = False
    try:
        while not settled and time.monotonic() < deadline and process.poll() is None:
            time.sleep(0.2)
            now = sorted(work.glob(f"{out.name}.{process.pid}.*"))
            if now != frames:
                frames, last_change = now, time.monotonic()
            settled = bool(frames) and time.monotonic() - last_change > QUIET
    finally:
        process.kill()
        process.wait()
    if not settled:
        raise RuntimeError(f"{program} did not settle on a frame under callgrind")
    total = 0
    for frame in frames:
        found = re.search(r"^summary: (\d+)$", frame.read_text(), re.MULTILINE)
        if found is None:
            raise RuntimeError(f"no count in {frame}")
        total += int(found.group(1))
        frame.unlink()
    return total


def measure(platform, programs, work, runs):
    """{name: [instructions of each run]} for the programs {name: path}, run in turn, runs times
    each, in one session of the platform."""
    work.mkdir()
    counts = {name: [] for name in programs}
    session = Session(platform, work)
    try:
        for _ in range(runs):
            for name, program in programs.items():
                counts[name].append(count(program, session, work))
    finally:
        session.close()
    return counts
