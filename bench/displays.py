"""The screens the start-up benchmark runs programs on: Xvfb alone (Qt on X11, wine), or weston's
X11 backend nested on Xvfb (Qt on Wayland), so that reglin-first-frame can read either's frames."""
import os
import signal
import subprocess
import time

SCREEN = (900, 600)
WESTON_BACKGROUND = "0xff204060"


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

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()
