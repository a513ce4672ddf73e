#!/usr/bin/env python3
"""End-to-end: the Windows edition under Wine on two monitors side by side (one Xvfb screen split
with xrandr --setmonitor), under a window manager (openbox) when ZARNOCK_E2E_WINDOW_MANAGER names one. The window opens centred on the work area of the monitor
that holds the pointer, for either monitor. Then, as when the window moves to a monitor of another
DPI, the probe (tests/windows/probe.cpp) sends it WM_GETDPISCALEDSIZE and WM_DPICHANGED at 144,
192 and 96 dots per inch: the answered outer size is the frame at that DPI around the scaled
client area, the client area is then 1004 x 202 scaled exactly (Wine keeps its frame at the
system's DPI, so the window corrects the suggested size by the frame it has), and every label
holds its text's ink in the font of that DPI.

Usage: monitors_test.py ZARNOCK_EXE WINE_PREFIX WINE64 PROBE_EXE [SHOTS_DIR]; SHOTS_DIR defaults
to $ZARNOCK_E2E_SHOTS.
"""

import os
import time

from zarnocktest import CLIENT_H, CLIENT_W, TITLE
from zarnocktest.session import check, log, run_test
from zarnocktest.wine import WineSession

MONITORS = [(0, 0, 1280, 1024), (1280, 0, 1280, 1024)]
SCREEN = (2560, 1024)
# The DPIs in turn, from the 96 the window starts at.
DPIS = [144, 192, 96]


def centred_on(session, window, monitor):
    """Checks that the window lies on the monitor, its middle within a frame's width of the
    monitor's middle (the window manager adds its frame around what the program placed)."""
    info = session.window_info(window)
    x, y, width, height = monitor
    middle = (info["x"] + info["width"] // 2, info["y"] + info["height"] // 2)
    inside = x <= info["x"] and info["x"] + info["width"] <= x + width
    near = abs(middle[0] - (x + width // 2)) <= 40 and abs(middle[1] - (y + height // 2)) <= 40
    check(inside and near, f"the window at {info} is not centred on the monitor {monitor}")


def main(exe, prefix, wine64, probe, shots_dir=None):
    shots_dir = shots_dir or os.environ.get("ZARNOCK_E2E_SHOTS")
    manager = os.environ.get("ZARNOCK_E2E_WINDOW_MANAGER")
    with WineSession(exe, prefix, wine64, shots_dir, manager, probe=probe, screen=SCREEN,
                     monitors=MONITORS) as session:
        for number, monitor in reversed(list(enumerate(MONITORS))):
            x, y, width, height = monitor
            session.xdotool("mousemove", "--sync", str(x + width // 3), str(y + height // 4))
            session.start_program()
            window = session.wait_window(f"^{TITLE}$", timeout=90)
            seen = [line[1:] for line in session.probe("monitors") if line[0] == "monitor"]
            check(len(seen) == 2, f"Wine sees the monitors {seen}, not two")
            centred_on(session, window, monitor)
            session.screenshot(f"windows-monitor-{number}")
            log(f"the pointer on monitor {number}: the window centred on it")
            if number == 0:
                break
            session.close_and_expect_exit(window)

        for dpi in DPIS:
            seen = session.probe("dpi", str(dpi))
            lines = {line[0]: line[1:] for line in seen if line[0] != "label"}
            labels = [line[1:] for line in seen if line[0] == "label"]
            handled, *answered = lines["answered"]
            client = tuple(map(int, lines["client"]))
            expected = (CLIENT_W * dpi // 96, CLIENT_H * dpi // 96)
            check(handled == "1" and answered == lines["exact"],
                  f"WM_GETDPISCALEDSIZE at {dpi} dpi: answered {handled} with {answered}, not {lines['exact']}")
            check(client == expected, f"at {dpi} dpi the client area is {client}, not {expected}")
            check(len(labels) == 2, f"{len(labels)} labels at {dpi} dpi")
            for text, left, top, right, bottom, ink in labels:
                left, top, right, bottom, ink = map(int, (left, top, right, bottom, ink))
                check(ink <= right - left, f"at {dpi} dpi {text!r} reaches {ink} px, its label is {right - left} wide")
                check(0 <= left and right <= client[0] and 0 <= top and bottom <= client[1],
                      f"at {dpi} dpi {text!r} lies outside the client area: {(left, top, right, bottom)}")
            time.sleep(1)  # for the repaint, before the picture is kept
            session.screenshot(f"windows-dpi-{dpi}")
            log(f"{dpi} dpi: outer {answered}, client area {client}, the labels' texts fit")

        session.close_and_expect_exit(window)
        log("closed, status 0")


if __name__ == "__main__":
    run_test(main)
