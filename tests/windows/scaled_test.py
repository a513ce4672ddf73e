#!/usr/bin/env python3
"""End-to-end: the Windows edition under Wine on a screen of 192 dots per inch. The program is
aware of each monitor's DPI: its client area doubles, and the trace strip is drawn in whole device
pixels, each pixel of the strip a square of 2 x 2 that shows the expected strip for a tick count,
and the legend under it the stored picture at the same scale. Then the window closes with status 0.

Usage: scaled_test.py ZARNOCK_EXE WINE_PREFIX WINE64 [SHOTS_DIR]; SHOTS_DIR defaults to
$ZARNOCK_E2E_SHOTS.
"""

import os
import subprocess
import time

from zarnocktest import CLIENT_H, CLIENT_W, TITLE
from zarnocktest.session import check, log, run_test
from zarnocktest.strip import STRIP_H, STRIP_LEFT, STRIP_TOP, STRIP_W, matching_ticks, strip_history
from zarnocktest.wine import WineSession

LEGEND_BMP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "draw", "legend", "legend.bmp")
SCALE = 2
SCREEN = (2200, 1000)  # room for the window at twice its size
LEGEND_TOP, LEGEND_H = 121, 79


def blocks(shot, left, top, width, height):
    """The picture at (left, top) of width x height picture pixels, each a SCALE x SCALE square of
    device pixels; None where a square is not of one colour."""
    rows = []
    for y in range(height):
        device_rows = [shot.row(left, top + y * SCALE + dy, width * SCALE) for dy in range(SCALE)]
        row = bytearray()
        for x in range(width):
            square = {r[3 * (x * SCALE + dx):3 * (x * SCALE + dx) + 3] for r in device_rows for dx in range(SCALE)}
            if len(square) != 1:
                return None
            row += square.pop()
        rows.append(bytes(row))
    return b"".join(rows)


def main(exe, prefix, wine64, shots_dir=None):
    shots_dir = shots_dir or os.environ.get("ZARNOCK_E2E_SHOTS")
    with WineSession(exe, prefix, wine64, shots_dir, dpi=96 * SCALE, screen=SCREEN) as session:
        session.start_program()
        window = session.wait_window(f"^{TITLE}$", timeout=90)
        info = session.window_info(window)
        size = (info["width"], info["height"])
        check(size == (CLIENT_W * SCALE, CLIENT_H * SCALE), f"client area {size} at 192 dpi")

        history = strip_history(400)
        deadline = time.monotonic() + 30
        while True:
            time.sleep(1)
            shot = session.screenshot("windows-192dpi")
            strip = blocks(shot, info["x"] + STRIP_LEFT * SCALE, info["y"] + STRIP_TOP * SCALE, STRIP_W, STRIP_H)
            legend = blocks(shot, info["x"] + STRIP_LEFT * SCALE, info["y"] + LEGEND_TOP * SCALE, STRIP_W, LEGEND_H)
            most = int(session.elapsed() / 0.5) + 1
            ticks = [k for k in matching_ticks(strip, history) if k <= most] if strip else []
            if ticks and legend is not None:
                break
            session.check_running()
            check(time.monotonic() < deadline, "the strip is not the expected strip in squares of 2 x 2 device "
                  f"pixels (squares of one colour: strip {strip is not None}, legend {legend is not None})")
        stored = subprocess.run(["convert", LEGEND_BMP, "-depth", "8", "rgb:-"], capture_output=True, check=True,
                                timeout=30).stdout
        check(legend == stored, "the legend differs from the stored picture")
        log(f"strip at tick {ticks[-1]}, and the stored legend, in squares of 2 x 2 device pixels")
        session.close_and_expect_exit(window)
        log("closed, status 0")


if __name__ == "__main__":
    run_test(main)
