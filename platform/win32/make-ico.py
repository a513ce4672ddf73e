"""Packs the program's PNG icons into one Windows icon file (PNG-compressed entries, which Windows
reads since Vista). Each picture must be 8-bit RGBA (32 bits a pixel), as the icon's directory
declares it: a palette or grey picture is refused. Usage: make-ico.py output.ico input.png..."""

import struct
import sys

RGBA = 6  # the PNG colour type of red, green, blue and alpha


def png_header(data, path):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG file")
    width, height, depth, colour_type = struct.unpack(">IIBB", data[16:26])
    if (depth, colour_type) != (8, RGBA):
        raise SystemExit(f"{path}: {depth}-bit pictures of colour type {colour_type}, not 8-bit RGBA")
    if width != height or not 1 <= width <= 256:
        raise SystemExit(f"{path}: {width} x {height}, not a square of 1 to 256 pixels")
    return width, height


def main(output, *inputs):
    images = []
    for path in inputs:
        with open(path, "rb") as source:
            data = source.read()
        width, height = png_header(data, path)
        images.append((width, height, data))
    images.sort(key=lambda image: image[0])
    offset = 6 + 16 * len(images)
    header = struct.pack("<HHH", 0, 1, len(images))
    entries = b""
    for width, height, data in images:
        # A size of 256 is written as 0.
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(output, "wb") as target:
        target.write(header + entries + b"".join(data for _, _, data in images))


if __name__ == "__main__":
    main(*sys.argv[1:])
