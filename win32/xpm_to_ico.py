#!/usr/bin/env python3
"""Writes the program's icon for Windows (.ico) from the pictures of the Linux package: the
window's 32 x 32 picture (.xpm) and renditions of the same drawing at other sizes (.png, rendered
from the package's SVG by rsvg-convert).

    xpm_to_ico.py app/reglin.xpm reglin.ico [reglin-16.png ...]

The 32 x 32 picture is in 16 colours: the .ico holds it as one 4-bit image over the 16 colours
of the standard Windows palette, with "None" pixels transparent through the image's mask. A
colour outside that palette is an error, so that the two pictures never differ. It is the only
32 x 32 image, so that the window shows it at 96 dpi as the Linux window does. Each PNG is
stored as it is, as Windows Vista and later read them, under its own size; the images go in
order of size.
"""
import re
import struct
import sys

# The standard 16-colour palette, in its usual order (RGB).
PALETTE = [
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
]


def read_xpm(path):
    with open(path, encoding="ascii") as xpm:
        strings = re.findall(r'"([^"]*)"', xpm.read())
    width, height, colours, per_pixel = (int(v) for v in strings[0].split()[:4])
    indices = {}
    for entry in strings[1:1 + colours]:
        key, value = entry[:per_pixel], entry[per_pixel:].split()
        colour = value[value.index("c") + 1]
        if colour.lower() == "none":
            indices[key] = None
        elif colour.startswith("#") and int(colour[1:], 16) in PALETTE:
            indices[key] = PALETTE.index(int(colour[1:], 16))
        else:
            sys.exit(f"{path}: colour {colour} is not one of the 16 standard colours")
    rows = strings[1 + colours:1 + colours + height]
    pixels = [[indices[row[x * per_pixel:(x + 1) * per_pixel]] for x in range(width)]
              for row in rows]
    return width, height, pixels


def bitmap_image(width, height, pixels):
    """The 4-bit image: its header, palette, colours and mask."""
    xor_rows, and_rows = [], []
    for row in reversed(pixels):  # bottom-up
        colours = [0 if p is None else p for p in row]
        xor = bytes((colours[x] << 4) | colours[x + 1] for x in range(0, width, 2))
        xor_rows.append(xor + b"\0" * (-len(xor) % 4))
        mask = 0
        for x, p in enumerate(row):
            if p is None:
                mask |= 1 << (width - 1 - x)
        mask_bytes = mask.to_bytes((width + 7) // 8, "big")
        and_rows.append(mask_bytes + b"\0" * (-len(mask_bytes) % 4))
    palette = b"".join(struct.pack("<BBBB", c & 0xFF, (c >> 8) & 0xFF, c >> 16, 0)
                       for c in PALETTE)
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 4, 0, 0, 0, 0, 16, 0)
    return header + palette + b"".join(xor_rows) + b"".join(and_rows)


def png_size(path, data):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        sys.exit(f"{path}: not a PNG")
    width, height = struct.unpack(">II", data[16:24])
    if width != height or not 0 < width <= 256:
        sys.exit(f"{path}: {width} x {height} is no icon's size")
    return width


def ico(images):
    """images: (size, bit count, colour count, bytes) for each image."""
    images = sorted(images)
    sizes = [size for size, *_ in images]
    if len(set(sizes)) != len(sizes):
        sys.exit(f"two images of one size: {sizes}")
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = b""
    for size, bits, colours, data in images:
        # 256 is written 0 in the entry's byte.
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, colours, 0, 1, bits,
                               len(data), offset)
        offset += len(data)
    return directory + entries + b"".join(data for *_, data in images)


def main():
    source, target, *pngs = sys.argv[1:]
    width, height, pixels = read_xpm(source)
    if width != height:
        sys.exit(f"{source}: {width} x {height} is not square")
    images = [(width, 4, 16, bitmap_image(width, height, pixels))]
    for path in pngs:
        with open(path, "rb") as png:
            data = png.read()
        images.append((png_size(path, data), 32, 0, data))
    with open(target, "wb") as out:
        out.write(ico(images))


if __name__ == "__main__":
    main()
