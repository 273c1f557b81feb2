#!/usr/bin/python3
"""Converts PDFs with pgconvert and checks LibreOffice's rendering of every output against its
source: the rendering keeps the source's page count, and prints no more words over other words
than the source does, page by page (overprinted_words.py: a line set lower than the page has
it, or a table row grown taller, strikes the words under it).

Usage: check_overprinted_words.py PGCONVERT SOURCE.pdf... --format docx|rtf|doc|pptx [--report]
"""

import os
import sys
import tempfile

import fitz

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from overprinted_words import overprint_problems  # noqa: E402
from rendered_conversion import argument_parser, convert, exit_code, render_all  # noqa: E402


def document_problems(source_path, rendered_path, report):
    source, rendered = fitz.open(source_path), fitz.open(rendered_path)
    name = os.path.basename(source_path)
    if report:
        print(f"{name}: {rendered.page_count} pages (source {source.page_count})")
    problems = []
    if rendered.page_count != source.page_count:
        problems.append(f"{rendered.page_count} pages for the source's {source.page_count}")
    for n in range(min(source.page_count, rendered.page_count)):
        problems += overprint_problems(source[n], rendered[n], report)
    return [f"{name}: {p}" for p in problems]


def main():
    args = argument_parser(many=True).parse_args()
    with tempfile.TemporaryDirectory() as folder:
        outputs = [convert(args.pgconvert, s, args.format, folder) for s in args.sources]
        problems = []
        for source, path in zip(args.sources, render_all(outputs, folder)):
            problems += document_problems(source, path, args.report)
    return exit_code(problems, args.report)


if __name__ == "__main__":
    sys.exit(main())
