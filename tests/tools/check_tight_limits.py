#!/usr/bin/python3
"""pgconvert under tight limits of its process, as a shell's `ulimit` sets them.

Usage: check_tight_limits.py PGCONVERT stack KILOBYTES FORMAT
       check_tight_limits.py PGCONVERT files COUNT FORMAT
       check_tight_limits.py PGCONVERT cpu SECONDS FORMAT
       check_tight_limits.py PGDUMP dumpstack KILOBYTES FORMAT
       check_tight_limits.py PGCONVERT|PGDUMP startstack KILOBYTES FORMAT
       check_tight_limits.py PGCONVERT|PGDUMP endstack KILOBYTES FORMAT

stack: a stack of that size (`ulimit -s`, which also sizes the threads' stacks) and a Type 3
glyph that draws itself: the page's drawing nests until the engine gives up, and the job goes on
with that page's warning (never a crash); nothing but the output is left.
files: that many open descriptors at most (`ulimit -n`): the job converts, or fails saying why;
either way nothing of it is left, neither beside the output nor in the temporary folder.
cpu: a soft CPU-time limit (`ulimit -S -t`) a job of long pages outlasts: SIGXCPU cancels it, it
leaves nothing (no core file either) and the process dies of that signal.
dumpstack: pgdump under such a stack on the glyph that draws itself: its pages are worked on
with a stack as full as pgconvert's, so it prints the page model with that page's warning.
startstack: a stack smaller than fontconfig's parse of its configuration needs on the main
thread (`ulimit -s 64`): the tool starts and converts the sample as without the limit (or fails
naming its reason, never a signal).
endstack: such a stack and inputs no page of which loads a font (a missing file, not a PDF, an
encrypted file, a page range past the end, a page that cannot be read): the tool ends with its
reason and exit code, never a signal, and pgdump's page model of a damaged file is whole.

Run against a build without sanitizers: their run-times need stack and descriptors of their own
and give up on memory they cannot check.
"""
import json
import os
import resource
import signal
import subprocess
import sys
import tempfile

from check_bounded_job import check_output
from job_checks import fail

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "data")
GUARD_SECONDS = 300
RECURSIVE = os.path.join(DATA, "broken_pages", "type3_recursive.pdf")
STACK_WARNING = "pgconvert: page 2: part of the page cannot be read"


def run(pgconvert, args, folder, temp, cwd, limit):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", TMPDIR=temp)
    try:
        result = subprocess.run([pgconvert] + args + [folder], capture_output=True, text=True,
                                timeout=GUARD_SECONDS, preexec_fn=limit, env=env, cwd=cwd)
    except subprocess.TimeoutExpired:
        fail("the job did not end within %d s" % GUARD_SECONDS)
    print("exit %d\n%s" % (result.returncode, result.stderr))
    if os.listdir(temp):
        fail("left in the temporary folder: %s" % os.listdir(temp))
    return result


def hidden(folder):
    return [name for name in os.listdir(folder) if name.startswith(".")]


def check_stack(pgconvert, kilobytes, fmt, folder, temp, cwd):
    def limit():
        resource.setrlimit(resource.RLIMIT_STACK, (kilobytes * 1024, kilobytes * 1024))

    result = run(pgconvert, ["--format", fmt, RECURSIVE], folder, temp, cwd, limit)
    if result.returncode != 0:
        fail("exit %d" % result.returncode)
    if not any(l.startswith(STACK_WARNING) for l in result.stderr.splitlines()):
        fail("no warning for the page whose drawing nests")
    if hidden(folder):
        fail("left beside the output: %s" % hidden(folder))
    check_output(folder, fmt)


def stack_limit(kilobytes):
    def limit():
        resource.setrlimit(resource.RLIMIT_STACK, (kilobytes * 1024, kilobytes * 1024))
    return limit


def run_tool(args, limit):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    try:
        result = subprocess.run(args, capture_output=True, text=True, timeout=GUARD_SECONDS,
                                preexec_fn=limit, env=env)
    except subprocess.TimeoutExpired:
        fail("the tool did not end within %d s" % GUARD_SECONDS)
    print("exit %d\n%s" % (result.returncode, result.stderr))
    if result.returncode < 0:
        fail("ended by signal %d" % -result.returncode)
    return result


def check_dump_stack(pgdump, kilobytes, fmt, folder, temp, cwd):
    result = run_tool([pgdump, RECURSIVE, "--format", fmt], stack_limit(kilobytes))
    if result.returncode != 0:
        fail("exit %d" % result.returncode)
    warning = STACK_WARNING.replace("pgconvert:", "pgdump:")
    if not any(l.startswith(warning) for l in result.stderr.splitlines()):
        fail("no warning for the page whose drawing nests")
    pages = json.loads(result.stdout)["pages"]
    if len(pages) != 2 or None in pages:
        fail("not both pages printed: %s" % result.stdout[:200])


