#!/usr/bin/python3
"""pgconvert under a limit of its address space (`ulimit -v`), as converters often run.

Usage: check_memory_limit.py PGCONVERT fanout KILOBYTES FORMAT
       check_memory_limit.py PGCONVERT report KILOBYTES FORMAT [PAGES]
       check_memory_limit.py PGCONVERT longpath KILOBYTES FORMAT
       check_memory_limit.py PGDUMP tablearea KILOBYTES
       check_memory_limit.py PGCONVERT floor KILOBYTES FORMAT

fanout: the page that draws without end ends within the guard time, done, with its page
warning (memory ran out, or the work budget was met first), and an output its consumer reads.
report: pages of a plain report (1-100 unless PAGES says) convert to the very text a run without
the limit gives (TXT, CSV, DOCX), with no page warning, or the job fails with a reason that
names memory; never by a signal; nothing is left beside the output or in the temporary folder.
Where a limit lies between the two depends on the build and the machine: from KILOBYTES the
limit is moved in steps towards the outcome not yet seen until both were seen, so that the case
proves the text whole and the failure that names memory on any build.
longpath: one path of 4,000,000 segments, whose capture runs out of memory in a device call of
the engine's: the job is done with the page's whole text (a page warning may say that memory
ran out), or fails naming memory; never by a signal, nothing left.
tablearea: pgdump's analysis of a marked area on page 1 of the report prints what it prints
without the limit (a page may differ only with its own warning that memory ran out), or exits 1
naming memory; never by a signal. Moved like a report case, a page given up counting as
memory's.

floor: a one-page job is done under the limit, its output read by its consumer; under limits
below what the program holds before Qt starts it fails at once naming memory, never by a signal,
and leaves nothing.

Run against a build without sanitizers: theirs reserve far more address space than any limit.
"""
import json
import os
import re
import resource
import subprocess
import sys
import tempfile

from check_bounded_job import check_output
from job_checks import fail
from output_text import folder_text

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "data", "bounded")
# Guards a page that never ends; the fan-out page ends in well under a minute.
GUARD_SECONDS = 300
FANOUT_WARNINGS = ("pgconvert: page 1: memory ran out", "pgconvert: page 1: the page draws more than")


def run(pgconvert, kilobytes, args, folder, temp):
    def limit():
        if kilobytes:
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


def unlimited_text(pgconvert, args, fmt, root):
    folder = os.path.join(root, "unlimited")
    temp = os.path.join(root, "unlimited-tmp")
    os.mkdir(folder)
    os.mkdir(temp)
    if run(pgconvert, 0, args, folder, temp).returncode != 0:
        fail("the job failed without a limit")
    return folder_text(folder, fmt)


# How a case moves its limit to meet the outcome it has not seen yet.
STEP_KILOBYTES = 4000
MOST_STEPS = 30


def fresh_folders(root, tag):
    folder = os.path.join(root, "out-%s" % tag)
    temp = os.path.join(root, "tmp-%s" % tag)
    os.mkdir(folder)
    os.mkdir(temp)
    return folder, temp


def check_failure_names_memory(result, tool, folder=None):
    reasons = [l for l in result.stderr.splitlines()
               if l.startswith(tool + ": ") and not l.startswith(tool + ": page ")]
    if not any("memory" in l for l in reasons):
        fail("a failed job without a reason that names memory")
    if folder and os.listdir(folder):
        fail("a failed job left %s" % os.listdir(folder))


def report_done(pgconvert, kilobytes, args, fmt, root, truth):
    """True when the job under the limit was done with the whole text, False when it failed
    naming memory and left nothing; any other outcome fails the case."""
    folder, temp = fresh_folders(root, kilobytes)
    result = run(pgconvert, kilobytes, args, folder, temp)
    if result.returncode == 0:
        for line in result.stderr.splitlines():
            if line.startswith("pgconvert: page "):
                fail("a page warning of a sound page in a job that is done: " + line)
        only_output(folder)
        check_output(folder, fmt)
        text = folder_text(folder, fmt)
        if text != truth:
            fail("done, with %d characters of the %d without the limit"
                 % (len(text), len(truth)))
        return True
    if result.returncode == 1:
        check_failure_names_memory(result, "pgconvert", folder)
        return False
    fail("exit %d" % result.returncode)


def both_outcomes(first_kilobytes, outcome_at):
    """Runs `outcome_at(kilobytes)` from the first limit, a step up after a failure and a step
    down after a job that was done, until both were seen. An outcome of None (the program could
    not even be loaded under the limit) is neither: the limit moves up."""
    seen = set()
    kilobytes = first_kilobytes
    for _ in range(MOST_STEPS):
        done = outcome_at(kilobytes)
        if done is None:
            print("%d KB: below what loading the program takes" % kilobytes)
            kilobytes += STEP_KILOBYTES
            continue
        print("%d KB: %s" % (kilobytes, "done" if done else "failed naming memory"))
        seen.add(done)
        if len(seen) == 2:
            return
        kilobytes += -STEP_KILOBYTES if done else STEP_KILOBYTES
        if kilobytes <= 0:
            break
    fail("within %d steps of %d KB from %d KB the job was never %s"
         % (MOST_STEPS, STEP_KILOBYTES, first_kilobytes,
            "failed" if True in seen else "done"))


def check_report(pgconvert, kilobytes, fmt, root, pages):
    args = ["--format", fmt, "--pages", pages, os.path.join(DATA, "report_1000.pdf")]
    truth = unlimited_text(pgconvert, args, fmt, root)
    both_outcomes(kilobytes, lambda kb: report_done(pgconvert, kb, args, fmt, root, truth))


# The one line of text of long_path.pdf (its only text: the path is not text).
LONG_PATH_TEXT = "One path of four million segments"


