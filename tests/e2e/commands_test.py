#!/usr/bin/env python3
"""End-to-end: the user's commands with real key presses and clicks (xdotool) in the real
program under an Xvfb of its own: typing digits and other characters, Backspace, the clipboard
keys, Delete on the selected text, "Setze Wert" with a valid value (visible in the trace) and with
an empty field (the error box, the animation going on behind it, OK), Stop and Start, the link
underlined under the pointer over its whole laid-out height, a link that no browser opens (the
desktop's opener, a stand-in xdg-open first on the program's PATH, ends with status 3 as
xdg-open does when nothing handles web addresses: a box over the window), and the German context
menu.

Usage: commands_test.py PROGRAM [SHOTS_DIR]; SHOTS_DIR defaults to $ZARNOCK_E2E_SHOTS.
"""

import os
import time

from zarnocktest import BG, TITLE
from zarnocktest.session import DEADLINE, Session, check, log, run_test
from zarnocktest.strip import matching_ticks, strip_history

TICK = 0.5
MAX_TICKS = 400

# Client coordinates of the controls' middles.
STOP = (45, 20)
SET_VALUE = (125, 20)
ENTRY = (192, 20)
LINK = (600, 27)  # the link's last laid-out row (8 to 27): it reacts over all of them
BELOW_LINK = (600, 28)
AWAY = (5, 5)  # screen coordinates, off the window: no hint pops up over the trace
SENTINEL = "\u2400"
ADDRESS = "https://de.wikipedia.org/wiki/Schwingungspaketsteuerung"


class NoBrowserSession(Session):
    """The program with an opener that finds no browser: it writes down the address and ends
    with status 3."""

    def __init__(self, program, shots_dir=None):
        super().__init__(program, shots_dir)
        self.bin_dir = os.path.join(self.runtime_dir, "bin")
        self.asked = os.path.join(self.runtime_dir, "asked")
        os.mkdir(self.bin_dir)
        opener = os.path.join(self.bin_dir, "xdg-open")
        with open(opener, "w") as script:
            script.write(f'#!/bin/sh\nprintf "%s\\n" "$*" > "{self.asked}.part" && mv "{self.asked}.part" "{self.asked}"\n'
                         "echo 'xdg-open: no method available for opening' >&2\nexit 3\n")
        os.chmod(opener, 0o755)

    def program_env(self):
        env = super().program_env()
        env["PATH"] = self.bin_dir + os.pathsep + env.get("PATH", "")
        return env


class Commands:
    def __init__(self, session):
        self.s = session
        self.window = session.wait_window(f"^{TITLE}$")
        self.info = session.window_info(self.window)
        self.candidates = {"no value applied": strip_history(MAX_TICKS)}

    def at(self, point):
        return str(self.info["x"] + point[0]), str(self.info["y"] + point[1])

    def click(self, point, button=1):
        """Clicks and moves the pointer away. The entry's hint shows, over the trace strip, once
        the pointer rests on it for 500 ms, which a busy machine can take between two steps;
        the next look waits until the hint has gone again."""
        self.s.xdotool("mousemove", "--sync", *self.at(point), "click", str(button),
                       "mousemove", "--sync", *map(str, AWAY))
        time.sleep(0.15)
        self.s.wait_for("the entry's hint gone", lambda: not self.s.hints())

    def keys(self, *names):
        self.s.xdotool("key", "--delay", "40", *names)
        time.sleep(0.15)

    def type(self, text):
        self.s.xdotool("type", "--delay", "40", text)
        time.sleep(0.15)

    def entry(self, expect_empty=False):
        """The entry's text: a click selects it all, Ctrl+Insert copies it. An empty entry copies
        nothing, so the clipboard keeps the sentinel put there first: where the entry is expected
        to be empty, the wait for a copy is short, since a copy can only come to prove it wrong;
        otherwise the wait for the copy is generous."""
        self.s.set_clipboard(SENTINEL)
        self.click(ENTRY)
        self.keys("ctrl+Insert")
        deadline = time.monotonic() + (2 if expect_empty else DEADLINE)
        text = self.s.clipboard()
        while text == SENTINEL and time.monotonic() < deadline:
            time.sleep(0.1)
            text = self.s.clipboard()
        return "" if text == SENTINEL else text

    def no_error_box(self):
        time.sleep(0.3)
        check(not self.s.search("^Tamvorik$"), "an error box appeared")

    def look(self, name=None, covered_by=None):
        """The tick count the strip shows, under each story of applied values that still fits.
        Where a window covers part of the strip, the ticks that fit the rest form a range."""
        shot = self.s.screenshot(name)
        strip = shot.strip(self.info)
        most = int(self.s.elapsed() / TICK) + 1
        hidden = None
        if covered_by is not None:
            box = self.s.window_info(covered_by)
            hidden = (box["x"] - self.info["x"] - 1, box["x"] + box["width"] - self.info["x"] - 1)
        fits = {}
        for story, history in self.candidates.items():
            ticks = matching_ticks(strip, history[:most + 1], hidden)
            if ticks:
                fits[story] = (ticks[0], ticks[-1])
        check(fits, f"the trace strip fits none of {list(self.candidates)} (at most {most} ticks)")
        self.candidates = {story: self.candidates[story] for story in fits}
        ranges = set(fits.values())
        check(len(ranges) == 1, f"the stories give different tick counts: {fits}")
        first, last = ranges.pop()
        check(covered_by is not None or first == last, f"ticks {first} to {last} look the same")
        return (first, last) if covered_by is not None else last, shot

    def later_look(self, than, covered_by=None, timeout=DEADLINE):
        """Looks until the strip shows a later tick than `than` (ticks may come late on a busy
        machine, never early)."""
        deadline = time.monotonic() + timeout
        while True:
            seen, shot = self.look(covered_by=covered_by)
            earliest = seen[0] if covered_by is not None else seen
            if earliest > than or time.monotonic() > deadline:
                return seen, shot
            time.sleep(0.3)


