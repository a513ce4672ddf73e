"""The Windows edition under Wine, in a session of the test's own: Wine's prefix is the test's
own folder (made on first use, 15 to 20 s; later sessions start in seconds), and its server lives
as long as the session, started before the program (wineserver -p, wineboot) and ended with
everything Wine started (wineserver -k). The screen's DPI is the session's (96 unless asked):
Wine scales nothing itself, but tells programs that are aware of DPI, as ours is. Wine and the programs it starts keep the pipes they
inherit open, so they get /dev/null.

Web addresses that the program opens go, through the shell and Wine's browser launcher
(winebrowser), to a stand-in that records them (opened_addresses)."""

import os
import shutil
import subprocess

from .recorder import install_recorder, recorded
from .session import Failure, Session, check


class WineSession(Session):
    def __init__(self, exe, prefix, wine64, shots_dir=None, window_manager=None, dpi=96, probe=None, **session):
        super().__init__(exe, shots_dir, window_manager, **session)
        self.dpi = dpi
        self.probe_exe = probe
        self.prefix = os.path.abspath(prefix)
        self.wine64 = wine64
        found = os.path.join(os.path.dirname(wine64), "wineserver")
        self.wineserver = found if os.path.exists(found) else shutil.which("wineserver")
        self.opened_dir = os.path.join(self.runtime_dir, "opened")

    def wine_env(self):
        return self.env() | {"WINEPREFIX": self.prefix, "WINEDEBUG": "-all", "WINEDLLOVERRIDES": "winemenubuilder.exe=d"}

    def program_env(self):
        return self.wine_env()

    def command(self):
        return [self.wine64, self.program]

    def wine(self, *args, timeout=120):
        """Runs a Wine program to its end; its status."""
        return subprocess.run([self.wine64, *args], env=self.wine_env(), stdin=subprocess.DEVNULL,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=timeout).returncode

    def wine_output(self, *args, timeout=120):
        """Runs a Wine program to its end; what it printed (through a file, not a pipe)."""
        path = os.path.join(self.runtime_dir, "wine-output.txt")
        with open(path, "wb") as output:
            subprocess.run([self.wine64, *args], env=self.wine_env(), stdin=subprocess.DEVNULL, stdout=output,
                           stderr=subprocess.DEVNULL, timeout=timeout)
        with open(path, "rb") as output:
            return output.read().decode("utf-8", "replace")

    def probe(self, *args, timeout=60):
        """The lines that the probe (tests/windows/probe.cpp) prints, each split at its tabs."""
        return self.finish_probe(self.start_probe(*args), timeout)

    def start_probe(self, *args):
        """Starts the probe in the background; finish_probe gives its lines. Its output goes to a
        file: a pipe could stay open in a process that Wine starts beside it."""
        check(self.probe_exe is not None, "no probe was given")
        self.probes = getattr(self, "probes", 0) + 1
        path = os.path.join(self.runtime_dir, f"probe-{self.probes}.txt")
        with open(path, "wb") as output:
            process = subprocess.Popen([self.wine64, self.probe_exe, *args], env=self.wine_env(),
                                       stdin=subprocess.DEVNULL, stdout=output, stderr=subprocess.DEVNULL)
        process.output_path = path
        process.args = args
        return process

    @staticmethod
    def finish_probe(process, timeout=60):
        process.wait(timeout=timeout)
        check(process.returncode == 0, f"probe {' '.join(process.args)} ended with status {process.returncode}")
        with open(process.output_path, "rb") as output:
            return [line.split("\t") for line in output.read().decode("utf-8", "replace").splitlines()]

    def __enter__(self):
        super().__enter__()
        try:
            os.makedirs(self.prefix, exist_ok=True)
            # A server left from an earlier run in this prefix knows another display. The screen's
            # DPI (LogPixels) counts from the next start of the session on.
            self.restart_server()
            status = self.wine("reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t", "REG_DWORD",
                               "/d", str(self.dpi), "/f")
            check(status == 0, "the screen's DPI could not be set")
            # Wine takes its monitors from the screen's outputs (RandR 1.4), which an Xvfb has one
            # of; the monitors set on the screen (RandR 1.5) reach it through Xinerama, which it
            # reads when told not to use RandR.
            x11 = r"HKCU\Software\Wine\X11 Driver"
            if self.monitors:
                status = self.wine("reg", "add", x11, "/v", "UseXRandR", "/d", "N", "/f")
                check(status == 0, "Wine could not be set to read the monitors")
            else:
                self.wine("reg", "delete", x11, "/v", "UseXRandR", "/f")
            self.restart_server()
            check(self.wine("wineboot") == 0, "wineboot failed")
            self.install_browser_stand_in()
        except (Failure, subprocess.TimeoutExpired, OSError) as error:
            self.__exit__(None, None, None)
            raise Failure(f"Wine did not start: {error}")
        return self

    def restart_server(self):
        # wineserver -k only asks the server to end; a client started while it is still going
        # away talks to a dying server and fails. -w waits until it has gone.
        self.end_server()
        self.wineserver_run("-p")

    def end_server(self):
        self.wineserver_run("-k")
        self.wineserver_run("-w")

    def wineserver_run(self, option):
        subprocess.run([self.wineserver, option], env=self.wine_env(), stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)

    def install_browser_stand_in(self):
        stand_in = os.path.join(self.runtime_dir, "browser")
        install_recorder(stand_in, self.opened_dir)
        status = self.wine("reg", "add", r"HKCU\Software\Wine\WineBrowser", "/v", "Browsers", "/d", stand_in, "/f")
        check(status == 0, "the browser stand-in could not be registered")

    def opened_addresses(self):
        return [word for call in recorded(self.opened_dir) for word in call.split()]

    def __exit__(self, *exc):
        if self.app is not None and self.app.poll() is None:
            self.app.terminate()
        if self.wineserver:
            self.end_server()
        return super().__exit__(*exc)

    def wait_for_address(self):
        return self.wait_for("a web address at the browser stand-in", self.opened_addresses)
