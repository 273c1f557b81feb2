#!/usr/bin/python3
"""Converts a page whose lines run across columns (an answer grid of three columns) with
pgconvert and checks, on LibreOffice's rendering of each output, that what stands on one line in
the source stands on one line in the rendering.

Usage: check_level_columns.py PGCONVERT SOURCE.pdf FORMAT... [--report]

A row is a source line (words whose bottoms lie within half a point) holding words more than 60
points apart, as columns do. Each word of a row found once on its page in the source and once in
the rendering must have its bottom within 1 point of the row's other words there (lengths
scaled by the rendered page's width); the rendering keeps the source's page count.
--report prints the measures and never fails.
"""

import collections
import os
import sys
import tempfile

import fitz

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from rendered_conversion import (exit_code, formats_argument_parser,  # noqa: E402
                                 rendered_in_formats)

TOLERANCE = 1.0


def unique_words(page):
    """{text: (x0, bottom)} of the words found once on the page."""
    words = page.get_text("words")
    counts = collections.Counter(w[4] for w in words)
    return {w[4]: (w[0], w[3]) for w in words if counts[w[4]] == 1}


def rows(page):
    """Lists of words standing on one line with a column gap between some of them."""
    lines = []
    for text, (x, bottom) in sorted(unique_words(page).items(), key=lambda i: i[1][1]):
        if lines and abs(lines[-1][0][2] - bottom) < 0.5:
            lines[-1].append((text, x, bottom))
        else:
            lines.append([(text, x, bottom)])
    found = []
    for line in lines:
        xs = sorted(x for _, x, _ in line)
        if len(line) >= 2 and any(b - a > 60 for a, b in zip(xs, xs[1:])):
            found.append([text for text, _, _ in line])
    return found


def main():
    args = formats_argument_parser().parse_args()
    source = fitz.open(args.source)
    problems = []
    with tempfile.TemporaryDirectory() as folder:
        outputs, rendered = rendered_in_formats(args.pgconvert, args.source, args.formats, folder)
        for fmt, path in outputs.items():
            document = fitz.open(rendered[path])
            if document.page_count != source.page_count:
                problems.append(f"{fmt}: {document.page_count} pages for the source's "
                                f"{source.page_count}")
            checked = 0
            worst = 0.0
            for number in range(min(source.page_count, document.page_count)):
                page = document[number]
                scale = page.rect.width / source[number].rect.width
                seen = unique_words(page)
                for row in rows(source[number]):
                    bottoms = {t: seen[t][1] / scale for t in row if t in seen}
                    if len(bottoms) < 2:
                        continue
                    checked += 1
                    spread = max(bottoms.values()) - min(bottoms.values())
                    worst = max(worst, spread)
                    if spread > TOLERANCE:
                        low = max(bottoms, key=bottoms.get)
                        high = min(bottoms, key=bottoms.get)
                        problems.append(f"{fmt} page {number + 1}: '{low}' sits {spread:.1f} pt "
                                        f"below '{high}' of the same line")
            print(f"{fmt}: {checked} lines across columns, largest step {worst:.1f} pt")
            if checked == 0:
                problems.append(f"{fmt}: no line across columns found in the rendering")
    return exit_code(problems, args.report)


if __name__ == "__main__":
    sys.exit(main())
