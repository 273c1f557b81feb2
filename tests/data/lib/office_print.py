"""Prints documents to PDF with LibreOffice headless for the fixture scripts, in a fresh
private profile so that the user's settings or a running LibreOffice change nothing."""

import os
import shutil
import subprocess
import sys
import tempfile


def print_to_pdf(sources, outdir, timeout=None, export=None):
    """Writes outdir/<name>.pdf for each source; exits when soffice is missing or fails.
    `export`: the PDF filter and its options, such as 'writer_pdf_Export:{...}' (JSON)."""
    soffice = shutil.which("soffice")
    if not soffice:
        sys.exit("soffice (LibreOffice) is needed to print the fixtures")
    profile = tempfile.mkdtemp()
    target = f"pdf:{export}" if export else "pdf"
    try:
        subprocess.run([soffice, f"-env:UserInstallation=file://{profile}", "--headless",
                        "--convert-to", target, "--outdir", outdir, *sources],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=timeout)
    finally:
        shutil.rmtree(profile, ignore_errors=True)
    return [os.path.join(outdir, os.path.splitext(os.path.basename(s))[0] + ".pdf")
            for s in sources]


def print_beside(sources, timeout=None):
    """<name>.pdf beside each source, each replaced only once LibreOffice has printed it."""
    with tempfile.TemporaryDirectory() as scratch:
        for source, pdf in zip(sources, print_to_pdf(sources, scratch, timeout)):
            shutil.copy(pdf, os.path.splitext(source)[0] + ".pdf")
