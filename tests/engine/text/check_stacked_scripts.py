#!/usr/bin/python3
"""Converts a page of stacked indices, fractions, charges and lines holding a glyph larger than
their text with pgconvert, and checks what each output's real consumer reads.

Usage: check_stacked_scripts.py PGCONVERT SOURCE.pdf [--formats F,F,...]

SOURCE.truth.json (make_stacked_fixtures.py, make_writer_fixture.py) lists the lines'
fragments in reading order with their scripts marked <sup> and <sub>, those only the
reading-order formats (TXT, EPUB) read ("reflowed": a drop capital starting its word, which
the office formats keep in a frame at its place), pairs of texts the first of which comes
first, and texts no output may hold.
- txt: every fragment, its marks taken out, is in the text;
- epub, docx, rtf, pptx: every fragment is in the text read back with its marks (the spine's
  XHTML after epubcheck; python-docx; the RTF through LibreOffice's DOCX export; the slide's
  XML): each script whole, raised or lowered as the page sets it, no full-size word raised.
Exits 0 when every check passes; prints what failed otherwise.
"""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "support"))
sys.path.insert(0, HERE)
from truth_check import run_truth_check  # noqa: E402
from check_raised_text import (convert, docx_text, epub_text, flat, plain,  # noqa: E402
                               pptx_text, rtf_text)


def read_back(fmt, path, folder):
    if fmt == "txt":
        with open(path, encoding="utf-8-sig") as f:
            return f.read()
    if fmt == "epub":
        return epub_text(path)
    if fmt == "docx":
        return docx_text(path)
    if fmt == "rtf":
        return rtf_text(path, folder)
    return pptx_text(path)


def plain_stacked(fragment):
    """Plain text parts an index stacked under its exponent where their digits would meet; a
    charge after its index (SO4 2-) runs on, as the page sets them side by side."""
    return plain(re.sub(r"(?<=\d)</sup><sub>(?=\d)", " ", fragment))


def failures_of(fmt, text, truth):
    text = flat(text)
    # Blanks written at a script's size or beside it are blanks of the text around it.
    text = re.sub(r"<(su[pb])> </\1>", " ", text)
    text = re.sub(r"\s*(</su[pb]>)", r"\1", text)
    text = re.sub(r"\s+", " ", text)
    # A blank between two words of one script is the script's.
    text = re.sub(r"</(su[pb])> <\1>", " ", text)
    seen = plain(text) if fmt == "txt" else text
    failures = []
    reflowed = fmt in ("txt", "epub")
    for fragment in truth["fragments"] + (truth.get("reflowed", []) if reflowed else []):
        want = flat(plain_stacked(fragment) if fmt == "txt" else fragment)
        if want not in seen:
            failures.append(f"{fmt}: '{want}' is not in the text read back")
    for first, second in truth["before"]:
        a, b = seen.find(first), seen.find(second)
        if a < 0 or b < 0 or a > b:
            failures.append(f"{fmt}: '{first}' does not come before '{second}'")
    for absent in truth["absent"] + (truth.get("reflowed_absent", []) if reflowed else []):
        if fmt == "txt" and plain(absent) != absent:
            continue  # a mark the text cannot show
        if absent in seen:
            failures.append(f"{fmt}: '{absent}' is in the text read back")
    if failures:
        failures.append(f"{fmt}: read back: {text[:900]}")
    return failures


def check(fmt, path, out, truth):
    return failures_of(fmt, read_back(fmt, path, out), truth)


def main():
    return run_truth_check(convert, check)


if __name__ == "__main__":
    sys.exit(main())
