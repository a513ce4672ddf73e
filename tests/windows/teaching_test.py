#!/usr/bin/env python3
"""End-to-end: the teaching window "So funktioniert es – Tamvorik" of the Windows edition under
Wine, in an Xvfb of its own under a window manager (openbox) when ZARNOCK_E2E_WINDOW_MANAGER names
one, driven with real key presses and clicks (xdotool). It opens from the main window by F1
whichever control has the focus, by the strip's context menu (a right click, Shift+F10, the menu
key) and by "So funktioniert es …" in the window's system menu (Alt+Space); once, however often it
is asked for. Its buttons are reached by Tab and pressed by Return and Space, and assistive
technology (MSAA) finds them named; Stop in it stops the main window; "Schritt vor" draws the next
wave on the main window's strip and names it, "Schritt zurück" brings back the very same strip,
back to the strip of the start, where the focus moves on from the disabled button; closing it
leaves the main window running, and closing the main window ends the program with status 0. A
probe (tests/windows/probe.cpp) reads the controls from outside the program.

Usage: teaching_test.py ZARNOCK_EXE WINE_PREFIX WINE64 PROBE_EXE [SHOTS_DIR]; SHOTS_DIR defaults to
$ZARNOCK_E2E_SHOTS.
"""

import os
import re
import shutil
import tempfile
import time

from zarnocktest import TITLE
from zarnocktest.session import check, log, run_test, wait_until
from zarnocktest.strip import matching_ticks, strip_history
from zarnocktest.wine import WineSession

TEACHING = "So funktioniert es – Tamvorik"
TICK = 0.5

# Client coordinates in the main window.
ENTRY = (192, 20)
STRIP = (500, 80)
TEACHING_AT = ("0", "270")  # screen coordinates of the teaching window, under the main window
AWAY = (1270, 10)  # screen coordinates, off both windows: no hint shows over the strip

# The ways to open the teaching window from the main window, each from a click on the entry (which
# gives it the focus): the keys that move the focus, where the focus is then (the control's class
# and text, as the probe reads it; None: not read), and what opens the window.
LINK = ["ZarnockLabel", "https://de.wikipedia.org/wiki/Schwingungspaketsteuerung"]
OPENERS = [
    ("F1 on the entry", [], ["Edit", "10"], [("keys", "F1")]),
    ("F1 on Setze Wert", ["Tab"], ["Button", "Setze Wert"], [("keys", "F1")]),
    ("F1 on Stop", ["Tab", "Tab"], ["Button", "Stop"], [("keys", "F1")]),
    ("F1 on the link", ["shift+Tab"], LINK, [("keys", "F1")]),
    ("the strip's context menu by a right click", [], None, [("rightclick", STRIP), ("keys", "Down", "Return")]),
    ("the strip's context menu by Shift+F10 on Stop", ["Tab", "Tab"], ["Button", "Stop"],
     [("keys", "shift+F10", "Down", "Return")]),
    ("the strip's context menu by the menu key on the link", ["shift+Tab"], LINK, [("keys", "Menu", "Down", "Return")]),
    # The program's entry is the system menu's last: Up from the first reaches it.
    ("the system menu by Alt+Space", [], None,
     [("keys", "alt+space"), ("shot", "win-sysmenu"), ("keys", "Up", "Return")]),
]

# The teaching window's buttons in the order of Tab, while the animation runs.
SLOW_OFF, SLOW_ON = "Langsam: aus", "Langsam: an"
RUNNING_BUTTONS = ["Stop", "Schritt zurück", "Schritt vor", SLOW_OFF, "Fenster: 10 Wellen", "Setze Wert"]
# Every button of the window, in the order of Tab: those above, the languages, each task's
# "Prüfen" (on its page), the pages' own.
ALL_BUTTONS = RUNNING_BUTTONS + ["Deutsch", "English"] + ["Prüfen"] * 7 + [
    "Wellen und Zahlen", "Einführung", "Warum ganze Wellen?", "Aufgaben", "Begriffe"]
# The pictures, named for assistive technology.
PICTURES = ["Verlauf der Sinuswellen", "Summe je Welle", "Netzspannung je Welle",
            "Phasenanschnitt mit gleicher Leistung"]

