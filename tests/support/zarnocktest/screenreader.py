"""A screen reader for the tests: the accessibility bus (AT-SPI) and Debian's Orca reading the
program, speaking into a null sound device while its debug log records every utterance.

Run the test under dbus-run-session: the bus and Orca belong to that D-Bus session. Orca gets a
home, runtime folder and preferences of its own, so nothing of the machine's user is read or
changed, and the speech server it starts (speech-dispatcher) is ended with it.

Orca writes its debug log through a buffer that a file would get only every few kilobytes, so
the last words could wait for the next event. A terminal gets each line at once: Orca writes to
a pseudo-terminal, and a thread copies what comes to the log file.
"""

import contextlib
import os
import pty
import re
import shutil
import subprocess
import sys
import threading
import time
import tty

from .session import DEADLINE, Failure, check, log
from .xserver import stop

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"

# What Orca says, one line of its debug log per utterance: SPEECH OUTPUT: 'text' and the voice,
# written as {…} after speech, or as a list [{…}] after flat review.
_SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\S+)?(?: ?\[?\{|$)")

# The events by which Orca decides that a page is still loading, as it takes them from its queue:
# the document's busy state (1 loading, 0 done), its load-complete or load-stopped (done) and its
# reload (loading).
_LOADING = re.compile(r"EVENT MANAGER: Dequeued (object:state-changed:busy|document:load-complete|"
                      r"document:load-stopped|document:reload) \[document web \|.*\] \((-?\d+),")


def start_accessibility_bus(env, launcher=BUS_LAUNCHER, timeout=30):
    """The accessibility bus of the D-Bus session the test runs in, for the X server and runtime
    folder of env (the bus's socket is named after them: two tests that shared them would share
    a socket), once the session knows it; stop() it at the end."""
    bus = subprocess.Popen([launcher or BUS_LAUNCHER, "--launch-immediately"], env=env,
                           stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    ask = ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
           "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"]
    deadline = time.monotonic() + timeout
    while "boolean true" not in subprocess.run(ask, env=env, capture_output=True, text=True, timeout=30).stdout:
        if bus.poll() is not None or time.monotonic() > deadline:
            stop(bus)
            raise Failure("the accessibility bus did not come up")
        time.sleep(0.1)
    return bus


def left_loading(log_text):
    """Whether Orca, by the document events it has taken from its queue so far, still takes a page
    for loading: it then ignores the page's focus changes until the next load.

    Orca 43 can take a page's events out of order: while it is queueing one event it asks the
    browser about it, and the events that come in meanwhile overtake it. On a busy machine the
    document's "busy" from the start of its load can so come after its "done", and Orca goes on
    waiting for a load that has ended."""
    return _loading_events(log_text)[1]


def _loading_events(log_text):
    """How many loads Orca has seen end (load-complete), and whether it takes the page for loading
    after the last of the document events it has handled."""
    ended, loading = 0, False
    for match in _LOADING.finditer(log_text):
        kind, detail = match.groups()
        if kind == "object:state-changed:busy":
            loading = detail != "0"
        else:
            loading = kind == "document:reload"
            ended += kind == "document:load-complete"
    return ended, loading


def find_application(pid, timeout=DEADLINE):
    """The program of process `pid` on the accessibility bus, once it shows a window there."""
    import pyatspi  # only the tests that read the bus themselves need it

    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == pid and app.childCount > 0:
                    return app
            except Exception:  # an application that went away while we looked
                pass
        time.sleep(0.2)
    raise AssertionError("the program did not show up on the accessibility bus")


def accessible_env(env):
    """A Qt program's environment with its accessibility always on, as under a desktop whose
    screen reader runs."""
    return dict(env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")


def spoken(log_text):
    """The utterances in an Orca debug log, in order; a line still being written does not count."""
    found = []
    for line in log_text.split("\n")[:-1]:
        match = _SPOKEN.search(line)
        if match:
            found.append(match.group(1))
    return found


def wait_active(session, window, timeout=30):
    """Orca follows the active window only: the window manager must have activated the window."""
    def active():
        words = session.run("xprop", "-root", "_NET_ACTIVE_WINDOW", check_rc=False).split()
        return bool(words) and words[-1].startswith("0x") and int(words[-1], 16) == window
    session.wait_for("the window manager's activating the window", active, timeout=timeout)


# Runs Orca's script (argv[1]) as Orca's own start does, with settings.timeoutTime at 0, which Orca
# reads as "no hang check"; it must be set before Orca's start-up reads it.
_WITHOUT_HANG_CHECK = """
import runpy, sys
sys.argv = sys.argv[1:]
from orca import settings
settings.timeoutTime = 0
runpy.run_path(sys.argv[0], run_name="__main__")
"""


class Orca:
    """Orca for as long as the `with` block runs, in env (an X server's environment) with a home
    of its own below folder."""

    def __init__(self, env, folder, program="orca"):
        self.folder = folder
        self.home = os.path.join(folder, "orca-home")
        self.runtime_dir = os.path.join(self.home, "run")
        self.prefs = os.path.join(self.home, "prefs")
        self.log_path = os.path.join(folder, "orca-debug.log")
        for path in (self.runtime_dir, self.prefs):
            os.makedirs(path, mode=0o700, exist_ok=True)
        config = os.path.join(self.home, "config")
        os.makedirs(os.path.join(config, "speech-dispatcher"), exist_ok=True)
        # Sound goes nowhere: the speech server speaks into ALSA's null device (left to itself it
        # tries a sound server first and, finding none, never answers), and it ends 5 s after
        # its last client.
        with open(os.path.join(config, "speech-dispatcher", "speechd.conf"), "w") as f:
            f.write('AudioOutputMethod "alsa"\nAudioALSADevice "null"\nDefaultModule espeak-ng\nTimeout 5\n')
        # Orca refuses to start while any other Orca of the same user runs on the machine, which
        # it looks for with pgrep; other sessions' Orcas are no concern of this one. A pgrep that
        # finds nothing comes first on its PATH, and Orca runs under its interpreter's name, so
        # that another session's Orca does not count this one either.
        tools = os.path.join(self.home, "bin")
        os.makedirs(tools, exist_ok=True)
        with open(os.path.join(tools, "pgrep"), "w") as f:
            f.write("#!/bin/sh\nexit 1\n")
        os.chmod(os.path.join(tools, "pgrep"), 0o755)
        self.env = dict(env, HOME=self.home, XDG_RUNTIME_DIR=self.runtime_dir, XDG_CONFIG_HOME=config,
                        XDG_DATA_HOME=os.path.join(self.home, "data"),
                        XDG_CACHE_HOME=os.path.join(self.home, "cache"),
                        PATH=tools + os.pathsep + env.get("PATH", os.defpath))
        self.program = program
        self.process = None

    def __enter__(self):
        # Where this start's part of the log begins (restart() keeps one log going).
        self.log_start = os.path.getsize(self.log_path) if os.path.exists(self.log_path) else 0
        self.output = open(os.path.join(self.folder, "orca-output.log"), "wb")
        # The test holds the terminal's other end open until the end, so that reading goes on
        # until Orca has opened it and after Orca has gone.
        self.terminal, self.terminal_end = pty.openpty()
        tty.setraw(self.terminal_end)  # lines as written: no echo, no carriage returns added
        self.copier = threading.Thread(target=self._copy_log, daemon=True)
        self.copier.start()
        self.process = subprocess.Popen(
            self._command() + ["-u", self.prefs, "--debug-file", os.ttyname(self.terminal_end)], env=self.env,
            stdin=subprocess.DEVNULL, stdout=self.output, stderr=subprocess.STDOUT)
        return self

    def _command(self):
        """Orca's script started through the interpreter its first line names, with Orca's own hang
        check off: Orca kills itself (SIGKILL) when its start-up takes more than 10 s, which a busy
        machine can make it do. The tests' deadlines guard against a real hang."""
        script = shutil.which(self.program)
        if script is None:
            raise Failure(f"{self.program} is not installed")
        with open(script, "rb") as f:
            first = f.readline().decode(errors="replace")
        interpreter = first[2:].split() if first.startswith("#!") else [sys.executable]
        return interpreter + ["-c", _WITHOUT_HANG_CHECK, script]

    def _copy_log(self):
        with open(self.log_path, "ab") as log_file:
            while True:
                try:
                    chunk = os.read(self.terminal, 65536)
                except OSError:  # the terminal's other end is closed
                    return
                if not chunk:
                    return
                log_file.write(chunk)
                log_file.flush()

    def __exit__(self, *exc):
        stop(self.process, 10)
        self.output.close()
        self._stop_speech_server()
        os.close(self.terminal_end)
        self.copier.join(10)
        os.close(self.terminal)
        return False

    def _stop_speech_server(self):
        """Ends the speech server that Orca started in its runtime folder (found by its pid
        file), if it has not gone by itself: asked first, killed when it will not go."""
        pid_file = os.path.join(self.runtime_dir, "speech-dispatcher", "pid", "speech-dispatcher.pid")
        try:
            with open(pid_file) as f:
                pid = int(f.read().split()[0])
        except (OSError, ValueError, IndexError):
            return
        for signal_number, wait in ((15, 10), (9, 5)):
            try:
                os.kill(pid, signal_number)
            except OSError:
                return
            deadline = time.monotonic() + wait
            while os.path.exists(f"/proc/{pid}") and time.monotonic() < deadline:
                time.sleep(0.1)

    def heard(self):
        """Everything Orca has said so far, in order."""
        return spoken(self._log_text())

    def wait_ready(self, timeout=60, since=0):
        """Waits until Orca has announced itself (and so listens to the desktop)."""
        return self.wait_for(["Screen reader on"], since=since, timeout=timeout)

    def restart(self, timeout=60):
        """Ends Orca and starts it again, as a user would whose screen reader has gone astray, and
        waits until it listens; its log goes on in the same file."""
        self.__exit__(None, None, None)
        mark = len(self.heard())
        self.__enter__()
        self.wait_ready(timeout=timeout, since=mark)

    def _log_text(self, start=0):
        try:
            with open(self.log_path, "rb") as f:
                f.seek(start)
                return f.read().decode("utf-8", errors="replace")
        except FileNotFoundError:
            return ""

    def loads_ended(self):
        """How many page loads this start of Orca has seen end so far."""
        return _loading_events(self._log_text(self.log_start))[0]

    def left_loading(self):
        """Whether this start of Orca still takes the page for loading (see left_loading)."""
        return left_loading(self._log_text(self.log_start))

    def wait_load_ended(self, loads, timeout=60):
        """Waits until Orca has seen more than `loads` page loads end and has fallen silent."""
        deadline = time.monotonic() + timeout
        while self.loads_ended() <= loads:
            check(time.monotonic() < deadline, f"Orca saw no page load end{self.log_tail()}")
            time.sleep(0.1)
        self.wait_quiet(timeout=max(1, deadline - time.monotonic()))

    def log_tail(self, lines=40):
        """The end of Orca's debug log, for a failure message."""
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as f:
                tail = f.read().splitlines()[-lines:]
        except FileNotFoundError:
            return ""
        return "\n  orca: " + "\n  orca: ".join(tail) if tail else ""

    def wait_quiet(self, seconds=2, timeout=60):
        """Waits until Orca has said nothing new for `seconds`, so that the next key finds it done
        with what came before (a browser's events for one change can come in several bursts)."""
        deadline = time.monotonic() + timeout
        count, since = len(self.heard()), time.monotonic()
        while time.monotonic() - since < seconds:
            check(time.monotonic() < deadline, f"Orca did not fall silent; it said {self.heard()[-10:]}")
            time.sleep(0.1)
            now = len(self.heard())
            if now != count:
                count, since = now, time.monotonic()

    def wait_for(self, phrases, since, timeout=30):
        """Waits until, among the utterances from number `since` on, each phrase has been part of
        one (in any order); returns those utterances. The deadline guards a busy machine."""
        deadline = time.monotonic() + timeout
        while True:
            said = self.heard()[since:]
            missing = [p for p in phrases if not any(p in line for line in said)]
            if not missing:
                return said
            if self.process.poll() is not None:
                with open(os.path.join(self.folder, "orca-output.log"), "rb") as f:
                    printed = f.read().decode(errors="replace").strip()
                raise Failure(f"Orca ended with status {self.process.returncode}; it said {said}, printed {printed!r}"
                              f"{self.log_tail(10)}")
            check(time.monotonic() < deadline, f"Orca did not say {missing}; it said {said}{self.log_tail()}")
            time.sleep(0.1)


@contextlib.contextmanager
def listening(session, bus_launcher=None):
    """The accessibility bus and Orca in the session's X server for as long as the `with` block
    runs (the Orca is its value). A failure in the block quotes the program's last output; when
    ZARNOCK_E2E_ORCA_LOG names a file, Orca's debug log is kept there."""
    keep = os.environ.get("ZARNOCK_E2E_ORCA_LOG")
    bus = start_accessibility_bus(session.env(), bus_launcher)
    try:
        with Orca(session.env(), session.runtime_dir) as orca:
            try:
                yield orca
            except Failure as failure:
                raise Failure(f"{failure}{session.program_output()}") from None
            finally:
                if keep:
                    shutil.copyfile(orca.log_path, keep)
    finally:
        stop(bus, 5)


def go_through(session, orca, steps, timeout, start=None, settle=False, after=None):
    """Goes through steps (name, keys pressed in turn, phrases): presses a step's keys and waits
    until each of its phrases has been part of an utterance that followed them. A step without
    keys counts from utterance number `start` when given; with `settle`, each key waits until Orca
    has fallen silent; after(name) runs after each step. Returns each step's span of utterances
    (first, past last)."""
    spans = []
    for name, keys, phrases in steps:
        if keys and settle:
            orca.wait_quiet()
        mark = start if not keys and start is not None else len(orca.heard())
        if keys:
            session.xdotool("key", "--delay", "80", *keys)
        said = orca.wait_for(phrases, since=mark, timeout=timeout)
        log(f"{name}: {said}")
        spans.append((mark, mark + len(said)))
        session.check_running()
        if after:
            after(name)
    return spans


def check_heard_once(orca, steps, spans, captions):
    """A caption change must be heard once: for each step named in `captions`, from the key that
    made the change through the next step's words, the new caption is said once."""
    heard = orca.heard()
    for index, (name, _, _) in enumerate(steps):
        if name in captions:
            caption = captions[name]
            said = heard[spans[index][0]:spans[index + 1][1]]
            times = [u for u in said if re.search(rf"\b{caption}\b", u)]
            check(len(times) == 1, f"{name}: {caption!r} heard {len(times)} times in {said}")
