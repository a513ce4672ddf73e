#!/usr/bin/env python3
"""What the endurance test preloads stays with the program: the heap probe and libfaketime.

1. A host process preloaded as the endurance test preloads the program (libfaketime, the probe, a
   clock fifty times as fast) starts a child with `sh -c`. While the child runs, the probe's
   socket must be held by the host alone and answer; the child's environment must hold neither the
   probe nor libfaketime nor their variables, and its clock must be the real one; the host's clock
   must stay sped up after libfaketime's usual 10 s of caching. The host's two readings of its clock
   are bracketed by the test's readings of the real one, inside and outside, so that a busy machine
   only widens the bounds and never makes a right speed-up look wrong.
2. The real program, so preloaded, on an X server of its own and with no session bus: whatever it
   starts (through Qt, `dbus-launch` and `dbus-daemon` when dbus-x11 is installed) runs without
   the preloads, and the probe's socket is the program's alone and answers.

Usage: probe_test.py PROGRAM --faketime LIB --heap-probe LIB
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

from zarnocktest import TITLE
from zarnocktest.probe import ask_probe, unix_listeners
from zarnocktest.xlib import XDisplay, wait_for
from zarnocktest.xserver import XServer
SPEED = 50
PROBE_VARIABLES = ("LD_PRELOAD", "ZARNOCK_HEAP_PROBE", "FAKETIME")

HOST = r"""
import subprocess, sys, time
print(time.time(), flush=True)
subprocess.run(["sh", "-c", 'env > "$1.part" && mv "$1.part" "$1" && date +%s > "$1.clock.part" && mv "$1.clock.part" "$1.clock" '
                '&& sleep 3',
                "sh", sys.argv[1]], check=True)
sys.stdin.readline()
print(time.time(), flush=True)
"""


def preloaded_env(args, probe_path, **extra):
    env = {k: v for k, v in os.environ.items() if k not in ("LD_PRELOAD", "DBUS_SESSION_BUS_ADDRESS")
           and not k.startswith("FAKETIME")}
    env.update(LD_PRELOAD=f"{args.faketime}:{args.heap_probe}", FAKETIME=f"+0 x{SPEED}",
               FAKETIME_CACHE_DURATION=str(10 ** 8), ZARNOCK_HEAP_PROBE=probe_path, **extra)
    return env


def leftovers(environment):
    """The preloads and their variables in an environment ({name: value})."""
    return {k: v for k, v in environment.items() if k in PROBE_VARIABLES or k.startswith("FAKETIME")}


def check_probe(path, owner, failures, when):
    holders = unix_listeners(path)
    if [pid for pid, _ in holders] != [owner]:
        failures.append(f"{when}: the probe's socket is held by {holders}, not by pid {owner} alone")
    try:
        answer = ask_probe(path, timeout=5).split()
        if len(answer) != 2 or not all(v.isdigit() for v in answer):
            failures.append(f"{when}: the probe answered {answer}")
    except OSError as error:
        failures.append(f"{when}: the probe did not answer: {error!r}")


def host_case(args, folder, failures):
    probe_path = os.path.join(folder, "host-probe")
    child_env = os.path.join(folder, "child-env")
    # The real clock read around the host's readings: outer_* before its first and after its last,
    # inner_* after its first and before its last. Delays anywhere only widen the outer pair and
    # cannot stretch the inner one, so rate bounds drawn from them hold on any machine.
    outer_start = time.time()
    host = subprocess.Popen([sys.executable, "-c", HOST, child_env], env=preloaded_env(args, probe_path),
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    try:
        host_start = float(host.stdout.readline())
        inner_start = time.time()
        if not wait_for(lambda: os.path.exists(child_env + ".clock"), 60):
            failures.append("host: the child did not run")
            return
        check_probe(probe_path, host.pid, failures, "host, while its child runs")
        with open(child_env) as f:
            seen = leftovers(dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line))
        if seen:
            failures.append(f"host: the child inherited {seen}")
        with open(child_env + ".clock") as f:
            child_clock = int(f.read())
        # `date +%s` drops the fraction of its second.
        if not int(outer_start) <= child_clock <= time.time():
            failures.append(f"host: the child's clock read {child_clock}, outside the real "
                            f"{outer_start:.0f} to {time.time():.0f}")
        # Past libfaketime's default caching of its setting (10 s of real time).
        time.sleep(max(0.0, 12 - (time.time() - inner_start)))
        inner_end = time.time()
        host.stdin.write("\n")
        host.stdin.flush()
        host_end = float(host.stdout.readline())
        outer_end = time.time()
        host_span = host_end - host_start
        fastest = host_span / (inner_end - inner_start)
        slowest = host_span / (outer_end - outer_start)
        print(f"host: child environment clean, child clock real; host clock {slowest:.1f} to "
              f"{fastest:.1f} times as fast over {inner_end - inner_start:.1f} to "
              f"{outer_end - outer_start:.1f} s of real time")
        # 1 % for the clocks' resolution; a clock that is not sped up, or sped up by another factor,
        # or that falls back to the real one after the caching, fails one of the two.
        if fastest < SPEED * 0.99 or slowest > SPEED * 1.01:
            failures.append(f"host: its clock ran {slowest:.1f} to {fastest:.1f} times as fast, not {SPEED}")
    finally:
        host.kill()
        host.wait()


def program_case(args, folder, failures):
    if shutil.which("dbus-launch") is None:
        print("program: dbus-launch is not installed; the program starts no child here")
    probe_path = os.path.join(folder, "program-probe")
    runtime = os.path.join(folder, "runtime")
    os.mkdir(runtime, 0o700)
    with XServer() as server:
        display = XDisplay(server.display)
        env = preloaded_env(args, probe_path, DISPLAY=server.display, XDG_RUNTIME_DIR=runtime)
        env.pop("WAYLAND_DISPLAY", None)
        env.pop("QT_QPA_PLATFORM", None)
        with open(os.path.join(folder, "program.log"), "wb") as log:
            program = subprocess.Popen([args.program], env=env, stdin=subprocess.DEVNULL, stdout=log,
                                       stderr=log)
        try:
            window = wait_for(lambda: program.poll() is None and display.find_window(TITLE), 30)
            if not window:
                failures.append("program: no window")
                return
            time.sleep(1)  # room for what it starts in the background
            children = {}
            for pid in (p for p in os.listdir("/proc") if p.isdigit() and int(p) != program.pid):
                try:
                    with open(f"/proc/{pid}/environ", "rb") as f:
                        environment = dict(entry.decode(errors="replace").split("=", 1)
                                           for entry in f.read().split(b"\0") if b"=" in entry)
                    with open(f"/proc/{pid}/comm") as f:
                        name = f.read().strip()
                except OSError:
                    continue
                if environment.get("XDG_RUNTIME_DIR") == runtime:
                    children[f"{name} (pid {pid})"] = leftovers(environment)
            print(f"program: processes started from it: {', '.join(children) or 'none'}")
            for name, seen in children.items():
                if seen:
                    failures.append(f"program: {name} inherited {seen}")
            check_probe(probe_path, program.pid, failures, "program")
            display.close_window(window)
            program.wait(timeout=20)
        finally:
            if program.poll() is None:
                program.kill()
                program.wait()
            display.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("--faketime", required=True)
    parser.add_argument("--heap-probe", required=True)
    args = parser.parse_args()
    failures = []
    folder = tempfile.mkdtemp(prefix="zarnock-probe-")
    try:
        host_case(args, folder, failures)
        program_case(args, folder, failures)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    for failure in failures:
        print(f"FAILED: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
