#!/usr/bin/python3
"""pgconvert on one page holding a picture of 65,536 x 65,536 grey samples (4 GiB, all zero)
whose stream is Flate-compressed twice, so the file is a few KB.

Usage: check_image_bomb.py PGCONVERT FORMAT

A format that takes no pictures (TXT, CSV, XLSX) decodes none: the job is done with the page's
text and no page warning. Where the page's pixels are read (DOCX and the other formats with
pictures, JPEG page images) the picture passes the page's decoding budget: the job is done, and
a page warning says the picture was left blank. Either way the job never ends by a signal, and
a limit of processor seconds far below what decoding the picture costs (25 s on the machine
where the file was made) guards it.
"""
import os
import sys
import tempfile

from check_bounded_job import check_output
from job_checks import fail, run_limited
from output_text import folder_text

HERE = os.path.dirname(os.path.abspath(__file__))
BOMB = os.path.join(HERE, "..", "data", "bounded", "image_bomb.pdf")
CPU_SECONDS = 10
GUARD_SECONDS = 600
WITHOUT_PICTURES = ("txt", "csv", "xlsx")
WARNING = "pgconvert: page 1: its pictures decode to more than"


def main():
    if len(sys.argv) != 3:
        fail(__doc__)
    pgconvert, fmt = sys.argv[1], sys.argv[2]

    with tempfile.TemporaryDirectory(prefix="image-bomb-") as folder:
        result = run_limited([pgconvert, "--format", fmt, BOMB, folder], CPU_SECONDS,
                             GUARD_SECONDS)
        print("exit %d\n%s" % (result.returncode, result.stderr))
        if result.returncode < 0:
            fail("the job ended by signal %d" % -result.returncode)
        if result.returncode != 0:
            fail("exit %d" % result.returncode)
        warnings = [l for l in result.stderr.splitlines() if l.startswith("pgconvert: page ")]
        if fmt in WITHOUT_PICTURES:
            if warnings:
                fail("a page warning where no picture is taken: %s" % warnings)
        elif not any(l.startswith(WARNING) for l in warnings):
            fail("no page warning of the pictures' decoding budget")
        check_output(folder, fmt)
        if fmt in ("txt", "docx"):
            text = folder_text(folder, fmt) or ""
            if "A picture of four gigabytes" not in text:
                fail("the page's text is missing: %r" % text[:200])


if __name__ == "__main__":
    main()
