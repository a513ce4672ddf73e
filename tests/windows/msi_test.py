#!/usr/bin/env python3
"""End-to-end: the Windows installer under Wine's msiexec, silently (/qn), as IT deploys it; its
summary in German (language 1031), as the product is. Per user (the default, without
administrator rights) an older version is installed and then replaced by the current one (an
upgrade); per machine (ALLUSERS=1) the current one alone. Each
time the program lies where the installer put it (and starts from there and opens its window),
the Start menu holds its shortcut, and the installed apps hold one entry with the version and
the icon; msiexec /x then leaves none of its files and no registry key or value of the
program's, by each of the usual commands: with the installer, with and without ALLUSERS=1, and
with the product code, for an installation per user and one per machine alike.

Usage: msi_test.py MSI OLDER_MSI VERSION WINE_PREFIX WINE64 [SHOTS_DIR]; SHOTS_DIR defaults to
$ZARNOCK_E2E_SHOTS.
"""

import os
import re
import subprocess

from zarnocktest import TITLE
from zarnocktest.session import check, log, run_test
from zarnocktest.wine import WineSession

UPGRADE_CODE = "C8E7617B-7ABA-4426-9788-4D485750630B"
UNINSTALL = r"Software\Microsoft\Windows\CurrentVersion\Uninstall"

# The installs: the story, the installers in turn (the last one stays), msiexec's extra
# properties, the folder the program goes to, how it is removed (msiexec /x with the installer
# and those properties, or with the product code alone) and whether the installed program is
# started. Each removal must take everything away, whatever its command line says about ALLUSERS.
# (Where the installed apps' entry goes is the system's business: Wine keeps it under
# HKEY_LOCAL_MACHINE either way.)
USER, MACHINE = "AppData/Local/Programs/Tamvorik", "Program Files/Tamvorik"
INSTALLS = [
    ("per user, an older version upgraded", ["older", "current"], [], USER, ["installer"], True),
    ("per user, removed with ALLUSERS=1", ["current"], [], USER, ["installer", "ALLUSERS=1"], False),
    ("per user, removed by the product code", ["current"], [], USER, ["product code"], False),
    ("per machine (ALLUSERS=1)", ["current"], ["ALLUSERS=1"], MACHINE, ["installer", "ALLUSERS=1"], True),
    ("per machine, removed without ALLUSERS=1", ["current"], ["ALLUSERS=1"], MACHINE, ["installer"], False),
    ("per machine, removed by the product code", ["current"], ["ALLUSERS=1"], MACHINE, ["product code"], False),
]
ROOTS = ("HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE")


def squished(guid):
    """A GUID as Windows Installer writes it in its keys: each part's hexadecimal digits reversed,
    the last two parts byte by byte."""
    parts = guid.strip("{}").upper().split("-")
    tail = "".join(parts[3:])
    return (parts[0][::-1] + parts[1][::-1] + parts[2][::-1]
            + "".join(tail[i:i + 2][::-1] for i in range(0, len(tail), 2)))


class Registry:
    """The user's and the machine's registry as reg export writes them: key names and value lines."""

    def __init__(self, session):
        self.lines = []
        for root in ROOTS:
            path = os.path.join(session.runtime_dir, "export.reg")
            status = session.wine("reg", "export", root, path, "/y")
            check(status == 0, f"reg export {root} failed")
            with open(path, "rb") as exported:
                text = exported.read().decode("utf-16", "replace")
            os.remove(path)
            self.lines += [line for line in text.splitlines() if line.strip()]

    def mentioning(self, words):
        return [line for line in self.lines if any(word.lower() in line.lower() for word in words)]

    def installed(self):
        """The product codes of the entries named Tamvorik among the installed apps."""
        keys = re.findall(r"^\[HKEY_[A-Z_]+\\" + re.escape(UNINSTALL) + r"\\(\{[0-9A-F-]+\})\]$",
                          "\n".join(self.lines), re.MULTILINE)
        return [code for code in keys if any(self.entry(root, code) and self.entry(root, code).get("DisplayName")
                                             == "Tamvorik" for root in ROOTS)]

    def values_named(self, name, key_part):
        """The data of the values of that name in keys whose name holds key_part."""
        found, inside = [], False
        for line in self.lines:
            if line.startswith("["):
                inside = key_part.lower() in line.lower()
            elif inside and line.startswith(f'"{name}"='):
                found.append(line.split("=", 1)[1].strip('"'))
        return found

    def entry(self, root, product_code):
        """The values of the installed apps' entry of the product under the root, or None."""
        key = f"[{root}\\{UNINSTALL}\\{product_code}]"
        if key not in self.lines:
            return None
        values = {}
        for line in self.lines[self.lines.index(key) + 1:]:
            if line.startswith("["):
                break
            found = re.match(r'"([^"]*)"=(?:"(.*)"|(.*))$', line)
            if found:
                values[found.group(1)] = found.group(2) if found.group(2) is not None else found.group(3)
        return values


