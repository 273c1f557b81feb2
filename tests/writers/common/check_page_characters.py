#!/usr/bin/python3
"""Converts a PDF to RTF, DOCX and PPTX with pgconvert, lays them out with LibreOffice and checks
that every character the source's pages show is on the rendering's page: per page, each
character other than blanks counts as often in the rendering as in the source (a figure read as
a space, or a run the reader does not show, is missing there).

Usage: check_page_characters.py PGCONVERT SOURCE.pdf [--format rtf|docx|pptx ...] [--report]
"""

import argparse
import collections
import os
import sys
import tempfile

import fitz

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from rendered_conversion import converted_in_formats, exit_code, render_all  # noqa: E402

FORMATS = ("rtf", "docx", "pptx")


def _characters(page):
    """How often each character other than blanks stands on the page."""
    return collections.Counter(c for c in page.get_text("text") if not c.isspace())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("pgconvert")
    parser.add_argument("source")
    parser.add_argument("--report", action="store_true", help="print the measures, never fail")
    parser.add_argument("--format", action="append", choices=FORMATS,
                        help="check only this format (repeatable; default all three)")
    args = parser.parse_args()
    formats = tuple(args.format) if args.format else FORMATS
    problems = []
    source = fitz.open(args.source)
    with tempfile.TemporaryDirectory() as folder:
        made = converted_in_formats(args.pgconvert, args.source, formats, folder)
        for fmt, pdf in zip(formats, render_all([made[f] for f in formats], folder)):
            rendered = fitz.open(pdf)
            for number, page in enumerate(source):
                got = (_characters(rendered[number]) if number < rendered.page_count
                       else collections.Counter())
                missing = _characters(page) - got
                line = (f"{fmt} p. {number + 1}: missing "
                        f"{''.join(sorted(missing.elements())) or 'nothing'}")
                if args.report:
                    print(line)
                if missing:
                    problems.append(line)
    return exit_code(problems, args.report)


if __name__ == "__main__":
    sys.exit(main())
