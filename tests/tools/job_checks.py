"""Helpers shared by the pgconvert job checks."""

import glob
import os
import resource
import signal
import subprocess
import sys
import threading
import time


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def sanitized(program):
    """True when the program is built with AddressSanitizer (it then names its run-time)."""
    with open(program, "rb") as binary:
        return b"libasan.so" in binary.read()


def cancel_cpu_seconds(program):
    """Processor seconds a cancelled job of `program` may still use: a cancel ends the work under
    way at its next check, far sooner in the optimised build than under the sanitizers, which
    make every step several times slower. The jobs the checks cancel have many times this left."""
    return 4.0 if sanitized(program) else 1.0


def outputs(folder):
    """Every file under `folder`, sorted."""
    found = sorted(glob.glob(os.path.join(folder, "**", "*"), recursive=True))
    return [f for f in found if os.path.isfile(f)]


def cpu_seconds(pid):
    """Processor seconds the live process `pid` has used so far."""
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def interrupt(job, guard_seconds, sig=signal.SIGINT):
    """Sends `sig` (SIGINT) to the running `job` and reaps it (killing it after `guard_seconds`, which
    only guard a hang). Returns the wall seconds and processor seconds it took to end; sets the
    job's return code."""
    used = cpu_seconds(job.pid)
    job.send_signal(sig)
    sent = time.monotonic()
    timer = threading.Timer(guard_seconds, job.kill)
    timer.start()
    _, status, usage = os.wait4(job.pid, 0)
    timer.cancel()
    job.returncode = os.waitstatus_to_exitcode(status)
    return time.monotonic() - sent, usage.ru_utime + usage.ru_stime - used


def wait_for_cpu(job, seconds, guard_seconds):
    """Waits until the running `job` has used `seconds` more of processor time; False when it
    ended first. Kills it and fails when that takes more than `guard_seconds` (a hang)."""
    until = cpu_seconds(job.pid) + seconds
    start = time.monotonic()
    while time.monotonic() - start < guard_seconds:
        try:
            job.wait(timeout=0.05)
            return False
        except subprocess.TimeoutExpired:
            pass
        if cpu_seconds(job.pid) >= until:
            return True
    job.kill()
    fail("the job used less than %.1f s of CPU in %d s" % (seconds, guard_seconds))


def watch_for_line(job, event):
    """An event set once the job's standard output (a text pipe) gives the line `event`, or
    ends; the output is read to its end by a thread of its own."""
    seen = threading.Event()

    def read_progress():
        for line in job.stdout:
            if line.strip() == event:
                seen.set()
        seen.set()

    threading.Thread(target=read_progress, daemon=True).start()
    return seen


def run_limited(command, cpu_seconds, guard_seconds, kilobytes=0, env=None):
    """Runs `command` to its end under `cpu_seconds` of processor time (and `kilobytes` of address
    space when given), capturing its output; fails when it takes more than `guard_seconds` of wall
    time, which only guard a hang."""
    def limit():
        resource.setrlimit(resource.RLIMIT_CPU, (cpu_seconds, cpu_seconds))
        if kilobytes:
            resource.setrlimit(resource.RLIMIT_AS, (kilobytes * 1024, kilobytes * 1024))

    try:
        return subprocess.run(command, capture_output=True, text=True, timeout=guard_seconds,
                              preexec_fn=limit,
                              env=env or dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    except subprocess.TimeoutExpired:
        fail("the job did not end within %d s" % guard_seconds)
