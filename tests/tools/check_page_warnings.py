#!/usr/bin/python3
"""Page warnings of pgconvert where pages are lost, and none where a job is only stopped.

Usage: check_page_warnings.py PGCONVERT lost SOURCE.pdf MARK
       check_page_warnings.py PGCONVERT unread SOURCE.pdf FORMATS
       check_page_warnings.py PGCONVERT cancel SOURCE.pdf EVENT

`lost` converts a damaged file to TXT and DOCX. Page N's text holds MARK with {n} replaced by
N; a page whose mark is missing from the text was lost, and each lost page must have its page
warning ("page N: ..."), the same in both formats. The job still ends done, and its last
warning counts the pages that could not be read at all, however far above their own warnings
lie.

`unread` converts a damaged file none of whose pages can be read into each of FORMATS (comma
separated): each page warns that it cannot be read, and the job fails (exit 1) with that reason,
leaving no output.

`cancel` starts a DOCX job and, once it prints the progress line EVENT, stops it by SIGTERM
or SIGINT after 0, 0.25 and 0.5 s more of its processor time: the page then under way is
stopped in its drawing or its text. The job must end by the signal and print no page warning:
the page did not fail, it was stopped.
"""
import os
import re
import signal
import subprocess
import sys
import tempfile

from job_checks import fail, interrupt, wait_for_cpu, watch_for_line

ENV = dict(os.environ, QT_QPA_PLATFORM="offscreen")
# Guards against a hang only.
JOB_SECONDS = 1800


def warned_pages(stderr):
    return sorted(int(n) for n in re.findall(r"^pgconvert: page (\d+): ", stderr, re.M))


def unread_pages(stderr):
    return sorted(int(n) for n in re.findall(r"^pgconvert: page (\d+): the page cannot be read",
                                             stderr, re.M))


def check_unread_count(fmt, stderr, pages):
    unread = len(unread_pages(stderr))
    last = stderr.rstrip("\n").split("\n")[-1]
    wanted = "pgconvert: %d of the %d pages could not be read and %s written empty" % (
        unread, pages, "was" if unread == 1 else "were")
    if unread and last != wanted:
        fail("%s: the last warning is %r where it counts the unread pages: %r" %
             (fmt, last, wanted))
    if not unread and "could not be read and" in stderr:
        fail("%s: unread pages counted where none was:\n%s" % (fmt, stderr))


def check_lost(pgconvert, source, mark):
    pages = int(re.search(r"\((\d+) pages\)", run_job(pgconvert, source, "txt")[0])[1])
    warned = {}
    for fmt in ("txt", "docx"):
        with tempfile.TemporaryDirectory(prefix="lost-pages-") as folder:
            out, err, code = run_job(pgconvert, source, fmt, folder)
            if code != 0 or "done" not in out.split():
                fail("%s: exit %d where the job goes on past lost pages:\n%s%s" %
                     (fmt, code, out, err))
            warned[fmt] = warned_pages(err)
            check_unread_count(fmt, err, pages)
            if fmt == "txt":
                name = os.path.splitext(os.path.basename(source))[0] + ".txt"
                with open(os.path.join(folder, name), encoding="utf-8-sig") as f:
                    text = f.read()
    lost = [n for n in range(1, pages + 1) if mark.format(n=n) not in text]
    if not lost:
        fail("no page of %s was lost: the fixture shows nothing" % source)
    unwarned = sorted(set(lost) - set(warned["txt"]))
    if unwarned:
        fail("lost pages without a page warning: %s" % unwarned)
    if warned["txt"] != warned["docx"]:
        fail("TXT warns of pages %s, DOCX of %s" % (warned["txt"], warned["docx"]))
    print("%d of %d pages lost, each warned of" % (len(lost), pages))


def check_unread(pgconvert, source, formats):
    for fmt in formats.split(","):
        with tempfile.TemporaryDirectory(prefix="unread-pages-") as folder:
            out, err, code = run_job(pgconvert, source, fmt, folder)
            left = os.listdir(folder)
        pages = int(re.search(r"\((\d+) pages\)", out)[1])
        if code != 1 or out.split()[-1:] != ["failed"]:
            fail("%s: exit %d where a job that read no page fails:\n%s%s" % (fmt, code, out, err))
        if "pgconvert: none of the pages could be read\n" not in err:
            fail("%s: the reason is not that no page could be read:\n%s" % (fmt, err))
        if unread_pages(err) != list(range(1, pages + 1)):
            fail("%s: not every page warns that it cannot be read:\n%s" % (fmt, err))
        if left:
            fail("%s: the failed job left %s" % (fmt, left))
    print("no page read, the job failed in %s" % formats)


def run_job(pgconvert, source, fmt, folder=None):
    with tempfile.TemporaryDirectory(prefix="lost-pages-") as scratch:
        result = subprocess.run([pgconvert, "--format", fmt, source, folder or scratch],
                                capture_output=True, text=True, env=ENV, timeout=JOB_SECONDS)
    return result.stdout, result.stderr, result.returncode


def check_cancel(pgconvert, source, event):
    for sig in (signal.SIGTERM, signal.SIGINT):
        for lead in (0, 0.25, 0.5):
            with tempfile.TemporaryDirectory(prefix="stopped-page-") as folder, \
                    tempfile.TemporaryFile(mode="w+") as err:
                job = subprocess.Popen([pgconvert, "--format", "docx", source, folder],
                                       stdout=subprocess.PIPE, stderr=err, text=True, env=ENV)
                seen = watch_for_line(job, event)
                if not seen.wait(JOB_SECONDS) or job.poll() is not None:
                    job.kill()
                    fail("the job ended or hung before '%s'" % event)
                if lead and not wait_for_cpu(job, lead, JOB_SECONDS):
                    fail("the job ended within %.2f s of CPU after '%s'" % (lead, event))
                interrupt(job, JOB_SECONDS, sig)
                err.seek(0)
                stderr = err.read()
            name = signal.Signals(sig).name
            if job.returncode != -sig:
                fail("%s after %.2f s: exit %d where the job ends by the signal:\n%s" %
                     (name, lead, job.returncode, stderr))
            if warned_pages(stderr):
                fail("%s after %.2f s: a stopped page warned of itself:\n%s" %
                     (name, lead, stderr))
    print("six cancels, no page warning")


def main():
    checks = {"lost": check_lost, "unread": check_unread, "cancel": check_cancel}
    if len(sys.argv) != 5 or sys.argv[2] not in checks:
        fail(__doc__)
    pgconvert, mode, source, arg = sys.argv[1:]
    checks[mode](pgconvert, source, arg)


if __name__ == "__main__":
    main()
