#!/usr/bin/env python3
"""End-to-end: the Windows edition (zarnock.exe) under Wine in an Xvfb of its own, under a window
manager (openbox) when ZARNOCK_E2E_WINDOW_MANAGER names one. Checks the title and the client size,
the trace strip against the expected strip over the ticks and after a new load, the entry's rules
for typed and pasted text (a pasted text's first line), the error box for an empty entry and for
markup pasted into the entry (shown as text, within the screen), the link's underline under the
pointer, Return on a focused button (held down: one click), where the keyboard focus goes (Tab to
the link, after the error box, after Alt+Tab away and back), the link reaching the browser (a
stand-in) by Return, Space and a click, a shell that cannot open it (a box with the address, owned
by the window), and the end of the program with status 0 when the window is closed. A probe
(tests/windows/probe.cpp) reads the focus, the captions and the box from outside the program.

Usage: windows_test.py ZARNOCK_EXE WINE_PREFIX WINE64 PROBE_EXE [SHOTS_DIR]; SHOTS_DIR defaults to
$ZARNOCK_E2E_SHOTS.
"""

import contextlib
import os
import re
import subprocess
import time

from zarnocktest import CLIENT_H, CLIENT_W, TITLE
from zarnocktest.session import check, log, run_test, wait_until
from zarnocktest.strip import describe_difference, matching_ticks, strip_history
from zarnocktest.wine import WineSession

TICK = 0.5
MAX_TICKS = 400
URL = "https://de.wikipedia.org/wiki/Schwingungspaketsteuerung"

# Client coordinates of the controls' middles.
SET_VALUE = (125, 20)
ENTRY = (192, 20)
LINK = (600, 18)
LINK_AREA = (408, 8, 436, 20)  # the link's laid-out bounds: left, top, width, height
BLUE = bytes((0, 0, 255))
AWAY = (5, 5)  # screen coordinates, off the window
SENTINEL = "\u2400"

# Where the keyboard focus is after each story: the control's window class and text. The steps
# run one after the other, each story from where the one before left off.
LINK_FOCUS = ["ZarnockLabel", URL]
FOCUS_CASES = [
    ("Tab from Stop reaches the link", [("click", ENTRY), ("keys", "Tab", "Tab", "Tab")], LINK_FOCUS),
    ("Shift+Tab from the link goes back to Stop", [("keys", "shift+Tab")], ["Button", "Stop"]),
    ("Alt+Tab away and back: the focus stays on Stop", [("away",)], ["Button", "Stop"]),
    ("OK on the error box: the focus on Setze Wert", [("empty",), ("click", SET_VALUE), ("ok",)],
     ["Button", "Setze Wert"]),
    ("Alt+Tab away and back: the focus stays on Setze Wert", [("away",)], ["Button", "Setze Wert"]),
    ("Tab from Setze Wert passes Stop and the link to the entry", [("keys", "Tab", "Tab", "Tab")], ["Edit", ""]),
]

# The entry's rules, each case from the entry's text selected by a click: the clipboard's text,
# then the keys (xdotool key names) or the text typed, and the entry's text after them.
ENTRY_CASES = [
    ("letters, blank, signs, Backspace, Return, Escape dropped", None, ["type:a- +", "BackSpace", "Return", "Escape"], "10"),
    ("Ctrl+V, Ctrl+X and Ctrl+Z type control characters: dropped", "7", ["ctrl+v", "ctrl+x", "ctrl+z"], "10"),
    ("digits replace the selection, the rest is dropped", None, ["type:5x0", "BackSpace"], "50"),
    ("pasted text passes unfiltered", "-3", ["shift+Insert"], "-3"),
    # A single-line entry keeps the first line of a pasted text, whichever line break ends it.
    ("Shift+Insert of 12, a line feed, 34: the first line", "12\n34", ["shift+Insert"], "12"),
    ("Shift+Insert of 12, CR LF, 34: the first line", "12\r\n34", ["shift+Insert"], "12"),
    ("Shift+Insert of 12, a carriage return, 34: the first line", "12\r34", ["shift+Insert"], "12"),
    ("Shift+Insert of a line break first: nothing, the selection gone", "\n34", ["shift+Insert"], ""),
    ("the context menu's Paste of 12, a carriage return, 34: the first line", "12\r34", ["shift+F10", "p"], "12"),
    ("the context menu's Paste of 12, CR LF, 34: the first line", "12\r\n34", ["shift+F10", "p"], "12"),
    ("Ctrl+V of 12, a line feed, 34: dropped like any Ctrl+V", "12\n34", ["ctrl+v"], "10"),
]

