#!/usr/bin/env python3
"""End-to-end: the real program in an Xvfb of its own. Finds the window by its title, checks the
title properties, the client size, the position and the size hints, compares the trace strip
with what the tick count predicts, and closes the window as a window manager would.

With ZARNOCK_E2E_WINDOW_MANAGER set to a window manager's command (e.g. openbox), the window
manager runs too: the window must then be centred by its outer size, frame included, once the
frame has come. With ZARNOCK_E2E_WINDOW_MANAGER_DELAY set to a number of seconds, the window
manager starts that long after the program, so that the frame comes late.

Usage: window_test.py PROGRAM [SHOTS_DIR]; SHOTS_DIR defaults to $ZARNOCK_E2E_SHOTS.
"""

import os
import time

from zarnocktest import BG, CLIENT_H, CLIENT_W, TITLE
from zarnocktest.session import DEADLINE, SCREEN_H, SCREEN_W, Session, check, log, run_test
from zarnocktest.strip import describe_difference, matching_ticks, strip_history

TICK = 0.5  # seconds
LATER_TICKS = 6  # the ticks between the two looks at the strip


def tick_count(session, origin, history, name=None):
    """The tick count that the strip shows. Ticks never come faster than every 500 ms, which
    rules out the same picture a whole sweep later."""
    shot = session.screenshot(name)
    most = int(session.elapsed() / TICK) + 1
    matches = [k for k in matching_ticks(shot.strip(origin), history) if k <= most]
    check(len(matches) == 1, f"the trace strip matches tick counts {matches} (at most {most}), not exactly one; "
          + describe_difference(shot.strip(origin), history[min(most, len(history) - 1)]))
    return matches[0], shot


def centred_window(session, window, area=(0, 0, SCREEN_W, SCREEN_H)):
    """The window's place once it is centred by its outer size on the area (x, y, width, height:
    the screen, or one monitor of it), within a pixel (halves round either way); a window
    manager's frame comes a moment after the window is mapped."""
    deadline = time.monotonic() + DEADLINE
    while True:
        info = session.window_info(window)
        left, right, top, bottom = session.frame_extents(window) if session.window_manager else (0, 0, 0, 0)
        outer_x, outer_y = info["x"] - left, info["y"] - top
        want_x = area[0] + (area[2] - (CLIENT_W + left + right)) / 2
        want_y = area[1] + (area[3] - (CLIENT_H + top + bottom)) / 2
        framed = not session.window_manager or (left, right, top, bottom) != (0, 0, 0, 0)
        if framed and abs(outer_x - want_x) <= 1 and abs(outer_y - want_y) <= 1:
            log(f"centred: frame {left}, {right}, {top}, {bottom}; outer corner ({outer_x}, {outer_y})")
            return info
        check(time.monotonic() < deadline, f"not centred: client {info}, frame (left, right, top, bottom) "
              f"{(left, right, top, bottom)}, outer corner ({outer_x}, {outer_y}), centred would be "
              f"({want_x}, {want_y})")
        time.sleep(0.1)


def main(program, shots_dir=None):
    shots_dir = shots_dir or os.environ.get("ZARNOCK_E2E_SHOTS")
    window_manager = os.environ.get("ZARNOCK_E2E_WINDOW_MANAGER")
    delay = float(os.environ.get("ZARNOCK_E2E_WINDOW_MANAGER_DELAY", "0")) or None
    with Session(program, shots_dir, window_manager, window_manager_delay=delay) as session:
        session.start_program()
        window = session.wait_window(f"^{TITLE}$")
        log(f"window {window} after {session.elapsed():.2f} s")

        # The title, exactly, in both properties; the application title names the class.
        check(session.prop(window, "WM_NAME") == f'WM_NAME(STRING) = "{TITLE}"',
              session.prop(window, "WM_NAME"))
        check(session.prop(window, "_NET_WM_NAME") == f'_NET_WM_NAME(UTF8_STRING) = "{TITLE}"',
              session.prop(window, "_NET_WM_NAME"))
        check('"Tamvorik"' in session.prop(window, "WM_CLASS"), session.prop(window, "WM_CLASS"))
        # The application title names the task-bar entry through the window's icon name.
        check(session.prop(window, "_NET_WM_ICON_NAME") == '_NET_WM_ICON_NAME(UTF8_STRING) = "Tamvorik"',
              session.prop(window, "_NET_WM_ICON_NAME"))
        check(session.prop(window, "WM_ICON_NAME") == 'WM_ICON_NAME(STRING) = "Tamvorik"',
              session.prop(window, "WM_ICON_NAME"))
        icons = session.run("xprop", "-len", "100000", "-id", str(window), "_NET_WM_ICON")
        check("Icon (32 x 32)" in icons, "the window has no 32 x 32 icon")

        # Client area 1004 x 202, centred on the screen with the frame a window manager puts
        # around it (none without one).
        info = centred_window(session, window)
        check((info["width"], info["height"]) == (CLIENT_W, CLIENT_H), f"client size {info}")

        # Not resizable; no minimise or maximise button requested.
        hints = session.prop(window, "WM_NORMAL_HINTS")
        check(f"minimum size: {CLIENT_W} by {CLIENT_H}" in hints and f"maximum size: {CLIENT_W} by {CLIENT_H}" in hints,
              hints)
        motif = [int(v, 16) for v in session.prop(window, "_MOTIF_WM_HINTS").split("=")[1].split(",")]
        functions, decorations = motif[1], motif[2]
        check(functions & 0x20 and not functions & (0x08 | 0x10), f"window functions {functions:#x}")
        check(not decorations & (0x20 | 0x40), f"decorations {decorations:#x}")

        history = strip_history(200)

        # A few ticks in: the strip is exactly what that tick count gives.
        deadline = time.monotonic() + DEADLINE
        while True:
            first, shot = tick_count(session, info, history, "window-first")
            if first >= 4:
                break
            check(time.monotonic() < deadline, f"tick {first} after {session.elapsed():.1f} s")
            time.sleep(0.3)
        log(f"first look: tick {first} at {session.elapsed():.2f} s")

        # The window around the strips shows the window's colour.
        for y in range(CLIENT_H):
            for x in (0, CLIENT_W - 2, CLIENT_W - 1):
                check(shot.pixel(info["x"] + x, info["y"] + y) == BG, f"client pixel ({x}, {y}) is not background")
        for y in (CLIENT_H - 2, CLIENT_H - 1):
            check(shot.row(info["x"], info["y"] + y, CLIENT_W) == BG * CLIENT_W, f"client row {y} is not background")
        check(shot.row(info["x"] + 1, info["y"] + 125, 1001) != BG * 1001, "no legend under the trace strip")

        # Later: more ticks, never more than the time allows, the strip again exact. Ticks come
        # late on a busy machine, never early, so only the upper bound is a check; it is taken
        # over several ticks (about 3 s), so that a timer too fast would show.
        deadline = time.monotonic() + DEADLINE
        while True:
            second, later = tick_count(session, info, history, "window-second")
            if second >= first + LATER_TICKS:
                break
            check(time.monotonic() < deadline, f"tick {second}, not {LATER_TICKS} after tick {first}, "
                  f"within {DEADLINE} s")
            time.sleep(0.3)
        elapsed = later.taken_at - shot.taken_at
        log(f"second look: tick {second}, {elapsed:.2f} s later")
        check(second - first <= elapsed / TICK + 1, f"{second - first} ticks in {elapsed:.2f} s: faster than 500 ms")

        session.close_and_expect_exit(window)
        log("closed, exit status 0")


if __name__ == "__main__":
    run_test(main)
