#!/usr/bin/python3
"""pgconvert through 20,000 pages of a page tree the engine keeps no page map of: each page is
found once, not by a walk from the first page, so the job's processor time grows with the
pages, not with their square.

Usage: check_page_lookup.py PGCONVERT CASE

  lying_count  one node of 20,000 pages whose /Count says 20,001
  deep_branch  20,000 pages beside a branch nested 150 levels deep that holds one more page

The PDF is made in a temporary folder. The TXT job must be done under a limit of processor
seconds far below what a walk from the first page for every page cost, with every page's own
line in page order.
"""
import os
import re
import resource
import subprocess
import sys
import tempfile

from job_checks import fail

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "data", "lib"))
from pdf_file import pdf_bytes  # noqa: E402

PAGES = 20000
CPU_SECONDS = 30
GUARD_SECONDS = 900


def page_tree(case):
    """The objects: 1 catalog, 2 the root node, 3 Helvetica, then each page and its contents,
    then the deep branch's nodes."""
    first = 4
    pages = PAGES + (1 if case == "deep_branch" else 0)
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>", None,
               b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"]
    parents = [2] * PAGES
    depth = 150
    branch_first = first + 2 * pages
    if case == "deep_branch":
        parents.append(branch_first + depth - 1)
    for k in range(pages):
        text = b"BT /F1 10 Tf 20 50 Td (Line of page %d.) Tj ET" % (k + 1)
        objects.append(b"<< /Type /Page /Parent %d 0 R /Contents %d 0 R "
                       b"/Resources << /Font << /F1 3 0 R >> >> >>" % (parents[k],
                                                                       first + 2 * k + 1))
        objects.append(b"<< /Length %d >>\nstream\n%s\nendstream" % (len(text), text))
    kids = [b"%d 0 R" % (first + 2 * k) for k in range(PAGES)]
    if case == "deep_branch":
        for level in range(depth):
            number = branch_first + level
            parent = 2 if level == 0 else number - 1
            kid = first + 2 * PAGES if level == depth - 1 else number + 1
            objects.append(b"<< /Type /Pages /Parent %d 0 R /Kids [%d 0 R] /Count 1 >>" %
                           (parent, kid))
        kids.append(b"%d 0 R" % branch_first)
        count = pages
    else:
        count = PAGES + 1
    objects[1] = b"<< /Type /Pages /Kids [%s] /Count %d /MediaBox [0 0 200 100] >>" % (
        b" ".join(kids), count)
    return objects


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in ("lying_count", "deep_branch"):
        fail(__doc__)
    pgconvert, case = sys.argv[1:]

    def limit():
        resource.setrlimit(resource.RLIMIT_CPU, (CPU_SECONDS, CPU_SECONDS))

    with tempfile.TemporaryDirectory(prefix="page-lookup-") as folder:
        source = os.path.join(folder, case + ".pdf")
        with open(source, "wb") as pdf:
            pdf.write(pdf_bytes(page_tree(case)))
        out = os.path.join(folder, "out")
        os.mkdir(out)
        result = subprocess.run([pgconvert, "--format", "txt", source, out],
                                capture_output=True, text=True, timeout=GUARD_SECONDS,
                                preexec_fn=limit, env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        last = result.stdout.split()[-1:]
        if result.returncode != 0 or last != ["done"]:
            fail("exit %d (%s) where the job is done within %d s of processor time:\n%s" %
                 (result.returncode, last, CPU_SECONDS, result.stderr[-2000:]))
        with open(os.path.join(out, case + ".txt"), encoding="utf-8-sig") as txt:
            text = txt.read()
    numbers = [int(n) for n in re.findall(r"Line of page (\d+)\.", text)]
    if numbers[:PAGES] != list(range(1, PAGES + 1)):
        fail("the pages' lines are not each page's own in order: %s..." % numbers[:20])
    print("%d pages found in order" % len(numbers))


if __name__ == "__main__":
    main()