# Where Tab and Shift+Tab take the focus in the teaching window, and what a key press on a button
# does to its caption: each story from where the one before left off, the animation stopped. The
# focus is on a button with that caption, or on the control that a list names.
KEY_CASES = [
    ("Tab from Start reaches Schritt zurück", ["Tab"], "Schritt zurück"),
    ("Tab goes on to Schritt vor", ["Tab"], "Schritt vor"),
    ("Tab goes on to Langsam", ["Tab"], SLOW_OFF),
    ("Return presses Langsam", ["Return"], SLOW_ON),
    ("Space presses Langsam again", ["space"], SLOW_OFF),
    ("Tab goes on to the window of the figures", ["Tab"], "Fenster: 10 Wellen"),
    ("Space presses it", ["space"], "Fenster: 20 Wellen"),
    ("Return presses it", ["Return"], "Fenster: 50 Wellen"),
    ("Tab goes on to the window's own entry", ["Tab"], ["Edit", "10"]),
    ("Tab goes on to its Setze Wert", ["Tab"], "Setze Wert"),
    ("Tab goes on to the other language (the one in use cannot be chosen)", ["Tab"], "English"),
    ("Tab goes on past the tasks of a page not shown to the other pages", ["Tab"], "Einführung"),
    ("Tab goes on through the pages", ["Tab", "Tab", "Tab"], "Begriffe"),
    ("Tab wraps round to Start", ["Tab"], "Start"),
    ("Shift+Tab goes back to the last page's button", ["shift+Tab"], "Begriffe"),
    ("Shift+Tab goes back to Setze Wert", ["shift+Tab"] * 5, "Setze Wert"),
    ("Shift+Tab goes back past the entry to the window of the figures", ["shift+Tab", "shift+Tab"],
     "Fenster: 50 Wellen"),
]


def window_manager_without_alt_space(manager, folder):
    """The window manager's command line, for openbox with a configuration of its own that leaves
    Alt+Space to the program (openbox's default opens its own window menu with it)."""
    if not manager or os.path.basename(manager.split()[0]) != "openbox":
        return manager
    with open("/etc/xdg/openbox/rc.xml", encoding="utf-8") as system:
        config = system.read()
    own = re.sub(r"\s*<keybind key=\"A-space\">.*?</keybind>", "", config, flags=re.S)
    if own == config:
        return manager
    path = os.path.join(folder, "rc.xml")
    with open(path, "w", encoding="utf-8") as written:
        written.write(own)
    return f"{manager} --config-file {path}"


class Program:
    def __init__(self, session):
        self.s = session
        self.main = session.wait_window(f"^{TITLE}$", timeout=90)
        # The main window at the top of the screen, the teaching window below it (TEACHING_AT).
        session.xdotool("windowmove", "--sync", str(self.main), "0", "24")
        self.main_info = wait_until(lambda: session.window_info(self.main), lambda info: info["y"] < 60)

    def keys(self, *names):
        for name in names:
            self.s.xdotool("key", "--delay", "80", name)
        time.sleep(0.3)

    def activate_main(self):
        """Activates the main window, and waits until the program too has it active: Wine hands
        the keys to the window that it holds active, which follows the window manager's focus a
        little later."""
        self.s.xdotool("windowactivate", "--sync", str(self.main))
        wait_until(self.active, lambda active: active == str(self.main))
        wait_until(lambda: self.s.probe("active")[0], lambda active: active == [TITLE], 0.3)

    def above_main(self, window):
        """Whether the window manager stacks `window` above the main window (a hint that shows
        may be above both)."""
        stacking = self.s.run("xprop", "-root", "_NET_CLIENT_LIST_STACKING", check_rc=False)
        windows = [int(found, 16) for found in re.findall(r"0x[0-9a-f]+", stacking)]
        return window in windows and self.main in windows and windows.index(window) > windows.index(self.main)

    def active(self):
        return self.s.run("xdotool", "getactivewindow", check_rc=False).strip()

    def click(self, point, button="1"):
        x, y = self.main_info["x"] + point[0], self.main_info["y"] + point[1]
        self.s.xdotool("mousemove", "--sync", str(x), str(y), "click", button)
        if button == "1":
            self.s.xdotool("mousemove", "--sync", *map(str, AWAY))
        time.sleep(0.3)

    def focus(self):
        return self.s.probe("focus")[0]

    def controls(self, window):
        """[(class, text, enabled, tab stop, MSAA name)] of the teaching or the main window."""
        return [(c, text, enabled == "1", stop == "1", name) for c, text, enabled, stop, name, _role
                in self.s.probe("controls", window)]

    def caption_focused(self, caption):
        """Waits until the focus is on the teaching window's button with that caption."""
        return wait_until(self.focus, lambda seen: seen == ["Button", caption], 0.3)

    def sentence(self):
        """The teaching window's sentence of the latest wave."""
        return next((text for c, text, *_ in self.controls("teaching")
                     if c == "ZarnockLabel" and text.startswith("Welle ")), "")

    def strip(self):
        return self.s.screenshot().strip(self.main_info)

    def teaching_windows(self):
        return self.s.search(f"^{re.escape(TEACHING)}$")


