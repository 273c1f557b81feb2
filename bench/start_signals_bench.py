#!/usr/bin/env python3
"""How soon a started paginor is safe from SIGTERM, SIGINT and SIGHUP, and what the launcher costs.

Usage: start_signals_bench.py PROGRAM_FOLDER [RUNS]
  PROGRAM_FOLDER holds paginor (the launcher) and paginor-window, e.g. build/release/src/app.

For each way of starting (the launcher, and the window program directly as before the launcher)
it spawns the program RUNS times headless and watches /proc/PID/status: the time from the spawn
until all three signals are held or caught, and until the window program catches them itself.
The launcher's own cost is the time of RUNS starts of a trivial program through a copy of the
launcher against starting it directly.
"""

import os
import shutil
import signal
import statistics
import sys
import tempfile
import time

SIGNALS = (signal.SIGTERM, signal.SIGINT, signal.SIGHUP)
ALL = sum(1 << (s - 1) for s in SIGNALS)


def signal_sets(pid):
    sets = {}
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                name, _, value = line.partition(":")
                if name in ("SigBlk", "SigCgt"):
                    sets[name] = int(value, 16)
    except OSError:
        return None
    return sets


def watch_start(program, env):
    """Seconds from the spawn until the signals are safe (held or caught), until caught, and
    until the first look at the process (the resolution of the first figure)."""
    start = time.perf_counter()
    pid = os.posix_spawn(program, ["paginor"], env)
    safe = caught = first = None
    while caught is None:
        sets = signal_sets(pid)
        now = time.perf_counter() - start
        if sets is None or now > 120:
            break
        first = now if first is None else first
        if safe is None and (sets.get("SigBlk", 0) | sets.get("SigCgt", 0)) & ALL == ALL:
            safe = now
        if sets.get("SigCgt", 0) & ALL == ALL:
            caught = now
    os.kill(pid, signal.SIGKILL)
    os.waitpid(pid, 0)
    return safe, caught, first


def milliseconds(values):
    values = [v for v in values if v is not None]
    if not values:
        return "never"
    return f"median {statistics.median(values) * 1000:.2f} ms, max {max(values) * 1000:.2f} ms"


def exec_cost(launcher, runs):
    """Seconds per start that going through the launcher adds (a trivial program behind it)."""
    with tempfile.TemporaryDirectory() as folder:
        copy = os.path.join(folder, "paginor")
        shutil.copy2(launcher, copy)
        shutil.copy2("/bin/true", os.path.join(folder, "paginor-window"))
        direct = os.path.join(folder, "paginor-window")

        def total(program):
            start = time.perf_counter()
            for _ in range(runs):
                os.waitpid(os.posix_spawn(program, ["paginor"], {}), 0)
            return time.perf_counter() - start

        total(copy), total(direct)  # warm the page cache
        through, plain = total(copy), total(direct)
        return (through - plain) / runs, plain / runs


def main():
    folder = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    launcher = os.path.join(folder, "paginor")
    window = os.path.join(folder, "paginor-window")
    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ, HOME=home, TMPDIR=home, XDG_RUNTIME_DIR=home,
                   QT_QPA_PLATFORM="offscreen", ASAN_OPTIONS="detect_leaks=0")
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "XDG_CONFIG_HOME"):
            env.pop(name, None)
        os.chmod(home, 0o700)
        for label, program in (("launcher (paginor)", launcher),
                               ("directly (paginor-window)", window)):
            results = [watch_start(program, env) for _ in range(runs)]
            print(f"{label}: signals safe after {milliseconds(r[0] for r in results)}; "
                  f"caught by the program after {milliseconds(r[1] for r in results)} "
                  f"(first look after {milliseconds(r[2] for r in results)})")
    added, plain = exec_cost(launcher, runs * 50)
    print(f"the launcher adds {added * 1000:.3f} ms per start "
          f"(a trivial program alone takes {plain * 1000:.3f} ms)")


if __name__ == "__main__":
    main()
