#!/usr/bin/python3
"""End-to-end: what Debian's screen reader Orca says while a user works the web edition with the
keyboard. The served page in Chromium (not headless: only then does it show the page to the
accessibility bus) in an Xvfb of its own under openbox, the accessibility bus and Orca in the
test's D-Bus session; Orca speaks into a null sound device and its debug log records each
utterance. Each step presses keys and waits for the step's words in the log.

Checked: Tab onto "Setze Wert" with the entry emptied; the error box with its caption and
message; OK closing it with the focus back on "Setze Wert"; Return and Space on Stop/Start, each
change of its caption heard exactly once; the running strip saying nothing.

Usage: dbus-run-session -- python3 orca_test.py SITE NODE SERVE_MJS CHROMIUM WINDOW_MANAGER [BUS_LAUNCHER]
Set ZARNOCK_E2E_ORCA_LOG to a file name to keep Orca's debug log.
"""

import os
import re
import subprocess
import threading
import time

from zarnocktest import TITLE
from zarnocktest.screenreader import check_heard_once, go_through, listening, wait_active
from zarnocktest.session import DEADLINE, Failure, Session, check, log, run_test
from zarnocktest.xserver import stop as stop_process

EMPTY_ENTRY_MESSAGE = "'' ist kein gültiger Integerwert."

# What the user does (keys pressed in turn; none at start) and what Orca must say afterwards,
# each phrase within one of the utterances that follow the keys.
STEPS = [
    # While the page loads, the entry is at times read by its tooltip instead of "% Last".
    ("start: the entry has the focus", [], ["entry"]),
    ("empty the entry, Tab onto Setze Wert", ["ctrl+a", "Delete", "Tab"], ["Setze Wert"]),
    ("Return on Setze Wert: the error box, OK focused", ["Return"], ["Tamvorik", EMPTY_ENTRY_MESSAGE, "OK push button"]),
    # Orca moves its focus back onto Setze Wert without a word; Tab going on to Stop, not round
    # the box, shows that the box has closed and the focus is back.
    ("Return on OK", ["Return"], []),
    ("Tab onto Stop: the box is closed", ["Tab"], ["Stop"]),
    ("Return on Stop", ["Return"], ["Start"]),
    ("Space on Start", ["space"], ["Stop"]),
    ("Shift+Tab onto Setze Wert", ["shift+Tab"], ["Setze Wert"]),
]

# A caption change must be heard once: from the key that made it through the next step's words,
# the new caption is said once.
HEARD_ONCE = {"Return on Stop": "Start", "Space on Start": "Stop"}

# The strip changes every half second while it runs; its description is read when asked for,
# never announced. Words of that description, none of which Orca may say unasked.
STRIP_WORDS = ["Wirksame Last", "Sinuswelle", "Animation"]
QUIET_SECONDS = 5  # about ten ticks on a quiet machine; fewer on a busy one still count

# Should Orca take the loaded page for still loading (zarnocktest.screenreader.left_loading; a
# busy machine makes that a matter of chance), it ignores the page from then on. A user would
# start it again: that involves no page load, so Orca cannot be misled the same way again.
RESTARTS = 2


class Server:
    """web/tools/serve.mjs serving the built site on a free port of 127.0.0.1."""

    def __init__(self, node, serve_mjs, site):
        self.command = [node, serve_mjs, site, "0"]

    def __enter__(self):
        self.process = subprocess.Popen(self.command, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                        stderr=subprocess.STDOUT, text=True)
        found = {}
        reader = threading.Thread(target=lambda: found.update(line=self.process.stdout.readline()), daemon=True)
        reader.start()
        reader.join(DEADLINE)
        match = re.search(r"http://127\.0\.0\.1:\d+/", found.get("line", ""))
        if not match:
            stop_process(self.process, 5)
            raise Failure(f"serve.mjs did not start: {found.get('line')!r}")
        self.address = match.group(0)
        return self

    def __exit__(self, *exc):
        stop_process(self.process, 5)
        return False


class BrowserSession(Session):
    """The page in Chromium with its accessibility on, a profile of its own in the test's folder."""

    def __init__(self, chromium, address, window_manager):
        super().__init__(chromium, window_manager=window_manager)
        self.address = address

    def command(self):
        profile = os.path.join(self.runtime_dir, "chromium-profile")
        return [self.program, "--no-sandbox", "--force-renderer-accessibility", f"--user-data-dir={profile}",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--no-first-run", "--no-default-browser-check", "--disable-gpu", "--password-store=basic",
                "--disable-features=Translate", "--accept-lang=de-DE,de", "--window-position=0,0", "--window-size=1280,1000",
                self.address]


def work_the_page(session, orca):
    """Opens the page once Orca listens, then goes through the steps."""
    orca.wait_ready(timeout=90)
    opened = len(orca.heard())  # the page may be read before the window is seen active
    loads = orca.loads_ended()
    session.start_program()
    window = session.wait_window(f"^{re.escape(TITLE)}", timeout=90)
    wait_active(session, window, timeout=60)
    orca.wait_load_ended(loads, timeout=90)
    for restart in range(RESTARTS + 1):
        if not orca.left_loading():
            break
        check(restart < RESTARTS, f"Orca took the loaded page for still loading, {RESTARTS} restarts after")
        log("Orca took the loaded page for still loading; starting it again")
        orca.restart(timeout=90)
        orca.wait_quiet()

    def strip_quiet(name):
        if name.startswith("start"):
            # The strip runs a few ticks; nothing has the focus that would make Orca read it.
            mark = len(orca.heard())
            time.sleep(QUIET_SECONDS)
            quiet = orca.heard()[mark:]
            log(f"while the strip runs: {quiet}")
            strip = [u for u in quiet if any(word in u for word in STRIP_WORDS)]
            check(not strip, f"Orca read the strip unasked: {strip}")

    spans = go_through(session, orca, STEPS, timeout=90, start=opened, settle=True, after=strip_quiet)
    check_heard_once(orca, STEPS, spans, HEARD_ONCE)
    heard = orca.heard()
    strip = [u for u in heard if any(word in u for word in STRIP_WORDS)]
    check(not strip, f"Orca read the strip unasked: {strip}")


def main(site, node, serve_mjs, chromium, window_manager, bus_launcher=None):
    with Server(node, serve_mjs, site) as server, \
            BrowserSession(chromium, server.address, window_manager) as session, \
            listening(session, bus_launcher) as orca:
        work_the_page(session, orca)


if __name__ == "__main__":
    run_test(main)
