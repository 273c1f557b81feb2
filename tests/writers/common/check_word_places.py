#!/usr/bin/python3
"""Converts a PDF with pgconvert, lays each output out with LibreOffice and checks that every word
the page holds once is shown once, on its page's baseline and at its left edge within --most
points (a word wrapped to a line of its own, or pushed along its line, is off).

Usage: check_word_places.py PGCONVERT SOURCE.pdf FORMAT... [--most POINTS] [--report]
"""

import collections
import os
import statistics
import sys

import fitz

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from rendered_conversion import exit_code, formats_argument_parser  # noqa: E402
from rendered_conversion import rendered_documents  # noqa: E402


def placed_words(page):
    """{word: (left x, baseline)} of the words the page holds once; a word's baseline is the
    median of its characters' origins."""
    origins = []
    for block in page.get_text("rawdict")["blocks"]:
        for line in block.get("lines", []):
            for span in line["spans"]:
                for char in span["chars"]:
                    box = fitz.Rect(char["bbox"])
                    origins.append(((box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2,
                                    char["origin"][1]))
    found = collections.defaultdict(list)
    for x0, y0, x1, y1, text, *_ in page.get_text("words"):
        inside = [o[2] for o in origins if x0 <= o[0] <= x1 and y0 <= o[1] <= y1]
        found[text].append((x0, statistics.median(inside) if inside else y1))
    return {text: places[0] for text, places in found.items() if len(places) == 1}


def main():
    parser = formats_argument_parser()
    parser.add_argument("--most", type=float, default=3.0)
    args = parser.parse_args()
    source = fitz.open(args.source)
    problems = []
    for fmt, shown in rendered_documents(args, source, problems):
        for number, (page, rendered) in enumerate(zip(source, shown), 1):
            wanted, got = placed_words(page), placed_words(rendered)
            for text, (x, base) in wanted.items():
                if text not in got:
                    problems.append(f"{fmt} p{number}: '{text}' not shown once")
                    continue
                dx, dy = got[text][0] - x, got[text][1] - base
                if args.report or max(abs(dx), abs(dy)) > args.most:
                    problems.append(f"{fmt} p{number}: '{text}' {dx:+.1f}, {dy:+.1f} pt off")
    if args.report:
        print("\n".join(problems))
    return exit_code(problems, args.report)


if __name__ == "__main__":
    sys.exit(main())
