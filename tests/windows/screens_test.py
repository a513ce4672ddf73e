#!/usr/bin/env python3
"""End-to-end: the Windows edition under Wine on a 1366 x 768 screen under openbox
(ZARNOCK_E2E_WINDOW_MANAGER) at 96, 120 and 144 dots per inch: both windows wholly on the
screen; the main window at the scale, or at 144 dpi the largest that fits; the teaching window
cut to the screen where it is higher, and the wheel scrolls it to the last row of its content
(zarnocktest.screens).

Usage: screens_test.py ZARNOCK_EXE WINE_PREFIX WINE64 [SHOTS_DIR]; SHOTS_DIR defaults to
$ZARNOCK_E2E_SHOTS.
"""

import os

from zarnocktest.screens import SCREEN_H, SCREEN_W, check_screens
from zarnocktest.session import run_test
from zarnocktest.wine import WineSession

DPIS = [96, 120, 144]


def main(exe, prefix, wine64, shots_dir=None):
    shots_dir = shots_dir or os.environ.get("ZARNOCK_E2E_SHOTS")
    manager = os.environ.get("ZARNOCK_E2E_WINDOW_MANAGER")
    for dpi in DPIS:
        with WineSession(exe, prefix, wine64, shots_dir, manager, dpi=dpi, screen=(SCREEN_W, SCREEN_H)) as session:
            session.start_program()
            check_screens(session, dpi / 96, f"windows-{dpi}dpi")


if __name__ == "__main__":
    run_test(main)
