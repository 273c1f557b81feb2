#!/usr/bin/python3
"""Converts PDFs with pgconvert and checks LibreOffice's rendering of every output against its
source: the rendering keeps the source's page count, and prints no more words over other words
than the source does, page by page.

Usage: check_overprinted_words.py PGCONVERT SOURCE.pdf... --format docx|rtf|doc|pptx [--report]

A word is printed over another when the two boxes share at least a third of the smaller one's
area and neither lies on the other's line (their middles stand apart by more than a quarter of
the lower box's height): a line set lower than the page has it, or a table row grown taller,
strikes the words under it. A word counts once however many it strikes.
"""

import os
import sys
import tempfile

import fitz

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from rendered_conversion import argument_parser, convert, exit_code, render_all  # noqa: E402

SHARE = 1 / 3
LINE_SLACK = 0.25


def _struck(a, b):
    """Whether the word boxes a and b (x0, y0, x1, y1) overlap as two lines' words do."""
    w = min(a[2], b[2]) - max(a[0], b[0])
    h = min(a[3], b[3]) - max(a[1], b[1])
    if w <= 0 or h <= 0:
        return False
    smaller = min((a[2] - a[0]) * (a[3] - a[1]), (b[2] - b[0]) * (b[3] - b[1]))
    if smaller <= 0 or w * h < SHARE * smaller:
        return False
    apart = abs((a[1] + a[3]) - (b[1] + b[3])) / 2
    return apart > LINE_SLACK * min(a[3] - a[1], b[3] - b[1])


def overprinted_words(page):
    """The words of the page printed over another word, each once, sorted."""
    words = sorted(page.get_text("words"), key=lambda w: w[1])
    struck = set()
    for i, a in enumerate(words):
        for j in range(i + 1, len(words)):
            b = words[j]
            if b[1] >= a[3]:
                break
            if _struck(a[:4], b[:4]):
                struck.update((i, j))
    return sorted(words[k][4] for k in struck)


def document_problems(source_path, rendered_path, report):
    source, rendered = fitz.open(source_path), fitz.open(rendered_path)
    name = os.path.basename(source_path)
    problems = []
    if rendered.page_count != source.page_count:
        problems.append(f"{rendered.page_count} pages for the source's {source.page_count}")
    for n in range(min(source.page_count, rendered.page_count)):
        want, got = overprinted_words(source[n]), overprinted_words(rendered[n])
        if report:
            print(f"{name} page {n + 1}: {len(got)} words printed over others "
                  f"(source {len(want)})")
        if len(got) > len(want):
            problems.append(f"page {n + 1}: {len(got)} words printed over others (the source "
                            f"has {len(want)}): " + " ".join(got[:12]))
    if report:
        print(f"{name}: {rendered.page_count} pages (source {source.page_count})")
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
