#!/usr/bin/python3
"""End-to-end: the program as a screen reader sees it, through AT-SPI (pyatspi), the real program
in an Xvfb of its own. Run under dbus-run-session; the test starts the accessibility bus itself.

Checks the roles, names, descriptions, relations and actions of the window and its controls; the
link's action reaching the browser opener (a stand-in xdg-open first on the program's PATH, which
writes down the address), and the link reached by Tab after Stop and opened by Return; the strip's description after Stop and at loads 100 and 0; and that
the window still closes with exit status 0. Prints the tree it saw.

Usage: dbus-run-session -- /usr/bin/python3 accessibility_test.py PROGRAM [BUS_LAUNCHER]
BUS_LAUNCHER defaults to /usr/libexec/at-spi-bus-launcher.
(pyatspi comes with Debian's python3, hence /usr/bin/python3.)
"""

import os
import time

import pyatspi

from zarnocktest import TITLE
from zarnocktest.recorder import install_recorder, recorded
from zarnocktest.screenreader import accessible_env, find_application, start_accessibility_bus
from zarnocktest.session import DEADLINE, Session, check, log, run_test
from zarnocktest.xserver import stop as stop_process

HINT = "nach Eingabe des Wertes mit  Button Setzen"
ADDRESS = "https://de.wikipedia.org/wiki/Schwingungspaketsteuerung"
ENTRY = (192, 20)  # client coordinates of the entry's middle


class AccessibleSession(Session):
    """The session with the program's accessibility switched on and a stand-in browser opener."""

    def __init__(self, program):
        super().__init__(program)
        self.opened = os.path.join(self.runtime_dir, "opened")
        self.bin_dir = os.path.join(self.runtime_dir, "bin")
        os.mkdir(self.bin_dir)
        install_recorder(os.path.join(self.bin_dir, "xdg-open"), self.opened)

    def program_env(self):
        env = accessible_env(super().program_env())
        env["PATH"] = self.bin_dir + os.pathsep + env.get("PATH", "")
        return env


def relations(accessible):
    """{relation type: [target, ...]}"""
    found = {}
    for relation in accessible.getRelationSet():
        found.setdefault(relation.getRelationType(), []).extend(
            relation.getTarget(i) for i in range(relation.getNTargets()))
    return found


def actions(accessible):
    try:
        action = accessible.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def do_action(accessible, name):
    action = accessible.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check(name in names, f"{accessible.name!r} has no action {name!r}: {names}")
    action.doAction(names.index(name))


def describe_tree(accessible, depth=0):
    """The tree as lines: role, name, description, actions, relations."""
    parts = [f"[{accessible.getRoleName()}]", f"name={accessible.name!r}"]
    if accessible.description:
        parts.append(f"description={accessible.description!r}")
    if actions(accessible):
        parts.append(f"actions={actions(accessible)}")
    for kind, targets in relations(accessible).items():
        parts.append(f"{kind.value_nick}={[t.name for t in targets]}")
    lines = ["  " * depth + " ".join(parts)]
    for i in range(accessible.childCount):
        lines += describe_tree(accessible.getChildAtIndex(i), depth + 1)
    return lines


def by_role(frame, role_name):
    return [frame.getChildAtIndex(i) for i in range(frame.childCount)
            if frame.getChildAtIndex(i).getRoleName() == role_name]


def one(frame, role_name, name):
    found = [a for a in by_role(frame, role_name) if a.name == name]
    check(len(found) == 1, f"{len(found)} {role_name}s named {name!r}")
    return found[0]


def wait_description(accessible, parts, timeout=DEADLINE):
    deadline = time.monotonic() + timeout
    while True:
        text = accessible.description
        if all(part in text for part in parts):
            return text
        check(time.monotonic() < deadline, f"the strip's description {text!r} does not come to say {parts}")
        time.sleep(0.25)


def events_during(seconds, app_pid, last_action):
    """The accessibility events the program sends while the test listens for every object event,
    as a screen reader does: for the given time less half a second, then while last_action's
    first event comes, and half a second more."""
    from gi.repository import GLib

    seen = []

    def listener(event):
        try:
            if event.source.get_process_id() == app_pid:
                carried = f" = {event.any_data!r}" if isinstance(event.any_data, str) and event.any_data else ""
                seen.append(f"{event.type} on {event.source.getRoleName()} {event.source.name!r}{carried}")
        except Exception:
            pass

    pyatspi.Registry.registerEventListener(listener, "object", "window")
    context = GLib.MainContext.default()

    def listen(seconds, until=lambda: False):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline and not until():
            context.iteration(False)
            time.sleep(0.01)

    listen(seconds - 0.5)
    last_action()
    # The action's events come late on a busy machine: the first is waited for, then half a
    # second more for any that follow.
    count = len(seen)
    listen(DEADLINE, until=lambda: len(seen) > count)
    listen(0.5)
    pyatspi.Registry.deregisterEventListener(listener, "object", "window")
    return seen