def main(exe, prefix, wine64, probe, shots_dir=None):
    shots_dir = shots_dir or os.environ.get("ZARNOCK_E2E_SHOTS")
    config = tempfile.mkdtemp(prefix="zarnock-openbox-")
    try:
        manager = window_manager_without_alt_space(os.environ.get("ZARNOCK_E2E_WINDOW_MANAGER"), config)
        with WineSession(exe, prefix, wine64, shots_dir, manager, probe=probe) as session:
            session.start_program()
            run(Program(session))
    finally:
        shutil.rmtree(config, ignore_errors=True)


def run(p):
    s = p.s
    # Every way opens it; closing it leaves the main window, which opens it again the next way.
    teaching = None
    for index, (story, moves, focus, opening) in enumerate(OPENERS):
        p.activate_main()
        p.click(ENTRY)
        p.keys(*moves)
        if focus is not None:
            seen = wait_until(p.focus, lambda seen, focus=focus: seen == focus, 0.3)
            check(seen == focus, f"{story}: the focus is on {seen}, not on {focus}")
        for step, *args in opening:
            if step == "keys":
                p.keys(*args)
            elif step == "rightclick":
                p.click(*args, button="3")
            elif step == "shot":
                time.sleep(1.0)
                s.screenshot(*args)
        teaching = s.wait_window(f"^{re.escape(TEACHING)}$")
        check(p.teaching_windows() == [teaching], f"{story}: teaching windows {p.teaching_windows()}")
        if index == 0:
            # Beside the main window, here below it, where the screen has room for it.
            main_info = s.window_info(p.main)
            placed = wait_until(lambda: s.window_info(teaching),
                                lambda info: info["y"] >= main_info["y"] + main_info["height"])
            check(placed["y"] >= main_info["y"] + main_info["height"],
                  f"the teaching window at {placed} covers the main window at {main_info}")
            log(f"the teaching window opens below the main window: {placed}")
        if index == 1:
            # Escape closes it, as Cancel closes a dialog.
            wait_until(lambda: s.probe("active")[0], lambda active: active == [TEACHING], 0.3)
            p.keys("Escape")
        else:
            s.close_window(teaching)
        s.wait_no_window(f"^{re.escape(TEACHING)}$")
        s.check_running()
        log(f"{story} opens the teaching window; {'Escape' if index == 1 else 'closing it'} leaves the main window")

    # Open, and F1 once more in the main window: the same window comes to the front, and the keys
    # go to it. (Wine leaves the window manager's focus where it was, on the main window's frame;
    # the program's own focus is in the teaching window.)
    p.activate_main()
    p.keys("F1")
    teaching = s.wait_window(f"^{re.escape(TEACHING)}$")
    s.xdotool("windowmove", "--sync", str(teaching), *TEACHING_AT)
    p.activate_main()
    p.keys("F1")
    if s.window_manager:
        above = wait_until(lambda: p.above_main(teaching), bool)
        check(above, "F1 in the main window did not bring the teaching window to the front")
    p.keys("Tab")
    seen = p.caption_focused(SLOW_OFF)
    check(seen == ["Button", SLOW_OFF], f"after F1 again, Tab moved the focus to {seen}")
    check(p.teaching_windows() == [teaching], f"a second teaching window: {p.teaching_windows()}")
    p.keys("shift+Tab")
    log("F1 again brings the one teaching window to the front")

    # Its controls as assistive technology finds them: the buttons named by their captions and
    # reached by Tab, in this order; the pictures named.
    controls = p.controls("teaching")
    buttons = [(text, stop, name) for c, text, _, stop, name in controls if c == "Button"]
    check(buttons == [(b, True, b) for b in ALL_BUTTONS], f"the buttons (caption, tab stop, name): {buttons}")
    # The tasks' answer fields are empty: their names go to assistive technology alone (as an
    # annotation, which Wine's MSAA does not hand on to the probe).
    answers = [text for c, text, *_ in controls if c == "Edit"][1:]
    check(answers == [""] * 7, f"the answers' fields hold {answers}")
    pictures = [name for c, text, _, _, name in controls if c == "ZarnockImage"]
    check(pictures == PICTURES, f"the pictures' names: {pictures}")
    log("the buttons and pictures named for assistive technology")

    # Stop, by Return on the first control: the main window stops too, and the steps come.
    p.caption_focused("Stop")
    p.keys("Return")
    main_stop = wait_until(lambda: [t for c, t, *_ in p.controls("main") if c == "Button"],
                           lambda captions: "Start" in captions)
    check("Start" in main_stop, f"Stop in the teaching window left the main window at {main_stop}")
    enabled = wait_until(lambda: {t: e for c, t, e, *_ in p.controls("teaching") if c == "Button"},
                         lambda seen: seen.get("Start") and seen.get("Schritt zurück") and seen.get("Schritt vor"))
    check(enabled.get("Schritt zurück") and enabled.get("Schritt vor"), f"while stopped: {enabled}")
    log("Stop in the teaching window stops the main window")
    s.screenshot("win-teaching")

    for story, keys, caption in KEY_CASES:
        p.keys(*keys)
        expected = caption if isinstance(caption, list) else ["Button", caption]
        seen = wait_until(p.focus, lambda seen, expected=expected: seen == expected, 0.3)
        check(seen == expected, f"{story}: the focus is on {seen}")
        log(story)

    # A step forward and back, while stopped, on the main window's strip.
    time.sleep(2 * TICK)
    before = p.strip()
    sentence = p.sentence()
    wave = re.match(r"Welle (\d+):", sentence)
    check(wave, f"no sentence of a wave: {sentence!r}")
    wave = int(wave.group(1))
    time.sleep(2 * TICK)
    check(p.strip() == before, "the main window's strip moved while stopped")
    history = strip_history(wave + 1)
    check(wave in matching_ticks(before, history), f"the strip is not the one after {wave} waves")

    # From the window of the figures past the entry, Setze Wert, the language, the pages, Start
    # and Schritt zurück.
    p.keys(*["Tab"] * 10)
    p.caption_focused("Schritt vor")
    p.keys("Return")
    after = wait_until(p.sentence, lambda seen: seen.startswith(f"Welle {wave + 1}:"))
    check(after.startswith(f"Welle {wave + 1}:"), f"Schritt vor: the sentence {after!r}, not of wave {wave + 1}")
    stepped = wait_until(p.strip, lambda strip: strip != before)
    check(wave + 1 in matching_ticks(stepped, history), f"Schritt vor: the strip is not the one after {wave + 1} waves")
    log(f"Schritt vor: wave {wave + 1} named and drawn on the main window's strip")

    p.keys("shift+Tab")
    p.caption_focused("Schritt zurück")
    p.keys("space")
    back = wait_until(p.sentence, lambda seen: seen.startswith(f"Welle {wave}:"))
    check(back == sentence, f"Schritt zurück: the sentence {back!r}, not {sentence!r}")
    same = wait_until(p.strip, lambda strip: strip == before)
    check(same == before, "Schritt zurück did not bring back the very same strip in the main window")
    log(f"Schritt zurück: wave {wave} and the very same strip again")

    # Back to the start, one press a wave: the strip as it was before the first wave, and the
    # focus, leaving Schritt zurück as it is disabled, on Schritt vor.
    s.xdotool("key", "--repeat", str(wave), "--delay", "40", "Return")
    first = wait_until(p.strip, lambda strip: 0 in matching_ticks(strip, history))
    check(0 in matching_ticks(first, history), f"{wave} steps back did not bring back the strip of the start")
    seen = p.caption_focused("Schritt vor")
    check(seen == ["Button", "Schritt vor"], f"at the start, the focus is on {seen}, not on Schritt vor")
    enabled = {t: e for c, t, e, *_ in p.controls("teaching") if c == "Button"}
    check(not enabled.get("Schritt zurück"), f"Schritt zurück enabled at the start: {enabled}")
    log("Schritt zurück back to the start: the first strip, the focus on Schritt vor")

    # Start again from the teaching window; closing it leaves the main window running.
    p.keys("shift+Tab")
    p.caption_focused("Start")
    p.keys("Return")
    moving = wait_until(p.strip, lambda strip: strip != first)
    check(moving != first, "Start in the teaching window did not start the main window")
    s.close_window(teaching)
    s.wait_no_window(f"^{re.escape(TEACHING)}$")
    closed = p.strip()
    check(wait_until(p.strip, lambda strip: strip != closed) != closed, "the main window stood still after closing")
    log("closing the teaching window leaves the main window running")

    # Closing the main window ends the program, the teaching window with it.
    p.activate_main()
    p.keys("F1")
    s.wait_window(f"^{re.escape(TEACHING)}$")
    s.close_and_expect_exit(p.main)
    check(not p.teaching_windows(), "the teaching window outlived the program")
    log("closing the main window ends the program with status 0")


if __name__ == "__main__":
    run_test(main)
