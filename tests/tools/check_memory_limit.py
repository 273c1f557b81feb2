#!/usr/bin/python3
"""pgconvert under a limit of its address space (`ulimit -v`), as converters often run.

Usage: check_memory_limit.py PGCONVERT fanout KILOBYTES FORMAT
       check_memory_limit.py PGCONVERT report KILOBYTES FORMAT

fanout: the page that draws without end ends within the guard time, done, with its page
warning (memory ran out, or the work budget was met first), and an output its consumer reads.
report: a plain 100-page report converts (every page warning saying memory ran out) or fails
with a reason that names memory; never by a signal; nothing is left beside the output or in the
temporary folder.

Run against a build without sanitizers: theirs reserve far more address space than any limit.
"""
import os
import resource
import subprocess
import sys
import tempfile

from check_bounded_job import check_output
from job_checks import fail

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "data", "bounded")
# Guards a page that never ends; the fan-out page ends in well under a minute.
GUARD_SECONDS = 300
FANOUT_WARNINGS = ("pgconvert: page 1: memory ran out", "pgconvert: page 1: the page draws more than")


def run(pgconvert, kilobytes, args, folder, temp):
    def limit():
        resource.setrlimit(resource.RLIMIT_AS, (kilobytes * 1024, kilobytes * 1024))

    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", TMPDIR=temp)
    try:
        result = subprocess.run([pgconvert] + args + [folder], capture_output=True, text=True,
                                timeout=GUARD_SECONDS, preexec_fn=limit, env=env)
    except subprocess.TimeoutExpired:
        fail("the job did not end within %d s" % GUARD_SECONDS)
    print("exit %d\n%s" % (result.returncode, result.stderr))
    if result.returncode < 0:
        fail("the job ended by signal %d" % -result.returncode)
    if os.listdir(temp):
        fail("left in the temporary folder: %s" % os.listdir(temp))
    return result


def only_output(folder):
    entries = os.listdir(folder)
    if len(entries) != 1 or entries[0].startswith("."):
        fail("the output folder holds %s" % entries)


def check_fanout(pgconvert, kilobytes, fmt, folder, temp):
    result = run(pgconvert, kilobytes, ["--format", fmt, os.path.join(DATA, "fanout.pdf")],
                 folder, temp)
    if result.returncode != 0:
        fail("exit %d" % result.returncode)
    if not any(l.startswith(FANOUT_WARNINGS) for l in result.stderr.splitlines()):
        fail("no page warning of memory or of the work budget")
    only_output(folder)
    check_output(folder, fmt)


def check_report(pgconvert, kilobytes, fmt, folder, temp):
    args = ["--format", fmt, "--pages", "1-100", os.path.join(DATA, "report_1000.pdf")]
    result = run(pgconvert, kilobytes, args, folder, temp)
    lines = result.stderr.splitlines()
    if result.returncode == 0:
        for line in lines:
            if line.startswith("pgconvert: page ") and "memory ran out" not in line:
                fail("a page warning of a sound page: " + line)
        only_output(folder)
        check_output(folder, fmt)
    elif result.returncode == 1:
        if not any(l.startswith("pgconvert: ") and "memory" in l for l in lines):
            fail("a failed job without a reason that names memory")
        if os.listdir(folder):
            fail("a failed job left %s" % os.listdir(folder))
    else:
        fail("exit %d" % result.returncode)


def main():
    if len(sys.argv) != 5 or sys.argv[2] not in ("fanout", "report"):
        fail(__doc__)
    pgconvert, case, kilobytes, fmt = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    check = check_fanout if case == "fanout" else check_report
    with tempfile.TemporaryDirectory(prefix="memory-limit-") as root:
        folder = os.path.join(root, "out")
        temp = os.path.join(root, "tmp")
        os.mkdir(folder)
        os.mkdir(temp)
        check(pgconvert, kilobytes, fmt, folder, temp)


if __name__ == "__main__":
    main()
