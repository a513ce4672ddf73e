#!/usr/bin/env python3
"""Start-up, peak memory and CPU per tick of the program beside the yardstick, measured in one run
on a private Xvfb, the two programs alternating; then the tick inside the program (bench_tick).

Every figure is measured from outside, with nothing in the program to help:
- start-up: from just before the process is started to the first frame on the screen, seen by
  polling two pixels of the window's place (every 1 ms) until they show the window's background
  colour: the first frame is handed to the server whole, so both pixels turn at once;
- peak memory: VmHWM of /proc/<pid>/status after the CPU minute;
- CPU: the run time of all threads (first field of /proc/<pid>/task/*/schedstat, in ns) over a
  minute of ticks, divided by the ticks that minute holds (500 ms apart: the timers are precise);
- CPU with the teaching window open (F1), the same minute, beside the main window alone;
- work between ticks: over 10 s, every 1 ms, which threads ran (the CPU time of all threads);
  activity more than 25 ms away from the tick's phase is work between ticks. Also the system
  calls of all threads over 10 s (strace -c -f), per tick.
Targets are those the program is held to; the last column says whether each is met.
"""

import argparse
import glob
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from zarnocktest import BG, CLIENT_H, CLIENT_W, TITLE
from zarnocktest.xlib import XDisplay, wait_for
from zarnocktest.xserver import XServer

BACKGROUND = tuple(BG)
TICK = 0.5  # s
SCREEN = (1280, 1024)
CLIENT = (CLIENT_W, CLIENT_H)


def cpu_ns(pid):
    """Run time of all threads of a process so far, in ns."""
    total = 0
    for path in glob.glob(f"/proc/{pid}/task/*/schedstat"):
        try:
            with open(path) as f:
                total += int(f.read().split()[0])
        except (OSError, ValueError, IndexError):
            pass  # a thread that has just ended
    return total


def status_kb(pid, key):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    return None


class Run:
    """One start of a program on the server, measured from the moment it is started."""

    def __init__(self, display, command, env):
        self.display = display
        x0 = (SCREEN[0] - CLIENT[0]) // 2
        y0 = (SCREEN[1] - CLIENT[1]) // 2
        # Two pixels of the window's place that are black (the bare root) until its first frame:
        # the window's own background left of the strip, and the strip's background.
        self.probes = [(x0 + 3, y0 + 35), (x0 + 500, y0 + 60)]
        if not wait_for(lambda: all(display.pixel(display.root, x, y) == (0, 0, 0)
                                    for x, y in self.probes), 5):
            raise RuntimeError("the window's place on the screen is not clear")
        self.started = time.monotonic()
        self.process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        shown = wait_for(lambda: all(display.pixel(display.root, x, y) == BACKGROUND
                                     for x, y in self.probes), 20, 0.001)
        if not shown:
            self.stop()
            raise RuntimeError(f"{command[0]}: no window after 20 s")
        self.startup = time.monotonic() - self.started
        self.startup_cpu = cpu_ns(self.process.pid) / 1e9
        self.window = wait_for(lambda: display.find_window(TITLE), 5)

    def stop(self):
        if self.process.poll() is None:
            if getattr(self, "window", None):
                self.display.close_window(self.window)
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


def key(env, *keys):
    """Key presses through XTEST, to the window that has the keyboard focus."""
    subprocess.run(["xdotool", "key", "--delay", "50", *keys], env=env, check=True)


def between_ticks(pid, seconds):
    """Samples the CPU time of all threads every 1 ms; returns (activity samples near the tick,
    activity samples between ticks, CPU ns between ticks, CPU ns in all)."""
    samples = []
    last = cpu_ns(pid)
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        time.sleep(0.001)
        now = cpu_ns(pid)
        t = time.monotonic()
        if now != last:
            samples.append((t, now - last))
        last = now
    if not samples:
        return 0, 0, 0, 0
    # The tick's phase: the 5 ms bin of (time mod 500 ms) that holds the most CPU time.
    bins = {}
    for t, ns in samples:
        b = int((t % TICK) * 200)
        bins[b] = bins.get(b, 0) + ns
    phase = (max(bins, key=bins.get) + 0.5) / 200
    near = away = away_ns = 0
    for t, ns in samples:
        d = abs((t - phase) % TICK)
        d = min(d, TICK - d)
        if d <= 0.025:
            near += 1
        else:
            away += 1
            away_ns += ns
    return near, away, away_ns, sum(ns for _, ns in samples)


