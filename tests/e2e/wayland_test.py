#!/usr/bin/env python3
"""End-to-end on Wayland: the real program on Qt's Wayland platform under Weston.

1. Weston's headless back end: the program starts, opens its window, and ticks (read from the
   Wayland protocol log: one repaint of the trace strip per tick), with no protocol error.
2. Weston nested in an Xvfb of our own. Offered both displays, the program takes X11. On
   Wayland alone, Weston's pointer clicks the frame that Qt draws itself: maximise, double-click
   on the title, right-click on the title, drags on the frame's edge and corner. After each, the
   program runs on, its client area is 1004 x 202 and the trace strip is exact for some tick
   count. A click on the frame's close button then ends the program with status 0. Weston
   offers no way back from minimised, so minimise is tried on a second start: the window goes
   and the program runs on.

The nested Weston takes the pointer's absolute position only when the X pointer enters its
window; after that it adds up motion. So every pointer trip leaves Weston's window into the
margin of the X screen, comes back in and walks to the target in small steps.

Usage: wayland_test.py PROGRAM [SHOTS_DIR]; SHOTS_DIR defaults to $ZARNOCK_E2E_SHOTS.
"""

import os
import re
import subprocess
import time

from zarnocktest import BG, CLIENT_H, CLIENT_W, TITLE
from zarnocktest.session import DEADLINE, SCREEN_H, SCREEN_W, Session, check, log, run_test
from zarnocktest.strip import (STRIP_H, STRIP_LEFT, STRIP_TOP, STRIP_W, describe_difference, matching_ticks,
                               strip_history)
from zarnocktest.xserver import stop

TICK = 0.5
WESTON_W, WESTON_H = 1100, 900   # the nested Weston's output, at the X screen's top left
WESTON_INI = """[core]
idle-time=0
[shell]
panel-position=none
background-color=0xff808080
"""
# Points of Qt's own frame in client coordinates (the frame's title bar is above row 0).
CLOSE_BUTTON = (990, -15)
MAXIMISE_BUTTON = (967, -15)
MINIMISE_BUTTON = (944, -15)
TITLE_BAR = (500, -15)
RIGHT_EDGE = (CLIENT_W + 1, 10)
BOTTOM_RIGHT = (CLIENT_W + 1, CLIENT_H + 1)


