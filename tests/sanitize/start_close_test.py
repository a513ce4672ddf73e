#!/usr/bin/env python3
"""A start and close of the program built with AddressSanitizer: the window comes up, a few ticks
run, the window is closed as a window manager closes it, and the program must end with status 0
and without any sanitizer report. LeakSanitizer checks the heap when the process ends, so a leak
of our own makes the status non-zero (the suppressions, given in LSAN_OPTIONS, cover only the
one-time allocations of Qt's and the system's libraries)."""

import subprocess
import sys
import tempfile
import time

from zarnocktest import BG, TITLE
from zarnocktest.xlib import XDisplay, wait_for
from zarnocktest.xserver import XServer

BACKGROUND = tuple(BG)
REPORTS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
           "SUMMARY: UndefinedBehaviorSanitizer")


def main():
    program = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="zarnock-runtime-") as runtime, XServer() as server, \
            tempfile.TemporaryFile() as log:
        display = XDisplay(server.display)
        process = subprocess.Popen([program], env=server.env(XDG_RUNTIME_DIR=runtime),
                                   stdout=subprocess.DEVNULL, stderr=log)
        window = wait_for(lambda: process.poll() is None and display.find_window(TITLE), 60)
        shown = window and wait_for(lambda: display.pixel(window, 3, 35) == BACKGROUND, 60)
        if shown:
            time.sleep(2.5)  # a few ticks, the first one wiping the strip
            display.close_window(window)
        try:
            status = process.wait(timeout=120)
        except subprocess.TimeoutExpired:
            process.kill()
            status = "none (killed after 120 s)"
        display.close()
        log.seek(0)
        errors = log.read().decode("utf-8", "replace")

    reported = any(marker in errors for marker in REPORTS)
    print(f"window shown: {bool(shown)}; exit status: {status}; sanitizer report: "
          f"{'yes' if reported else 'none'}")
    if not shown or status != 0 or reported:
        sys.stderr.write(errors)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
