"""Support for the end-to-end tests: an Xvfb of our own, the real program in it, real input with
xdotool, screenshots with ImageMagick's import, and an independent model of what the trace strip
must show after a given number of ticks.

Only the Python standard library is used; X11 is reached through the command-line tools and,
for the close request that a window manager would send, through libX11 by ctypes.
"""

import ctypes
import ctypes.util
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

TITLE = "Veranschaulichung Tamvorik nach Vorlage von Brisolt"
SCREEN_W, SCREEN_H = 1280, 1024
CLIENT_W, CLIENT_H = 1004, 202

BG = bytes((175, 171, 255))
BLACK = bytes((0, 0, 0))
RED = bytes((255, 0, 0))
STRIP_W, STRIP_H = 1001, 81   # the trace strip: window columns 1..1001, rows 40..120
STRIP_LEFT, STRIP_TOP = 1, 40


class Failure(Exception):
    pass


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
    """An Xvfb at 24-bit depth with the program running in it."""

    def __init__(self, program, shots_dir=None):
        self.program = program
        self.shots_dir = shots_dir
        self.xvfb = None
        self.app = None
        self.display = None
        self.runtime_dir = tempfile.mkdtemp(prefix="zarnock-e2e-")
        self.started_at = None

    # -- lifetime ---------------------------------------------------------------------------------
    def __enter__(self):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{SCREEN_W}x{SCREEN_H}x24",
             "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 20
        while not number.endswith(b"\n"):
            check(time.monotonic() < deadline, "Xvfb did not report its display")
            chunk = os.read(read_end, 16)
            check(chunk, "Xvfb ended before reporting its display")
            number += chunk
        os.close(read_end)
        self.display = ":" + number.decode().strip()
        return self

    def __exit__(self, *exc):
        for process in (self.app, self.xvfb):
            if process is not None and process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        shutil.rmtree(self.runtime_dir, ignore_errors=True)
        return False

    def env(self):
        env = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                     "LD_PRELOAD", "FAKETIME"):
            env.pop(name, None)
        env["DISPLAY"] = self.display
        env["XDG_RUNTIME_DIR"] = self.runtime_dir
        env["LC_ALL"] = "C.UTF-8"
        return env

    def program_env(self):
        """The program's environment; the tools run in env()."""
        return self.env()

    def start_program(self):
        # The program's output goes to a file, never to an unread pipe that could fill and stall
        # it; a failure quotes its end.
        self.program_log = os.path.join(self.runtime_dir, "program.log")
        with open(self.program_log, "wb") as output:
            self.app = subprocess.Popen([self.program], env=self.program_env(), stdin=subprocess.DEVNULL,
                                        stdout=output, stderr=subprocess.STDOUT)
        self.started_at = time.monotonic()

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

    def search(self, name_regex):
        result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name_regex],
                                env=self.env(), capture_output=True, text=True, timeout=30)
        return [int(line) for line in result.stdout.split()]

    def wait_window(self, name_regex, timeout=15):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            windows = self.search(name_regex)
            if windows:
                return windows[0]
            self.check_running()
            time.sleep(0.1)
        raise Failure(f"no window named {name_regex!r} appeared")

    def wait_no_window(self, name_regex, timeout=5):
        deadline = time.monotonic() + timeout
        while self.search(name_regex):
            check(time.monotonic() < deadline, f"window {name_regex!r} is still open")
            time.sleep(0.1)

    def window_info(self, window):
        text = self.run("xwininfo", "-id", str(window))
        values = {}
        for key, pattern in (("x", r"Absolute upper-left X:\s+(-?\d+)"), ("y", r"Absolute upper-left Y:\s+(-?\d+)"),
                             ("width", r"Width:\s+(\d+)"), ("height", r"Height:\s+(\d+)")):
            values[key] = int(re.search(pattern, text).group(1))
        return values

    def prop(self, window, name):
        return self.run("xprop", "-id", str(window), name).strip()

    def close_window(self, window):
        """Sends WM_DELETE_WINDOW, as a window manager's close button does."""
        send_delete_window(self.display, window)

    def close_and_expect_exit(self, window):
        """Closes the window as a window manager would; the program must end with status 0."""
        self.close_window(window)
        try:
            status = self.app.wait(10)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end when its window was closed")
        check(status == 0, f"exit status {status}{self.program_output()}")

    def set_clipboard(self, text):
        self.run("xsel", "--clipboard", "--input", input_text=text)

    def clipboard(self):
        return self.run("xsel", "--clipboard", "--output", check_rc=False)

    # -- screenshots ------------------------------------------------------------------------------
    def screenshot(self, name=None):
        data = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=self.env(),
                              capture_output=True, timeout=30).stdout
        shot = Screenshot(data, time.monotonic())
        if name and self.shots_dir:
            os.makedirs(self.shots_dir, exist_ok=True)
            subprocess.run(["import", "-window", "root", os.path.join(self.shots_dir, name + ".png")],
                           env=self.env(), timeout=30)
        return shot


class Screenshot:
    def __init__(self, ppm, taken_at):
        match = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", ppm)
        check(match is not None, "import did not return a PPM picture")
        self.width, self.height = int(match.group(1)), int(match.group(2))
        check(int(match.group(3)) == 255, "screenshot is not 8 bits per channel")
        self.pixels = ppm[match.end():]
        self.taken_at = taken_at

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return bytes(self.pixels[i:i + 3])

    def row(self, x, y, count):
        i = (y * self.width + x) * 3
        return bytes(self.pixels[i:i + 3 * count])

    def strip(self, origin):
        """The trace strip's pixels, row after row, RGB."""
        left, top = origin["x"] + STRIP_LEFT, origin["y"] + STRIP_TOP
        return b"".join(self.row(left, top + y, STRIP_W) for y in range(STRIP_H))