class WestonSession(Session):
    """An Xvfb, with a Weston in it or not, and the program as a Wayland client of that Weston."""

    def __init__(self, program, shots_dir=None, backend="x11"):
        super().__init__(program, shots_dir)
        self.backend = backend
        self.weston = None
        self.socket = "zarnock-wl"
        self.wayland_only = True

    def __enter__(self):
        super().__enter__()
        config = os.path.join(self.runtime_dir, "weston.ini")
        with open(config, "w") as f:
            f.write(WESTON_INI)
        command = ["weston", f"--socket={self.socket}", f"--config={config}", "--idle-time=0"]
        if self.backend == "headless":
            command += ["--backend=headless-backend.so"]
        else:
            command += ["--backend=x11-backend.so", "--use-pixman", f"--width={WESTON_W}", f"--height={WESTON_H}"]
        self.weston_log = os.path.join(self.runtime_dir, "weston.log")
        with open(self.weston_log, "wb") as output:
            self.weston = subprocess.Popen(command, env=self.env(), stdin=subprocess.DEVNULL, stdout=output,
                                           stderr=subprocess.STDOUT)
        socket = os.path.join(self.runtime_dir, self.socket)
        deadline = time.monotonic() + DEADLINE
        while not os.path.exists(socket):
            check(self.weston.poll() is None, f"weston ended with status {self.weston.returncode}")
            check(time.monotonic() < deadline, "weston did not open its socket")
            time.sleep(0.1)
        time.sleep(1.0)  # its shell client starts after the socket
        return self

    def __exit__(self, *exc):
        result = super().__exit__(*exc)  # the program, then the X server
        stop(self.weston)
        return result

    def program_env(self):
        """On Wayland alone; with wayland_only off, both displays are set and the program
        chooses."""
        env = self.env()
        env["WAYLAND_DISPLAY"] = self.socket
        if self.wayland_only:
            env.pop("DISPLAY", None)
            env["QT_QPA_PLATFORM"] = "wayland"
        return env

    # -- the nested Weston's pointer --------------------------------------------------------------
    def pointer_to(self, x, y):
        """Walks Weston's pointer to screen point (x, y) of Weston's output."""
        self.xdotool("mousemove", str(WESTON_W + 50), str(WESTON_H + 50))
        time.sleep(0.05)
        start_x, start_y = WESTON_W - 2, WESTON_H - 2
        self.xdotool("mousemove", str(start_x), str(start_y))
        time.sleep(0.05)
        steps = max(abs(x - start_x), abs(y - start_y)) // 20 + 1
        for i in range(1, steps + 1):
            self.xdotool("mousemove", str(start_x + (x - start_x) * i // steps),
                         str(start_y + (y - start_y) * i // steps))
            time.sleep(0.01)
        time.sleep(0.1)

    def drag(self, x, y, dx, dy):
        self.pointer_to(x, y)
        self.xdotool("mousedown", "1")
        for i in range(1, 11):
            self.xdotool("mousemove", str(x + dx * i // 10), str(y + dy * i // 10))
            time.sleep(0.02)
        self.xdotool("mouseup", "1")
        time.sleep(0.3)


def find_client(shot):
    """The client area's top left on the screen, or None. Client rows 0 and 201 show only the
    window's colour, with the frame above the one and below the other; either is enough, since
    Weston's pointer may cover the other."""
    run = BG * CLIENT_W
    i = shot.pixels.find(run)
    while i >= 0:
        if i % 3 == 0:
            x, y = (i // 3) % shot.width, (i // 3) // shot.width
            if 0 < x and 0 < y < shot.height - 1 and shot.pixel(x - 1, y) != BG:
                if shot.pixel(x, y - 1) != BG:
                    return x, y
                if shot.pixel(x, y + 1) != BG and y >= CLIENT_H - 1:
                    return x, y - (CLIENT_H - 1)
        i = shot.pixels.find(run, i + 1)
    return None


def client_size(shot, origin):
    """The client area's width and height: the longest runs of the window's colour along client
    rows 0 and 201 and columns 0 and 1003, which hold no control (the pointer may cover a part
    of one of them)."""
    x0, y0 = origin

    def run(x, y, dx, dy):
        n = 0
        while 0 <= x + n * dx < shot.width and 0 <= y + n * dy < shot.height and \
                shot.pixel(x + n * dx, y + n * dy) == BG:
            n += 1
        return n

    width = max(run(x0, y0, 1, 0), run(x0, y0 + CLIENT_H - 1, 1, 0))
    height = max(run(x0, y0, 0, 1), run(x0 + CLIENT_W - 1, y0, 0, 1))
    return width, height


class Window:
    def __init__(self, session, history):
        self.s = session
        self.history = history
        self.origin = None

    def look(self, name, timeout=DEADLINE):
        """Finds the window on the screen; checks the program runs, the client area's size and
        the trace strip. Returns the tick count the strip shows."""
        deadline = time.monotonic() + timeout
        while True:
            self.s.check_running()
            shot = self.s.screenshot(name)
            origin = find_client(shot)
            if origin is not None:
                break
            check(time.monotonic() < deadline, f"{name}: the window is not on the screen")
            time.sleep(0.2)
        self.origin = origin
        size = client_size(shot, origin)
        check(size == (CLIENT_W, CLIENT_H), f"{name}: client area {size}, not {CLIENT_W} x {CLIENT_H}")
        strip = shot.strip({"x": origin[0], "y": origin[1]})
        most = int(self.s.elapsed() / TICK) + 1
        ticks = [k for k in matching_ticks(strip, self.history) if k <= most]
        check(ticks, f"{name}: the trace strip matches no tick count; "
              + describe_difference(strip, self.history[min(most, len(self.history) - 1)]))
        return ticks[-1]

    def at(self, point):
        return self.origin[0] + point[0], self.origin[1] + point[1]

    def click(self, point, button=1, repeat=1):
        self.s.pointer_to(*self.at(point))
        self.s.xdotool("click", "--repeat", str(repeat), "--delay", "80", str(button))
        time.sleep(0.2)


# A commit that repainted the whole client area, among the strip's repaints.
WHOLE = "whole client area"


def strip_repaints(protocol_log):
    """The rectangles of the trace strip that the program repainted, in strip coordinates, one a
    commit, from Qt's Wayland protocol log, with WHOLE for a later commit that repainted the whole
    client area. The client area's place in the buffer (below Qt's frame) comes from the first
    repaint of the whole client area."""
    origin = None
    repaints = []
    damage = []
    for line in protocol_log.splitlines():
        match = re.search(r"damage_buffer\((\d+), (\d+), (\d+), (\d+)\)", line)
        if match:
            damage.append(tuple(map(int, match.groups())))
        elif ".commit()" in line:
            whole = [(x, y) for x, y, w, h in damage if (w, h) == (CLIENT_W, CLIENT_H)]
            if whole and origin is not None:
                repaints.append(WHOLE)
            origin = origin or (whole[0] if whole else None)
            if origin is not None:
                for x, y, w, h in damage:
                    sx, sy = x - origin[0] - STRIP_LEFT, y - origin[1] - STRIP_TOP
                    if 0 <= sx and sx + w <= STRIP_W and 0 <= sy and sy + h <= STRIP_H:
                        repaints.append((sx, sy, w, h))
            damage = []
    return repaints


def drawn_ticks(repaints):
    """How many ticks the strip's repaints show, checking each: the first tick's wipe of the whole
    strip, the second tick's dot at (0, 10), then, for ticks 3 to 6 (off-waves at load 10), runs
    on row 30 that go on from left to right, 10 pixels a tick. On a busy machine ticks may go out
    unseen inside a repaint of the whole client area: in the window's first frame, or when the
    compositor's answer to a frame came late, since Qt's Wayland back end then counts the window
    as hidden, paints nothing, and repaints all of it once the answer comes. The repaints of ticks
    that came between two frames merge into one run. None of these is a fault: after a whole
    repaint the runs go on further right, by whole ticks."""
    ticks = 0
    right = 0
    covered = True   # the window's first frame may hold the first ticks
    for repaint in repaints:
        if right >= 40:
            break
        if repaint == WHOLE:
            covered = True
            continue
        if repaint == (0, 0, STRIP_W, STRIP_H) and ticks == 0:
            ticks = 1
        elif repaint == (0, 10, 1, 1) and ticks <= 1:
            ticks = 2
        else:
            x, y, w, h = repaint
            check((y, h) == (30, 1) and w > 0 and w % 10 == 0 and x % 10 == 0
                  and (x == right or (covered and x > right)) and (ticks >= 2 or covered),
                  f"the segments do not advance by 10 pixels a tick: {repaints}")
            right = x + w
            ticks = 2 + right // 10
        covered = False
    return ticks


def headless(program):
    """Start and ticks under the headless back end, which has no pointer: the window is made with
    the program's title, and each tick repaints the part of the trace strip it drew, read from
    Qt's Wayland protocol log. The test waits for six ticks' repaints, however long a busy
    machine takes (up to the deadline)."""
    with WestonSession(program, backend="headless") as session:
        env = session.program_env()
        env["WAYLAND_DEBUG"] = "client"
        session.program_env = lambda: env
        session.start_program()

        def protocol_log():
            with open(session.program_log, "rb") as f:
                return f.read().decode(errors="replace")

        session.wait_for("six ticks' repaints in the protocol log",
                         lambda: drawn_ticks(strip_repaints(protocol_log())) >= 6, interval=0.25)
        session.app.terminate()
        session.app.wait(DEADLINE)
        text = protocol_log()
        check("error" not in text, "the protocol log reports an error" + session.program_output())
        check(f'set_title("{TITLE}")' in text, "no window with the program's title" + session.program_output())
        log(f"headless: strip repaints {strip_repaints(text)}")


def nested(program, shots_dir):
    with WestonSession(program, shots_dir) as session:
        # Offered both, the program takes X11: its window is an X window, centred on the screen.
        session.wayland_only = False
        session.start_program()
        x_window = session.wait_window(f"^{TITLE}$")
        info = session.window_info(x_window)
        check((info["x"], info["y"]) == ((SCREEN_W - CLIENT_W) // 2, (SCREEN_H - CLIENT_H) // 2),
              f"offered both displays: not an X window centred on the screen: {info}")
        session.close_and_expect_exit(x_window)
        log("offered X11 and Wayland: an X window, centred; closed, exit status 0")

        session.wayland_only = True
        session.start_program()
        window = Window(session, strip_history(400))
        time.sleep(1.5)
        first = window.look("wayland-start")
        log(f"window at {window.origin}, tick {first}")

        actions = (
            ("maximise", lambda: window.click(MAXIMISE_BUTTON)),
            ("double-click on the title", lambda: window.click(TITLE_BAR, repeat=2)),
            ("right-click on the title", lambda: window.click(TITLE_BAR, button=3)),
            # Inwards, so that the pointer stays on Weston's output, which then sees the release, and
            # ends right of the link, clear of the strip in the screenshots.
            ("drag on the right edge", lambda: session.drag(*window.at(RIGHT_EDGE), -120, 0)),
            ("drag on the bottom right corner", lambda: session.drag(*window.at(BOTTOM_RIGHT), -100, -195)),
        )
        ticks = first
        for name, action in actions:
            action()
            time.sleep(1.5)
            # Runs on: a later tick comes, however late on a busy machine.
            deadline = time.monotonic() + DEADLINE
            while True:
                later = window.look("wayland-" + name.replace(" ", "-"))
                if later > ticks:
                    break
                check(time.monotonic() < deadline, f"{name}: no tick after tick {ticks} within {DEADLINE} s")
                time.sleep(0.3)
            log(f"{name}: runs on, client area {CLIENT_W} x {CLIENT_H}, tick {later}")
            ticks = later

        window.look("wayland-before-close")
        window.click(CLOSE_BUTTON)
        session.expect_exit()
        log("closed with the frame's close button, exit status 0")

        # Weston offers no way back from minimised, so a second start tries that button.
        session.start_program()
        window = Window(session, strip_history(400))
        time.sleep(1.5)
        window.look("wayland-second-start")
        window.click(MINIMISE_BUTTON)
        session.wait_for("the window gone from the screen after minimise",
                         lambda: find_client(session.screenshot("wayland-minimised")) is None, interval=0.3)
        time.sleep(1.0)
        session.check_running()
        log("minimise: the window goes, the program runs on")


def main(program, shots_dir=None):
    shots_dir = shots_dir or os.environ.get("ZARNOCK_E2E_SHOTS")
    headless(program)
    nested(program, shots_dir)


if __name__ == "__main__":
    run_test(main)
