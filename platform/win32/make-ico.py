"""Packs the program's PNG icons into one Windows icon file (PNG-compressed entries, which Windows
reads since Vista). Usage: make-ico.py output.ico input.png..."""

import struct
import sys


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit("not a PNG file")
    return struct.unpack(">II", data[16:24])


def main(output, *inputs):
    images = []
    for path in inputs:
        with open(path, "rb") as source:
            data = source.read()
        width, height = png_size(data)
        images.append((width, height, data))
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
