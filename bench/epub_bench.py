#!/usr/bin/python3
"""Converts a 100-page text PDF to EPUB with pgconvert and to XHTML with MuPDF's own reflow
(mutool convert -F xhtml), in one run, and prints pages per second, the peak memory of each
and the ratio of their times.

Usage: epub_bench.py PGCONVERT   (best a release build's pgconvert)
The PDF is printed by LibreOffice from the same generated 100 pages of plain text as the
PowerPoint bench.
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pptx_bench import text_document, timed  # noqa: E402


def main(argv):
    if len(argv) != 1:
        print(__doc__)
        return 2
    pgconvert = os.path.abspath(argv[0])
    with tempfile.TemporaryDirectory() as scratch:
        profile = f"-env:UserInstallation=file://{scratch}/profile"
        source = os.path.join(scratch, "text.fodt")
        text_document(source)
        subprocess.run(["soffice", profile, "--headless", "--convert-to", "pdf", "--outdir",
                        scratch, source], capture_output=True)
        pdf = os.path.join(scratch, "text.pdf")
        info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
        pages = int(info.split("Pages:")[1].split()[0])
        ours_out = os.path.join(scratch, "ours")
        os.mkdir(ours_out)
        ours = timed([pgconvert, "--format", "epub", pdf, ours_out])
        theirs = timed(["mutool", "convert", "-F", "xhtml", "-o",
                        os.path.join(scratch, "theirs.xhtml"), pdf])
    for name, (seconds, status, peak) in (("pgconvert", ours), ("mutool", theirs)):
        print(f"{name:12s} {pages} pages in {seconds:6.2f} s: {pages / seconds:7.1f} pages/s, "
              f"peak {peak / 1024:7.1f} MiB, exit {status}")
    print(f"ratio (mutool time / pgconvert time): {theirs[0] / ours[0]:.2f}")
    return 0 if ours[1] == 0 and theirs[1] == 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
