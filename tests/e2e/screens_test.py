#!/usr/bin/env python3
"""End-to-end: the windows on a 1366 x 768 screen under openbox at 100, 125 and 150 % (Qt's scale
factor): both wholly on the screen; the main window at the scale, or at 150 % the largest that
fits; the teaching window cut to the screen where it is higher, and the wheel scrolls it to the
last row of its content (zarnocktest.screens).

Usage: screens_test.py PROGRAM [SHOTS_DIR]; SHOTS_DIR defaults to $ZARNOCK_E2E_SHOTS.
"""

import os

from zarnocktest.screens import SCREEN_H, SCREEN_W, check_screens
from zarnocktest.session import Session, run_test

SCALES = [1.0, 1.25, 1.5]


class ScaledSession(Session):
    def __init__(self, program, shots_dir, window_manager, scale):
        super().__init__(program, shots_dir, window_manager, screen=(SCREEN_W, SCREEN_H))
        self.scale = scale

    def program_env(self):
        return super().program_env() | {"QT_SCALE_FACTOR": str(self.scale)}


def main(program, shots_dir=None):
    shots_dir = shots_dir or os.environ.get("ZARNOCK_E2E_SHOTS")
    window_manager = os.environ.get("ZARNOCK_E2E_WINDOW_MANAGER")
    for scale in SCALES:
        with ScaledSession(program, shots_dir, window_manager, scale) as session:
            session.start_program()
            check_screens(session, scale, f"qt-{round(scale * 100)}")


if __name__ == "__main__":
    run_test(main)
