#!/usr/bin/python3
"""Converts a PDF whose text holds control characters (no face draws them) with pgconvert,
renders the outputs with LibreOffice and checks that each page prints no more words over others
than the source does, and that the text keeps every character of the source's.

Usage: check_type3_controls.py PGCONVERT SOURCE.pdf FORMAT... [--report]
"""

import itertools
import os
import sys

import fitz

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from overprinted_words import overprint_problems  # noqa
from rendered_conversion import exit_code, formats_argument_parser, rendered_documents  # noqa


def characters(page):
    """The page's characters but blanks, in order, a character repeated counted once: a glyph
    of no width drawn twice at one place is read once from a rendering."""
    return "".join(c for c, _ in itertools.groupby(page.get_text()) if not c.isspace())


def main():
    args = formats_argument_parser().parse_args()
    source = fitz.open(args.source)
    problems = []
    for fmt, shown in rendered_documents(args, source, problems):
        for number in range(source.page_count):
            where = f"{fmt} p{number + 1}"
            problems += [f"{fmt} {p}" for p in
                         overprint_problems(source[number], shown[number], args.report)]
            want, got = characters(source[number]), characters(shown[number])
            if got != want:
                problems.append(f"{where}: text {got[:120]!r}, wanted {want[:120]!r}")
    return exit_code(problems, args.report)


if __name__ == "__main__":
    sys.exit(main())
