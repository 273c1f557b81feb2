#!/usr/bin/python3
"""Converts a PDF with pgconvert, has LibreOffice lay the output out and checks that every word
the source page holds once keeps its direction and its line: a word set level (upright or
sheared like a synthetic italic) stays level, a word set turned stays turned by its angle, and
its first letter's baseline point stands within TOLERANCE points of the source's across its
line and within ALONG points along it. A Word file's text turned off the quarter turns is
WordArt, which LibreOffice draws as outlines: the DOCX's such words are not looked for.

Usage: check_turned_words.py PGCONVERT SOURCE.pdf --format docx|rtf|doc|pptx [--report]
Needs PyMuPDF (python3-fitz) and LibreOffice.
"""

import math
import os
import sys
import tempfile

import fitz

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from rendered_conversion import argument_parser, converted_and_rendered, exit_code  # noqa: E402

# Degrees a word's direction may differ from the source's.
ANGLE = 5.0
# Points a word's baseline may stand off the source's, across its line and along it.
TOLERANCE = 3.0
ALONG = 12.0


def placed_words(page):
    """{word: [(angle in degrees counter-clockwise, first letter's origin)]} of the page's
    words, split at blanks."""
    found = {}
    for block in page.get_text("rawdict")["blocks"]:
        for line in block.get("lines", []):
            dx, dy = line["dir"]
            angle = math.degrees(math.atan2(-dy, dx))
            chars = [c for span in line["spans"] for c in span["chars"]]
            word, origin = "", None
            for c in chars + [{"c": " ", "origin": None}]:
                if c["c"].isspace():
                    if word:
                        found.setdefault(word, []).append((angle, origin))
                    word, origin = "", None
                    continue
                if not word:
                    origin = c["origin"]
                word += c["c"]
    return found


def turn_between(a, b):
    """The smallest angle between two directions, in degrees."""
    return abs((a - b + 180) % 360 - 180)


def page_problems(number, source, rendered, outlined_turns):
    problems = []
    want, got = placed_words(source), placed_words(rendered)
    for word, places in sorted(want.items()):
        if len(places) != 1:
            continue
        if outlined_turns and turn_between(places[0][0], round(places[0][0] / 90) * 90) > ANGLE:
            continue
        if len(got.get(word, [])) != 1:
            problems.append(f"page {number}: {word!r} not shown once")
            continue
        (angle, origin), (shown_angle, shown_origin) = places[0], got[word][0]
        if turn_between(angle, shown_angle) > ANGLE:
            problems.append(f"page {number}: {word!r} turned {shown_angle:.0f} degrees, "
                            f"the source {angle:.0f}")
            continue
        # Offsets along the source's baseline and across it (y runs down the page).
        rad = math.radians(angle)
        dx, dy = shown_origin[0] - origin[0], shown_origin[1] - origin[1]
        along = dx * math.cos(rad) - dy * math.sin(rad)
        across = dx * math.sin(rad) + dy * math.cos(rad)
        if abs(across) > TOLERANCE or abs(along) > ALONG:
            problems.append(f"page {number}: {word!r} {across:.1f} pt off its line, "
                            f"{along:.1f} pt along it")
    return problems


def main():
    args = argument_parser().parse_args()
    with tempfile.TemporaryDirectory() as folder:
        rendered = fitz.open(converted_and_rendered(args, folder))
        source = fitz.open(args.source)
        problems = []
        if len(rendered) != len(source):
            problems.append(f"{len(rendered)} pages, the source {len(source)}")
        for number, (page, shown) in enumerate(zip(source, rendered), 1):
            problems += page_problems(number, page, shown, args.format == "docx")
    if args.report:
        print("\n".join(problems) or "all words in place")
    return exit_code(problems, args.report)


if __name__ == "__main__":
    sys.exit(main())