# Markup in the entry, which the error box quotes: it must show as text, the box within the screen.
MARKUP_CASES = [
    ("a link", '<a href="https://example.invalid/">hier klicken</a>'),
    ("a picture", '<img src="C:\\windows\\system32\\picture.png">'),
    ("a table", "<table width=3000 height=2000><tr><td>x</td></tr></table>"),
]


def away_and_back(session, window):
    """Away to another window (a small X client, which the window manager makes active as it
    appears), back with Alt+Tab, away and back once more with Alt+Tab; each time until the
    window manager has made the switch."""
    other = subprocess.Popen(["xmessage", "-geometry", "+0+0", "away"], env=session.env(),
                             stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        session.wait_window("^xmessage$")
        for step, away in enumerate((True, False, True, False)):
            if step > 0:
                session.xdotool("key", "alt+Tab")
            active = wait_until(lambda: session.run("xdotool", "getactivewindow", check_rc=False).strip(),
                                lambda seen, away=away: (seen != str(window)) == away)
            check((active != str(window)) == away, "the window did not " + ("lose" if away else "get back") +
                  " the focus" + (" by Alt+Tab" if step > 0 else ""))
    finally:
        other.terminate()
        other.wait(timeout=30)


@contextlib.contextmanager
def no_browser(session):
    """The shell unable to open https addresses for a while: its command for them names a program
    that is not there, and is put back afterwards."""
    key = r"HKCR\https\shell\open\command"
    listing = session.wine_output("reg", "query", key, "/ve")
    found = re.search(r"REG_SZ\s+(.*\S)", listing)
    check(found, f"the shell's command for web addresses is not in the registry: {listing!r}")
    status = session.wine("reg", "add", key, "/ve", "/d", "C:\\no\\such\\browser.exe \"%1\"", "/f")
    check(status == 0, "the shell's command for web addresses could not be changed")
    try:
        yield
    finally:
        session.wine("reg", "add", key, "/ve", "/d", found.group(1), "/f")


class Window:
    def __init__(self, session):
        self.s = session
        self.window = session.wait_window(f"^{TITLE}$", timeout=90)
        self.info = self.settled_info()

    def settled_info(self):
        """The window's place and size once a window manager has framed and placed it."""
        previous = None
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            info = self.s.window_info(self.window)
            if info == previous:
                return info
            previous = info
            time.sleep(0.5)
        return previous

    def at(self, point):
        return str(self.info["x"] + point[0]), str(self.info["y"] + point[1])

    def click(self, point):
        self.s.xdotool("mousemove", "--sync", *self.at(point), "click", "1")
        self.s.xdotool("mousemove", "--sync", *map(str, AWAY))
        time.sleep(0.3)

    def keys(self, *names):
        for name in names:
            if name.startswith("type:"):
                self.s.xdotool("type", "--delay", "60", name[5:])
            else:
                self.s.xdotool("key", "--delay", "60", name)
        time.sleep(0.3)

    def set_entry(self, text):
        self.s.set_clipboard(text)
        self.click(ENTRY)
        self.keys("shift+Insert")

    def entry(self):
        """The entry's text: a click selects it all, Ctrl+Insert copies it; an empty entry copies
        nothing, so the clipboard keeps the sentinel put there first."""
        self.s.set_clipboard(SENTINEL)
        self.click(ENTRY)
        self.keys("ctrl+Insert")
        deadline = time.monotonic() + 5
        text = self.s.clipboard()
        while text == SENTINEL and time.monotonic() < deadline:
            time.sleep(0.2)
            text = self.s.clipboard()
        return "" if text == SENTINEL else text

    def ticks_shown(self, history, name=None):
        """The tick counts whose strip the screen shows (ticks come late on a busy machine,
        never early)."""
        shot = self.s.screenshot(name)
        most = int(self.s.elapsed() / TICK) + 1
        strip = shot.strip(self.info)
        matches = [k for k in matching_ticks(strip, history) if k <= most]
        check(matches, "the trace strip matches no tick count; "
              + describe_difference(strip, history[min(most, len(history) - 1)]))
        return matches


def main(exe, prefix, wine64, probe, shots_dir=None):
    shots_dir = shots_dir or os.environ.get("ZARNOCK_E2E_SHOTS")
    manager = os.environ.get("ZARNOCK_E2E_WINDOW_MANAGER")
    with WineSession(exe, prefix, wine64, shots_dir, manager, probe=probe) as session:
        session.start_program()
        ui = Window(session)
        size = (ui.info["width"], ui.info["height"])
        check(size == (CLIENT_W, CLIENT_H), f"client area {size}, not {(CLIENT_W, CLIENT_H)}")
        log(f"window {TITLE!r}, client area {size}")

        # The strip follows the ticks: a later look shows a greater tick count.
        plain = strip_history(MAX_TICKS)
        first = ui.ticks_shown(plain)[-1]
        second = wait_until(lambda: ui.ticks_shown(plain, "windows-ticks")[-1], lambda tick: tick > first, TICK)
        check(second > first, f"the strip stayed at tick {first}")
        log(f"strip as expected at ticks {first} and {second}")

        for story, clipboard, keys, expected in ENTRY_CASES:
            ui.set_entry("10")
            if clipboard is not None:
                session.set_clipboard(clipboard)
            ui.click(ENTRY)
            ui.keys(*keys)
            check(session.search("^Tamvorik$") == [], f"{story}: an error box appeared")
            text = ui.entry()
            check(text == expected, f"{story}: the entry holds {text!r}, not {expected!r}")
            log(story)

        # "Setze Wert" with 50: from a tick between the looks before and after the click on,
        # every other wave is on.
        ui.set_entry("50")
        before = ui.ticks_shown(plain)[-1]
        ui.click(SET_VALUE)
        after = ui.ticks_shown(plain)[-1]
        stories = {a: strip_history(MAX_TICKS, {a: [50]}) for a in range(before, after + 3)}

        def load_shown():
            """The ticks of those whose load the strip shows, the strip and the latest tick it may show."""
            shot = session.screenshot("windows")
            most = int(session.elapsed() / TICK) + 1
            strip = shot.strip(ui.info)
            fits = [a for a, history in stories.items() if any(k <= most for k in matching_ticks(strip, history))]
            return fits, strip, most

        # Until the waves after the change are drawn: the strip no longer the plain one.
        fits, strip, most = wait_until(load_shown, lambda seen: seen[0] and not matching_ticks(seen[1], plain), TICK)
        check(fits, f"the strip shows no load of 50 applied after ticks {before} to {after + 2}; "
              + describe_difference(strip, stories[before][min(most, MAX_TICKS)]))
        log("50 % load shown in the strip")

        # An empty entry: the error box captioned "Tamvorik"; OK closes it and the program goes on.
        ui.set_entry("")
        ui.click(ENTRY)
        ui.keys("Delete")
        ui.click(SET_VALUE)
        box = session.wait_window("^Tamvorik$", timeout=30)
        session.screenshot("windows-error")
        session.close_window(box)
        session.wait_no_window("^Tamvorik$", timeout=30)
        session.check_running()
        log("error box captioned Tamvorik")

        # Markup pasted into the entry: the error box shows it as text and stays on the screen.
        for story, text in MARKUP_CASES:
            ui.set_entry(text)
            ui.click(SET_VALUE)
            box = session.wait_window("^Tamvorik$", timeout=30)
            seen = session.probe("box")
            session.screenshot("windows-markup")
            texts = [line[1] for line in seen if line[0] == "text"]
            check(f"'{text}' ist kein gültiger Integerwert." in texts, f"{story}: the box shows {texts!r}")
            info = session.window_info(box)
            left, right, top, bottom = session.frame_extents(box)
            outer = (info["x"] - left, info["y"] - top, info["x"] + info["width"] + right,
                     info["y"] + info["height"] + bottom)
            screen = (0, 0, session.server.width, session.server.height)
            check(outer[0] >= 0 and outer[1] >= 0 and outer[2] <= screen[2] and outer[3] <= screen[3],
                  f"{story}: the box {outer} leaves the screen {screen}")
            session.close_window(box)
            session.wait_no_window("^Tamvorik$", timeout=30)
            log(f"{story}: shown as text in a box of {info['width']} x {info['height']}")
        session.check_running()

        # The link: underlined while the pointer is over it, plain again when it leaves.
        def link_blue(shot):
            left, top = ui.info["x"] + LINK_AREA[0], ui.info["y"] + LINK_AREA[1]
            rows = (shot.row(left, top + y, LINK_AREA[2]) for y in range(LINK_AREA[3]))
            return sum(row[i:i + 3] == BLUE for row in rows for i in range(0, len(row), 3))
        plain_link = link_blue(session.screenshot())
        session.xdotool("mousemove", "--sync", *ui.at(LINK))
        hovered_link = wait_until(lambda: link_blue(session.screenshot()), lambda blue: blue > plain_link + 300)
        session.xdotool("mousemove", "--sync", *map(str, AWAY))
        left_link = wait_until(lambda: link_blue(session.screenshot()), lambda blue: blue == plain_link)
        check(hovered_link > plain_link + 300, f"no underline under the pointer ({plain_link} -> {hovered_link} blue pixels)")
        check(left_link == plain_link, f"the link did not return to plain ({left_link}, not {plain_link} blue pixels)")
        log("the link underlined while hovered")

        # Return on the focused button clicks it: Tab from the entry reaches "Setze Wert", then
        # "Stop"; Return stops the strip, Return again ("Start") lets it go on.
        ui.set_entry("10")
        ui.click(ENTRY)
        ui.keys("Tab", "Tab", "Return")
        time.sleep(TICK)
        held = session.screenshot().strip(ui.info)
        time.sleep(4 * TICK)
        check(session.screenshot().strip(ui.info) == held, "Return on the focused Stop button did not stop the strip")
        ui.keys("Return")
        deadline = time.monotonic() + 10
        while session.screenshot().strip(ui.info) == held:
            check(time.monotonic() < deadline, "Return on the focused Start button did not start the strip")
            time.sleep(TICK)
        log("Return on the focused button clicks it")

        # A held Return on the focused Stop clicks once: the probe sees Stop turn into Start and
        # nothing after, while the key repeats its press for 2 s.
        ui.click(ENTRY)
        ui.keys("Tab", "Tab")
        watch = session.start_probe("watch", "12")
        wait_until(lambda: os.path.getsize(watch.output_path), bool)
        session.xdotool("keydown", "Return")
        time.sleep(2)
        session.xdotool("keyup", "Return")
        captions = [line[0] for line in session.finish_probe(watch)]
        check(captions == ["Stop", "Start"], f"a held Return on Stop showed {captions}, not one click")
        ui.keys("Return")
        log("a held Return on Stop clicks once")

        for story, steps, expected in FOCUS_CASES:
            for step, *args in steps:
                if step == "click":
                    ui.click(*args)
                elif step == "keys":
                    ui.keys(*args)
                elif step == "empty":
                    ui.set_entry("")
                    ui.click(ENTRY)
                    ui.keys("Delete")
                elif step == "ok":
                    box = session.wait_window("^Tamvorik$", timeout=30)
                    wait_until(lambda: session.run("xdotool", "getactivewindow", check_rc=False).strip(),
                               lambda active: active == str(box))
                    ui.keys("Return")
                    session.wait_no_window("^Tamvorik$", timeout=30)
                elif step == "away":
                    away_and_back(session, ui.window)
            focused = wait_until(lambda: session.probe("focus")[0], lambda seen: seen == expected, 0.5)
            check(focused == expected, f"{story}: the focus is on {focused}, not on {expected}")
            log(story)

        # The link by the keyboard: Return, then Space, each opens it once; then by a click.
        ui.keys("shift+Tab")
        check(session.probe("focus")[0] == LINK_FOCUS, "Shift+Tab from the entry did not reach the link")
        for count, key in enumerate(("Return", "space"), start=1):
            ui.keys(key)
            opened = wait_until(session.opened_addresses, lambda seen, count=count: len(seen) >= count)
            check(opened == [URL] * count, f"{key} on the link: the browser was asked for {opened}")
        ui.click(LINK)
        opened = wait_until(session.opened_addresses, lambda seen: len(seen) >= 3)
        check(opened == [URL] * 3, f"the browser was asked for {opened}, not {URL} thrice")
        log("the link reached the browser by Return, Space and a click")

        # A shell that knows no program for web addresses: a box owned by the window shows the
        # address; after OK the program goes on.
        with no_browser(session):
            ui.click(LINK)
            box = session.wait_window("^Tamvorik$", timeout=30)
            seen = session.probe("box")
            session.screenshot("windows-no-browser")
            check(["owned", "1"] in seen, f"the window does not own the box ({seen})")
            texts = " ".join(line[1] for line in seen if line[0] == "text")
            check(URL in texts, f"the box does not show the address: {texts!r}")
            session.close_window(box)
            session.wait_no_window("^Tamvorik$", timeout=30)
        session.check_running()
        log("a shell that cannot open the link: a box with the address")

        session.close_and_expect_exit(ui.window)
        log("closed, status 0")


if __name__ == "__main__":
    run_test(main)
