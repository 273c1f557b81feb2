#!/usr/bin/python3
"""Converts a 100-page text PDF to RTF with pgconvert and with LibreOffice's PDF import
(soffice --headless --infilter=writer_pdf_import --convert-to rtf), in one run, and prints
pages per second, the peak memory of each and the ratio of their times.

Usage: rtf_bench.py PGCONVERT   (best a release build's pgconvert)
The PDF is the one pptx_bench.py prints: 100 pages of plain text.
"""

import os
import subprocess
import sys
import tempfile

from pptx_bench import text_document, timed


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
        theirs_out = os.path.join(scratch, "theirs")
        os.mkdir(ours_out)
        os.mkdir(theirs_out)
        # One LibreOffice start before timing, so that both runs find a ready profile.
        subprocess.run(["soffice", profile, "--headless", "--version"], capture_output=True)
        ours = timed([pgconvert, "--format", "rtf", pdf, ours_out])
        theirs = timed(["soffice", profile, "--headless", "--infilter=writer_pdf_import",
                        "--convert-to", "rtf", "--outdir", theirs_out, pdf])
        sizes = [os.path.getsize(os.path.join(d, "text.rtf")) if os.path.exists(
            os.path.join(d, "text.rtf")) else 0 for d in (ours_out, theirs_out)]
    for name, (seconds, status, peak), size in (("pgconvert", ours, sizes[0]),
                                                ("LibreOffice", theirs, sizes[1])):
        print(f"{name:12s} {pages} pages in {seconds:6.2f} s: {pages / seconds:7.1f} pages/s, "
              f"peak {peak / 1024:7.1f} MiB, {size / 1024:8.1f} KiB of RTF, exit {status}")
    print(f"ratio (LibreOffice time / pgconvert time): {theirs[0] / ours[0]:.2f}")
    return 0 if ours[1] == 0 and theirs[1] == 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
