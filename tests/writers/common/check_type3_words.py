#!/usr/bin/python3
"""Converts a PDF set in Type 3 fonts to each format with pgconvert, renders the outputs with
LibreOffice and checks that every page shows the words of the truth page, in their order, each
starting within TOLERANCE points of the truth's word across and on its baseline, at about its
size.

Usage: check_type3_words.py PGCONVERT SOURCE.pdf FORMAT... --truth PAGE [--report]

The truth page (1-based) is one whose text the engine's own extraction reads whole: a font whose
glyph space measures ems. Every page of the source shows the truth page's words at its places.
"""

import os
import sys

import fitz

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from rendered_conversion import exit_code, formats_argument_parser, rendered_documents  # noqa

TOLERANCE = 3.0
# A word's size may differ from the truth's by this factor: the size of a font whose glyph space
# is in pixels is read from its advances.
SIZE_FACTOR = 1.3


def placed_words(page):
    """[(text, x0, baseline, size)] of the page's words in reading order, split at spaces."""
    words = []
    for block in page.get_text("rawdict")["blocks"]:
        for line in block.get("lines", []):
            current = None
            for span in line["spans"]:
                for char in span["chars"]:
                    if char["c"].isspace():
                        current = None
                        continue
                    if current is None:
                        current = [char["c"], char["bbox"][0], char["origin"][1], span["size"]]
                        words.append(current)
                    else:
                        current[0] += char["c"]
    return [tuple(w) for w in words]


def page_problems(where, truth, shown):
    if [w[0] for w in shown] != [w[0] for w in truth]:
        return [f"{where}: words {' '.join(w[0] for w in shown)[:120]!r}, "
                f"wanted {' '.join(w[0] for w in truth)[:120]!r}"]
    problems = []
    for (text, x, base, size), (_, sx, sbase, ssize) in zip(truth, shown):
        if abs(sx - x) > TOLERANCE or abs(sbase - base) > TOLERANCE:
            problems.append(f"{where}: {text!r} at ({sx:.1f}, {sbase:.1f}), "
                            f"wanted ({x:.1f}, {base:.1f})")
        if not size / SIZE_FACTOR <= ssize <= size * SIZE_FACTOR:
            problems.append(f"{where}: {text!r} set in {ssize:.1f} points, wanted {size:.1f}")
    return problems


def main():
    parser = formats_argument_parser()
    parser.add_argument("--truth", type=int, required=True, help="the truth page, 1-based")
    args = parser.parse_args()
    source = fitz.open(args.source)
    truth = placed_words(source[args.truth - 1])
    problems = []
    for fmt, shown in rendered_documents(args, source, problems):
        for number in range(source.page_count):
            words = placed_words(shown[number])
            if args.report:
                print(f"{fmt} p{number + 1}: {words}")
            problems += page_problems(f"{fmt} p{number + 1}", truth, words)
    return exit_code(problems, args.report)


if __name__ == "__main__":
    sys.exit(main())
