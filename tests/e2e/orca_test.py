#!/usr/bin/python3
"""End-to-end: what Debian's screen reader Orca says while a user works the program with the
keyboard. The real program in an Xvfb of its own under openbox, the accessibility bus and Orca in
the test's D-Bus session; Orca speaks into a null sound device and its debug log records each
utterance. Each step presses keys and waits for the step's words in the log.

Checked: the entry read with its label and its whole value ("10", all of it selected) at start;
Tab onto "Setze Wert" and "Stop";
the error box of an empty entry with its caption and message; Return and Space on the focused
Stop/Start button, each change of its caption heard exactly once.

Usage: dbus-run-session -- /usr/bin/python3 orca_test.py PROGRAM WINDOW_MANAGER [BUS_LAUNCHER]
Set ZARNOCK_E2E_ORCA_LOG to a file name to keep Orca's debug log.
"""

import os
import re
import shutil

from zarnocktest import TITLE
from zarnocktest.screenreader import Orca, accessible_env, start_accessibility_bus, wait_active
from zarnocktest.session import Failure, Session, check, log, run_test
from zarnocktest.xserver import stop as stop_process

EMPTY_ENTRY_MESSAGE = "'' ist kein gültiger Integerwert."

# What the user does (keys pressed in turn; none at start) and what Orca must say afterwards,
# each phrase within one of the utterances that follow the keys.
STEPS = [
    ("start: the entry has the focus", [], ["% Last", "10 selected"]),
    ("Tab onto Setze Wert", ["Tab"], ["Setze Wert"]),
    ("Tab onto Stop", ["Tab"], ["Stop"]),
    ("Tab back into the entry", ["Tab"], ["% Last", "10 selected"]),
    ("Delete the selected text, Tab onto Setze Wert", ["Delete", "Tab"], ["Setze Wert"]),
    ("Return on Setze Wert: the error box", ["Return"], ["Tamvorik", EMPTY_ENTRY_MESSAGE]),
    ("Return on OK: back on Setze Wert", ["Return"], ["Setze Wert"]),
    ("Tab onto Stop", ["Tab"], ["Stop"]),
    ("Return on Stop", ["Return"], ["Start"]),
    ("Space on Start", ["space"], ["Stop"]),
    ("Tab into the entry", ["Tab"], ["% Last"]),
]

# A caption change must be heard once: from the key that made it through the next step's words
# (whose events the program sends after all of the change's), the new caption is said once.
HEARD_ONCE = {"Return on Stop": "Start", "Space on Start": "Stop"}


class OrcaSession(Session):
    def __init__(self, program, window_manager):
        super().__init__(program, window_manager=window_manager)

    def program_env(self):
        return accessible_env(super().program_env())


def work_the_program(session, orca):
    """Starts the program once Orca listens, then goes through the steps."""
    orca.wait_ready(timeout=90)
    session.start_program()
    window = session.wait_window(f"^{TITLE}$", timeout=60)
    wait_active(session, window)
    spans = []  # (first, past last) utterance of each step
    for name, keys, phrases in STEPS:
        mark = len(orca.heard())
        if keys:
            session.xdotool("key", "--delay", "80", *keys)
        said = orca.wait_for(phrases, since=mark, timeout=60)
        log(f"{name}: {said}")
        spans.append((mark, mark + len(said)))
        session.check_running()
    heard = orca.heard()
    for index, (name, _, _) in enumerate(STEPS):
        if name in HEARD_ONCE:
            caption = HEARD_ONCE[name]
            said = heard[spans[index][0]:spans[index + 1][1]]
            times = [u for u in said if re.search(rf"\b{caption}\b", u)]
            check(len(times) == 1, f"{name}: {caption!r} heard {len(times)} times in {said}")
    session.close_and_expect_exit(window)


def main(program, window_manager, bus_launcher=None):
    keep = os.environ.get("ZARNOCK_E2E_ORCA_LOG")
    with OrcaSession(program, window_manager) as session:
        bus = start_accessibility_bus(session.env(), bus_launcher)
        try:
            with Orca(session.env(), session.runtime_dir) as orca:
                try:
                    work_the_program(session, orca)
                except Failure as failure:
                    raise Failure(f"{failure}{session.program_output()}") from None
                finally:
                    if keep:
                        shutil.copyfile(orca.log_path, keep)
        finally:
            stop_process(bus, 5)


if __name__ == "__main__":
    run_test(main)
