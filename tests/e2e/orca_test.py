#!/usr/bin/python3
"""End-to-end: what Debian's screen reader Orca says while a user works the program with the
keyboard. The real program in an Xvfb of its own under openbox, the accessibility bus and Orca in
the test's D-Bus session; Orca speaks into a null sound device and its debug log records each
utterance. Each step presses keys and waits for the step's words in the log.

Checked: the entry read with its label and its whole value ("10", all of it selected) at start;
Tab onto "Setze Wert", "Stop" and the link;
the error box of an empty entry with its caption and message; Return and Space on the focused
Stop/Start button, each change of its caption heard exactly once; then the teaching window by F1,
stopped there, and Return on "Schritt vor": the new wave's sentence heard exactly once.

Usage: dbus-run-session -- /usr/bin/python3 orca_test.py PROGRAM WINDOW_MANAGER [BUS_LAUNCHER]
Set ZARNOCK_E2E_ORCA_LOG to a file name to keep Orca's debug log.
"""

import re

from zarnocktest import TITLE
from zarnocktest.screenreader import accessible_env, check_heard_once, go_through, listening, wait_active
from zarnocktest.session import Session, run_test

EMPTY_ENTRY_MESSAGE = "'' ist kein gültiger Integerwert."
LINK = "https://de.wikipedia.org/wiki/Schwingungspaketsteuerung"

# What the user does (keys pressed in turn; none at start) and what Orca must say afterwards,
# each phrase within one of the utterances that follow the keys.
STEPS = [
    ("start: the entry has the focus", [], ["% Last", "10 selected"]),
    ("Tab onto Setze Wert", ["Tab"], ["Setze Wert"]),
    ("Tab onto Stop", ["Tab"], ["Stop"]),
    ("Tab onto the link", ["Tab"], [LINK, "link"]),
    ("Tab back into the entry", ["Tab"], ["% Last", "10 selected"]),
    ("Delete the selected text, Tab onto Setze Wert", ["Delete", "Tab"], ["Setze Wert"]),
    ("Return on Setze Wert: the error box", ["Return"], ["Tamvorik", EMPTY_ENTRY_MESSAGE]),
    ("Return on OK: back on Setze Wert", ["Return"], ["Setze Wert"]),
    ("Tab onto Stop", ["Tab"], ["Stop"]),
    ("Return on Stop", ["Return"], ["Start"]),
    ("Space on Start", ["space"], ["Stop"]),
    ("Tab onto the link", ["Tab"], ["link"]),
    ("Tab into the entry", ["Tab"], ["% Last"]),
]

# Then in the teaching window, opened by F1 in the main window: Stop, and Tab onto "Schritt vor",
# which reads the latest wave's sentence with the button.
TEACHING_STEPS = [
    ("F1: the teaching window, on its Stop", ["F1"], ["So funktioniert es", "Stop"]),
    ("Return on Stop in the teaching window", ["Return"], ["Start"]),
    ("Tab onto Schritt zurück", ["Tab"], ["Schritt zurück"]),
    ("Tab onto Schritt vor", ["Tab"], ["Schritt vor", "Welle "]),
]


def step_steps(wave):
    """Return on "Schritt vor" once the sentence of `wave` was read: the next wave's sentence;
    then Tab onto "Langsam", whose words close the span in which that sentence is counted."""
    return [
        ("Return on Schritt vor", ["Return"], [f"Welle {wave + 1}: Summe"]),
        ("Tab onto Langsam", ["Tab"], ["Langsam"]),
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
    spans = go_through(session, orca, STEPS, timeout=60)
    check_heard_once(orca, STEPS, spans, HEARD_ONCE)

    spans = go_through(session, orca, TEACHING_STEPS, timeout=60)
    read = orca.heard()[spans[-1][0]:spans[-1][1]]
    wave = max(int(number) for line in read for number in re.findall(r"Welle (\d+):", line))
    steps = step_steps(wave)
    spans = go_through(session, orca, steps, timeout=60)
    check_heard_once(orca, steps, spans, {"Return on Schritt vor": f"Welle {wave + 1}"})
    session.close_and_expect_exit(window)


def main(program, window_manager, bus_launcher=None):
    with OrcaSession(program, window_manager) as session, listening(session, bus_launcher) as orca:
        work_the_program(session, orca)


if __name__ == "__main__":
    run_test(main)
