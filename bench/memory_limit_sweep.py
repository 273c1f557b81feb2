#!/usr/bin/python3
"""pgconvert under a range of address-space limits (`ulimit -v`), against the same job without one.

For each limit and format it prints the exit code (or the signal), the characters of the output's
text against the unlimited run's, whether that text is the unlimited one, the page warnings
(how many, how many say memory ran out) and the job's reason when it failed; "left" names
anything left in the temporary folder, or beside a failed job's output.

Usage: memory_limit_sweep.py PGCONVERT [--from KB] [--to KB] [--step KB] [--formats txt,docx]
                             [--pages R] [--pdf FILE]
Defaults: 120000 to 200000 in steps of 2000, txt and docx, pages 1-20 of
tests/data/bounded/report_1000.pdf. Use a build without sanitizers.
"""
import argparse
import os
import resource
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "tools"))
from output_text import folder_text  # noqa: E402

DATA = os.path.join(HERE, "..", "tests", "data", "bounded")
GUARD_SECONDS = 300


def run(pgconvert, args, kilobytes, root):
    folder = tempfile.mkdtemp(prefix="out-", dir=root)
    temp = tempfile.mkdtemp(prefix="tmp-", dir=root)

    def limit():
        if kilobytes:
            resource.setrlimit(resource.RLIMIT_AS, (kilobytes * 1024, kilobytes * 1024))

    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", TMPDIR=temp)
    try:
        result = subprocess.run([pgconvert] + args + [folder], capture_output=True, text=True,
                                timeout=GUARD_SECONDS, preexec_fn=limit, env=env)
        code = result.returncode
        stderr = result.stderr
    except subprocess.TimeoutExpired:
        code, stderr = None, ""
    return code, stderr, folder, temp


def describe(code, stderr, folder, temp, fmt, truth):
    lines = [l for l in stderr.splitlines() if l.startswith("pgconvert: ")]
    pages = [l for l in lines if l.startswith("pgconvert: page ")]
    memory = [l for l in pages if "memory" in l]
    reasons = [l[len("pgconvert: "):] for l in lines if l not in pages]
    text = folder_text(folder, fmt) if code == 0 else None
    left = sorted(os.listdir(temp)) + (sorted(os.listdir(folder)) if code != 0 else [])
    if code is None:
        exit_text = "hang"
    elif code < 0:
        exit_text = "signal %d" % -code
    else:
        exit_text = str(code)
    chars = "-" if text is None else "%d/%d" % (len(text), len(truth))
    same = "-" if text is None else ("same" if text == truth else "DIFFERS")
    reason = reasons[-1] if reasons and code != 0 else ""
    return "| %s | %s | %s | %d (%d memory) | %s | %s |" % (
        exit_text, chars, same, len(pages), len(memory), reason, " ".join(left) or "")


def main():
    parser = argparse.ArgumentParser(usage=__doc__)
    parser.add_argument("pgconvert")
    parser.add_argument("--from", dest="start", type=int, default=120000)
    parser.add_argument("--to", dest="stop", type=int, default=200000)
    parser.add_argument("--step", type=int, default=2000)
    parser.add_argument("--formats", default="txt,docx")
    parser.add_argument("--pages", default="1-20")
    parser.add_argument("--pdf", default=os.path.join(DATA, "report_1000.pdf"))
    options = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="memory-sweep-") as root:
        for fmt in options.formats.split(","):
            args = ["--format", fmt, "--pages", options.pages, options.pdf]
            code, stderr, folder, _ = run(options.pgconvert, args, 0, root)
            truth = folder_text(folder, fmt) if code == 0 else None
            if truth is None:
                sys.exit("the unlimited %s run failed (exit %s):\n%s" % (fmt, code, stderr))
            print("\n%s, %d characters without a limit\n" % (fmt.upper(), len(truth)))
            print("| KB | exit | characters | text | page warnings | reason | left |")
            print("|---|---|---|---|---|---|---|")
            for kilobytes in range(options.start, options.stop + 1, options.step):
                code, stderr, folder, temp = run(options.pgconvert, args, kilobytes, root)
                print("| %d " % kilobytes + describe(code, stderr, folder, temp, fmt, truth),
                      flush=True)


if __name__ == "__main__":
    main()
