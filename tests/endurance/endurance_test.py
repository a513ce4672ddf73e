#!/usr/bin/env python3
"""Endurance: the real program for hours of ticks, with a user changing the load, stopping and
restarting, its clock sped up by libfaketime (nothing in the program knows).

The program runs in an Xvfb of its own. Every ~50 ms the trace strip is read from the screen and
  - compared pixel for pixel with the strip that the drawing rules give for what it shows (the
    scale, the background, each segment's run at row 10 or 30 and the edges between them): the
    strip must always be a valid trace;
  - used as a tachometer: the number of segments drawn gives the tick within the sweep (0 to 101),
    so the ticks between two pictures are known without any help from the program;
  - checked against the burst-fire rule: while a load L is in effect, the waves shown must be
    exactly those that the 8-bit accumulator gives for L from one start value, carried on from
    picture to picture by the ticks counted in between. After each new load the test waits until
    the new value must have been adopted (at most 120 ticks) before it checks again.
The legend under the strip must never change. Memory, read while the animation stands still, must
not grow after a warm-up: VmRSS, and the heap in use, which a small probe preloaded into the
program reports (HeapProbe.cpp; the resident set alone would hide a slow leak in the room that
start-up freed). Caches may still fill up early on, so the heap must stay level over the second
half of the run. At the end the program must still answer: Stop freezes the trace and changes the
button, Start sets it going again, and closing the window ends it with status 0.
"""

import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

from zarnocktest import BG, BLACK, TITLE
from zarnocktest.probe import ask_probe, describe_probe
from zarnocktest.strip import (OFF, ON, STRIP_H as H, STRIP_LEFT, STRIP_TOP, STRIP_W as W, SWEEP,
                               StripPicture, byte_step, differences, same_strip)
from zarnocktest.xlib import XDisplay, rgb_at, wait_for
from zarnocktest.xserver import XServer

STRIP = (STRIP_LEFT, STRIP_TOP)  # the strip's place in the window's client area
LEGEND = (0, 121, 1004, 81)  # the legend strip and the window's last rows
SETTLE = 120               # ticks after which a newly applied load is certainly in effect
BUTTON_STOP = (8, 8, 75, 25)
BUTTON_APPLY = (88, 8, 75, 25)
BACKGROUND = tuple(BG)
PLAIN = bytes(StripPicture().pixels)  # the strip before the first tick


def decode(pic):
    """What the strip shows: (j, levels). j is the tick within the sweep, 0 (just wiped) to 101;
    levels[i - 1] is the row of the wave of tick i of the sweep, for i = 1 to j. The first wave
    of a sweep is never drawn itself; its row shows only in the edge at column 0 (None when the
    picture does not tell)."""
    black = tuple(BLACK)
    levels = [None]
    for s in range(100):
        x = 10 * s + 5
        on = rgb_at(pic, W, x, ON) == black
        off = rgb_at(pic, W, x, OFF) == black
        if on == off:
            break  # not drawn yet (or both, which the comparison reports)
        levels.append(ON if on else OFF)
    n = len(levels) - 1
    if n == 0:
        return (1, [None]) if rgb_at(pic, W, 0, ON) == black else (0, [])
    edge = rgb_at(pic, W, 0, 20) == black
    levels[0] = (ON + OFF - levels[1]) if edge else levels[1]
    return n + 1, levels


def expected_strip(levels):
    """The strip after the ticks of a sweep whose waves had the given rows (the first one's row
    makes no difference when it is unknown: the pixel it could touch is not compared)."""
    picture = StripPicture.wiped()
    for level in levels:
        picture.draw(level != OFF)
    return bytes(picture.pixels)


class Failure(Exception):
    pass


class ModelCheck:
    """Follows the accumulator through the observed waves while one load is in effect. The start
    value is unknown, so all 256 are followed and those that the waves contradict are dropped."""

    def __init__(self):
        self.load = None
        self.cursor = None
        self.candidates = None
        self.checked = 0

    def start(self, load, after_tick):
        self.load, self.cursor, self.candidates = load, after_tick, set(range(256))

    def stop(self):
        self.load = None

    def advance(self, last_tick, observed):
        if self.load is None:
            return
        for t in range(self.cursor + 1, last_tick + 1):
            level = observed.get(t)
            survivors = set()
            for acc in self.candidates:
                new_acc, on = byte_step(acc, self.load)
                if level is None or (level == ON) == on:
                    survivors.add(new_acc)
            if not survivors:
                shown = "".join("-" if observed.get(u) is None else ("1" if observed[u] == ON else "0")
                                for u in range(max(self.cursor - 60, t - 60), t + 1))
                raise Failure(f"tick {t}: the wave shown ({'on' if level == ON else 'off'}) does "
                              f"not follow load {self.load}; waves up to it: {shown}")
            self.candidates = survivors
            if level is not None:
                self.checked += 1
        self.cursor = last_tick


