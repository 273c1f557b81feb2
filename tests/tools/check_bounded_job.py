#!/usr/bin/python3
"""pgconvert on a page that asks for unbounded work: the job ends within a stated time, with the
page warning it must give, and its output is read by the format's consumer.

Usage: check_bounded_job.py PGCONVERT FIXTURE FORMAT SECONDS
       check_bounded_job.py PGCONVERT FIXTURE cancel SECONDS

FIXTURE is a PDF of tests/data/bounded; SECONDS the generous bound of the whole job (the
sanitizer build on a busy machine). `cancel` sends SIGINT once the job is under way on its first
page and requires the job to end cancelled within a few seconds of CPU (SECONDS guard a hang).
"""
import json
import os
import signal
import subprocess
import sys
import tempfile
import time
import zipfile
from html.parser import HTMLParser

from job_checks import cancel_cpu_seconds, fail, interrupt, outputs

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK_PACKAGE = os.path.join(HERE, "..", "support", "check_package.py")
DATA = os.path.join(HERE, "..", "data", "bounded")
# The warnings a fixture's job must print, and the prefix every page warning has.
WARNINGS = {"fanout": "pgconvert: page 1: the page draws more than"}


def check_output(folder, fmt):
    files = outputs(folder)
    if not files:
        fail("no output in " + folder)
    if fmt in ("docx", "xlsx", "pptx"):
        result = subprocess.run(["/usr/bin/python3", CHECK_PACKAGE, "--kind", fmt] + files,
                                capture_output=True, text=True)
        if result.returncode != 0:
            fail("package check: " + result.stdout + result.stderr)
    elif fmt == "epub":
        for name in files:
            with zipfile.ZipFile(name) as book:
                bad = book.testzip()
                if bad:
                    fail("broken member " + bad)
                if book.read("mimetype") != b"application/epub+zip":
                    fail("no EPUB mimetype")
    elif fmt in ("rtf", "doc"):
        for name in files:
            data = open(name, "rb").read()
            if not data.startswith(b"{\\rtf") or not data.rstrip().endswith(b"}"):
                fail(name + " is not an RTF document")
            if data.count(b"{") - data.count(b"\\{") != data.count(b"}") - data.count(b"\\}"):
                fail(name + ": unbalanced groups")
    elif fmt in ("txt", "csv"):
        for name in files:
            open(name, "rb").read().decode("utf-8")
    elif fmt == "html":
        for name in files:
            if name.endswith(".html") or name.endswith(".htm"):
                HTMLParser().feed(open(name, encoding="utf-8").read())
    elif fmt == "image":
        jpegs = [f for f in files if f.lower().endswith((".jpg", ".jpeg"))]
        if not jpegs:
            fail("no page image")
        for name in jpegs:
            with open(name, "rb") as image:
                if image.read(3) != b"\xff\xd8\xff":
                    fail(name + " is not a JPEG image")


def run_job(pgconvert, pdf, fmt, seconds, folder):
    start = time.monotonic()
    try:
        result = subprocess.run([pgconvert, "--format", fmt, pdf, folder], capture_output=True,
                                text=True, timeout=seconds,
                                env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    except subprocess.TimeoutExpired:
        fail("the job took more than %d s" % seconds)
    took = time.monotonic() - start
    print("%s %s: %.1f s" % (os.path.basename(pdf), fmt, took))
    if result.returncode != 0:
        fail("exit %d: %s" % (result.returncode, result.stderr))
    return result.stderr


def wait_until_under_way(job, folder, seconds):
    """Waits for the job's line that says what it converts (printed once its signal handlers
    are in), then for its staging output in `folder` (made as the job starts, just before its
    first page); the limit only guards a hang. Fails when the job ends first."""
    line = job.stdout.readline()
    while line and "pages to convert" not in line:
        line = job.stdout.readline()
    if not line:
        job.wait()
        fail("the job ended (exit %d) before it started converting" % job.returncode)
    limit = time.monotonic() + seconds
    while not os.listdir(folder):
        if job.poll() is not None:
            fail("the job ended before its output was begun")
        if time.monotonic() > limit:
            job.kill()
            fail("no output begun within %d s" % seconds)
        time.sleep(0.01)


def run_cancel(pgconvert, pdf, seconds, folder):
    job = subprocess.Popen([pgconvert, "--format", "docx", pdf, folder], stdout=subprocess.PIPE,
                           stderr=subprocess.STDOUT, text=True,
                           env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    wait_until_under_way(job, folder, 600)
    # The one page takes far longer than the moment from its staging output to its start.
    if job.poll() is not None:
        fail("the job ended before it could be cancelled")
    took, cpu = interrupt(job, seconds)
    print("ended %.1f s and %.2f s of CPU after SIGINT, exit %d" % (took, cpu, job.returncode))
    # The page's own budget would end it too, after far more work than a cancel may take.
    if cpu > cancel_cpu_seconds(pgconvert):
        fail("the job used %.2f s of CPU after SIGINT, more than %.1f s" %
             (cpu, cancel_cpu_seconds(pgconvert)))
    if job.returncode != -signal.SIGINT:
        fail("exit %d where a job cancelled by SIGINT ends by SIGINT" % job.returncode)
    if outputs(folder):
        fail("a cancelled job left output behind")


def main():
    if len(sys.argv) != 5:
        fail(__doc__)
    pgconvert, fixture, fmt, seconds = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    pdf = os.path.join(DATA, fixture + ".pdf")
    with tempfile.TemporaryDirectory(prefix="bounded-job-") as folder:
        if fmt == "cancel":
            run_cancel(pgconvert, pdf, seconds, folder)
            return
        errors = run_job(pgconvert, pdf, fmt, seconds, folder)
        warnings = [l for l in errors.splitlines() if l.startswith("pgconvert: page ")]
        expected = WARNINGS.get(fixture)
        if expected and not any(l.startswith(expected) for l in warnings):
            fail("no warning '%s' in: %s" % (expected, errors))
        if not expected and warnings:
            fail("unexpected warnings: %s" % warnings)
        check_output(folder, fmt)


if __name__ == "__main__":
    main()