def syscalls(pid, seconds):
    """System calls of all threads over `seconds`, by strace -c -f; None without strace."""
    if shutil.which("strace") is None:
        return None
    tracer = subprocess.Popen(["strace", "-c", "-f", "-p", str(pid)], stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, text=True)
    time.sleep(seconds)
    tracer.send_signal(signal.SIGINT)
    _, report = tracer.communicate(timeout=30)
    calls = {}
    for line in report.splitlines():
        parts = line.split()
        if len(parts) >= 5 and parts[0][0].isdigit() and parts[-1] != "total":
            try:
                calls[parts[-1]] = int(parts[3])
            except ValueError:
                pass
    return calls


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--yardstick", required=True)
    parser.add_argument("--tick-bench", required=True)
    parser.add_argument("--startups", type=int, default=10, help="start-ups of each (default 10)")
    parser.add_argument("--rounds", type=int, default=2,
                        help="CPU minutes of each, alternating (default 2)")
    parser.add_argument("--cpu-seconds", type=float, default=60)
    parser.add_argument("--tick-sweeps", type=int, default=100,
                        help="sweeps of 102 ticks for bench_tick (default 100; 0: skip)")
    args = parser.parse_args()
    names = {"program": args.program, "yardstick": args.yardstick, "teaching": args.program}

    load_before = os.getloadavg()[0]
    runtime = tempfile.mkdtemp(prefix="zarnock-perf-")
    os.chmod(runtime, 0o700)
    results = {name: {"startup": [], "hwm": [], "cpu_tick": [], "away": [],
                      "away_ns": [], "syscalls": [], "cpu_startup": [], "caret_away": [],
                      "caret_away_ns": []} for name in names}
    # The program once more with its teaching window open: its CPU per tick beside the main
    # window's alone (start-up is the program's, measured above).
    try:
        with XServer(*SCREEN) as server:
            display = XDisplay(server.display)
            env = server.env(XDG_RUNTIME_DIR=runtime)

            order = ["program", "yardstick"]
            cpu_order = order + ["teaching"]
            for i in range(args.startups):
                for name in (order if i % 2 == 0 else order[::-1]):
                    run = Run(display, [names[name]], env)
                    results[name]["startup"].append(run.startup)
                    results[name]["cpu_startup"].append(run.startup_cpu)
                    time.sleep(0.3)
                    run.stop()
                print(f"start-up {i + 1}/{args.startups}", file=sys.stderr)

            for i in range(args.rounds):
                for name in (cpu_order if i % 2 == 0 else cpu_order[::-1]):
                    run = Run(display, [names[name]], env)
                    pid = run.process.pid
                    r = results[name]
                    # The entry field has the focus at start, and its caret blinks twice a
                    # second. The blink is the standard control's work, not a tick's: move the
                    # focus on to the button (Tab) for the CPU minute and the quiet check. With
                    # the teaching window, F1 opens it, and its first button has the focus.
                    key(env, "F1" if name == "teaching" else "Tab")
                    time.sleep(3)  # past start-up and the first ticks
                    t0, c0 = time.monotonic(), cpu_ns(pid)
                    time.sleep(args.cpu_seconds)
                    t1, c1 = time.monotonic(), cpu_ns(pid)
                    r["cpu_tick"].append((c1 - c0) / ((t1 - t0) / TICK) / 1000.0)
                    r["hwm"].append(status_kb(pid, "VmHWM"))
                    _, away, away_ns, _ = between_ticks(pid, 10)
                    r["away"].append(away)
                    r["away_ns"].append(away_ns)
                    calls = syscalls(pid, 10)
                    if calls is not None:
                        r["syscalls"].append(calls)
                    if name != "teaching":
                        key(env, "shift+Tab")  # back to the entry field: the caret blinks
                    time.sleep(1)
                    _, away, away_ns, _ = between_ticks(pid, 10)
                    r["caret_away"].append(away)
                    r["caret_away_ns"].append(away_ns)
                    run.stop()
                    print(f"CPU round {i + 1}/{args.rounds}: {name} done", file=sys.stderr)
            display.close()

            bench = None
            if args.tick_sweeps > 0:
                bench = subprocess.run([args.tick_bench, "--sweeps", str(args.tick_sweeps)],
                                       env=env, capture_output=True, text=True, timeout=300)
    finally:
        shutil.rmtree(runtime, ignore_errors=True)

    tick_lines = bench.stdout.splitlines() if bench is not None else []
    inside = {}
    for line in tick_lines:
        if line.startswith("RESULT "):
            inside = json.loads(line[len("RESULT "):])
    print(f"Xvfb {SCREEN[0]}x{SCREEN[1]}x24, {os.cpu_count()} CPUs; load average "
          f"{load_before:.2f} before, {os.getloadavg()[0]:.2f} after (other work on the machine "
          f"makes the figures noisier)")
    report(results, inside, [l for l in tick_lines if not l.startswith("RESULT ")], args)
    return 0


def verdict(ok):
    return "met" if ok else "MISSED"


