#!/usr/bin/env python3
"""Draws the program's icon from one description, in two forms:

- app/reglin.xpm, the 32 x 32 picture in colours of the standard 16-colour palette that the
  window shows (compiled into the program, and the Windows icon's source);
- packaging/icons/io.github.reglin.Reglin.svg, the same drawing as vectors on a 32-unit grid,
  from which the build renders the desktop's PNG icons at every size.

The picture: a white card holding a pair of axes and a polyline of four stretches, with a square
at each end of a stretch, the points the program lists. Both files are kept in the repository;
run this again only to change the picture. `make_icon.py --check` says whether the kept files
are still what this script draws."""

import pathlib
import sys

SIZE = 32
ROOT = pathlib.Path(__file__).resolve().parent.parent
XPM = ROOT / "app" / "reglin.xpm"
SVG = ROOT / "packaging" / "icons" / "io.github.reglin.Reglin.svg"

# Pixel keys of the XPM and their colours, all from the standard 16-colour palette.
COLOURS = {
    ".": "None",     # transparent around the card
    "w": "#FFFFFF",  # the card
    "g": "#808080",  # the card's edge and the axes
    "l": "#000080",  # the polyline
    "e": "#FF0000",  # segment ends, outline
    "f": "#FFFF00",  # segment ends, inside
}
CARD = (1, 30)  # first and last pixel of the card, both ways
AXIS_X, AXIS_Y = 4, 27  # the vertical axis's column and the horizontal axis's row
AXIS_FROM, AXIS_TO = 4, 27  # where both axes start and end
# Ends of the stretches, left to right, in pixel coordinates (y grows downwards).
ENDS = [(7, 23), (12, 10), (18, 17), (23, 6), (27, 13)]


def draw_pixels():
    pixels = [["." for _ in range(SIZE)] for _ in range(SIZE)]

    def put(x, y, c):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            pixels[y][x] = c

    # The card: a white square with a one-pixel edge whose corners are cut by one pixel.
    lo, hi = CARD
    for y in range(lo, hi + 1):
        for x in range(lo, hi + 1):
            on_edge = x in (lo, hi) or y in (lo, hi)
            corner = x in (lo, hi) and y in (lo, hi)
            inner_corner = x in (lo + 1, hi - 1) and y in (lo + 1, hi - 1)
            if corner:
                continue
            put(x, y, "g" if on_edge or inner_corner else "w")

    for i in range(AXIS_FROM, AXIS_TO + 1):
        put(AXIS_X, i, "g")
        put(i, AXIS_Y, "g")

    # Each stretch, two pixels thick so it stays visible when the icon is shown at 16 x 16.
    for (x0, y0), (x1, y1) in zip(ENDS, ENDS[1:]):
        steps = max(abs(x1 - x0), abs(y1 - y0))
        for s in range(steps + 1):
            x = round(x0 + (x1 - x0) * s / steps)
            y = round(y0 + (y1 - y0) * s / steps)
            put(x, y, "l")
            put(x, y + 1, "l")

    # A 5 x 5 square at each end: a red outline around a yellow centre.
    for x, y in ENDS:
        for dy in range(-2, 3):
            for dx in range(-2, 3):
                edge = abs(dx) == 2 or abs(dy) == 2
                put(x + dx, y + dy, "e" if edge else "f")
    return pixels


def xpm_text():
    pixels = draw_pixels()
    lines = [
        "/* XPM */",
        "static constexpr const char* reglin_xpm[] = {",
        f'"{SIZE} {SIZE} {len(COLOURS)} 1",',
    ]
    lines += [f'"{k} c {v}",' for k, v in COLOURS.items()]
    lines += [f'"{"".join(row)}"' + ("," if i < SIZE - 1 else "") for i, row in enumerate(pixels)]
    lines.append("};")
    return "\n".join(lines) + "\n"


def svg_text():
    # Pixel (x, y) of the XPM is the unit square from (x, y) to (x + 1, y + 1), so a one-pixel
    # line through pixel centres lies on x + 0.5, and the drawing at 32 x 32 matches the XPM.
    c = COLOURS
    lo, hi = CARD
    card = hi - lo
    line = " ".join(f"{x + 0.5:g},{y + 1:g}" for x, y in ENDS)
    squares = "\n".join(
        f'  <rect x="{x - 1.5:g}" y="{y - 1.5:g}" width="4" height="4" fill="{c["f"]}" '
        f'stroke="{c["e"]}"/>'
        for x, y in ENDS
    )
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<!-- Drawn by app/make_icon.py; change the script, not this file. -->
<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">
  <rect x="{lo + 0.5:g}" y="{lo + 0.5:g}" width="{card}" height="{card}" rx="1.5" \
fill="{c["w"]}" stroke="{c["g"]}"/>
  <path d="M{AXIS_X + 0.5:g},{AXIS_FROM} V{AXIS_TO + 1} M{AXIS_FROM},{AXIS_Y + 0.5:g} \
H{AXIS_TO + 1}" fill="none" stroke="{c["g"]}"/>
  <polyline points="{line}" fill="none" stroke="{c["l"]}" stroke-width="2" \
stroke-linejoin="round"/>
{squares}
</svg>
"""


def main():
    wanted = {XPM: xpm_text(), SVG: svg_text()}
    if sys.argv[1:] == ["--check"]:
        stale = [p for p, text in wanted.items() if not p.is_file() or p.read_text() != text]
        for p in stale:
            print(f"{p.relative_to(ROOT)} is not what app/make_icon.py draws; run it again.")
        return 1 if stale else 0
    for p, text in wanted.items():
        p.parent.mkdir(parents=True, exist_ok=True)
        p.write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