def send_delete_window(display_name, window):
    libx11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    libx11.XOpenDisplay.restype = ctypes.c_void_p
    libx11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    libx11.XInternAtom.restype = ctypes.c_ulong
    libx11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    libx11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    libx11.XFlush.argtypes = [ctypes.c_void_p]
    libx11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class XEvent(ctypes.Union):
        _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

    display = libx11.XOpenDisplay(display_name.encode())
    check(display, f"cannot open display {display_name}")
    try:
        event = XEvent()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = window
        event.xclient.message_type = libx11.XInternAtom(display, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.data[0] = libx11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        event.xclient.data[1] = 0  # CurrentTime
        libx11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
        libx11.XFlush(display)
    finally:
        libx11.XCloseDisplay(display)


class TraceModel:
    """What the program must show, from the rules of the burst-fire model and of the strip chart,
    written here on their own rather than taken from the program.

    The model: an 8-bit accumulator; each tick adds the load in effect (mod 256); below 100 the
    wave is off, otherwise 100 is taken away, the wave is on, and a pending load is adopted.
    A load entered while the load in effect is below 10 is adopted at once.

    The strip: 1001 x 81 pixels. Each tick draws a line from the pen to (x - 10, level) and on to
    (x, level), level 10 for an on-wave and 30 for an off-wave; lines paint their start pixel but
    not their end pixel. Then x grows by 10, or, once x has reached 1001, the strip is wiped, the
    scale drawn (marks from row 40 every 10 columns: rows 40-49 black, every 100th column rows
    40-69 red) and the pen parked at (0, 10) with x = 0. At start x is 1011 and the pen at
    (1011, 10). The one slanting line that can touch the strip, (0, 10) to (-10, 30), may or may
    not touch (0, 11): that pixel is not compared.
    """

    DONT_CARE = (0, 11)

    def __init__(self, load=10):
        self.acc, self.current, self.pending, self.off = 0, load & 0xFF, load & 0xFF, False
        self.pixels = bytearray(BG * (STRIP_W * STRIP_H))
        self.x, self.pen = STRIP_W + 10, (STRIP_W + 10, 10)
        self.ticks = 0

    def apply(self, value):
        self.pending = value & 0xFF
        if self.current < 10:
            self.current = self.pending

    def _plot(self, x, y, colour):
        if 0 <= x < STRIP_W and 0 <= y < STRIP_H:
            i = (y * STRIP_W + x) * 3
            self.pixels[i:i + 3] = colour

    def _line_to(self, x, y):
        x0, y0 = self.pen
        if y0 == y:
            for xx in range(x0, x, 1 if x > x0 else -1):
                self._plot(xx, y, BLACK)
        elif x0 == x:
            for yy in range(y0, y, 1 if y > y0 else -1):
                self._plot(x, yy, BLACK)
        elif min(x0, x) < STRIP_W:
            assert (x0, y0, x, y) == (0, 10, -10, 30), (x0, y0, x, y)
            self._plot(x0, y0, BLACK)
        self.pen = (x, y)

    def tick(self):
        self.ticks += 1
        self.acc = (self.acc + self.current) & 0xFF
        if self.acc < 100:
            self.off = True
        else:
            self.acc -= 100
            self.off = False
            if self.pending != self.current:
                self.current = self.pending
        level = 30 if self.off else 10
        self._line_to(self.x - 10, level)
        self._line_to(self.x, level)
        if STRIP_W > self.x:
            self.x += 10
            return
        self.pixels[:] = BG * (STRIP_W * STRIP_H)
        for column in range(0, STRIP_W, 10):
            long_mark = column % 100 == 0
            for row in range(40, 70 if long_mark else 50):
                self._plot(column, row, RED if long_mark else BLACK)
        self.pen, self.x = (0, 10), 0


def strip_history(max_ticks, applies=None):
    """The strip after 0, 1, ..., max_ticks ticks; applies maps a tick count k to the values
    entered after tick k (0: before the first tick)."""
    applies = applies or {}
    model = TraceModel()
    for value in applies.get(0, []):
        model.apply(value)
    history = [bytes(model.pixels)]
    for k in range(1, max_ticks + 1):
        model.tick()
        for value in applies.get(k, []):
            model.apply(value)
        history.append(bytes(model.pixels))
    return history


def matching_ticks(strip, history, hidden=None):
    """The tick counts whose expected strip equals the screenshot's strip. hidden, a range of
    strip columns (first, last), leaves out what another window covers."""
    dont_x, dont_y = TraceModel.DONT_CARE

    def visible(picture):
        picture = bytearray(picture)
        i = (dont_y * STRIP_W + dont_x) * 3
        picture[i:i + 3] = b"\0\0\0"
        if hidden is not None:
            first, last = max(hidden[0], 0), min(hidden[1], STRIP_W - 1)
            if first <= last:
                for y in range(STRIP_H):
                    row = y * STRIP_W * 3
                    picture[row + first * 3:row + (last + 1) * 3] = bytes(3 * (last + 1 - first))
        return bytes(picture)

    seen = visible(strip)
    return [k for k, expected in enumerate(history) if visible(expected) == seen]


def describe_difference(strip, expected):
    """A short account of where two strips differ, for failure messages."""
    differing = []
    for y in range(STRIP_H):
        for x in range(STRIP_W):
            i = (y * STRIP_W + x) * 3
            if strip[i:i + 3] != expected[i:i + 3] and (x, y) != TraceModel.DONT_CARE:
                differing.append((x, y, tuple(strip[i:i + 3]), tuple(expected[i:i + 3])))
    return f"{len(differing)} pixels differ, first: {differing[:5]}"