def report(results, inside, tick_lines, args):
    p, y = results["program"], results["yardstick"]
    st_p, st_y = statistics.median(p["startup"]) * 1000, statistics.median(y["startup"]) * 1000
    seconds_between = 10 * args.rounds

    def per_tick(runs):
        if not runs:
            return None
        total = statistics.median(sum(c.values()) for c in runs)
        return total / (10 / TICK)

    sc_p, sc_y = per_tick(p["syscalls"]), per_tick(y["syscalls"])

    print()
    print(f"{'':38}{'program':>12}{'yardstick':>12}{'ratio/diff':>12}   {'target':<16}")
    cst_p = statistics.median(p["cpu_startup"]) * 1000
    cst_y = statistics.median(y["cpu_startup"]) * 1000
    rows = [
        ("start-up to first frame (median)", f"{st_p:.1f} ms", f"{st_y:.1f} ms",
         f"x{st_p / st_y:.2f}", "<= x1.10", st_p <= 1.10 * st_y),
        ("  CPU time to first frame (median)", f"{cst_p:.1f} ms", f"{cst_y:.1f} ms",
         f"x{cst_p / cst_y:.2f}", "(for information)", None),
    ]
    if args.rounds > 0:
        hwm_p, hwm_y = max(p["hwm"]) / 1024, max(y["hwm"]) / 1024
        cpu_p, cpu_y = statistics.median(p["cpu_tick"]), statistics.median(y["cpu_tick"])
        away_p, away_y = sum(p["away"]), sum(y["away"])
        away_us_p, away_us_y = sum(p["away_ns"]) / 1000, sum(y["away_ns"]) / 1000
        rows += [
            ("peak memory (VmHWM)", f"{hwm_p:.1f} MB", f"{hwm_y:.1f} MB",
             f"{hwm_p - hwm_y:+.1f} MB", "<= +3 MB", hwm_p - hwm_y <= 3.0),
            ("CPU per tick, all threads (median)", f"{cpu_p:.0f} us", f"{cpu_y:.0f} us",
             f"x{cpu_p / cpu_y:.2f}", "<= x1.20", cpu_p <= 1.20 * cpu_y),
            ("  teaching window open, beside alone", f"{statistics.median(results['teaching']['cpu_tick']):.0f} us",
             f"{cpu_p:.0f} us", f"x{statistics.median(results['teaching']['cpu_tick']) / cpu_p:.2f}",
             "<= x2 (of alone)", statistics.median(results["teaching"]["cpu_tick"]) <= 2 * cpu_p),
            (f"activity between ticks ({seconds_between} s)", f"{away_p} ({away_us_p:.0f} us)",
             f"{away_y} ({away_us_y:.0f} us)", "", "none", away_p == 0),
            ("  the same with the caret blinking", f"{sum(p['caret_away'])} ({sum(p['caret_away_ns']) / 1000:.0f} us)",
             f"{sum(y['caret_away'])} ({sum(y['caret_away_ns']) / 1000:.0f} us)", "", "(for information)", None),
        ]
    for label, a, b, ratio, target, ok in rows:
        print(f"{label:38}{a:>12}{b:>12}{ratio:>12}   {target:<18}{'' if ok is None else verdict(ok)}")
    if sc_p is not None and sc_y is not None:
        print(f"{'system calls per tick, all threads':38}{sc_p:>12.1f}{sc_y:>12.1f}"
              f"{'x%.2f' % (sc_p / sc_y):>12}   (for information)")
    print(f"  start-ups of each: {args.startups}; program {fmt_ms(p['startup'])}; "
          f"yardstick {fmt_ms(y['startup'])}")
    if args.rounds > 0:
        print(f"  CPU per tick of each minute: program {fmt_us(p['cpu_tick'])}; "
              f"yardstick {fmt_us(y['cpu_tick'])}")
    for name, r in results.items():
        if r["syscalls"]:
            calls = r["syscalls"][-1]
            top = sorted(calls.items(), key=lambda kv: -kv[1])[:6]
            print(f"  system calls of the {name} in 10 s: " +
                  ", ".join(f"{k} {v}" for k, v in top))
    if not tick_lines:
        return
    print()
    print("Inside the program (bench_tick):")
    for line in tick_lines:
        print("  " + line)
    if inside:
        o, w = inside["ordinary_median_us"], inside["wiping_median_us"]
        print(f"{'ordinary tick, entry to end of repaint':44}{o:>10.1f} us   {'< 50 us':<16}"
              f"{verdict(o < 50)}")
        print(f"{'wiping tick, entry to end of repaint':44}{w:>10.1f} us   {'< 1000 us':<16}"
              f"{verdict(w < 1000)}")
        print(f"{'area repainted, ordinary tick (at most)':44}"
              f"{inside['ordinary_area_max_px']:>10} px   {'<= 10x21 = 210':<16}"
              f"{verdict(inside['ordinary_area_max_px'] <= 210 and not inside['other_widgets_repainted'])}")
        print(f"{'area repainted, wiping tick':44}{inside['wiping_area_px']:>10} px   "
              f"{'<= 1001x81':<16}{verdict(inside['wiping_area_px'] <= 1001 * 81)}")


def fmt_ms(values):
    return "min %.1f, median %.1f, max %.1f ms" % (
        min(values) * 1000, statistics.median(values) * 1000, max(values) * 1000)


def fmt_us(values):
    return ", ".join("%.0f" % v for v in values) + " us"


if __name__ == "__main__":
    sys.exit(main())
