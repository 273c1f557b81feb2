#!/usr/bin/python3
"""A deck or a workbook of a sheet per page holds at most 65,534 parts, two for each page: a job
of more pages than that fails before its first page, with a reason that names the limit and
the most pages it can take, and leaves nothing behind.

Usage: check_package_limits.py PGCONVERT FORMAT

The most pages is what a one-page package of that format holds besides its page's two parts,
taken from the count. A document of 70,000 pages (made by
tests/data/package_limits/make_many_pages.py) and a selection of one page more than the most
each fail within a few processor seconds, before any page is converted.
"""
import os
import resource
import subprocess
import sys
import tempfile
import zipfile

from job_checks import fail, outputs

HERE = os.path.dirname(os.path.abspath(__file__))
MAKER = os.path.join(HERE, "..", "data", "package_limits", "make_many_pages.py")
MOST_PARTS = 65534
PAGES = 70000
# Opening 70,000 pages takes about a second; converting them took minutes.
CPU_SECONDS = 10
GUARD_SECONDS = 600
ENV = dict(os.environ, QT_QPA_PLATFORM="offscreen")


def run(pgconvert, args, root, name):
    out = os.path.join(root, name)
    tmp = os.path.join(root, name + "_tmp")
    os.mkdir(out)
    os.mkdir(tmp)

    def limit():
        resource.setrlimit(resource.RLIMIT_CPU, (CPU_SECONDS, CPU_SECONDS))

    try:
        result = subprocess.run([pgconvert] + args + [out], capture_output=True, text=True,
                                timeout=GUARD_SECONDS, preexec_fn=limit,
                                env=dict(ENV, TMPDIR=tmp))
    except subprocess.TimeoutExpired:
        fail("%s did not end within %d s" % (args, GUARD_SECONDS))
    print("%s: exit %d\n%s" % (" ".join(args), result.returncode, result.stderr))
    return result, out, tmp


def most_pages(pgconvert, fmt, root):
    pdf = os.path.join(root, "one.pdf")
    subprocess.run([sys.executable, MAKER, pdf, "1"], check=True)
    result, out, _ = run(pgconvert, ["--format", fmt, pdf], root, "one")
    if result.returncode != 0:
        fail("the one-page job failed")
    with zipfile.ZipFile(os.path.join(out, "one." + fmt)) as package:
        fixed = len(package.infolist()) - 2
    return (MOST_PARTS - fixed) // 2


def check_refused(result, out, tmp, pages, most):
    if result.returncode != 1:
        fail("exit %d where the job fails" % result.returncode)
    said = result.stderr
    for words in ("its %d pages would need at least" % pages,
                  "more than the %d its file format can count" % MOST_PARTS,
                  "convert at most %d pages at a time" % most):
        if words not in said:
            fail("the reason misses %r" % words)
    if "progress" in result.stdout + said:
        fail("pages were converted before the job failed")
    if outputs(out) or os.listdir(tmp):
        fail("the job left %s and %s" % (outputs(out), os.listdir(tmp)))


def main():
    if len(sys.argv) != 3:
        fail(__doc__)
    pgconvert, fmt = sys.argv[1:]
    with tempfile.TemporaryDirectory(prefix="package-limits-") as root:
        most = most_pages(pgconvert, fmt, root)
        print("most pages: %d" % most)
        pdf = os.path.join(root, "many.pdf")
        subprocess.run([sys.executable, MAKER, pdf, str(PAGES)], check=True)
        for pages, selection in ((PAGES, []), (most + 1, ["--pages", "1-%d" % (most + 1)])):
            result, out, tmp = run(pgconvert, ["--format", fmt] + selection + [pdf], root,
                                   "pages_%d" % pages)
            check_refused(result, out, tmp, pages, most)


if __name__ == "__main__":
    main()
