#!/usr/bin/python3
"""pgconvert on long text runs, many links and large jobs: the text written is the text on the
page, a page of 10,000 links keeps them, and a cancel ends the job at once wherever it is.

Usage: check_bounded_runs.py PGCONVERT visible FIXTURE FORMAT
       check_bounded_runs.py PGCONVERT links FORMAT
       check_bounded_runs.py PGCONVERT cancel FIXTURE FORMAT EVENT [LEAD]

FIXTURE is a PDF of tests/data/bounded. `visible` compares the letters written with the page's
visible text; `cancel` sends SIGINT once the job prints the progress line EVENT (a page done,
or "progress 100.0%": every page written and the finish under way) and requires the job to end
cancelled, with nothing left, after little processor time. With LEAD the signal waits further,
until the job has used LEAD more seconds of processor time: the next page is then past its
capture, which takes a small part of that, and deep in the work that follows (the table
detection of crowded_tables.pdf, which takes many times LEAD).
"""
import collections
import os
import re
import resource
import signal
import subprocess
import sys
import tempfile
import time
import zipfile

from job_checks import (cancel_cpu_seconds, fail, interrupt, outputs, wait_for_cpu,
                        watch_for_line)

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "data", "bounded")
ENV = dict(os.environ, QT_QPA_PLATFORM="offscreen")
# Glyphs of a run that the page edge may cut (the last one on the page).
EDGE_GLYPHS = 1
# Guards against a hang only.
JOB_SECONDS = 3000


def written_text(path, fmt):
    if fmt == "txt":
        return open(path, encoding="utf-8").read()
    with zipfile.ZipFile(path) as package:
        xml = package.read("word/document.xml").decode("utf-8")
    return "".join(re.findall(r"<w:t(?: [^>]*)?>([^<]*)</w:t>", xml))


def run(pgconvert, args, folder):
    result = subprocess.run([pgconvert] + args + [folder], capture_output=True, text=True,
                            timeout=JOB_SECONDS, env=ENV)
    if result.returncode != 0:
        fail("exit %d: %s" % (result.returncode, result.stderr))
    files = outputs(folder)
    if len(files) != 1:
        fail("expected one output, found %s" % files)
    return files[0], result.stderr


def mutool_letters(pdf):
    with tempfile.TemporaryDirectory() as work:
        text = os.path.join(work, "page.txt")
        subprocess.run(["mutool", "draw", "-q", "-F", "txt", "-o", text, pdf], check=True,
                       capture_output=True)
        return collections.Counter(c for c in open(text, encoding="utf-8").read() if c.isalpha())


def check_visible(pgconvert, fixture, fmt):
    pdf = os.path.join(DATA, fixture + ".pdf")
    if fixture == "clipped_run":
        # The engine's own text output keeps clipped glyphs: the truth is the fixture's design,
        # 82 lines of 800 A above the clip's edge and 8,000 B below it.
        expected = collections.Counter({"A": 65600})
    else:
        expected = mutool_letters(pdf)
    with tempfile.TemporaryDirectory(prefix="bounded-runs-") as folder:
        path, _ = run(pgconvert, ["--format", fmt, pdf], folder)
        letters = collections.Counter(c for c in written_text(path, fmt) if c.isalpha())
    print("%s %s: %s (expected %s)" % (fixture, fmt, dict(letters), dict(expected)))
    # The engine's text keeps a glyph the page edge cuts; conversion drops a glyph cut by more
    # than its rule allows, so one glyph per letter may be missing there, never one more.
    if set(letters) != set(expected) or any(
            not expected[c] - EDGE_GLYPHS <= letters[c] <= expected[c] for c in expected):
        fail("the letters written are not the visible text")


def check_links(pgconvert, fmt):
    pdf = os.path.join(DATA, "links_50000.pdf")
    with tempfile.TemporaryDirectory(prefix="bounded-links-") as folder:
        start = time.monotonic()
        path, errors = run(pgconvert, ["--format", fmt, "--pages", "1,49991-50000", pdf], folder)
        print("links_50000 %s: %.1f s" % (fmt, time.monotonic() - start))
        if "pgconvert: page" in errors:
            fail("unexpected page warning: " + errors)
        with zipfile.ZipFile(path) as package:
            xml = package.read("word/document.xml").decode("utf-8")
    anchors = collections.Counter(re.findall(r'<w:hyperlink w:anchor="PageMark(\d+)"', xml))
    marks = set(re.findall(r'<w:bookmarkStart [^>]*w:name="PageMark(\d+)"', xml))
    # Link n leads to page 49,991 + n % 10: job positions 2 to 11, a thousand links each.
    expected = {str(position): 1000 for position in range(2, 12)}
    if dict(anchors) != expected:
        fail("links by target: %s" % dict(anchors))
    if not set(expected) <= marks:
        fail("target pages without their bookmark: %s" % sorted(set(expected) - marks))


def check_cancel(pgconvert, fixture, fmt, event, lead):
    pdf = os.path.join(DATA, fixture + ".pdf")
    with tempfile.TemporaryDirectory(prefix="bounded-cancel-") as folder, \
            tempfile.TemporaryDirectory(prefix="bounded-cancel-tmp-") as work, \
            tempfile.TemporaryDirectory(prefix="bounded-cancel-qt-") as runtime:
        # The job's temporary files go into a folder of their own, to see that they go too;
        # Qt's runtime folder, which outlives any job, elsewhere.
        env = dict(ENV, TMPDIR=work, XDG_RUNTIME_DIR=runtime)
        job = subprocess.Popen([pgconvert, "--format", fmt, pdf, folder], stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True, env=env)
        seen = watch_for_line(job, event)
        if not seen.wait(JOB_SECONDS):
            job.kill()
            fail("no '%s' within %d s" % (event, JOB_SECONDS))
        if job.poll() is not None:
            fail("the job ended before '%s' was seen" % event)
        if lead and not wait_for_cpu(job, lead, JOB_SECONDS):
            fail("the job ended within %.1f s of CPU after '%s'" % (lead, event))
        took, after = interrupt(job, JOB_SECONDS)
        print("%s %s: ended %.1f s and %.2f s of CPU after SIGINT, exit %d" %
              (fixture, fmt, took, after, job.returncode))
        if job.returncode != -signal.SIGINT:
            fail("exit %d where a job cancelled by SIGINT ends by SIGINT" % job.returncode)
        if after > cancel_cpu_seconds(pgconvert):
            fail("the job used %.2f s of CPU after SIGINT, more than %.1f s" %
                 (after, cancel_cpu_seconds(pgconvert)))
        if outputs(folder):
            fail("a cancelled job left output behind: %s" % outputs(folder))
        if os.listdir(work):
            fail("a cancelled job left temporary files behind: %s" % os.listdir(work))


def main():
    if len(sys.argv) < 4:
        fail(__doc__)
    pgconvert, mode = sys.argv[1], sys.argv[2]
    if mode == "visible" and len(sys.argv) == 5:
        check_visible(pgconvert, sys.argv[3], sys.argv[4])
    elif mode == "links" and len(sys.argv) == 4:
        check_links(pgconvert, sys.argv[3])
    elif mode == "cancel" and len(sys.argv) in (6, 7):
        lead = float(sys.argv[6]) if len(sys.argv) == 7 else 0
        check_cancel(pgconvert, sys.argv[3], sys.argv[4], sys.argv[5], lead)
    else:
        fail(__doc__)


if __name__ == "__main__":
    main()