class Endurance:
    def __init__(self, args, display, program_env, input_env, shots, probe_path):
        self.args = args
        self.display = display
        self.env = input_env  # xdotool runs on the real clock
        self.shots = shots
        self.rate = 2.0 * args.speed  # ticks per real second while running, refined as we go
        self.running = True
        self.ticks = 0
        self.position = None
        self.seen_plain = False
        self.last_sample = None
        self.observed = {}
        self.model = ModelCheck()
        self.settle_at = None
        self.pending_load = None
        self.samples = 0
        self.gaps = 0  # looks after a gap too long to count the ticks across
        self.compared = 0
        self.legend = None
        self.memory_log = []  # (ticks, VmRSS in KiB, heap in use in bytes), read while stopped
        self.focus = "Edit1"  # where the keyboard focus is: the program gives it to Edit1
        self.probe_path = probe_path
        self.log_path = os.path.join(shots, "program.log")
        with open(self.log_path, "wb") as log:
            self.process = subprocess.Popen([args.program], env=program_env, stdin=subprocess.DEVNULL,
                                            stdout=subprocess.DEVNULL, stderr=log)
        self.window = wait_for(lambda: self.alive() and display.find_window(TITLE), 30)
        if not self.window or not wait_for(
                lambda: display.pixel(self.window, 3, 35) == BACKGROUND, 30):
            raise Failure("the program's window did not appear")
        self.origin = display.geometry(self.window)[:2]

    def alive(self):
        if self.process.poll() is not None:
            raise Failure(f"the program ended with status {self.process.returncode}")
        return True

    # --- looking ---------------------------------------------------------------------------

    def picture(self, x, y, w, h):
        self.alive()
        pic = self.display.picture(self.window, x, y, w, h)
        if pic is None:
            raise Failure("the window could not be read")
        return pic

    def save(self, name, pic, w, h):
        path = os.path.join(self.shots, name + ".ppm")
        with open(path, "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % (w, h))
            f.write(pic)
        return path

    def sample(self):
        """Reads the strip, checks it, and counts the ticks since the last picture."""
        now = time.monotonic()
        pic = self.picture(STRIP[0], STRIP[1], W, H)
        self.samples += 1
        if self.position is None and pic == PLAIN:
            self.seen_plain = True  # prepared, before the first tick
            return pic
        j, levels = decode(pic)
        expected = expected_strip(levels)
        if not same_strip(pic, expected):
            x, y, got, want = differences(pic, expected)[0]
            path = self.save(f"strip-{self.samples}", pic, W, H)
            self.save(f"strip-{self.samples}-expected", expected, W, H)
            raise Failure(f"the strip is not a valid trace at tick {j} of its sweep: pixel "
                          f"({x}, {y}) is {got}, expected {want}; picture in {path}")
        self.compared += 1

        lost_track = False
        if self.position is not None:
            moved = (j - self.position) % SWEEP
            elapsed = now - self.last_sample
            if self.running and elapsed * self.rate > SWEEP * 0.6:
                # A long gap: whole sweeps may lie in between. The clock's guess of how many keeps
                # the count of ticks going, but a busy machine slows the program's ticks as well
                # as our looks, so the guess can miss by a sweep: which wave is which across the
                # gap is not known.
                moved += SWEEP * max(0, round((elapsed * self.rate - moved) / SWEEP))
                lost_track = True
            elif self.running and elapsed > 0.02 and moved > 0:
                self.rate = 0.9 * self.rate + 0.1 * (moved / elapsed)
            if not self.running and moved:
                raise Failure(f"the trace moved by {moved} ticks while stopped")
            self.ticks += moved
        else:
            # The first tick wiped and drew the scale; j ticks have followed it.
            self.ticks = j + 1 if self.seen_plain else j
        self.position, self.last_sample = j, now

        first = self.ticks - j
        if lost_track:
            # The waves before the gap are dropped and the burst-fire check starts again from all
            # start values, with what this picture shows; a load entered before the gap is given
            # its full time to take effect again.
            self.gaps += 1
            self.observed.clear()
            if self.model.load is not None:
                self.model.start(self.model.load, first)
            if self.pending_load is not None:
                self.settle_at = max(self.settle_at, self.ticks + SETTLE)
        for i, level in enumerate(levels, start=1):
            t = first + i
            known = self.observed.get(t)
            if known is not None and level is not None and known != level:
                raise Failure(f"tick {t}: a wave already shown changed from row {known} to {level}")
            if level is not None:
                self.observed[t] = level
        if len(self.observed) > 4 * SWEEP:
            for t in [t for t in self.observed if t < self.ticks - 2 * SWEEP]:
                del self.observed[t]

        if self.pending_load is not None and self.ticks >= self.settle_at:
            self.model.start(self.pending_load, self.settle_at)
            self.pending_load = None
        self.model.advance(self.ticks, self.observed)

        if self.samples % 20 == 0:
            self.check_legend()
        return pic

    def check_legend(self):
        pic = self.picture(*LEGEND)
        if self.legend is None:
            self.legend = pic
        elif pic != self.legend:
            path = self.save("legend", pic, LEGEND[2], LEGEND[3])
            raise Failure(f"the legend strip changed; picture in {path}")

    def run_for(self, ticks=None, seconds=None):
        """Keeps looking until so many more ticks have been counted, or for so many seconds."""
        goal = None if ticks is None else self.ticks + ticks
        end = None if seconds is None else time.monotonic() + seconds
        while True:
            self.sample()
            if goal is not None and self.ticks >= goal:
                return
            if end is not None and time.monotonic() >= end:
                return
            time.sleep(self.args.interval)

    def heap_bytes(self):
        """Bytes of heap in use in the program, asked of the probe preloaded into it."""
        if not self.args.heap_probe:
            return None
        try:
            answer = ask_probe(self.probe_path)
            in_heap, mmapped = (int(v) for v in answer.split())
        except (OSError, ValueError) as error:
            raise Failure(f"no heap reading from the probe at {self.probe_path}: {error!r}\n"
                          + describe_probe(self.probe_path, self.process, self.log_path))
        return in_heap + mmapped

    def memory(self):
        """(VmRSS in KiB, heap in use in bytes or None), read while the animation stands still."""
        return self.rss_kb(), self.heap_bytes()

    def rss_kb(self):
        with open(f"/proc/{self.process.pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        raise Failure("no VmRSS")

    # --- acting ---------------------------------------------------------------------------

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=True)

    def click(self, button):
        x, y, w, h = button
        ox, oy = self.origin
        # Press and release on the button, then the pointer goes off the window, so that no
        # hover look or hint stays behind.
        self.xdotool("mousemove", str(ox + x + w // 2), str(oy + y + h // 2), "click", "1",
                     "mousemove", "0", "0")

    def button_text_area(self):
        x, y, w, h = BUTTON_STOP
        return self.picture(x + 6, y + 6, w - 12, h - 12)

    def toggle(self, stopping):
        """A click on Stop (or Start): the button must change and the trace stop (or go on)."""
        before = self.button_text_area()
        self.sample()
        self.click(BUTTON_STOP)
        self.focus = "btnStop"
        if not wait_for(lambda: self.button_text_area() != before, 5, 0.02):
            raise Failure(f"the button did not change after the click on "
                          f"{'Stop' if stopping else 'Start'}")
        if stopping:
            time.sleep(0.1)
            self.sample()  # the last ticks before the click took effect
            self.running = False
        else:
            self.running = True

    def apply_load(self, value):
        """Types the value into Edit1 with the keyboard and presses "Setze Wert" with the mouse.
        Edit1 is reached with Tab, not with the pointer, so that its hint never covers the strip;
        the link follows Stop in the tab order, before the order wraps to Edit1."""
        self.sample()
        tabs = {"Edit1": [], "Button1": ["shift+Tab"], "btnStop": ["Tab", "Tab"]}[self.focus]
        self.xdotool("key", "--delay", "30", *tabs, "End", "shift+Home")
        self.xdotool("type", "--delay", "30", str(value))
        self.focus = "Edit1"
        self.sample()
        self.click(BUTTON_APPLY)
        self.focus = "Button1"
        self.model.stop()
        self.sample()
        # The value is adopted at the next on-wave at the latest (within 120 ticks at any load).
        self.pending_load = value & 0xFF
        self.settle_at = self.ticks + SETTLE

    def close(self):
        self.display.close_window(self.window)
        try:
            return self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            raise Failure("the program did not end within 20 s after its window was closed")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("--faketime", default="/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1")
    parser.add_argument("--speed", type=int, default=50, help="clock speed-up (default 50)")
    parser.add_argument("--heap-probe", help="the probe library to preload (HeapProbe.cpp)")
    parser.add_argument("--ticks", type=int, default=20000, help="ticks to cover (default 20000)")
    parser.add_argument("--interval", type=float, default=0.05, help="seconds between pictures")
    parser.add_argument("--rss-slack-kb", type=int, default=64,
                        help="allowed VmRSS above the warm-up value at the end (default 64 KiB)")
    parser.add_argument("--heap-slack-kb", type=int, default=32,
                        help="allowed heap in use above the warm-up value at the end (default 32 KiB)")
    parser.add_argument("--heap-half-slack-kb", type=int, default=12,
                        help="allowed growth of the heap in use over the second half (default 12 KiB)")
    parser.add_argument("--seed", type=int, default=7)
    parser.add_argument("--keep", help="folder for the pictures and the program's log")
    args = parser.parse_args()
    if not os.path.exists(args.faketime):
        print(f"libfaketime not found at {args.faketime}", file=sys.stderr)
        return 1

    shots = args.keep or tempfile.mkdtemp(prefix="zarnock-endurance-")
    os.makedirs(shots, exist_ok=True)
    runtime = tempfile.mkdtemp(prefix="zarnock-runtime-")
    try:
        status = endure(args, shots, runtime)
    finally:
        shutil.rmtree(runtime, ignore_errors=True)
    if status == 0 and not args.keep:
        shutil.rmtree(shots, ignore_errors=True)  # a failure keeps its pictures and log
    return status


def endure(args, shots, runtime):
    random.seed(args.seed)
    started = time.monotonic()
    with XServer() as server:
        display = XDisplay(server.display)
        preload = args.faketime + (":" + args.heap_probe if args.heap_probe else "")
        probe_path = os.path.join(runtime, "heap")
        # The probe keeps libfaketime and its own variables to the program (HeapProbe.cpp): a
        # cache duration longer than any run lets it take FAKETIME out of what children inherit.
        env = server.env(LD_PRELOAD=preload, FAKETIME=f"+0 x{args.speed}",
                         FAKETIME_CACHE_DURATION=str(10 ** 8),
                         XDG_RUNTIME_DIR=runtime, ZARNOCK_HEAP_PROBE=probe_path)
        xenv = server.env()  # xdotool runs on the real clock
        e = None
        try:
            e = Endurance(args, display, env, xenv, shots, probe_path)
            # Warm-up: the start load, then every kind of action once.
            e.sample()
            e.model.start(10, e.ticks)  # the program starts at load 10, nothing pending
            e.run_for(ticks=600)
            e.toggle(stopping=True)
            e.run_for(seconds=0.5)
            e.toggle(stopping=False)
            e.apply_load(1234567890)  # every digit once, so that their glyphs are cached
            e.run_for(ticks=SETTLE + 100)
            e.apply_load(33)
            e.run_for(ticks=1200)
            e.toggle(stopping=True)
            e.run_for(seconds=0.3)
            rss_warm, heap_warm = e.memory()
            warm_ticks = e.ticks
            e.memory_log.append((warm_ticks, rss_warm, heap_warm))
            e.toggle(stopping=False)

            loads = [0, 100, 7, 50, 99, 255, 1, 25, 75, 200, 300, 10, 66, 5, 45, 150, 20, 80, 33]
            phase = 0
            final_phase = SETTLE + 2 * SWEEP
            while e.ticks < args.ticks - final_phase or phase < 3:
                load = loads[phase % len(loads)]
                phase += 1
                e.apply_load(load)
                hold = random.randint(900, 1500)
                pause_at = random.randint(SETTLE + 100, hold - 200)
                e.run_for(ticks=pause_at)
                e.toggle(stopping=True)
                e.run_for(seconds=0.2)
                rss, heap = e.memory()  # read while the animation stands still
                e.memory_log.append((e.ticks, rss, heap))
                e.run_for(seconds=random.uniform(0.0, 0.8))
                e.toggle(stopping=False)
                e.run_for(ticks=hold - pause_at)
                print(f"  {e.ticks:6d} ticks, load {load:3d}, VmRSS {rss} KiB, heap in use {heap} "
                      f"bytes, {time.monotonic() - started:.0f} s", flush=True)

            # The end: load 33 held for more than a sweep, then Stop and one last look.
            e.apply_load(33)
            e.run_for(ticks=final_phase)
            e.toggle(stopping=True)
            e.run_for(seconds=1.0)
            final = e.sample()
            j, levels = decode(final)
            e.save("final", final, W, H)
            rss_end, heap_end = e.memory()
            e.toggle(stopping=False)
            before = e.position
            e.run_for(seconds=0.5)
            if e.position == before:
                raise Failure("the trace did not go on after Start")
            status = e.close()
        except Failure as failure:
            print(f"FAILED: {failure}", file=sys.stderr)
            if e is not None:
                print(f"after {e.ticks} ticks, {e.samples} pictures", file=sys.stderr)
                if e.process.poll() is None:
                    e.process.kill()
            print(f"pictures and the program's log in {shots}", file=sys.stderr)
            return 1
        finally:
            display.close()

    real = time.monotonic() - started
    growth = rss_end - rss_warm
    e.memory_log.append((e.ticks, rss_end, heap_end))
    # The reading nearest half-way: a leak grows steadily, caches that fill up level off.
    half = (warm_ticks + e.ticks) / 2
    mid_ticks, _, heap_mid = min(e.memory_log, key=lambda m: abs(m[0] - half))
    print(f"ticks covered: {e.ticks} (the equivalent of {e.ticks / 7200:.1f} hours at 2 ticks/s) "
          f"in {real:.0f} s; {e.ticks / (real or 1):.0f} ticks/s on average including pauses")
    print(f"pictures of the strip compared pixel for pixel: {e.compared}; waves checked against "
          f"the burst-fire rule: {e.model.checked}; gaps too long to count ticks across, after "
          f"which the check started again: {e.gaps}")
    print(f"final picture: tick {j} of its sweep, {max(0, j - 1)} segments, load 33, "
          f"accumulator {sorted(e.model.candidates)}")
    print(f"VmRSS: {rss_warm} KiB after warm-up ({warm_ticks} ticks), {rss_end} KiB at the end, "
          f"growth {growth:+d} KiB (allowed {args.rss_slack_kb} KiB)")
    if heap_warm is not None:
        print(f"heap in use: {heap_warm} bytes after warm-up, {heap_mid} bytes at tick {mid_ticks}, "
              f"{heap_end} bytes at the end; growth {heap_end - heap_warm:+d} bytes since the "
              f"warm-up (allowed {args.heap_slack_kb} KiB), {heap_end - heap_mid:+d} bytes in the "
              f"second half ({(heap_end - heap_mid) / max(1, e.ticks - mid_ticks):+.3f} bytes per "
              f"tick; allowed {args.heap_half_slack_kb} KiB)")
    print("readings while stopped (ticks, VmRSS KiB, heap bytes): " +
          ", ".join(f"({t}, {r}, {h})" for t, r, h in e.memory_log))
    print(f"exit status after closing the window: {status}")
    ok = True
    if e.ticks < args.ticks:
        print(f"FAILED: only {e.ticks} ticks covered", file=sys.stderr)
        ok = False
    if growth > args.rss_slack_kb:
        print(f"FAILED: memory grew by {growth} KiB after warm-up", file=sys.stderr)
        ok = False
    if heap_warm is not None and heap_end - heap_warm > args.heap_slack_kb * 1024:
        print(f"FAILED: the heap in use grew by {heap_end - heap_warm} bytes after warm-up",
              file=sys.stderr)
        ok = False
    if heap_warm is not None and heap_end - heap_mid > args.heap_half_slack_kb * 1024:
        print(f"FAILED: the heap in use grew by {heap_end - heap_mid} bytes in the second half",
              file=sys.stderr)
        ok = False
    if status != 0:
        print(f"FAILED: exit status {status}", file=sys.stderr)
        ok = False
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