def main(program, shots_dir=None):
    shots_dir = shots_dir or os.environ.get("ZARNOCK_E2E_SHOTS")
    with NoBrowserSession(program, shots_dir) as session:
        session.start_program()
        ui = Commands(session)
        deadline = time.monotonic() + DEADLINE
        while session.run("xdotool", "getwindowfocus", check_rc=False).strip() != str(ui.window):
            check(time.monotonic() < deadline, "the window did not take the keyboard focus")
            time.sleep(0.1)

        # At start the entry holds "10", selected. Typed non-digits are dropped, Enter applies nothing.
        ui.type("a- +")
        ui.keys("BackSpace", "Return", "Escape")
        ui.no_error_box()
        check(ui.entry() == "10", "non-digits changed the entry")
        log("letters, blank, signs, Backspace, Enter, Escape dropped")

        # The control characters of the clipboard keys are dropped too: nothing pasted, cut or undone.
        session.set_clipboard("7")
        ui.click(ENTRY)
        ui.keys("ctrl+v", "ctrl+x", "ctrl+z")
        check(ui.entry() == "10", "Ctrl+V, Ctrl+X or Ctrl+Z acted")
        session.set_clipboard("7")
        ui.click(ENTRY)
        ui.keys("shift+Insert")
        check(ui.entry() == "7", "Shift+Insert did not paste")
        log("Ctrl+V/X/Z dropped, Shift+Insert pastes")

        # A click selects everything, digits replace it, other characters and Backspace are dropped.
        ui.click(ENTRY)
        ui.type("5x0")
        ui.keys("BackSpace")
        check(ui.entry() == "50", "typing 5x0 and Backspace after a click did not leave 50")

        # Setze Wert with 50: from the next on-wave every other wave is on. Reading the entry
        # afterwards is handled after the click, so the click was handled after one of the ticks
        # from the look before it to the look after it. On a busy machine reading the entry can
        # take long enough for the next on-wave to come, so the look after it may show the 50
        # already.
        before, _ = ui.look()
        ui.click(SET_VALUE)
        check(ui.entry() == "50", "Setze Wert changed the entry")
        plain = ui.candidates["no value applied"]
        latest = int(session.elapsed() / TICK) + 1
        ui.candidates = {a: strip_history(MAX_TICKS, {a: [50]}) for a in range(before, latest + 1)}
        after, _ = ui.look()
        ui.no_error_box()
        applied = sorted(a for a in ui.candidates if a <= after)
        ui.candidates = {f"50 after tick {a}": ui.candidates[a] for a in applied}
        log(f"50 applied after one of the ticks {applied[0]} to {applied[-1]}")

        # Stop: the trace stands still. Start: it goes on where it stood. This comes soon after
        # 50 was applied, before the strip's pattern at 50 repeats a sweep later and the looks
        # could no longer tell the tick. The button's caption shows when a click has been
        # handled: "Start" (wider than "Stop") once the timer is off, "Stop" again once it is on.
        def caption_width():
            return session.ink_width(ui.info["x"] + 8, ui.info["y"] + 8, 75, 25)

        running_width = caption_width()
        ui.click(STOP)
        session.wait_for("the button turning into Start", lambda: caption_width() > running_width)
        stopped, _ = ui.look()
        time.sleep(1.6)
        still, _ = ui.look()
        check(still == stopped, f"ticks came while stopped ({stopped}, {still})")
        ui.click(STOP)
        session.wait_for("the button turning back into Stop", lambda: caption_width() == running_width)
        going, shot = ui.later_look(still)
        check(going > still, f"no tick after Start ({still}, {going})")
        log(f"stopped at tick {stopped}, went on to {going}")

        # The applied 50 shows, from the on-wave that adopts it: the strip is no longer what load
        # 10 alone would draw.
        deadline = time.monotonic() + DEADLINE
        while shot.strip(ui.info) in plain:
            check(time.monotonic() < deadline, "the applied value does not show in the trace")
            time.sleep(0.3)
            _, shot = ui.look()
        session.screenshot("restarted")

        # Delete on the selected text empties the entry; Setze Wert then shows the error box.
        ui.click(ENTRY)
        ui.keys("Delete")
        check(ui.entry(expect_empty=True) == "", "Delete on the selected text did not empty the entry")
        ui.click(SET_VALUE)
        box = session.wait_window("^Tamvorik$")
        check(session.prop(box, "WM_NAME") == 'WM_NAME(STRING) = "Tamvorik"', session.prop(box, "WM_NAME"))
        # The box hides part of the strip, so a look gives a range of ticks; the earliest that
        # fits moves on only when the visible part changes.
        first, _ = ui.look("error-box", covered_by=box)
        second, _ = ui.later_look(first[0], covered_by=box)
        check(second[0] > first[0], f"the animation stood still behind the error box ({first}, {second})")
        session.xdotool("key", "Return")
        session.wait_no_window("^Tamvorik$")
        log(f"error box shown and closed with OK; ticks {first} -> {second} behind it")

        # The link: underlined while the pointer is over it.
        left, top = ui.info["x"] + 408, ui.info["y"] + 8
        plain_link = [shot.row(left, top + y, 450) for y in range(22)]
        session.xdotool("mousemove", "--sync", *ui.at(LINK))

        def changed_rows_of(shot):
            return [y for y in range(22) if shot.row(left, top + y, 450) != plain_link[y]]

        def underlined():
            shot = session.screenshot()
            return shot if changed_rows_of(shot) else None

        hovered = session.wait_for("the link's repaint under the pointer", underlined)
        session.screenshot("link-hover")
        changed_rows = changed_rows_of(hovered)
        check(changed_rows and len(changed_rows) <= 2, f"hovering changed rows {changed_rows} of the link")
        underline = hovered.row(left, top + changed_rows[0], 450)
        blue = sum(1 for i in range(0, len(underline), 3) if underline[i:i + 3] != BG and underline[i + 2] > 200
                   and underline[i] < 100)
        check(blue > 400, f"the underline has {blue} blue pixels")
        session.xdotool("mousemove", "--sync", *ui.at(BELOW_LINK))
        session.wait_for("the underline gone with the pointer below the link",
                         lambda: not changed_rows_of(session.screenshot()))
        session.xdotool("mousemove", "--sync", *map(str, AWAY))
        log(f"link underlined on row {changed_rows[0] + 8} while hovered on its last row, not below it")

        # A click on the link with no browser to open it: the opener is asked for the address, a
        # box captioned Tamvorik appears over the window (its words are the unit test's,
        # tests/ui/CommandsTest.cpp); Return on its OK closes it and the program goes on.
        ui.click(LINK)
        box = session.wait_window("^Tamvorik$")
        session.wait_for("the opener asked", lambda: os.path.exists(session.asked))
        with open(session.asked) as asked:
            check(asked.read() == ADDRESS + "\n", "the opener was not asked for the address")
        session.screenshot("no-browser")
        session.wait_for("the box focused", lambda: session.run("xdotool", "getwindowfocus", check_rc=False).strip()
                         == str(box))
        session.xdotool("key", "Return")
        session.wait_no_window("^Tamvorik$")
        session.check_running()
        log("a link that no browser opens: a box over the window")

        # The context menu (looked at in the screenshot); Escape closes it.
        session.xdotool("mousemove", "--sync", *ui.at(ENTRY), "click", "3")
        time.sleep(0.5)
        session.screenshot("context-menu")
        session.xdotool("key", "Escape")
        time.sleep(0.2)

        session.close_and_expect_exit(ui.window)
        log(f"closed after {session.elapsed():.1f} s, exit status 0")


if __name__ == "__main__":
    run_test(main)
