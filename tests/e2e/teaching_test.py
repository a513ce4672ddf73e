#!/usr/bin/python3
"""End-to-end: the teaching window "So funktioniert es – Tamvorik" in the real program, in an
Xvfb of its own under openbox, driven with real key presses (xdotool) and read through AT-SPI
(pyatspi) as a screen reader reads it. F1 in the main window opens it, once however often it is
pressed; Stop in it stops the main window; "Schritt vor" draws one wave on the main window's strip
and the sentence names that wave; "Schritt zurück" brings back the very same strip, and at the
first remembered wave hands the focus to "Schritt vor"; a task answered wrongly and rightly, the
glossary and the window in English (the main window staying German); closing it leaves the main
window running, F1 opens it again, and closing the main window ends the program.

Usage: dbus-run-session -- /usr/bin/python3 teaching_test.py PROGRAM [BUS_LAUNCHER [WINDOW_MANAGER]]
"""

import os
import re
import sys
import time

import pyatspi

from zarnocktest import TITLE
from zarnocktest.screenreader import accessible_env, find_application, start_accessibility_bus
from zarnocktest.session import Failure, Session, check, log, run_test
from zarnocktest.xserver import stop as stop_process

TEACHING = "So funktioniert es – Tamvorik"


class AccessibleSession(Session):
    def program_env(self):
        return accessible_env(super().program_env())


def frame(app, name):
    for i in range(app.childCount):
        child = app.getChildAtIndex(i)
        if child is not None and child.name == name:
            return child
    return None


def names(frame_, role_name):
    return [frame_.getChildAtIndex(i).name for i in range(frame_.childCount)
            if frame_.getChildAtIndex(i).getRoleName() == role_name]


def child(frame_, role_name, name):
    """The frame's first control of the role with the name."""
    for i in range(frame_.childCount):
        control = frame_.getChildAtIndex(i)
        if control.getRoleName() == role_name and control.name == name:
            return control
    raise Failure(f"no {role_name} {name!r}: {names(frame_, role_name)}")


def press(frame_, name):
    """Presses the frame's first button with the name, as a screen reader does."""
    child(frame_, "push button", name).queryAction().doAction(0)


def focused(frame_):
    """The name of the frame's control that has the focus, if any."""
    for i in range(frame_.childCount):
        child = frame_.getChildAtIndex(i)
        if child is not None and child.getState().contains(pyatspi.STATE_FOCUSED):
            return child.name
    return None


