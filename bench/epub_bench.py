#!/usr/bin/python3
"""Converts a 100-page text PDF to EPUB with pgconvert and to XHTML with MuPDF's own reflow
(mutool convert -F xhtml), in one run, and prints pages per second, the peak memory of each
and the ratio of their times.

Usage: epub_bench.py PGCONVERT   (best a release build's pgconvert)
The PDF is the generated 100 pages of plain text of conversion_bench.py.
"""

import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from conversion_bench import report, text_pdf, timed  # noqa: E402


def main(argv):
    if len(argv) != 1:
        print(__doc__)
        return 2
    pgconvert = os.path.abspath(argv[0])
    with tempfile.TemporaryDirectory() as scratch:
        profile = f"-env:UserInstallation=file://{scratch}/profile"
        pdf, pages = text_pdf(scratch, profile)
        ours_out = os.path.join(scratch, "ours")
        os.mkdir(ours_out)
        ours = timed([pgconvert, "--format", "epub", pdf, ours_out])
        theirs = timed(["mutool", "convert", "-F", "xhtml", "-o",
                        os.path.join(scratch, "theirs.xhtml"), pdf])
    return report(pages, [("pgconvert", ours, ""), ("mutool", theirs, "")], "mutool")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
