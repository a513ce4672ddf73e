#!/usr/bin/env python3
"""Rough one-off measurement of the program's window against a bare Qt 6 window, both under an
Xvfb of their own:

- start-up time: from starting the process to the first frame on the screen (a pixel of the
  window's background, polled through libX11);
- peak memory: the largest resident set of the process, from wait4 after the window is closed;
- the CPU cost of one tick with its repaint: the CPU time of the program's threads (and of the X
  server) over half a minute with the animation running, minus the same with it stopped, divided
  by the ticks in that time. The entry has the focus in both runs, so its blinking caret cancels
  out. CPU time comes from /proc/PID/task/*/schedstat, in nanoseconds.

Usage: measure_window.py PROGRAM BARE_WINDOW [RUNS]
Standard-library Python; needs Xvfb and xdotool. Takes about two minutes.
"""

import ctypes
import ctypes.util
import os
import statistics
import subprocess
import sys
import tempfile
import time

SCREEN = (1280, 1024)
CLIENT = (1004, 202)
BACKGROUND = 0xAFABFF  # red 175, green 171, blue 255
STOP_BUTTON = (45, 20)
ENTRY = (192, 20)

x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XGetPixel.restype = ctypes.c_ulong
x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
x11.XDestroyImage.argtypes = [ctypes.c_void_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]


class Server:
    def __init__(self):
        read_end, write_end = os.pipe()
        # -br: a black root, so that the window's first frame is a change of colour.
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24", "-nolisten",
             "tcp", "-br"], pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        while not number.endswith(b"\n"):
            number += os.read(read_end, 16)
        os.close(read_end)
        self.name = ":" + number.decode().strip()
        self.display = x11.XOpenDisplay(self.name.encode())
        self.root = x11.XDefaultRootWindow(self.display)
        self.runtime = tempfile.mkdtemp(prefix="zarnock-bench-")

    def env(self):
        env = {k: v for k, v in os.environ.items()
               if k not in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LD_PRELOAD", "FAKETIME")}
        env.update(DISPLAY=self.name, XDG_RUNTIME_DIR=self.runtime)
        return env

    def pixel(self, x, y):
        image = x11.XGetImage(self.display, self.root, x, y, 1, 1, 0xFFFFFFFF, 2)  # ZPixmap
        value = x11.XGetPixel(image, 0, 0) & 0xFFFFFF
        x11.XDestroyImage(image)
        return value

    def cpu_seconds(self):
        return cpu_seconds(self.process.pid)

    def windows_of(self, pid):
        result = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], env=self.env(),
                                capture_output=True, text=True)
        return [int(w) for w in result.stdout.split()]

    def close(self, window):
        event = XEvent()
        event.xclient.type = 33
        event.xclient.window = window
        event.xclient.message_type = x11.XInternAtom(self.display, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.data[0] = x11.XInternAtom(self.display, b"WM_DELETE_WINDOW", 0)
        x11.XSendEvent(self.display, window, 0, 0, ctypes.byref(event))
        x11.XFlush(self.display)

    def shutdown(self):
        self.process.terminate()
        self.process.wait()


def cpu_seconds(pid):
    """CPU time of all threads of a process so far."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            total += int(open(f"/proc/{pid}/task/{task}/schedstat").read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass  # a thread that has just ended
    return total / 1e9


def spot():
    # Client pixel (0, 100): the window's own background in both programs.
    return (SCREEN[0] - CLIENT[0]) // 2, (SCREEN[1] - CLIENT[1]) // 2 + 100


def start(server, program):
    """Starts a program and waits for its first frame; returns the process and the seconds taken."""
    x, y = spot()
    started = time.perf_counter()
    process = subprocess.Popen([program], env=server.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    while server.pixel(x, y) != BACKGROUND:
        if process.poll() is not None:
            raise RuntimeError(f"{program} ended early")
        time.sleep(0.0005)
    return process, time.perf_counter() - started


def finish(server, process):
    """Closes the program's window; returns its CPU seconds and peak resident set in MiB."""
    for window in server.windows_of(process.pid):
        server.close(window)
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = status
    # Let the black root show again before the next start.
    x, y = spot()
    while server.pixel(x, y) == BACKGROUND:
        time.sleep(0.001)
    return usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024


def startup_and_memory(server, program, bare, runs):
    figures = {program: ([], []), bare: ([], [])}
    for _ in range(runs):
        for name in (bare, program):
            process, seconds = start(server, name)
            time.sleep(1.5)  # a few ticks: the trace surface and the scale exist
            _, rss = finish(server, process)
            figures[name][0].append(seconds * 1000)
            figures[name][1].append(rss)
    return figures


def tick_cost(server, program, seconds=30.0):
    """CPU milliseconds per tick, in the program and in the X server."""
    results = {}
    for running in (True, False):
        process, _ = start(server, program)
        if not running:
            # Stop, then give the entry its focus back: its blinking caret costs the same in both runs.
            left, top = (SCREEN[0] - CLIENT[0]) // 2, (SCREEN[1] - CLIENT[1]) // 2
            clicks = []
            for x, y in (STOP_BUTTON, ENTRY):
                clicks += ["mousemove", "--sync", str(left + x), str(top + y), "click", "1"]
            subprocess.run(["xdotool", *clicks, "mousemove", "0", "0"], env=server.env())
        time.sleep(2)  # past the start-up
        program_before, server_before = cpu_seconds(process.pid), server.cpu_seconds()
        time.sleep(seconds)
        results[running] = (cpu_seconds(process.pid) - program_before, server.cpu_seconds() - server_before)
        finish(server, process)
    ticks = seconds / 0.5
    program_ms = (results[True][0] - results[False][0]) * 1000 / ticks
    server_ms = (results[True][1] - results[False][1]) * 1000 / ticks
    return ticks, program_ms, server_ms, results


def main(program, bare, runs="7"):
    server = Server()
    try:
        figures = startup_and_memory(server, program, bare, int(runs))
        print(f"start-up to first frame and peak RSS, median of {runs} runs each:")
        for name, label in ((bare, "bare Qt 6 window"), (program, "zarnock")):
            times, rss = figures[name]
            print(f"  {label:17} {statistics.median(times):7.1f} ms (min {min(times):.1f}, max {max(times):.1f})"
                  f"  {statistics.median(rss):6.1f} MiB")
        ratio_t = statistics.median(figures[program][0]) / statistics.median(figures[bare][0])
        ratio_m = statistics.median(figures[program][1]) / statistics.median(figures[bare][1])
        print(f"  ratio zarnock / bare: start-up {ratio_t:.2f}, peak RSS {ratio_m:.2f}")

        ticks, program_ms, server_ms, raw = tick_cost(server, program)
        print(f"one tick with its repaint, from {ticks:.0f} ticks:")
        print(f"  program {program_ms:.3f} ms CPU, X server {server_ms:.3f} ms CPU")
        print(f"  raw CPU seconds: running {raw[True][0]:.4f} program, {raw[True][1]:.4f} server;"
              f" stopped {raw[False][0]:.4f} program, {raw[False][1]:.4f} server")
    finally:
        server.shutdown()


if __name__ == "__main__":
    main(*sys.argv[1:])
