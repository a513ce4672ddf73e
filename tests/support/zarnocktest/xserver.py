"""An X server of the test's own: Xvfb at 24-bit depth (so that every colour reads back exactly) on
a free display number, reported through -displayfd, with -noreset. Without -noreset the server
resets whenever its last client disconnects and refuses connections while it does, so that a
program started right after a short-lived client (xdotool, import) or after the previous program
could fail to connect."""

import os
import subprocess
import time

# Settings that would send a client elsewhere or change what it shows, and preloads meant for
# another process.
FOREIGN = ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
           "LD_PRELOAD", "FAKETIME")


def stop(process, timeout=10):
    """Ends a process started by a test, if it still runs: asked first, killed when it will not go."""
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


class XServer:
    """Xvfb for as long as the `with` block runs."""

    def __init__(self, width=1280, height=1024):
        self.width = width
        self.height = height
        self.process = None
        self.display = None

    def command(self, display_fd):
        return ["Xvfb", "-displayfd", str(display_fd), "-screen", "0", f"{self.width}x{self.height}x24",
                "-nolisten", "tcp", "-noreset"]

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(self.command(write_end), pass_fds=(write_end,),
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 20
        with os.fdopen(read_end, "rb") as reader:
            while not number.endswith(b"\n"):
                chunk = reader.read(1)
                if not chunk or time.monotonic() > deadline:
                    self.__exit__()
                    raise RuntimeError("Xvfb did not report its display")
                number += chunk
        self.display = ":" + number.decode().strip()
        return self

    def __exit__(self, *exc):
        stop(self.process)
        return False

    def env(self, **extra):
        """The environment for a client of this server."""
        result = {k: v for k, v in os.environ.items() if k not in FOREIGN and not k.startswith("FAKETIME")}
        result["DISPLAY"] = self.display
        result.update(extra)
        return result
