#!/usr/bin/env python3
"""The Windows icon that goes into zarnock.exe: one frame for each size that Windows asks for at
100 to 200 % scaling (16, 20, 24, 32, 40, 48, 64 and 256 pixels), each 32 bits a pixel as its
directory entry says, the pixels an 8-bit RGBA PNG of the entry's size.

Usage: icon_test.py ZARNOCK_ICO
"""

import struct
import sys

SIZES = [16, 20, 24, 32, 40, 48, 64, 256]


def main(path):
    with open(path, "rb") as source:
        data = source.read()
    reserved, kind, count = struct.unpack("<HHH", data[:6])
    failures = []
    if (reserved, kind) != (0, 1):
        failures.append(f"not an icon file ({reserved}, {kind})")
    sizes = []
    for number in range(count):
        width, height, colours, _, planes, bits, length, offset = struct.unpack(
            "<BBBBHHII", data[6 + 16 * number:22 + 16 * number])
        width, height = width or 256, height or 256
        sizes.append(width)
        picture = data[offset:offset + length]
        png_width, png_height, depth, colour_type = struct.unpack(">IIBB", picture[16:26])
        if (colours, planes, bits) != (0, 1, 32):
            failures.append(f"{width} px: directory says {colours} colours, {planes} planes, {bits} bits")
        if picture[:8] != b"\x89PNG\r\n\x1a\n" or (png_width, png_height) != (width, height):
            failures.append(f"{width} px: the picture is not a PNG of {width} x {height}")
        elif (depth, colour_type) != (8, 6):
            failures.append(f"{width} px: a PNG of {depth} bits and colour type {colour_type}, not 8-bit RGBA")
    if sorted(sizes) != SIZES:
        failures.append(f"frames of {sorted(sizes)} px, not {SIZES}")
    for failure in failures:
        print(f"FAIL: {failure}", file=sys.stderr)
    if not failures:
        print(f"{count} frames of {', '.join(map(str, sorted(sizes)))} px, each 32-bit RGBA")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
