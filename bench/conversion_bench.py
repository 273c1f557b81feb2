#!/usr/bin/python3
"""What the conversion benches share: the generated 100-page text PDF (printed by LibreOffice),
timing a command with its peak memory, and the comparison with LibreOffice's PDF import."""

import os
import subprocess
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


def text_pdf(scratch, profile):
    """Prints the generated text document to scratch/text.pdf; returns its path and page count."""
    source = os.path.join(scratch, "text.fodt")
    text_document(source)
    subprocess.run(["soffice", profile, "--headless", "--convert-to", "pdf", "--outdir", scratch,
                    source], capture_output=True)
    pdf = os.path.join(scratch, "text.pdf")
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
    return pdf, int(info.split("Pages:")[1].split()[0])


def report(pages, runs, reference):
    """Prints each run's speed and peak and the reference's time over ours; 0 when both ran."""
    for name, (seconds, status, peak), extra in runs:
        print(f"{name:12s} {pages} pages in {seconds:6.2f} s: {pages / seconds:7.1f} pages/s, "
              f"peak {peak / 1024:7.1f} MiB{extra}, exit {status}")
    ours, theirs = runs[0][1], runs[1][1]
    print(f"ratio ({reference} time / pgconvert time): {theirs[0] / ours[0]:.2f}")
    return 0 if ours[1] == 0 and theirs[1] == 0 else 1


def compare_with_libreoffice(pgconvert, output_format, import_filter, size_of=None):
    """pgconvert against soffice's PDF import to the same format, on the generated text PDF.
    With size_of (an output file name), each output's size is printed too."""
    with tempfile.TemporaryDirectory() as scratch:
        profile = f"-env:UserInstallation=file://{scratch}/profile"
        pdf, pages = text_pdf(scratch, profile)
        outputs = [os.path.join(scratch, "ours"), os.path.join(scratch, "theirs")]
        for folder in outputs:
            os.mkdir(folder)
        # One LibreOffice start before timing, so that both runs find a ready profile.
        subprocess.run(["soffice", profile, "--headless", "--version"], capture_output=True)
        ours = timed([pgconvert, "--format", output_format, pdf, outputs[0]])
        theirs = timed(["soffice", profile, "--headless", f"--infilter={import_filter}",
                        "--convert-to", output_format, "--outdir", outputs[1], pdf])
        extras = ["", ""]
        if size_of:
            for k, folder in enumerate(outputs):
                path = os.path.join(folder, size_of)
                size = os.path.getsize(path) if os.path.exists(path) else 0
                extras[k] = f", {size / 1024:8.1f} KiB of {output_format.upper()}"
    return report(pages, [("pgconvert", ours, extras[0]), ("LibreOffice", theirs, extras[1])],
                  "LibreOffice")
