#!/usr/bin/env python3
"""End-to-end: started where there is no display, the program prints one line saying so and ends
with a non-zero status, rather than Qt's abort and core dump. Three cases: no display variable at
all, the X platform asked for by name, and a display that no server answers.

Usage: no_display_test.py PROGRAM
"""

import os
import subprocess
import sys


def unused_display():
    for number in range(917, 1000):
        if not os.path.exists(f"/tmp/.X11-unix/X{number}") and not os.path.exists(f"/tmp/.X{number}-lock"):
            return f":{number}"
    raise RuntimeError("no free display number")


def run(program, extra_env):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR")}
    env.update(extra_env)
    return subprocess.run([program], env=env, stdin=subprocess.DEVNULL, capture_output=True, text=True,
                          timeout=30)


def main(program):
    failures = []
    cases = {
        "no display variable": {},
        "X platform by name, no display": {"QT_QPA_PLATFORM": "xcb"},
        "display without a server": {"DISPLAY": unused_display()},
    }
    for name, extra_env in cases.items():
        result = run(program, extra_env)
        lines = [line for line in result.stderr.splitlines() if line.strip()]
        print(f"{name}: status {result.returncode}, stderr {lines}")
        if result.returncode <= 0 or result.returncode >= 128:
            failures.append(f"{name}: exit status {result.returncode}")
        if len(lines) != 1 or "keine grafische Anzeige" not in lines[0]:
            failures.append(f"{name}: not one clear line: {lines}")
        if result.stdout:
            failures.append(f"{name}: unexpected output {result.stdout!r}")
    for failure in failures:
        print(f"FAIL: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