def check_start_stack(tool, kilobytes, fmt, folder, temp, cwd):
    sample = os.path.join(DATA, "converter_base.pdf")
    if os.path.basename(tool).startswith("pgdump"):
        result = run_tool([tool, sample, "--pages", "1", "--format", fmt],
                          stack_limit(kilobytes))
        if result.returncode == 0 and '"text":"sample"' not in result.stdout:
            fail("the page model lacks the sample's text")
    else:
        result = run(tool, ["--format", fmt, "--pages", "1", sample], folder, temp, cwd,
                     stack_limit(kilobytes))
        if result.returncode < 0:
            fail("ended by signal %d" % -result.returncode)
        if result.returncode == 0:
            check_output(folder, fmt)
        elif os.listdir(folder):
            fail("a failed job left %s" % os.listdir(folder))
    if result.returncode != 0:
        reasons = [l for l in result.stderr.splitlines() if ": " in l]
        if result.returncode != 1 or not reasons:
            fail("exit %d without a reason" % result.returncode)


# Input, extra arguments, pgdump's and pgconvert's exit codes, and a part of the reason (or of
# a page's warning).
END_CASES = [
    ("missing.pdf", [], 1, 1, "no such file"),
    ("converter_not_a_pdf.pdf", [], 1, 1, "not a PDF"),
    ("converter_rc4.pdf", [], 1, 1, "encrypted"),
    ("converter_base.pdf", ["--pages", "99"], 1, 1, "99"),
    # A job none of whose pages could be read fails; pgdump prints the page as null.
    ("converter_no_page_read.pdf", ["--pages", "1"], 0, 1, "page 1: the page cannot be read"),
]


def check_end_stack(tool, kilobytes, fmt, folder, temp, cwd):
    dump = os.path.basename(tool).startswith("pgdump")
    for name, extra, dump_code, convert_code, reason in END_CASES:
        code = dump_code if dump else convert_code
        path = os.path.join(DATA, name)
        print("== %s %s" % (name, " ".join(extra)))
        if dump:
            result = run_tool([tool, path, "--format", fmt] + extra, stack_limit(kilobytes))
        else:
            result = run(tool, ["--format", fmt] + extra + [path], folder, temp, cwd,
                         stack_limit(kilobytes))
        if result.returncode != code:
            fail("%s: exit %d, not %d" % (name, result.returncode, code))
        if reason not in result.stderr:
            fail("%s: no line saying %r" % (name, reason))
        if dump and code == 0:
            try:
                pages = json.loads(result.stdout)["pages"]
            except ValueError:
                fail("%s: the page model is not whole: %r" % (name, result.stdout[-200:]))
            if len(pages) != 1:
                fail("%s: %d pages printed, not 1" % (name, len(pages)))
        if not dump and code != 0 and os.listdir(folder):
            fail("%s: a failed job left %s" % (name, os.listdir(folder)))


def check_files(pgconvert, count, fmt, folder, temp, cwd):
    def limit():
        resource.setrlimit(resource.RLIMIT_NOFILE, (count, count))

    result = run(pgconvert, ["--format", fmt, os.path.join(DATA, "converter_base.pdf")], folder,
                 temp, cwd, limit)
    if result.returncode == 0:
        if hidden(folder):
            fail("left beside the output: %s" % hidden(folder))
        check_output(folder, fmt)
    elif result.returncode == 1:
        reasons = [l for l in result.stderr.splitlines() if l.startswith("pgconvert: ")]
        if not reasons:
            fail("a failed job without a reason")
        if os.listdir(folder):
            fail("a failed job left %s" % os.listdir(folder))
    else:
        fail("exit %d" % result.returncode)


def slow_job(root):
    """A short page, then 40 pages each of one string of 2,000,000 characters: far more work
    than the limit lets run however fast the machine (four such pages took under 2 s)."""
    runs = os.path.join(DATA, "bounded", "long_run_second.pdf")
    path = os.path.join(root, "long_runs.pdf")
    pages = [runs, "1-2"] + [runs, "2"] * 39
    subprocess.run(["qpdf", "--empty", "--pages"] + pages + ["--", path], check=True)
    return path


def check_cpu(pgconvert, seconds, fmt, folder, temp, cwd):
    def limit():
        resource.setrlimit(resource.RLIMIT_CPU, (seconds, resource.RLIM_INFINITY))
        # Where a core file would go, so that one would be seen.
        resource.setrlimit(resource.RLIMIT_CORE, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))

    result = run(pgconvert, ["--format", fmt, slow_job(temp + ".job")], folder, temp, cwd, limit)
    if result.returncode != -signal.SIGXCPU:
        fail("exit %d, not death by SIGXCPU" % result.returncode)
    if os.listdir(folder):
        fail("left in the output folder: %s" % os.listdir(folder))
    if os.listdir(cwd):
        fail("left in the working folder: %s" % os.listdir(cwd))


CHECKS = {"stack": check_stack, "files": check_files, "cpu": check_cpu,
          "dumpstack": check_dump_stack, "startstack": check_start_stack, "endstack": check_end_stack}


def main():
    if len(sys.argv) != 5 or sys.argv[2] not in CHECKS:
        fail(__doc__)
    pgconvert, case, amount, fmt = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    with tempfile.TemporaryDirectory(prefix="tight-limits-") as root:
        folder, temp, cwd = (os.path.join(root, name) for name in ("out", "tmp", "cwd"))
        for made in (folder, temp, cwd, temp + ".job"):
            os.mkdir(made)
        CHECKS[case](pgconvert, amount, fmt, folder, temp, cwd)


if __name__ == "__main__":
    main()
