#!/usr/bin/env python3
"""End-to-end: started where there is no display, the program prints one line saying why and ends
with a non-zero status, rather than Qt's abort and core dump. The cases: no display variable at
all, the X platform asked for by name, an X display or a Wayland display that no server answers,
both of those, and a Wayland display named while Qt's Wayland module is missing (a copy of the
program whose qt.conf points Qt at an empty plugin folder).

Usage: no_display_test.py PROGRAM
"""

import os
import shutil
import subprocess
import sys
import tempfile


def unused_display():
    for number in range(917, 1000):
        if not os.path.exists(f"/tmp/.X11-unix/X{number}") and not os.path.exists(f"/tmp/.X{number}-lock"):
            return f":{number}"
    raise RuntimeError("no free display number")


def run(program, extra_env, runtime_dir):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR", "QT_PLUGIN_PATH")}
    env["XDG_RUNTIME_DIR"] = runtime_dir
    env.update(extra_env)
    return subprocess.run([program], env=env, stdin=subprocess.DEVNULL, capture_output=True, text=True,
                          timeout=30)


def without_plugins(program, folder):
    """A copy of the program that finds no Qt plugin at all."""
    os.makedirs(os.path.join(folder, "plugins"))
    copy = os.path.join(folder, os.path.basename(program))
    shutil.copy2(program, copy)
    with open(os.path.join(folder, "qt.conf"), "w") as f:
        f.write(f"[Paths]\nPlugins={os.path.join(folder, 'plugins')}\n")
    return copy


def main(program):
    failures = []
    x11 = unused_display()
    wayland = "zarnock-no-such-display"
    x11_unreachable = f'die X11-Anzeige "{x11}" ist nicht erreichbar'
    wayland_unreachable = f'die Wayland-Anzeige "{wayland}" ist nicht erreichbar'
    # name: (environment, whether Qt finds its plugins, the reason the line must give)
    cases = {
        "no display variable": ({}, True, "weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt"),
        "X platform by name, no display": ({"QT_QPA_PLATFORM": "xcb"}, True,
                                           "weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt"),
        "X display without a server": ({"DISPLAY": x11}, True, x11_unreachable),
        "Wayland display without a server": ({"WAYLAND_DISPLAY": wayland}, True, wayland_unreachable),
        "both displays without a server": ({"DISPLAY": x11, "WAYLAND_DISPLAY": wayland}, True,
                                           f"{x11_unreachable}; {wayland_unreachable}"),
        "Wayland display, Qt's Wayland module missing": (
            {"WAYLAND_DISPLAY": wayland}, False,
            f'WAYLAND_DISPLAY ist gesetzt ("{wayland}"), aber Qts Wayland-Modul fehlt (Paket qt6-wayland)'),
    }
    with tempfile.TemporaryDirectory(prefix="zarnock-no-display-") as folder:
        runtime_dir = os.path.join(folder, "runtime")
        os.mkdir(runtime_dir, 0o700)
        bare = without_plugins(program, os.path.join(folder, "bare"))
        for name, (extra_env, plugins, reason) in cases.items():
            result = run(program if plugins else bare, extra_env, runtime_dir)
            lines = [line for line in result.stderr.splitlines() if line.strip()]
            print(f"{name}: status {result.returncode}, stderr {lines}")
            if result.returncode <= 0 or result.returncode >= 128:
                failures.append(f"{name}: exit status {result.returncode}")
            if lines != [f"zarnock: keine grafische Anzeige: {reason}"]:
                failures.append(f"{name}: not the one line that says why: {lines}")
            if result.stdout:
                failures.append(f"{name}: unexpected output {result.stdout!r}")
    for failure in failures:
        print(f"FAIL: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