def main(program, bus_launcher="/usr/libexec/at-spi-bus-launcher", window_manager="openbox --sm-disable"):
    shots = os.environ.get("ZARNOCK_E2E_SHOTS")
    with AccessibleSession(program, shots_dir=shots, window_manager=window_manager) as s:
        bus = start_accessibility_bus(s.env(), bus_launcher)
        try:
            s.start_program()
            main_window = s.wait_window(f"^{TITLE}$")
            # The main window at the top of the screen: the teaching window opens below it,
            # where the screen has room for it, and leaves the whole main window in sight.
            s.xdotool("windowmove", "--sync", str(main_window), "0", "0")
            s.xdotool("windowactivate", "--sync", str(main_window))
            time.sleep(0.5)
            s.xdotool("key", "F1")
            teaching = s.wait_window(f"^{re.escape(TEACHING)}$")
            app = find_application(s.app.pid)
            beside = s.wait_for("the teaching window beside the main window", lambda: (
                lambda m, t: (m, t) if t["y"] >= m["y"] + m["height"] else None)(
                    s.window_info(main_window), s.window_info(teaching)))
            log(f"main window at {beside[0]}, teaching window at {beside[1]}")

            # F1 once more in the main window: still one teaching window.
            s.xdotool("windowactivate", "--sync", str(main_window))
            s.xdotool("key", "F1")
            time.sleep(1.0)
            check(len(s.search(f"^{re.escape(TEACHING)}$")) == 1, "a second teaching window")
            s.wait_for("the teaching window on the accessibility bus", lambda: frame(app, TEACHING))
            lesson = frame(app, TEACHING)
            for button in ("Stop", "Schritt zurück", "Schritt vor", "Langsam: aus", "Fenster: 10 Wellen"):
                check(button in names(lesson, "push button"), f"no button {button!r}: {names(lesson, 'push button')}")

            # Stop, from the teaching window's first control: the main window stops too.
            s.xdotool("windowactivate", "--sync", str(teaching))
            time.sleep(0.5)
            s.xdotool("key", "Return")
            main_frame = s.wait_for("the main window's frame", lambda: frame(app, TITLE))
            s.wait_for("Start in the main window", lambda: "Start" in names(main_frame, "push button"))
            s.wait_for("Start in the teaching window", lambda: "Start" in names(lesson, "push button"))
            time.sleep(1.2)  # no tick comes now
            info = s.window_info(main_window)
            before = s.screenshot("teaching-stopped").strip(info)
            sentence = [n for n in names(lesson, "label") if n.startswith("Welle ")]
            check(len(sentence) == 1, f"the sentences: {sentence}")
            wave = int(re.match(r"Welle (\d+):", sentence[0]).group(1))
            log(f"stopped at wave {wave}: {sentence[0]!r}")

            # "Schritt vor": one wave more on the main window's strip, and its sentence.
            s.xdotool("key", "--delay", "80", "Tab", "Tab", "Return")
            expected = f"Welle {wave + 1}:"
            s.wait_for(f"the sentence of wave {wave + 1}",
                       lambda: any(n.startswith(expected) for n in names(lesson, "label")))
            stepped = s.wait_for("the strip after the step",
                                 lambda: (lambda strip: strip if strip != before else None)(
                                     s.screenshot().strip(info)))
            check(stepped != before, "the step drew nothing")
            s.screenshot("teaching-step")

            # "Schritt zurück": the very same strip as before the step.
            s.xdotool("key", "shift+Tab", "Return")
            s.wait_for(f"the sentence of wave {wave} again",
                       lambda: any(n.startswith(f"Welle {wave}:") for n in names(lesson, "label")))
            s.wait_for("the strip as before the step", lambda: s.screenshot().strip(info) == before)
            s.screenshot("teaching-back")

            # "Schritt zurück" back to the first remembered wave, which disables it: the focus goes
            # on to "Schritt vor", where the keyboard can go on.
            for earlier in range(wave - 1, -1, -1):
                s.xdotool("key", "Return")
                s.wait_for(f"the sentence of wave {earlier}", lambda: any(
                    n.startswith(f"Welle {earlier}:") if earlier else n.startswith("Noch keine Welle")
                    for n in names(lesson, "label")))
            s.wait_for("the focus on Schritt vor", lambda: focused(lesson) == "Schritt vor")

            # The tasks, as a screen reader's user works them: the page's button, an answer typed
            # into the first task's field, "Prüfen"; the verdict stands beside it, a hint when wrong.
            press(lesson, "Aufgaben")
            s.wait_for("the tasks' page", lambda: "Prüfen" in names(lesson, "push button"))
            for answer, verdict in (("4", "Noch nicht richtig."), ("3", "Richtig:")):
                child(lesson, "text", "Antwort 1").queryEditableText().setTextContents(answer)
                press(lesson, "Prüfen")
                s.wait_for(f"the verdict on {answer}",
                           lambda: any(n.startswith(verdict) for n in names(lesson, "label")))
            # The glossary, and the whole window in English; the main window stays German.
            press(lesson, "Begriffe")
            s.wait_for("the glossary", lambda: any(n.startswith("Triac: ") for n in names(lesson, "label")))
            press(lesson, "English")
            s.wait_window(r"^How it works – Tamvorik$")
            s.wait_for("the English buttons", lambda: "Step back" in names(lesson, "push button"))
            check("Setze Wert" in names(frame(app, TITLE), "push button"), "the main window left German")
            press(lesson, "Deutsch")
            s.wait_window(f"^{re.escape(TEACHING)}$")
            s.screenshot("teaching-glossary")

            # Closing the teaching window leaves the main window; F1 opens it again.
            s.close_window(teaching)
            s.wait_no_window(f"^{re.escape(TEACHING)}$")
            check(s.app.poll() is None, "the program ended with the teaching window")
            check(s.search(f"^{TITLE}$") == [main_window], "the main window went")
            s.xdotool("windowactivate", "--sync", str(main_window))
            s.xdotool("key", "F1")
            s.wait_window(f"^{re.escape(TEACHING)}$")

            # Closing the main window ends the program, the teaching window with it.
            s.close_and_expect_exit(main_window)
            check(not s.search(f"^{re.escape(TEACHING)}$"), "the teaching window outlived the program")
        finally:
            stop_process(bus, 5)


if __name__ == "__main__":
    run_test(main)
