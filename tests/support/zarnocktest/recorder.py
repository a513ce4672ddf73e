"""Stand-ins for the programs that the program under test starts (a browser opener): each call
records its arguments for the test to read.

Every call writes its own record to a temporary name and renames it into place, so that a reader
never sees a record half written, however busy the machine."""

import glob
import os


def install_recorder(script_path, folder):
    """Writes an executable shell script at `script_path` that records each call's arguments, as
    one line, in `folder` (made if missing)."""
    os.makedirs(folder, exist_ok=True)
    record = os.path.join(folder, "call")
    with open(script_path, "w") as script:
        script.write("#!/bin/sh\n"
                     f'record="{record}.$(date +%s%N).$$"\n'
                     'printf "%s\\n" "$*" > "$record.part" && mv "$record.part" "$record"\n')
    os.chmod(script_path, 0o755)


def recorded(folder):
    """The recorded calls so far, oldest first: one string of arguments per call."""
    calls = []
    for path in glob.glob(os.path.join(folder, "call.*")):
        if path.endswith(".part"):
            continue
        try:
            with open(path) as f:
                calls.append((os.path.basename(path).split(".")[1], f.read().rstrip("\n")))
        except OSError:
            pass
    return [arguments for _, arguments in sorted(calls, key=lambda c: int(c[0]))]