def main(program, bus_launcher="/usr/libexec/at-spi-bus-launcher"):
    with AccessibleSession(program) as session:
        bus = start_accessibility_bus(session.env(), bus_launcher)
        try:
            session.start_program()
            window = session.wait_window(f"^{TITLE}$")
            info = session.window_info(window)
            app = find_application(session.app.pid)
            time.sleep(0.7)  # past the first tick
            log("\n".join(describe_tree(app)))

            check(app.childCount == 1, f"{app.childCount} top-level objects")
            frame = app.getChildAtIndex(0)
            check(frame.getRoleName() == "frame" and frame.name == TITLE,
                  f"the window is a {frame.getRoleName()} named {frame.name!r}")

            # The entry, named by the label "% Last" beside it and described by its hint.
            entry = one(frame, "text", "% Last")
            label = one(frame, "label", "% Last")
            check(entry.description == HINT, f"the entry's description is {entry.description!r}")
            labelled_by = relations(entry).get(pyatspi.RELATION_LABELLED_BY, [])
            check([t.getRoleName() for t in labelled_by] == ["label"] and labelled_by[0].name == "% Last",
                  f"the entry is labelled by {[(t.getRoleName(), t.name) for t in labelled_by]}")
            label_for = relations(label).get(pyatspi.RELATION_LABEL_FOR, [])
            check([t.getRoleName() for t in label_for] == ["text"], f"the label is for {label_for}")

            # The buttons keep their names and Press actions.
            set_value = one(frame, "push button", "Setze Wert")
            check("Press" in actions(one(frame, "push button", "Stop")) and "Press" in actions(set_value),
                  "a button lacks its Press action")

            # The legend, explained in words.
            legend = one(frame, "image", "Legende")
            for words in ("Abschnitt", "Sinuswelle", "kurzer", "langer", "10 Sinuswellen", "100 Sinuswellen",
                          "Triac an", "Triac aus"):
                check(words in legend.description, f"the legend's description does not say {words!r}")

            # The strip: named, and describing the load, the latest wave and the run state.
            strip = one(frame, "chart", "Verlauf der Sinuswellen")
            running = wait_description(strip, ["Wirksame Last: 10 %", "Die Animation läuft"])
            log(f"strip at start: {running!r}")

            # Described on request only: five ticks send a listening reader nothing; the Stop that
            # ends them (the button's new name) shows that the listener hears the program.
            stop = one(frame, "push button", "Stop")
            events = events_during(3.0, session.app.pid, lambda: do_action(stop, "Press"))
            log(f"events while listening over 5 ticks and a Stop: {events}")
            check(events and all("push button" in event for event in events),
                  "the program sent other events than the button's, or none")
            check(any(e.startswith("object:property-change:accessible-name") and e.endswith(" = 'Start'")
                      for e in events), "no name change carried the button's new caption")
            stopped = wait_description(strip, ["angehalten"])
            check(stop.name == "Start", f"the button reads {stop.name!r} after Stop")
            time.sleep(1.2)
            check(strip.description == stopped, "the strip's description changed while stopped")
            log(f"strip stopped: {stopped!r}")
            do_action(one(frame, "push button", "Start"), "Press")
            wait_description(strip, ["Die Animation läuft"])

            # The link: its action hands the address to the browser opener.
            link = one(frame, "link", ADDRESS)
            do_action(link, "Press")
            deadline = time.monotonic() + DEADLINE
            while not recorded(session.opened):
                check(time.monotonic() < deadline, "the link's action did not start the browser opener")
                time.sleep(0.1)
            time.sleep(0.2)  # room for a second call, which would be a fault
            calls = recorded(session.opened)
            check(calls == [ADDRESS], f"the opener was called with {calls}, not the address alone")
            log("the link's action handed the address to xdg-open")

            # The link by the keyboard: focusable, reached by Tab after Stop, opened by Return.
            check(link.getState().contains(pyatspi.STATE_FOCUSABLE), "the link is not focusable")
            session.xdotool("mousemove", "--sync", str(info["x"] + ENTRY[0]), str(info["y"] + ENTRY[1]), "click", "1")
            session.xdotool("key", "--delay", "80", "Tab", "Tab")
            deadline = time.monotonic() + DEADLINE
            while not one(frame, "push button", "Stop").getState().contains(pyatspi.STATE_FOCUSED):
                check(time.monotonic() < deadline, "Tab from the entry did not reach Stop")
                time.sleep(0.1)
            session.xdotool("key", "Tab")
            while not link.getState().contains(pyatspi.STATE_FOCUSED):
                check(time.monotonic() < deadline, "Tab from Stop did not reach the link")
                time.sleep(0.1)
            session.xdotool("key", "Return")
            while len(recorded(session.opened)) < 2 and time.monotonic() < deadline:
                time.sleep(0.1)
            time.sleep(0.2)  # room for a third call, which would be a fault
            calls = recorded(session.opened)
            check(calls == [ADDRESS, ADDRESS], f"Return on the link: the opener was called with {calls}")
            log("Tab from Stop reaches the link, and Return opens it")

            # Loads 100 and 0, typed and applied as a user does.
            for load, wave in (("100", "durchgelassen: Triac an, Strom fließt"),
                               ("0", "gesperrt: Triac aus, kein Strom")):
                session.xdotool("mousemove", "--sync", str(info["x"] + ENTRY[0]), str(info["y"] + ENTRY[1]),
                                "click", "1")
                session.xdotool("type", "--delay", "40", load)
                do_action(set_value, "Press")
                text = wait_description(strip, [f"Wirksame Last: {load} %", wave])
                log(f"strip at load {load}: {text!r}")

            session.close_and_expect_exit(window)
            log("closed, exit status 0")
        finally:
            stop_process(bus, 5)


if __name__ == "__main__":
    run_test(main)
