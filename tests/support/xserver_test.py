#!/usr/bin/env python3
"""The X servers that the tests (zarnocktest.xserver) and the shell scripts (scripts/xvfb.sh) start
must not reset when their last client goes: a server that resets refuses connections meanwhile,
and a program started right after a short-lived client or after the previous program fails now
and then. Whether a start falls into that moment is chance; the reset itself is not: it clears
the root window's properties. So one short-lived client sets a mark there, and once it has gone
the next one must still find it.

Usage: xserver_test.py PATH/TO/scripts/xvfb.sh
"""

import subprocess
import sys
import time

from zarnocktest.xserver import XServer

MARK = ["xprop", "-root", "-f", "_ZARNOCK_MARK", "8s", "-set", "_ZARNOCK_MARK", "kept"]
READ = ["xprop", "-root", "_ZARNOCK_MARK"]
KEPT = '_ZARNOCK_MARK(STRING) = "kept"'

SCRIPT = """
set -eu
source "$1"
start_xvfb
for _ in 1 2 3; do
  {mark}
  sleep 0.5
  {read}
done
""".format(mark=" ".join(f"'{word}'" for word in MARK), read=" ".join(READ))


def main(xvfb_script):
    failures = []
    with XServer() as server:
        seen = []
        for _ in range(3):
            subprocess.run(MARK, env=server.env(), check=True)
            time.sleep(0.5)  # room for the server to notice that its last client has gone
            seen.append(subprocess.run(READ, env=server.env(), capture_output=True, text=True).stdout.strip())
        print(f"zarnocktest.xserver: {seen}")
        if seen != [KEPT] * 3:
            failures.append(f"zarnocktest.xserver: the server reset after its last client: {seen}")
    result = subprocess.run(["bash", "-c", SCRIPT, "bash", xvfb_script], capture_output=True, text=True,
                            stdin=subprocess.DEVNULL, timeout=60)
    seen = result.stdout.splitlines()
    print(f"scripts/xvfb.sh: {seen}")
    if result.returncode != 0 or seen != [KEPT] * 3:
        failures.append(f"scripts/xvfb.sh: the server reset after its last client: {seen} "
                        f"(status {result.returncode}) {result.stderr.strip()}")
    for failure in failures:
        print(f"FAILED: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
