"""The client side of the heap probe (tests/endurance/HeapProbe.cpp) that tests preload into the
program: asking it, and, when that fails, finding out why."""

import os
import socket


def ask_probe(path, timeout=10):
    """The line that the heap probe at `path` answers (HeapProbe.cpp)."""
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as probe:
        probe.settimeout(timeout)
        probe.connect(path)
        answer = b""
        while not answer.endswith(b"\n"):
            chunk = probe.recv(64)
            if not chunk:
                break
            answer += chunk
    return answer


def unix_listeners(path):
    """[(pid, command name)] of the processes holding a listening Unix socket bound at `path`,
    from /proc/net/unix (the socket's inode) and /proc/*/fd (who holds it)."""
    inodes = set()
    with open("/proc/net/unix") as table:
        next(table)
        for line in table:
            fields = line.split()
            # Flags 0x10000: accepting connections.
            if len(fields) >= 8 and fields[7] == path and int(fields[3], 16) & 0x10000:
                inodes.add(f"socket:[{fields[6]}]")
    holders = []
    for pid in sorted((p for p in os.listdir("/proc") if p.isdigit()), key=int):
        try:
            links = {os.readlink(f"/proc/{pid}/fd/{fd}") for fd in os.listdir(f"/proc/{pid}/fd")}
            if links & inodes:
                with open(f"/proc/{pid}/comm") as comm:
                    holders.append((int(pid), comm.read().strip()))
        except OSError:
            pass  # gone, or not ours to look at
    return holders


def describe_probe(path, process, log_path):
    """What a failed heap reading found: who listens at the probe's path, and the program's state."""
    lines = [f"listening at {path}: " + (", ".join(f"{name} (pid {pid})" for pid, name in
                                                 unix_listeners(path)) or "nobody")]
    if process.poll() is not None:
        lines.append(f"the program (pid {process.pid}) has ended with status {process.returncode}")
    else:
        try:
            with open(f"/proc/{process.pid}/status") as status:
                state = next(line.split(None, 1)[1].strip() for line in status
                             if line.startswith("State:"))
            threads = []
            for task in sorted(os.listdir(f"/proc/{process.pid}/task"), key=int):
                with open(f"/proc/{process.pid}/task/{task}/comm") as comm, \
                        open(f"/proc/{process.pid}/task/{task}/wchan") as wchan:
                    threads.append(f"{comm.read().strip()} in {wchan.read().strip() or '-'}")
            lines.append(f"the program (pid {process.pid}) is {state}; threads: {', '.join(threads)}")
        except OSError as error:
            lines.append(f"the program's state could not be read: {error}")
    try:
        with open(log_path, "rb") as log:
            tail = log.read().decode("utf-8", "replace").splitlines()[-10:]
        lines.append("the program's output ends: " + (" | ".join(tail) or "(nothing)"))
    except OSError:
        pass
    return "\n".join(lines)
