"""A headless weston for the Wayland tests, and the window found in a picture of its screen.

    with Weston(work) as weston:          work: a private folder (XDG_RUNTIME_DIR must lie in it)
        weston.start()                    False when weston did not come up; weston.log() says why
        png = weston.screenshot()         a picture of the whole screen, as a PNG file's path
    outer_rectangle(png)                  (x, y, width, height) of what is not background

weston draws a plain background of one colour and no panel, so that the only other thing on the
screen is the window with the frame its client drew. The screen is small, 640 x 480, since the
picture is read here pixel by pixel; the window's stored place would not fit it, but its size does.
"""
import glob
import os
import struct
import subprocess
import time
import zlib
from pathlib import Path

BACKGROUND = (0x20, 0x40, 0x60)
SCREEN = (640, 480)


class Weston:
    def __init__(self, work):
        self.work = Path(work)
        self.socket = "wayland-reglin-test"
        self.process = None
        self.shots = 0

    def __enter__(self):
        return self

    def __exit__(self, *_):
        if self.process is not None and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    def log(self):
        path = self.work / "weston.log"
        return path.read_text(errors="replace") if path.exists() else ""

    def start(self):
        config = self.work / "weston.ini"
        colour = "0xff%02x%02x%02x" % BACKGROUND
        config.write_text(f"[shell]\nbackground-color={colour}\npanel-position=none\n"
                          "[core]\nidle-time=0\n")
        # --debug lets a client take pictures of the screen (weston-screenshooter).
        with open(self.work / "weston.log", "w") as log:
            self.process = subprocess.Popen(
                ["weston", "--backend=headless-backend.so", "--use-pixman", "--debug",
                 f"--width={SCREEN[0]}", f"--height={SCREEN[1]}", f"--socket={self.socket}",
                 f"--config={config}"],
                stdout=log, stderr=subprocess.STDOUT, cwd=self.work)
        socket = Path(os.environ["XDG_RUNTIME_DIR"]) / self.socket
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline and self.process.poll() is None:
            if socket.exists():
                return True
            time.sleep(0.1)
        return False

    def screenshot(self):
        """Takes a picture of the screen; returns its path."""
        folder = self.work / f"shot{self.shots}"
        self.shots += 1
        folder.mkdir()
        env = dict(os.environ, WAYLAND_DISPLAY=self.socket)
        done = subprocess.run(["weston-screenshooter"], cwd=folder, env=env, capture_output=True,
                              text=True, timeout=20)
        found = glob.glob(str(folder / "*.png"))
        if found:
            return found[0]
        raise RuntimeError(f"weston-screenshooter took no picture: {done.stderr}")


def read_png(path):
    """width, height, and rows of (r, g, b) pixels of an 8-bit RGB or RGBA PNG."""
    data = Path(path).read_bytes()
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunk)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(f"unexpected PNG format in {path}")
        elif kind == b"IDAT":
            idat += chunk
        pos += 12 + length
    size = 4 if colour == 6 else 3
    raw, stride = zlib.decompress(idat), width * size
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - size] if i >= size else 0
            up, corner = previous[i], previous[i - size] if i >= size else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                best = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + best) & 255
        rows.append([tuple(line[i:i + 3]) for i in range(0, stride, size)])
        previous = line
    return width, height, rows


def outer_rectangle(path):
    """The bounding box of every pixel that is not the background (the top left pixel's colour,
    weston's rendering of BACKGROUND), or None."""
    _, _, rows = read_png(path)
    background = rows[0][0]
    xs, ys = [], []
    for y, row in enumerate(rows):
        hits = [x for x, pixel in enumerate(row) if pixel != background]
        if hits:
            xs += (hits[0], hits[-1])
            ys.append(y)
    if not ys:
        return None
    return (min(xs), ys[0], max(xs) - min(xs) + 1, ys[-1] - ys[0] + 1)
