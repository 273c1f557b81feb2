#!/usr/bin/python3
"""pgconvert on documents whose page 2 (or pages 2 and 3) has a bogus /Parent chain, or whose
root names a parent of its own (made by tests/data/page_parents/make_fixtures.py).

Usage: check_page_parents.py PGCONVERT FIXTURE FORMAT

Each job is done (exit 0) under a small limit of processor seconds with the text of all three
pages, which needs the font every page inherits from the root. A page read with the root in
place of its own parent says so, and so does a page whose chain loops below the root, read
with what its chain gives up to the loop; a chain that loops only above the root costs nothing
and says nothing. A JPEG job writes three pages of the root's A4 box, none left white, those
below a node that turns its pages a quarter turn turned.
"""
import os
import subprocess
import sys
import tempfile

from check_bounded_job import check_output
from check_lost_objects import jpeg_darkness
from job_checks import fail, run_limited
from output_text import folder_text

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "data", "page_parents")
CPU_SECONDS = 10
GUARD_SECONDS = 600
TEXTS = ["text of page one", "text of page two", "text of page three"]
MENDED = ("page 2: its place in the page tree is broken (its /Parent is missing or leads to "
          "what is no page-tree node); it was read with what the document gives every page")

LOOP_CUT = ("its place in the page tree is broken (its /Parent chain comes back to a node it "
            "passed); it was read with what the nodes up to there and the document give it")

# Fixture: (the page warnings the job gives, the pages turned a quarter turn).
CASES = {
    "parent_missing": ([MENDED], []),
    "parent_not_a_node": ([MENDED], []),
    "root_parent_loop": ([], []),
    "parent_loop": (["page 2: " + LOOP_CUT], []),
    "parent_loop_shared": (["page 2: " + LOOP_CUT, "page 3: " + LOOP_CUT], [2, 3]),
}


def jpeg_aspect(path):
    """The JPEG page's height over its width."""
    result = subprocess.run(
        ["/usr/bin/python3", "-c",
         "import fitz, sys\npix = fitz.Pixmap(sys.argv[1])\nprint(pix.height / pix.width)\n",
         path], capture_output=True, text=True, check=True)
    return float(result.stdout)


def main():
    if len(sys.argv) != 4 or sys.argv[2] not in CASES:
        fail(__doc__)
    pgconvert, fixture, fmt = sys.argv[1:]
    due, turned = CASES[fixture]

    with tempfile.TemporaryDirectory(prefix="page-parents-") as folder:
        result = run_limited([pgconvert, "--format", fmt, os.path.join(DATA, fixture + ".pdf"),
                              folder], CPU_SECONDS, GUARD_SECONDS)
        print("exit %d\n%s" % (result.returncode, result.stderr))
        if result.returncode != 0:
            fail("exit %d" % result.returncode)
        warnings = [l[len("pgconvert: "):] for l in result.stderr.splitlines()
                    if l.startswith("pgconvert: page ")]
        if warnings != due:
            fail("page warnings %s where %s were due" % (warnings, due))
        check_output(folder, fmt)
        if fmt in ("txt", "docx"):
            text = folder_text(folder, fmt) or ""
            for line in TEXTS:
                if line not in text:
                    fail("the text misses %r: %r" % (line, text[:300]))
        if fmt == "image":
            pages = os.path.join(folder, fixture)
            for page in range(1, 4):
                path = os.path.join(pages, "%d.jpeg" % page)
                if not os.path.isfile(path):
                    fail("no JPEG of page %d: %s" % (page, sorted(os.listdir(pages))))
                # One line of text darkens about 0.19 of 255 on average.
                if jpeg_darkness(path, None) < 0.05:
                    fail("the JPEG of page %d is left white" % page)
                aspect = 595 / 842 if page in turned else 842 / 595
                if abs(jpeg_aspect(path) - aspect) > 0.01:
                    fail("the JPEG of page %d is not of the root's A4 box, turned %s" %
                         (page, "a quarter" if page in turned else "not at all"))


if __name__ == "__main__":
    main()
