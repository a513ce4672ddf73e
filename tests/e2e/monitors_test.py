#!/usr/bin/env python3
"""End-to-end: the real program on two monitors (one Xvfb screen split with xrandr
--setmonitor), side by side and stacked. For the pointer on each monitor, the window opens
centred on that monitor by its outer size, frame included under a window manager
(ZARNOCK_E2E_WINDOW_MANAGER).

Usage: monitors_test.py PROGRAM [SHOTS_DIR]; SHOTS_DIR defaults to $ZARNOCK_E2E_SHOTS.
"""

import os

from window_test import centred_window
from zarnocktest import TITLE
from zarnocktest.session import Session, log, run_test

# The layouts: the screen's size and its monitors (x, y, width, height).
LAYOUTS = [
    ("side by side", (2560, 1024), [(0, 0, 1280, 1024), (1280, 0, 1280, 1024)]),
    ("stacked, the lower one smaller", (1280, 1792), [(0, 0, 1280, 1024), (0, 1024, 1024, 768)]),
]


def main(program, shots_dir=None):
    shots_dir = shots_dir or os.environ.get("ZARNOCK_E2E_SHOTS")
    window_manager = os.environ.get("ZARNOCK_E2E_WINDOW_MANAGER")
    for layout, screen, monitors in LAYOUTS:
        with Session(program, shots_dir, window_manager, screen=screen, monitors=monitors) as session:
            for number, monitor in enumerate(monitors):
                x, y, width, height = monitor
                session.xdotool("mousemove", "--sync", str(x + width // 4), str(y + height // 5))
                session.start_program()
                window = session.wait_window(f"^{TITLE}$")
                centred_window(session, window, monitor)
                session.screenshot(f"monitors-{layout.split(',')[0].replace(' ', '-')}-{number}")
                session.close_and_expect_exit(window)
                log(f"{layout}: the pointer on monitor {number}, the window centred on it")


if __name__ == "__main__":
    run_test(main)
