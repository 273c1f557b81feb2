#!/usr/bin/python3
"""Converts a 100-page text PDF to PPTX with pgconvert and with LibreOffice's PDF import
(soffice --headless --infilter=impress_pdf_import --convert-to pptx), in one run, and prints
pages per second, the peak memory of each and the ratio of their times.

Usage: pptx_bench.py PGCONVERT   (best a release build's pgconvert)
The PDF is printed by LibreOffice from a generated document of 100 pages of plain text.
"""

import os
import subprocess
import sys
import tempfile
import time

PAGES = 100
WORDS = ("lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor "
         "incididunt ut labore et dolore magna aliqua enim").split()


def text_document(path):
    seed = 17
    paragraphs = []
    for page in range(PAGES):
        for line in range(8):
            words = []
            for _ in range(60):
                seed = (seed * 1103515245 + 12345) % 2**32
                words.append(WORDS[(seed >> 16) % len(WORDS)])
            style = ' text:style-name="Break"' if line == 0 and page else ""
            paragraphs.append(f"<text:p{style}>{' '.join(words)}</text:p>")
    with open(path, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"'
                ' xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"'
                ' xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"'
                ' xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"'
                ' office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">'
                '<office:automatic-styles><style:style style:name="Break" style:family="paragraph">'
                '<style:paragraph-properties fo:break-before="page"/></style:style>'
                '</office:automatic-styles><office:body><office:text>'
                + "".join(paragraphs) + "</office:text></office:body></office:document>")


def timed(args):
    """Seconds, exit status and peak resident memory (KiB) of the command and its children."""
    start = time.monotonic()
    process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    return time.monotonic() - start, os.waitstatus_to_exitcode(status), usage.ru_maxrss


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
        ours = timed([pgconvert, "--format", "pptx", pdf, ours_out])
        theirs = timed(["soffice", profile, "--headless", "--infilter=impress_pdf_import",
                        "--convert-to", "pptx", "--outdir", theirs_out, pdf])
    for name, (seconds, status, peak) in (("pgconvert", ours), ("LibreOffice", theirs)):
        print(f"{name:12s} {pages} pages in {seconds:6.2f} s: {pages / seconds:7.1f} pages/s, "
              f"peak {peak / 1024:7.1f} MiB, exit {status}")
    print(f"ratio (LibreOffice time / pgconvert time): {theirs[0] / ours[0]:.2f}")
    return 0 if ours[1] == 0 and theirs[1] == 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
