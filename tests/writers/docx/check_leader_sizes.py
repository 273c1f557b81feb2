#!/usr/bin/python3
"""Converts contents pages with dotted leaders to DOCX and RTF with pgconvert and checks that a
line costs a few runs, not two runs a dot, and that LibreOffice still shows the pages as they were.

Usage: check_leader_sizes.py PGCONVERT CONTENTS.pdf

- every DOCX paragraph holds at most two runs of dots and blanks (a leader is one text);
- the DOCX document part and the RTF stay under a ceiling of bytes per line of the source;
- LibreOffice renders both to the source's page count, with every dot and every other word of
  the source's text.
Exits 0 when every check passes; prints what failed otherwise.
"""

import collections
import os
import re
import shutil
import sys
import tempfile
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from office_profile import office_profile  # noqa: E402
from check_rule_sizes import convert  # noqa: E402
from source_pdf import page_count, run  # noqa: E402

LEADER_RUNS_PER_PARAGRAPH = 2
DOCX_BYTES_PER_LINE = 4000
RTF_BYTES_PER_LINE = 1000


def source_lines(pdf):
    text = run(["pdftotext", "-layout", pdf, "-"]).stdout
    return sum(1 for line in text.splitlines() if line.strip())


def pdf_words(pdf):
    """(dots, other words) of a PDF's text: leaders are counted by their dots, since readers
    cut them into words in their own ways."""
    words = run(["pdftotext", pdf, "-"]).stdout.split()
    dots = sum(w.count(".") for w in words)
    return dots, collections.Counter(w for w in words if w.strip(".") and w.strip(". "))


def leader_runs(document):
    """The most runs of only dots and blanks in one paragraph."""
    most = 0
    for paragraph in re.findall(r"<w:p>.*?</w:p>", document, re.S):
        texts = re.findall(r"<w:t[^>]*>([^<]*)</w:t>", paragraph)
        most = max(most, sum(1 for t in texts if "." in t and not t.strip(". ")))
    return most


def check_sizes(docx, rtf, lines):
    failures = []
    document = zipfile.ZipFile(docx).read("word/document.xml").decode("utf-8")
    most = leader_runs(document)
    print(f"DOCX: {len(document)} bytes, at most {most} leader runs a paragraph; "
          f"RTF: {os.path.getsize(rtf)} bytes; {lines} source lines")
    if most > LEADER_RUNS_PER_PARAGRAPH:
        failures.append(f"DOCX: a paragraph holds {most} runs of dots")
    if len(document) > DOCX_BYTES_PER_LINE * lines:
        failures.append(f"DOCX: document part {len(document)} bytes for {lines} lines")
    if os.path.getsize(rtf) > RTF_BYTES_PER_LINE * lines:
        failures.append(f"RTF: {os.path.getsize(rtf)} bytes for {lines} lines")
    return failures


def check_rendering(source, documents, scratch):
    """Both documents rendered by one LibreOffice run."""
    out = os.path.join(scratch, "rendered")
    run(["soffice", office_profile(os.path.join(scratch, "profile")), "--headless",
         "--convert-to", "pdf", "--outdir", out] + documents, timeout=600)
    pages = page_count(source)
    dots, words = pdf_words(source)
    failures = []
    for document in documents:
        name = os.path.basename(document)
        rendered = os.path.join(out, os.path.splitext(name)[0] + ".pdf")
        if not os.path.exists(rendered):
            failures.append(f"{name}: LibreOffice rendered nothing")
            continue
        if page_count(rendered) != pages:
            failures.append(f"{name}: {page_count(rendered)} pages in LibreOffice, {pages} in "
                            "the source")
        got_dots, got_words = pdf_words(rendered)
        if got_dots != dots:
            failures.append(f"{name}: {got_dots} dots in LibreOffice, {dots} in the source")
        missing = words - got_words
        if missing:
            failures.append(f"{name}: words missing in LibreOffice: {sorted(missing)[:10]}")
    return failures


def main(argv):
    if len(argv) != 2:
        print(__doc__)
        return 2
    pgconvert, source = argv
    with tempfile.TemporaryDirectory() as scratch:
        docx = convert(pgconvert, source, "docx", os.path.join(scratch, "docx"))
        rtf = convert(pgconvert, source, "rtf", os.path.join(scratch, "rtf"))
        failures = check_sizes(docx, rtf, source_lines(source))
        # One name each, so that the two renderings do not overwrite each other.
        rtf_copy = os.path.join(scratch, "rtf", "as_rtf.rtf")
        shutil.copyfile(rtf, rtf_copy)
        failures += check_rendering(source, [docx, rtf_copy], scratch)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
