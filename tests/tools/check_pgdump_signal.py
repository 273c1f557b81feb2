#!/usr/bin/python3
"""pgdump ended by a signal while it reads a long document leaves nothing in the temporary
folder: its private folder goes before it dies of that signal.

Usage: check_pgdump_signal.py PGDUMP SOURCE.pdf

For SIGTERM, SIGINT and SIGHUP, pgdump runs with a temporary folder of its own; once its private
folder is there and it has printed its first page, the signal is sent. It must end by that
signal and leave the temporary folder empty.
"""
import os
import signal
import subprocess
import sys
import tempfile
import time

from job_checks import fail

# Guards against a hang only.
GUARD_SECONDS = 300


def wait_until(ready, job, what):
    latest = time.monotonic() + GUARD_SECONDS
    while not ready():
        if job.poll() is not None:
            fail("pgdump ended (exit %d) before %s" % (job.returncode, what))
        if time.monotonic() > latest:
            job.kill()
            fail("no %s within %d s" % (what, GUARD_SECONDS))
        time.sleep(0.01)


def main():
    if len(sys.argv) != 3:
        fail(__doc__)
    pgdump, source = sys.argv[1:]
    for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        name = signal.Signals(sig).name
        with tempfile.TemporaryDirectory(prefix="pgdump-signal-") as temporary, \
                tempfile.TemporaryFile() as out:
            job = subprocess.Popen([pgdump, source, "--format", "txt"], stdout=out,
                                   stderr=subprocess.DEVNULL,
                                   env=dict(os.environ, TMPDIR=temporary,
                                            QT_QPA_PLATFORM="offscreen"))
            wait_until(lambda: os.listdir(temporary) and os.fstat(out.fileno()).st_size > 0, job,
                       "private folder and first page")
            job.send_signal(sig)
            try:
                job.wait(GUARD_SECONDS)
            except subprocess.TimeoutExpired:
                job.kill()
                fail("%s: pgdump did not end" % name)
            left = os.listdir(temporary)
        if job.returncode != -sig:
            fail("%s: exit %d where pgdump dies of the signal" % (name, job.returncode))
        if left:
            fail("%s: pgdump left %s in its temporary folder" % (name, left))
    print("three signals, nothing left")


if __name__ == "__main__":
    main()
