"""Helpers shared by the pgconvert job checks."""

import glob
import os
import signal
import sys
import threading
import time


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def outputs(folder):
    """Every file under `folder`, sorted."""
    found = sorted(glob.glob(os.path.join(folder, "**", "*"), recursive=True))
    return [f for f in found if os.path.isfile(f)]


def cpu_seconds(pid):
    """Processor seconds the live process `pid` has used so far."""
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def interrupt(job, guard_seconds):
    """Sends SIGINT to the running `job` and reaps it (killing it after `guard_seconds`, which
    only guard a hang). Returns the wall seconds and processor seconds it took to end; sets the
    job's return code."""
    used = cpu_seconds(job.pid)
    job.send_signal(signal.SIGINT)
    sent = time.monotonic()
    timer = threading.Timer(guard_seconds, job.kill)
    timer.start()
    _, status, usage = os.wait4(job.pid, 0)
    timer.cancel()
    job.returncode = os.waitstatus_to_exitcode(status)
    return time.monotonic() - sent, usage.ru_utime + usage.ru_stime - used