def files_of(drive, names):
    found = []
    for folder, _, files in os.walk(drive):
        found += [os.path.join(folder, name) for name in files if name.lower() in names]
    return found


def product_code(msi):
    properties = subprocess.run(["msiinfo", "export", msi, "Property"], capture_output=True, text=True,
                                check=True, timeout=60).stdout
    return re.search(r"^ProductCode\t(\{[0-9A-F-]+\})$", properties, re.MULTILINE).group(1)


def main(msi, older_msi, version, prefix, wine64, shots_dir=None):
    shots_dir = shots_dir or os.environ.get("ZARNOCK_E2E_SHOTS")
    manager = os.environ.get("ZARNOCK_E2E_WINDOW_MANAGER")
    installers = {"current": os.path.abspath(msi), "older": os.path.abspath(older_msi)}
    codes = {name: product_code(path) for name, path in installers.items()}
    # The summary names the product's language, German (1031), as the product itself does.
    for name, path in installers.items():
        summary = subprocess.run(["msiinfo", "suminfo", path], capture_output=True, text=True, check=True,
                                 timeout=60).stdout
        template = re.search(r"^Template: (.*)$", summary, re.MULTILINE)
        check(template and template.group(1) == "x64;1031",
              f"the {name} installer's summary says {template.group(0) if template else summary!r}")
    ours = ["Tamvorik", "zarnock", UPGRADE_CODE, squished(UPGRADE_CODE)]
    for code in codes.values():
        ours += [code.strip("{}"), squished(code)]
    with WineSession(installers["current"], prefix, wine64, shots_dir, manager) as session:
        drive = os.path.join(session.prefix, "drive_c")
        # What a run that was cut short may have left in the build's prefix goes first.
        for code in Registry(session).installed():
            session.wine("msiexec", "/x", code, "/qn", timeout=300)
        before = set(Registry(session).mentioning(ours))
        check(not files_of(drive, {"zarnock.exe", "tamvorik.lnk"}), "the program is installed before the test")
        for story, steps, properties, place, removal, start in INSTALLS:
            for step in steps:
                status = session.wine("msiexec", "/i", installers[step], "/qn", *properties, timeout=300)
                check(status == 0, f"{story}: msiexec /i ({step}) ended with status {status}")
            programs = files_of(drive, {"zarnock.exe"})
            shortcuts = files_of(drive, {"tamvorik.lnk"})
            check(len(programs) == 1 and programs[0].endswith(f"{place}/zarnock.exe"),
                  f"{story}: the program went to {programs}")
            check(len(shortcuts) == 1 and "Start Menu" in shortcuts[0], f"{story}: the shortcuts are {shortcuts}")
            registry = Registry(session)
            entries = {name: registry.entry(root, code) for name, code in codes.items() for root in ROOTS
                       if registry.entry(root, code) is not None}
            check(list(entries) == ["current"], f"{story}: the installed apps list {list(entries)}, not the current one")
            entry = entries["current"]
            check(entry.get("DisplayName") == "Tamvorik" and entry.get("DisplayVersion") == version,
                  f"{story}: the entry says {entry.get('DisplayName')!r} {entry.get('DisplayVersion')!r}")
            # The installed apps show the icon that the installer keeps for the product (ProductIcon).
            icons = registry.values_named("ProductIcon", squished(codes["current"]))
            icon = icons[0].replace("\\\\", "/").split(":", 1)[-1] if len(icons) == 1 else ""
            check(icon.lower().endswith(".ico") and os.path.isfile(drive + icon),
                  f"{story}: the product's icon is {icons}")
            log(f"{story}: installed to {os.path.relpath(programs[0], drive)}, entry {version} with its icon")

            if start:
                session.program = programs[0]
                session.start_program()
                window = session.wait_window(f"^{TITLE}$", timeout=90)
                session.screenshot("msi-installed")
                session.close_and_expect_exit(window)
                log(f"{story}: the installed program opened its window")

            target = installers["current"] if removal[0] == "installer" else codes["current"]
            status = session.wine("msiexec", "/x", target, "/qn", *removal[1:], timeout=300)
            check(status == 0, f"{story}: msiexec /x {' '.join(removal)} ended with status {status}")
            left = files_of(drive, {"zarnock.exe", "tamvorik.lnk", "zarnock.ico"})
            check(not left, f"{story}: removal left {left}")
            keys = sorted(set(Registry(session).mentioning(ours)) - before)
            check(not keys, f"{story}: removal left in the registry: {keys[:10]}")
            log(f"{story}: removed by msiexec /x {' '.join(removal)} without a trace")


if __name__ == "__main__":
    run_test(main)
