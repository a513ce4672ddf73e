#!/usr/bin/env python3
"""What the screen reader tests read from Orca's debug log: the utterances, in every form Orca
writes them, and whether Orca is left taking a loaded page for still loading.

Usage: screenreader_test.py
"""

import sys

from zarnocktest.screenreader import left_loading, spoken

SPOKEN = [
    ("ordinary", "10:00:00.1 - SPEECH OUTPUT: 'Setze Wert push button.'{'established': False}\n",
     ["Setze Wert push button."]),
    ("key echo, a blank before the voice", "10:00:00.1 - SPEECH OUTPUT: 'return ' {'established': False}\n",
     ["return "]),
    ("flat review, a list of voices", "10:00:00.1 - SPEECH OUTPUT: 'Welle 37'[{'established': False}]\n",
     ["Welle 37"]),
    ("a named voice", "10:00:00.1 - SPEECH OUTPUT: 'A' voice=uppercase {'average-pitch': 7}\n", ["A"]),
    ("quotes inside", "10:00:00.1 - SPEECH OUTPUT: ''' ist kein gültiger Integerwert.'{}\n",
     ["'' ist kein gültiger Integerwert."]),
    ("a line still being written", "10:00:00.1 - SPEECH OUTPUT: 'Sto", []),
    ("other lines", "10:00:00.1 - SPEECH DISPATCHER: Speaking '<speak>x</speak>'\n", []),
]


def dequeued(kind, detail):
    return (f"10:00:00.1 - EVENT MANAGER: Dequeued {kind} [document web | Tamvorik] ({detail},0,0) "
            f"from [application | Chromium]\n")


BUSY, DONE = dequeued("object:state-changed:busy", 1), dequeued("object:state-changed:busy", 0)
COMPLETE = dequeued("document:load-complete", 0)
LOADING = [
    ("nothing seen", "", False),
    ("in order", BUSY + DONE + COMPLETE, False),
    ("the start's busy overtaken by the end", DONE + COMPLETE + BUSY, True),
    ("then loaded again", DONE + COMPLETE + BUSY + BUSY + DONE + COMPLETE, False),
    ("still loading", BUSY, True),
    ("stopped", BUSY + dequeued("document:load-stopped", 0), False),
    ("reloading", COMPLETE + dequeued("document:reload", 0), True),
    ("another object's busy", BUSY.replace("document web", "section") + DONE + COMPLETE
     + BUSY.replace("document web", "section"), False),
]


def main():
    failures = [f"spoken, {name}: {spoken(text)} instead of {expected}"
                for name, text, expected in SPOKEN if spoken(text) != expected]
    failures += [f"left_loading, {name}: {not expected} instead of {expected}"
                 for name, text, expected in LOADING if left_loading(text) != expected]
    for failure in failures:
        print(f"FAIL: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
