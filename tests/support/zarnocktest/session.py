"""The real program in an X server of the test's own, driven with real input (xdotool) and looked
at through Xlib; failures as exceptions that a test's entry point turns into status 1."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

from . import TITLE
from . import strip as strip_rules
from .xlib import XDisplay
from .xserver import XServer, stop

SCREEN_W, SCREEN_H = 1280, 1024
# How long a test waits for what it needs (a window, a tick, a repaint, a process's end) before it
# gives up, in seconds. It guards against waiting for ever; it measures nothing. The machine may be
# shared and busy, so it is generous: on a quiet one every wait ends long before it.
DEADLINE = 60


class Failure(Exception):
    pass


def wait_until(look, done, interval=0.1):
    """Looks until done(what it sees) holds or the deadline has passed; the last look."""
    deadline = time.monotonic() + DEADLINE
    seen = look()
    while not done(seen) and time.monotonic() < deadline:
        time.sleep(interval)
        seen = look()
    return seen


def check(condition, message):
    if not condition:
        raise Failure(message)


def log(message):
    print(message, flush=True)


def run_test(main):
    """Runs a test's main with the command-line arguments; a Failure ends it with status 1."""
    try:
        main(*sys.argv[1:])
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)


class Session:
    """An X server at 24-bit depth with the program running in it."""

    def __init__(self, program, shots_dir=None, window_manager=None, screen=(SCREEN_W, SCREEN_H),
                 window_manager_delay=None, monitors=None):
        """With a window_manager_delay (seconds), the window manager starts that long after the
        program's window has appeared instead of before the program, so that the frame comes
        late. Monitors, a list of (x, y, width, height), split the one screen into monitors
        (xrandr --setmonitor), as two screens side by side or stacked look to programs."""
        self.monitors = monitors or []
        self.program = program
        self.shots_dir = shots_dir
        self.window_manager = window_manager
        self.window_manager_delay = window_manager_delay
        self.server = XServer(*screen)
        self.xlib = None
        self.wm = None
        self.app = None
        self.display = None
        self.runtime_dir = tempfile.mkdtemp(prefix="zarnock-e2e-")
        self.program_log = os.path.join(self.runtime_dir, "program.log")
        self.started_at = None

    # -- lifetime ---------------------------------------------------------------------------------
    def __enter__(self):
        try:
            self.server.__enter__()
        except RuntimeError as error:
            raise Failure(str(error))
        self.display = self.server.display
        self.xlib = XDisplay(self.display)
        for number, (x, y, width, height) in enumerate(self.monitors):
            # About 96 dots per inch; the first monitor takes the screen's output, the others none.
            self.run("xrandr", "--setmonitor", f"monitor{number}",
                     f"{width}/{width * 254 // 960}x{height}/{height * 254 // 960}+{x}+{y}",
                     "screen" if number == 0 else "none")
        if self.window_manager and not self.window_manager_delay:
            self.start_window_manager()
        return self

    def start_window_manager(self):
        """Starts the window manager (a command line) and waits until it has taken the screen."""
        self.wm = subprocess.Popen(self.window_manager.split(), env=self.env(), stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + DEADLINE
        while "window id" not in self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check_rc=False):
            check(self.wm.poll() is None, f"{self.window_manager} ended with status {self.wm.returncode}")
            check(time.monotonic() < deadline, f"{self.window_manager} did not take the screen")
            time.sleep(0.1)

    def __exit__(self, *exc):
        for process in (self.app, self.wm):
            stop(process, 5)
        if self.xlib is not None:
            self.xlib.close()
        self.server.__exit__(*exc)
        shutil.rmtree(self.runtime_dir, ignore_errors=True)
        return False

    def env(self):
        """The environment of the tools."""
        return self.server.env(XDG_RUNTIME_DIR=self.runtime_dir, LC_ALL="C.UTF-8")

    def program_env(self):
        """The program's environment; the tools run in env()."""
        return self.env()

    def command(self):
        """The command line that starts the program."""
        return [self.program]

    def start_program(self):
        # The program's output goes to a file, never to an unread pipe that could fill and stall
        # it; a failure quotes its end.
        with open(self.program_log, "wb") as output:
            self.app = subprocess.Popen(self.command(), env=self.program_env(), stdin=subprocess.DEVNULL,
                                        stdout=output, stderr=subprocess.STDOUT)
        self.started_at = time.monotonic()
        if self.window_manager and self.window_manager_delay and self.wm is None:
            self.wait_window(f"^{TITLE}$")
            time.sleep(self.window_manager_delay)
            self.start_window_manager()

    def program_output(self, lines=20):
        """The last lines the program printed, for a failure message."""
        try:
            with open(self.program_log, "rb") as output:
                text = output.read().decode(errors="replace")
        except OSError:
            return ""
        tail = text.splitlines()[-lines:]
        return "\n  program: " + "\n  program: ".join(tail) if tail else ""

    def check_running(self):
        if self.app.poll() is not None:
            raise Failure(f"the program ended early with status {self.app.returncode}{self.program_output()}")

    def elapsed(self):
        return time.monotonic() - self.started_at

    # -- tools ------------------------------------------------------------------------------------
    def run(self, *args, check_rc=True, input_text=None):
        result = subprocess.run(list(args), env=self.env(), capture_output=True, text=True,
                                input=input_text, timeout=30)
        if check_rc and result.returncode != 0:
            raise Failure(f"{' '.join(args)} failed ({result.returncode}): {result.stderr.strip()}")
        return result.stdout

    def xdotool(self, *args):
        return self.run("xdotool", *args)

    def visible_windows(self, *criteria):
        """The visible windows that xdotool's search criteria find, each with whether it is a hint."""
        found = self.run("xdotool", "search", "--onlyvisible", *criteria, check_rc=False)
        return [(window, "_NET_WM_WINDOW_TYPE_TOOLTIP" in self.run(
                    "xprop", "-id", str(window), "_NET_WM_WINDOW_TYPE", check_rc=False))
                for window in map(int, found.split())]

    def search(self, name_regex):
        """The visible windows whose name matches, hints left out: Qt names a hint window after
        the program, as the error box is named."""
        return [window for window, hint in self.visible_windows("--name", name_regex) if not hint]

    def hints(self):
        """The program's hint windows on the screen."""
        return [window for window, hint in self.visible_windows("--pid", str(self.app.pid)) if hint]

    def wait_for(self, what, probe, timeout=DEADLINE, interval=0.1):
        """Polls `probe` until it returns a true value, which is returned; fails, naming `what`,
        when the deadline passes first or the program has ended."""
        deadline = time.monotonic() + timeout
        while True:
            value = probe()
            if value:
                return value
            if self.app is not None:
                self.check_running()
            check(time.monotonic() < deadline, f"{what}: not within {timeout} s")
            time.sleep(interval)

    def wait_window(self, name_regex, timeout=DEADLINE):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            windows = self.search(name_regex)
            if windows:
                return windows[0]
            self.check_running()
            time.sleep(0.1)
        raise Failure(f"no window named {name_regex!r} appeared")

    def wait_no_window(self, name_regex, timeout=DEADLINE):
        deadline = time.monotonic() + timeout
        while self.search(name_regex):
            check(time.monotonic() < deadline, f"window {name_regex!r} is still open")
            time.sleep(0.1)

    def window_info(self, window):
        """The window's place on the screen and its size: {x, y, width, height}."""
        geometry = self.xlib.geometry(window)
        check(geometry is not None, f"window {window} is gone")
        return dict(zip(("x", "y", "width", "height"), geometry))

    def frame_extents(self, window):
        """(left, right, top, bottom) of the frame a window manager put around the window."""
        text = self.prop(window, "_NET_FRAME_EXTENTS")
        if "=" not in text:
            return (0, 0, 0, 0)
        return tuple(int(v) for v in text.split("=")[1].split(","))

    def prop(self, window, name):
        return self.run("xprop", "-id", str(window), name).strip()

    def close_window(self, window):
        """Sends WM_DELETE_WINDOW, as a window manager's close button does."""
        check(self.xlib.close_window(window), f"window {window} does not offer WM_DELETE_WINDOW")

    def close_and_expect_exit(self, window):
        """Closes the window as a window manager would; the program must end with status 0."""
        self.close_window(window)
        self.expect_exit()

    def expect_exit(self):
        """The program, whose window was just closed, must end with status 0."""
        try:
            status = self.app.wait(DEADLINE)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end when its window was closed")
        check(status == 0, f"exit status {status}{self.program_output()}")

    def set_clipboard(self, text):
        self.run("xsel", "--clipboard", "--input", input_text=text)

    def clipboard(self):
        return self.run("xsel", "--clipboard", "--output", check_rc=False)

    def picture(self, x, y, width, height):
        """The pixels of a rectangle of the screen, as XDisplay.picture gives them."""
        pixels = self.xlib.picture(self.xlib.root, x, y, width, height)
        check(pixels is not None, "the screen could not be read")
        return pixels

    def ink_width(self, x, y, width, height):
        """How many columns of a rectangle of the screen hold dark pixels, as text does: tells
        a caption from a shorter one while a hover or focus look changes only the rest."""
        pixels = self.picture(x, y, width, height)
        dark = {(i // 3) % width for i in range(0, len(pixels), 3) if max(pixels[i:i + 3]) < 128}
        return len(dark)

    # -- screenshots ------------------------------------------------------------------------------
    def screenshot(self, name=None):
        """The whole screen; with a name and a shots folder, also kept there as a PNG file."""
        taken_at = time.monotonic()
        width, height = self.server.width, self.server.height
        pixels = self.xlib.picture(self.xlib.root, 0, 0, width, height)
        check(pixels is not None, "the screen could not be read")
        if name and self.shots_dir:
            os.makedirs(self.shots_dir, exist_ok=True)
            subprocess.run(["import", "-window", "root", os.path.join(self.shots_dir, name + ".png")],
                           env=self.env(), timeout=30)
        return Screenshot(pixels, width, height, taken_at)


class Screenshot:
    """Pixels of the screen, 3 bytes (red, green, blue) each, row after row."""

    def __init__(self, pixels, width, height, taken_at):
        self.pixels, self.width, self.height, self.taken_at = pixels, width, height, taken_at

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return bytes(self.pixels[i:i + 3])

    def row(self, x, y, count):
        i = (y * self.width + x) * 3
        return bytes(self.pixels[i:i + 3 * count])

    def strip(self, origin):
        """The trace strip's pixels, row after row."""
        left, top = origin["x"] + strip_rules.STRIP_LEFT, origin["y"] + strip_rules.STRIP_TOP
        return b"".join(self.row(left, top + y, strip_rules.STRIP_W) for y in range(strip_rules.STRIP_H))
