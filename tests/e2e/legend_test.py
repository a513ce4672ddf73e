#!/usr/bin/env python3
"""End-to-end: the legend picture in the running window. Under the trace strip, window rows 121 to
199 show the stored picture pixel for pixel, row 200 shows the window's colour, and neither
changes while the trace is wiped (several sweeps, sped up with libfaketime), stopped and started.

Usage: legend_test.py PROGRAM PICTURE [SHOTS_DIR]
ZARNOCK_E2E_PRELOAD names the libraries to preload (default: Debian's libfaketime); the test's
CMake adds the probe that keeps them to the program (tests/support/HeapProbe.cpp) and puts a
sanitizer build's runtime first.
"""

import os
import subprocess
import time

from zarnocktest import BG, BLACK, CLIENT_W, TITLE
from zarnocktest.session import DEADLINE, Failure, Session, check, log, run_test

LEGEND_LEFT, LEGEND_TOP = 1, 121
FAKETIME_LIB = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"
SPEED = 20  # a tick every 25 ms of real time: a sweep of 102 ticks in about 2.6 s


def read_picture(path):
    """(width, rows of RGB bytes) of a picture file, as ImageMagick decodes it."""
    size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True,
                          check=True).stdout.split()
    width, height = int(size[0]), int(size[1])
    data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    check(len(data) == 3 * width * height, f"{path}: {len(data)} bytes for {width} x {height} pixels")
    return width, [data[3 * width * r:3 * width * (r + 1)] for r in range(height)]


class FastSession(Session):
    def program_env(self):
        env = super().program_env()
        env["LD_PRELOAD"] = os.environ.get("ZARNOCK_E2E_PRELOAD", FAKETIME_LIB)
        env["FAKETIME"] = f"+0 x{SPEED}"
        env["FAKETIME_DONT_RESET"] = "1"
        # Lets the preloaded probe take FAKETIME out of what the program's children inherit.
        env["FAKETIME_CACHE_DURATION"] = str(10 ** 8)
        return env


def check_legend(shot, origin, width, rows, when):
    for r, expected in enumerate(rows):
        got = shot.row(origin["x"] + LEGEND_LEFT, origin["y"] + LEGEND_TOP + r, width)
        if got != expected:
            column = next(i for i in range(width) if got[3 * i:3 * i + 3] != expected[3 * i:3 * i + 3])
            raise Failure(f"{when}: legend pixel ({column}, {r}) is {tuple(got[3 * column:3 * column + 3])}, "
                          f"stored {tuple(expected[3 * column:3 * column + 3])}")
    below = shot.row(origin["x"], origin["y"] + LEGEND_TOP + len(rows), CLIENT_W)
    check(below == BG * CLIENT_W, f"{when}: window row 200 is not the window's colour")


def strip_row(shot, origin, y):
    return shot.row(origin["x"] + 1, origin["y"] + 40 + y, 1001)


def main(program, picture, shots_dir=None):
    shots_dir = shots_dir or os.environ.get("ZARNOCK_E2E_SHOTS")
    width, rows = read_picture(picture)
    check((width, len(rows)) == (1001, 79), f"the picture is {width} x {len(rows)}")
    with FastSession(program, shots_dir) as session:
        session.start_program()
        window = session.wait_window(f"^{TITLE}$")
        origin = session.window_info(window)
        # A busy machine maps the window some time before it paints it; from the first paint on
        # (the window's colour under the legend), every look must show the legend.
        session.wait_for("the window's first paint", lambda: session.screenshot().row(
            origin["x"], origin["y"] + LEGEND_TOP + len(rows), CLIENT_W) == BG * CLIENT_W)

        # Several sweeps: every look shows the same legend while the trace changes and is wiped.
        # A wipe shows as fewer drawn pixels than at the look before. The looks go on until two
        # wipes have been seen, however long a busy machine takes (up to the deadline).
        looks, wipes, drawn_before = 0, 0, None
        deadline = time.monotonic() + DEADLINE
        while wipes < 2 or looks < 12:
            shot = session.screenshot(f"legend-{looks}")
            check_legend(shot, origin, width, rows, f"look {looks}")
            drawn = strip_row(shot, origin, 30).count(BLACK) + strip_row(shot, origin, 10).count(BLACK)
            if drawn_before is not None and drawn < drawn_before:
                wipes += 1
            drawn_before = drawn
            looks += 1
            check(time.monotonic() < deadline, f"{wipes} wipes seen in {looks} looks within {DEADLINE} s")
            time.sleep(0.3)
        log(f"legend unchanged over {looks} looks spanning {wipes} wipes")

        # Stopped and started again. The button's caption shows when the click has been handled:
        # "Start" (wider than "Stop") once the timer is off, "Stop" again once it is on.
        def caption_width():
            return session.ink_width(origin["x"] + 8, origin["y"] + 8, 75, 25)

        running_width = caption_width()
        session.xdotool("mousemove", "--sync", str(origin["x"] + 45), str(origin["y"] + 20), "click", "1")
        session.wait_for("the button turning into Start", lambda: caption_width() > running_width)
        stopped = session.screenshot("legend-stopped")
        check_legend(stopped, origin, width, rows, "stopped")
        time.sleep(1.0)  # 20 ticks' time at the program's speed
        check(strip_row(session.screenshot(), origin, 30) == strip_row(stopped, origin, 30),
              "the trace moved while stopped")
        session.xdotool("click", "1")
        session.wait_for("the button turning back into Stop", lambda: caption_width() == running_width)

        def moved():
            shot = session.screenshot()
            return shot if (strip_row(shot, origin, 30) != strip_row(stopped, origin, 30) or
                            strip_row(shot, origin, 10) != strip_row(stopped, origin, 10)) else None

        started = session.wait_for("the trace going on after Start", moved, interval=0.3)
        check_legend(started, origin, width, rows, "started again")
        log("legend unchanged when stopped and started; row 200 in the window's colour throughout")


if __name__ == "__main__":
    run_test(main)
