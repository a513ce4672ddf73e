#!/usr/bin/env python3
"""End-to-end: the trace strip and the legend stay crisp on scaled screens. For each scale (Qt's
global factor, a per-screen factor, and an X resource Xft.dpi of 192), the real program in an
Xvfb of its own: the scale's 101 marks all have one width, a whole number of device pixels
(the ratio's whole part, at least 1); the strip, 1001 marks' widths wide and 81 high, holds only
its three colours; and the legend right under it is the stored picture with each pixel that
many device pixels wide and high.

Usage: scale_test.py PROGRAM PICTURE [SHOTS_DIR]; SHOTS_DIR defaults to $ZARNOCK_E2E_SHOTS.
"""

import os
import subprocess
import time

from zarnocktest import BG, BLACK, RED, TITLE
from zarnocktest.session import DEADLINE, Failure, Screenshot, Session, check, log, run_test
from zarnocktest.strip import STRIP_H, STRIP_W
from zarnocktest.xserver import XServer

# A screen large enough for the window at factor 2 (2008 x 404 pixels).
SCREEN_W, SCREEN_H = 2200, 1000

LEGEND_H = 79
MARKS = 101
# name: (program environment, X resources, device pixels per picture pixel)
CASES = {
    "QT_SCALE_FACTOR=1.25": ({"QT_SCALE_FACTOR": "1.25"}, None, 1),
    "QT_SCALE_FACTOR=1.5": ({"QT_SCALE_FACTOR": "1.5"}, None, 1),
    "QT_SCALE_FACTOR=2": ({"QT_SCALE_FACTOR": "2"}, None, 2),
    "QT_SCREEN_SCALE_FACTORS=1.75": ({"QT_SCREEN_SCALE_FACTORS": "1.75"}, None, 1),
    "Xft.dpi 192": ({}, "Xft.dpi: 192\n", 2),
}


class ScaledSession(Session):
    """A session on a larger screen, with the scale settings in the program's environment."""

    def __init__(self, program, shots_dir, extra_env):
        super().__init__(program, shots_dir)
        self.server = XServer(SCREEN_W, SCREEN_H)
        self.extra_env = extra_env

    def program_env(self):
        env = super().program_env()
        env.update(self.extra_env)
        return env

    def screenshot(self, name=None):
        """The whole of the larger screen (the package's screenshot reads its usual size)."""
        taken_at = time.monotonic()
        if name and self.shots_dir:
            super().screenshot(name)  # keeps the named picture, which import takes of the whole screen
        pixels = self.xlib.picture(self.xlib.root, 0, 0, SCREEN_W, SCREEN_H)
        check(pixels is not None, "the screen could not be read")
        return Screenshot(pixels, SCREEN_W, SCREEN_H, taken_at)


def runs(row, width):
    """The runs of mark colours (black or red) along a row: (start, length) pairs."""
    found = []
    x = 0
    while x < width:
        if row[3 * x:3 * x + 3] in (BLACK, RED):
            start = x
            while x < width and row[3 * x:3 * x + 3] in (BLACK, RED):
                x += 1
            found.append((start, x - start))
        else:
            x += 1
    return found


def find_marks(shot, info):
    """The first client row that crosses all 101 marks, and the marks' runs along it; None when
    the scale is not drawn yet."""
    for y in range(info["y"], info["y"] + info["height"]):
        marks = runs(shot.row(info["x"], y, info["width"]), info["width"])
        if len(marks) == MARKS:
            return y, marks
    return None


def check_scale(session, name, picture, scale):
    window = session.wait_window(f"^{TITLE}$")
    info = session.window_info(window)
    deadline = time.monotonic() + DEADLINE
    while True:
        time.sleep(0.5)
        shot = session.screenshot("scale-" + name.replace(" ", "-").replace("=", "-"))
        found = find_marks(shot, info)
        if found is not None:
            break
        session.check_running()
        check(time.monotonic() < deadline, f"{name}: no row crosses {MARKS} marks")
    mark_y, marks = found
    widths = sorted({width for _, width in marks})
    log(f"{name}: window {info['width']} x {info['height']}, mark widths {widths}")
    check(widths == [scale], f"{name}: the marks are {widths} device pixels wide, not all {scale}")

    left = info["x"] + marks[0][0]
    check(marks[-1][0] - marks[0][0] == (STRIP_W - 1) * scale,
          f"{name}: the first and the last mark are {marks[-1][0] - marks[0][0]} device pixels apart")
    top = mark_y - 40 * scale
    colours = set()
    for y in range(top, top + STRIP_H * scale):
        row = shot.row(left, y, STRIP_W * scale)
        colours.update(row[i:i + 3] for i in range(0, len(row), 3))
    check(colours <= {BG, BLACK, RED}, f"{name}: the strip holds {sorted(colours)}")

    legend_top = top + STRIP_H * scale
    for r in range(LEGEND_H):
        expected = b"".join(picture.pixel(x, r) * scale for x in range(picture.width))
        for dy in range(scale):
            got = shot.row(left, legend_top + r * scale + dy, picture.width * scale)
            if got != expected:
                column = next(i for i in range(len(got) // 3) if got[3 * i:3 * i + 3] != expected[3 * i:3 * i + 3])
                raise Failure(f"{name}: legend row {r} (device row {dy}) differs from column {column // scale} "
                              f"on: {tuple(got[3 * column:3 * column + 3])}, stored "
                              f"{tuple(expected[3 * column:3 * column + 3])}")
    log(f"{name}: strip of three colours, legend under it the stored picture at {scale} x {scale}")
    session.close_and_expect_exit(window)


def main(program, picture_path, shots_dir=None):
    shots_dir = shots_dir or os.environ.get("ZARNOCK_E2E_SHOTS")
    rgb = subprocess.run(["convert", picture_path, "-depth", "8", "rgb:-"], capture_output=True, check=True,
                         timeout=30).stdout
    check(len(rgb) == 3 * STRIP_W * LEGEND_H, f"the picture is not {STRIP_W} x {LEGEND_H} pixels")
    picture = Screenshot(rgb, STRIP_W, LEGEND_H, 0)
    for name, (extra_env, resources, scale) in CASES.items():
        with ScaledSession(program, shots_dir, extra_env) as session:
            if resources:
                session.run("xrdb", "-merge", input_text=resources)
            session.start_program()
            check_scale(session, name, picture, scale)

if __name__ == "__main__":
    run_test(main)
