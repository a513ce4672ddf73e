#!/usr/bin/env python3
"""End-to-end: a window manager's own keys for a window's state, under fluxbox. After each of
three requests (Alt+F11, full screen, in fluxbox's default keys) the window must come back to
its client size of 1004 x 202, framed, and the program must run on. fluxbox deletes the
window's _NET_WM_STATE when the state becomes empty; a program that missed that would take the
second request as nothing new and stay full screen.

Each request is seen through the window's _NET_WM_STATE (xprop -spy): the test waits until
fluxbox has put the state on the window, then until the window is back.

Usage: window_manager_keys_test.py PROGRAM [SHOTS_DIR]; SHOTS_DIR defaults to $ZARNOCK_E2E_SHOTS.
"""

import os
import subprocess

from zarnocktest import CLIENT_H, CLIENT_W, TITLE
from zarnocktest.session import Session, check, log, run_test
from zarnocktest.xserver import stop

REQUESTS = (
    # (keys, what they ask for, the state fluxbox puts on the window)
    ("alt+F11", "full screen", "_NET_WM_STATE_FULLSCREEN"),
)
TIMES = 3


class FluxboxSession(Session):
    def env(self):
        # fluxbox keeps its settings under HOME: a fresh one, the test's own.
        return dict(super().env(), HOME=self.runtime_dir)


def main(program, shots_dir=None):
    shots_dir = shots_dir or os.environ.get("ZARNOCK_E2E_SHOTS")
    with FluxboxSession(program, shots_dir, "fluxbox") as session:
        session.start_program()
        window = session.wait_window(f"^{TITLE}$")

        def back(name):
            """The window at its own size, framed, with no state the request put on it."""
            info = session.window_info(window)
            framed = session.frame_extents(window) != (0, 0, 0, 0)
            return framed and (info["width"], info["height"]) == (CLIENT_W, CLIENT_H) and \
                name not in session.prop(window, "_NET_WM_STATE")

        spy_log = os.path.join(session.runtime_dir, "state.log")
        with open(spy_log, "wb") as output:
            spy = subprocess.Popen(["xprop", "-spy", "-id", str(window), "_NET_WM_STATE"], env=session.env(),
                                   stdin=subprocess.DEVNULL, stdout=output, stderr=subprocess.STDOUT)
        try:
            def requests_seen(name):
                with open(spy_log) as f:
                    return sum(name in line for line in f)

            for keys, what, state in REQUESTS:
                session.wait_for(f"the window framed at {CLIENT_W} x {CLIENT_H} before {what}",
                                 lambda: back(state))
                for k in range(1, TIMES + 1):
                    session.xdotool("windowactivate", "--sync", str(window))
                    session.xdotool("key", keys)
                    session.wait_for(f"request {k} for {what} ({keys}) reaching the window",
                                     lambda: requests_seen(state) >= k)
                    session.wait_for(f"the window back at {CLIENT_W} x {CLIENT_H}, framed, after request "
                                     f"{k} for {what}", lambda: back(state))
                    session.screenshot(f"fluxbox-{what.replace(' ', '-')}-{k}")
                    session.check_running()
                    log(f"{what} ({keys}), request {k}: back at {CLIENT_W} x {CLIENT_H}, framed")
        finally:
            stop(spy, 5)
        session.close_and_expect_exit(window)
        log("closed, exit status 0")


if __name__ == "__main__":
    run_test(main)