def check_long_path(pgconvert, kilobytes, fmt, root):
    args = ["--format", fmt, os.path.join(DATA, "long_path.pdf")]
    folder, temp = fresh_folders(root, kilobytes)
    result = run(pgconvert, kilobytes, args, folder, temp)
    if result.returncode == 0:
        for line in result.stderr.splitlines():
            if line.startswith("pgconvert: page ") and "memory ran out" not in line:
                fail("a page warning that does not name memory: " + line)
        only_output(folder)
        check_output(folder, fmt)
        text = (folder_text(folder, fmt) or "").lstrip("\ufeff").strip()
        if text != LONG_PATH_TEXT:
            fail("done with the text %r" % text[:200])
    elif result.returncode == 1:
        check_failure_names_memory(result, "pgconvert", folder)
    else:
        fail("exit %d" % result.returncode)


def pages_warned_of_memory(stderr):
    """The numbers of the pages whose warning says that memory ran out."""
    return {int(m.group(1)) for m in
            re.finditer(r"^pgdump: page (\d+): .*memory ran out", stderr, re.MULTILINE)}


def check_pages_differ_where_memory_ran_out(truth, printed, stderr):
    """Fails unless the page model `printed` has the pages of `truth`, each the same but those
    whose warning says that memory ran out."""
    try:
        truth_pages = json.loads(truth)["pages"]
        pages = json.loads(printed)["pages"]
    except (ValueError, KeyError):
        fail("pgdump printed no whole page model: %r" % printed[-200:])
    if len(pages) != len(truth_pages):
        fail("%d pages printed, %d without the limit" % (len(pages), len(truth_pages)))
    warned = pages_warned_of_memory(stderr)
    for expected, page in zip(truth_pages, pages):
        if page == expected:
            continue
        number = (expected or {}).get("page")
        if number not in warned:
            fail("page %s differs from the one without the limit, with no warning that memory"
                 " ran out on it (warned: %s)" % (number, sorted(warned)))


def check_table_area(pgdump, kilobytes, temp):
    args = [pgdump, os.path.join(DATA, "report_1000.pdf"), "--pages", "1", "--table-area",
            "1:50,50,500,700"]

    def dump(kb):
        def limit():
            resource.setrlimit(resource.RLIMIT_AS, (kb * 1024, kb * 1024))

        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", TMPDIR=temp)
        try:
            return subprocess.run(args, capture_output=True, text=True, timeout=GUARD_SECONDS,
                                  preexec_fn=limit if kb else None, env=env)
        except subprocess.TimeoutExpired:
            fail("pgdump did not end within %d s" % GUARD_SECONDS)

    truth = dump(0)
    if truth.returncode != 0:
        fail("pgdump failed without a limit: " + truth.stderr)

    def done(kb):
        result = dump(kb)
        print("exit %d\n%s" % (result.returncode, result.stderr))
        if result.returncode < 0:
            fail("pgdump ended by signal %d" % -result.returncode)
        if result.returncode == 0:
            if result.stdout == truth.stdout:
                return True
            # A page the engine gave up on for want of memory says so, and keeps what it read:
            # only such a page may differ.
            check_pages_differ_where_memory_ran_out(truth.stdout, result.stdout, result.stderr)
            return False
        if result.returncode == 1:
            check_failure_names_memory(result, "pgdump")
            return False
        # The dynamic loader's own failure: the libraries did not fit under the limit, so
        # pgdump never ran (how much they take depends on the build).
        if result.returncode == 127 and "error while loading shared libraries" in result.stderr:
            return None
        fail("exit %d" % result.returncode)

    both_outcomes(kilobytes, done)


# Limits under which a one-page job cannot start: the libraries are loaded, but fontconfig, the
# threads or Qt's start find too little room.
BELOW_FLOOR_KILOBYTES = (140000, 155000, 165000)


def check_floor(pgconvert, kilobytes, fmt, root):
    args = ["--format", fmt, "--pages", "1", os.path.join(DATA, "..", "converter_base.pdf")]
    folder, temp = fresh_folders(root, kilobytes)
    result = run(pgconvert, kilobytes, args, folder, temp)
    if result.returncode != 0:
        fail("a one-page job failed under %d KB" % kilobytes)
    only_output(folder)
    check_output(folder, fmt)
    for below in BELOW_FLOOR_KILOBYTES:
        folder, temp = fresh_folders(root, below)
        result = run(pgconvert, below, args, folder, temp)
        if result.returncode == 127 and "error while loading shared libraries" in result.stderr:
            continue
        if result.returncode != 1:
            fail("exit %d under %d KB" % (result.returncode, below))
        check_failure_names_memory(result, "pgconvert", folder)


def main():
    if len(sys.argv) == 4 and sys.argv[2] == "tablearea":
        with tempfile.TemporaryDirectory(prefix="memory-limit-") as temp:
            check_table_area(sys.argv[1], int(sys.argv[3]), temp)
        return
    if len(sys.argv) not in (5, 6) or sys.argv[2] not in ("fanout", "report", "longpath", "floor"):
        fail(__doc__)
    pgconvert, case, kilobytes, fmt = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    pages = sys.argv[5] if len(sys.argv) == 6 else "1-100"
    with tempfile.TemporaryDirectory(prefix="memory-limit-") as root:
        if case == "fanout":
            folder, temp = fresh_folders(root, "fanout")
            check_fanout(pgconvert, kilobytes, fmt, folder, temp)
        elif case == "longpath":
            check_long_path(pgconvert, kilobytes, fmt, root)
        elif case == "floor":
            check_floor(pgconvert, kilobytes, fmt, root)
        else:
            check_report(pgconvert, kilobytes, fmt, root, pages)


if __name__ == "__main__":
    main()
