#!/usr/bin/python3
"""pgconvert on one-page files of a few KB that ask for minutes of painting or gigabytes of
memory (made by tests/data/bounded/make_fixtures.py):

  tiny_tiles     a pattern whose tile repeats at steps of 0.01 point (billions of repeats)
  zigzag_250000  one filled path of 250,000 segments, each crossing 600 points of the page
  inline_bomb    an inline picture of 50,000 x 50,000 grey samples (2.5 GB decoded)
  huge_shading   a shading whose sampled function declares 51 GB of samples

Usage: check_costly_pages.py PGCONVERT FIXTURE FORMAT

Each job is done (exit 0) with the page's text, under a limit of processor seconds far below what
the painting or the decoding costs, and without the picture's gigabytes. Where the page's pixels
are read, a page warning names what was left unpainted; a format that takes no pictures (TXT,
CSV, XLSX) paints and decodes none of it and gives no warning. The shading is lost in every
format, the page's text before and after it kept, with a warning that names its want of memory
and says the rest of the page was kept.
"""
import os
import resource
import sys
import tempfile

from check_bounded_job import check_output
from job_checks import fail, run_limited
from output_text import folder_text

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "data", "bounded")
CPU_SECONDS = 10
GUARD_SECONDS = 600
# Far below the 2.5 GB the inline picture decodes to, far above a one-page job.
MOST_KILOBYTES = 600 * 1024
WITHOUT_PICTURES = ("txt", "csv", "xlsx")

# Fixture: (text the output keeps, the page warning's words, whether every format warns).
CASES = {
    "tiny_tiles": (["A pattern of tiny tiles"], "a pattern repeats its tile too many times", False),
    "zigzag_250000": (["One tall path of a quarter million segments"],
                      "its paths hold too many edges to be painted", False),
    "inline_bomb": (["Before the inline picture", "After the inline picture"],
                    "its pictures decode to more than", False),
    "huge_shading": (["Before the shading", "After the shading"],
                     "an object of it asks for more memory than there can be; the rest of the page "
                     "was kept", True),
}


def main():
    if len(sys.argv) != 4 or sys.argv[2] not in CASES:
        fail(__doc__)
    pgconvert, fixture, fmt = sys.argv[1:]
    texts, warning, always = CASES[fixture]

    with tempfile.TemporaryDirectory(prefix="costly-page-") as folder:
        result = run_limited([pgconvert, "--format", fmt, os.path.join(DATA, fixture + ".pdf"),
                              folder], CPU_SECONDS, GUARD_SECONDS)
        kilobytes = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
        print("exit %d, %d KB at most\n%s" % (result.returncode, kilobytes, result.stderr))
        if result.returncode < 0:
            fail("the job ended by signal %d" % -result.returncode)
        if result.returncode != 0:
            fail("exit %d" % result.returncode)
        if kilobytes > MOST_KILOBYTES:
            fail("the job took %d KB" % kilobytes)
        warnings = [l for l in result.stderr.splitlines() if l.startswith("pgconvert: page ")]
        if always or fmt not in WITHOUT_PICTURES:
            if not any(l.startswith("pgconvert: page 1: ") and warning in l for l in warnings):
                fail("no page warning with '%s'" % warning)
        elif warnings:
            fail("a page warning where no picture is taken: %s" % warnings)
        check_output(folder, fmt)
        if fmt in ("txt", "docx"):
            text = folder_text(folder, fmt) or ""
            for line in texts:
                if line not in text:
                    fail("the page's text misses %r: %r" % (line, text[:300]))


if __name__ == "__main__":
    main()
