#!/usr/bin/python3
"""Converts an exam sheet (a square box before each answer) with pgconvert and checks, on
LibreOffice's rendering of the output, that every answer keeps its box beside it.

Usage: check_answer_boxes.py PGCONVERT SOURCE.pdf --format docx|rtf|pptx [--report]

An answer is a word of the source whose left edge stands just right of a box (a square of thin
strokes 8 to 16 points wide) at the box's height. In the rendering, the same word on the same
page must have a box ending at most 12 points before it, its middle within 4 points of the
word's (lengths scaled by the rendered page's width). The rendering must have the source's page
count. --report prints the counts and never fails (for before-and-after figures).
"""

import os
import sys
import tempfile

import fitz

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from rendered_conversion import argument_parser, converted_and_rendered  # noqa: E402


def strokes(page, scale):
    """(x0, y0, x1, y1) of every drawing 6 to 18 points long that is thin or square (a box
    drawn whole, or one side of it)."""
    found = []
    for drawing in page.get_drawings():
        r = drawing["rect"]
        w, h = r.x1 - r.x0, r.y1 - r.y0
        if (min(w, h) < 2 * scale or abs(w - h) < 3 * scale) and \
                6 * scale < max(w, h) < 18 * scale:
            found.append((r.x0, r.y0, r.x1, r.y1))
    return found


def squares(page, scale):
    """Squares 8 to 16 points wide made of strokes that touch one another; (x0, y0, x1, y1)
    (plain numbers: a stroke's box has no width or no height)."""
    groups = []
    for s in strokes(page, scale):
        touching = [g for g in groups
                    if s[0] - scale <= g[2] and g[0] <= s[2] + scale and
                    s[1] - scale <= g[3] and g[1] <= s[3] + scale]
        merged = s
        for g in touching:
            merged = (min(merged[0], g[0]), min(merged[1], g[1]), max(merged[2], g[2]),
                      max(merged[3], g[3]))
            groups.remove(g)
        groups.append(merged)
    return [g for g in groups
            if 8 * scale < g[2] - g[0] < 16 * scale and 8 * scale < g[3] - g[1] < 16 * scale]


def words(page):
    return [(w[4], fitz.Rect(w[:4])) for w in page.get_text("words")]


def box_beside(word, boxes, scale):
    middle = (word.y0 + word.y1) / 2
    for x0, y0, x1, y1 in boxes:
        gap = word.x0 - x1
        if -1 * scale <= gap <= 12 * scale and abs((y0 + y1) / 2 - middle) <= 4 * scale:
            return True
    return False


def answers(page):
    boxes = squares(page, 1.0)
    return [text for text, r in words(page) if box_beside(r, boxes, 1.0)]


def main():
    args = argument_parser().parse_args()
    source = fitz.open(args.source)
    with tempfile.TemporaryDirectory() as folder:
        rendered = fitz.open(converted_and_rendered(args, folder))
        problems = []
        if rendered.page_count != source.page_count:
            problems.append(f"{rendered.page_count} pages for the source's {source.page_count}")
        total = 0
        loose = 0
        for number in range(min(source.page_count, rendered.page_count)):
            want = answers(source[number])
            page = rendered[number]
            scale = page.rect.width / source[number].rect.width
            boxes = squares(page, scale)
            seen = words(page)
            for text in want:
                total += 1
                found = [r for t, r in seen if t == text]
                if not any(box_beside(r, boxes, scale) for r in found):
                    loose += 1
                    problems.append(f"page {number + 1}: '{text}' has no box beside it"
                                    f"{'' if found else ' (the word is missing)'}")
        if total == 0:
            problems.append("the source has no answers beside boxes")
        print(f"{args.format}: {rendered.page_count} pages for {source.page_count}; "
              f"{total - loose} of {total} answers beside their boxes")
        if problems and not args.report:
            print("\n".join(problems))
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
