#!/usr/bin/env python3
"""End-to-end: the program on X servers of fewer colours than the 24 bits of the other tests. On
an 8-bit display, which Qt cannot draw on, it prints one line saying why and ends with a non-zero
status instead of crashing; at 15 and 16 bits it opens and paints its window as at 24 and ends
with status 0 when the window is closed.

Usage: colour_depth_test.py PROGRAM
"""

import subprocess

from zarnocktest import TITLE
from zarnocktest.session import DEADLINE, Session, check, log, run_test
from zarnocktest.xserver import XServer


class DepthServer(XServer):
    """Xvfb as XServer starts it, at another depth of colour (bits per pixel)."""

    def __init__(self, depth):
        super().__init__()
        self.depth = depth

    def command(self, display_fd):
        return [f"{self.width}x{self.height}x{self.depth}" if part.endswith("x24") else part
                for part in super().command(display_fd)]


def refuses(program, depth):
    with DepthServer(depth) as server:
        result = subprocess.run([program], env=server.env(), stdin=subprocess.DEVNULL, capture_output=True,
                                text=True, timeout=DEADLINE)
        lines = [line for line in result.stderr.splitlines() if line.strip()]
        log(f"{depth} bits: status {result.returncode}, stderr {lines[:5]}")
        check(0 < result.returncode < 128, f"{depth} bits: exit status {result.returncode}")
        expected = (f'zarnock: keine grafische Anzeige: die X11-Anzeige "{server.display}" hat {depth} Bit '
                    f"Farbtiefe, nötig sind mindestens 15")
        check(lines == [expected], f"{depth} bits: not the one line that says why: {lines}")
        check(not result.stdout, f"{depth} bits: unexpected output {result.stdout!r}")


def runs(program, depth):
    session = Session(program)
    session.server = DepthServer(depth)
    with session:
        session.start_program()
        window = session.wait_window(f"^{TITLE}$")

        def painted():
            """The window's number of colours once it is painted: the strip, the legend and the
            controls give hundreds, a window that Qt could not paint has at most its background."""
            out = session.run("import", "-window", str(window), "-format", "%k", "info:-", check_rc=False)
            count = int(out) if out.strip().isdigit() else 0
            return count if count > 50 else None

        count = session.wait_for(f"{depth} bits: the window painted", painted)
        session.close_and_expect_exit(window)
        output = session.program_output()
        check("QPainter" not in output, f"{depth} bits: the program could not paint:{output}")
        log(f"{depth} bits: window painted ({count} colours), closed with status 0")


def main(program):
    refuses(program, 8)
    for depth in (15, 16):
        runs(program, depth)


if __name__ == "__main__":
    run_test(main)
