#!/usr/bin/python3
"""Converts pages with grey slanted text (a watermark) over their words with pgconvert and checks
LibreOffice's rendering of the output.

Usage: check_slanted_text.py PGCONVERT SOURCE.pdf --format docx|rtf|doc|pptx [--outline]
                             [--report]

The watermark is what a page draws in grey (each channel within 0.1 of --grey, default 0.6); on
every page of the source:
- the rendering keeps the source's page count and every other word of the source;
- its watermark lies at the source's slant (within 10 degrees, rising or falling as there) and
  about the same place (its middle within 40 points);
- it is drawn before every black word it crosses (behind the text: it hides none of them);
- --outline: it is drawn as outlines only (stroked paths, no fill).
--report prints the measures and never fails.
"""

import collections
import math
import os
import sys
import tempfile

import fitz

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from rendered_conversion import argument_parser, converted_and_rendered  # noqa: E402


def grey(colour, level):
    return colour is not None and len(colour) >= 3 and all(abs(c - level) < 0.1 for c in colour)


def watermark(page, level):
    """(points, boxes, sequence numbers, filled) of the page's grey drawings and text."""
    points, boxes, seqnos, filled = [], [], [], False
    for d in page.get_drawings():
        if not (grey(d.get("color"), level) or grey(d.get("fill"), level)):
            continue
        filled = filled or d.get("fill") is not None
        seqnos.append(d["seqno"])
        boxes.append(fitz.Rect(d["rect"]))
        for item in d["items"]:
            points += [p for p in item[1:] if isinstance(p, fitz.Point)]
    for span in page.get_texttrace():
        if not grey(span["color"], level):
            continue
        filled = filled or span["type"] in (0, 2)
        seqnos.append(span["seqno"])
        boxes.append(fitz.Rect(span["bbox"]))
        points += [fitz.Point(c[2]) for c in span["chars"]]
    return points, boxes, seqnos, filled


def slant(points):
    """The main direction of the points in degrees, counter-clockwise on the page (-90..90)."""
    n = len(points)
    mx = sum(p.x for p in points) / n
    my = sum(p.y for p in points) / n
    sxx = sum((p.x - mx) ** 2 for p in points)
    syy = sum((p.y - my) ** 2 for p in points)
    sxy = sum((p.x - mx) * (p.y - my) for p in points)
    return -math.degrees(0.5 * math.atan2(2 * sxy, sxx - syy))


def middle(boxes):
    union = fitz.Rect(boxes[0])
    for b in boxes[1:]:
        union |= b
    return union, (union.x0 + union.x1) / 2, (union.y0 + union.y1) / 2


def black_words(page):
    return [(span["seqno"], fitz.Rect(span["bbox"])) for span in page.get_texttrace()
            if all(c < 0.2 for c in span["color"][:3])]


def text_words(page, ignored):
    return collections.Counter(w[4] for w in page.get_text("words") if w[4] not in ignored)


def page_problems(src, page, args):
    """What is wrong with the watermark of one rendered page, after printing its measures."""
    problems = []
    scale = page.rect.width / src.rect.width
    want_points, want_boxes, _, _ = watermark(src, args.grey)
    points, boxes, seqnos, filled = watermark(page, args.grey)
    if not want_points:
        sys.exit("the source has no grey text")
    ignored = {w[4] for w in src.get_text("words")
               if any(fitz.Rect(w[:4]).intersects(b) for b in want_boxes) and
               w[4].isupper() and len(w[4]) > 3}
    missing = text_words(src, ignored) - text_words(page, ignored)
    if missing:
        problems.append(f"words lost: {dict(missing)}")
    if not points:
        return problems + ["no grey watermark in the rendering"]
    want_slant, got_slant = slant(want_points), slant(points)
    _, wx, wy = middle(want_boxes)
    union, gx, gy = middle(boxes)
    shift = math.hypot(gx / scale - wx, gy / scale - wy)
    print(f"{args.format} page {page.number + 1}: slant {got_slant:.1f} (source "
          f"{want_slant:.1f}), middle {shift:.1f} pt from the source's, filled {filled}")
    if abs(got_slant - want_slant) > 10:
        problems.append(f"slant {got_slant:.1f} degrees; the source's is {want_slant:.1f}")
    if shift > 40:
        problems.append(f"the watermark's middle is {shift:.1f} points from the source's")
    crossed = [s for s, r in black_words(page) if r.intersects(union)]
    if crossed and max(seqnos) > min(crossed):
        problems.append("the watermark is drawn over words it crosses")
    if args.outline and filled:
        problems.append("the watermark's letters are filled")
    return problems


def main():
    parser = argument_parser()
    parser.add_argument("--grey", type=float, default=0.6)
    parser.add_argument("--outline", action="store_true")
    args = parser.parse_args()
    source = fitz.open(args.source)
    with tempfile.TemporaryDirectory() as folder:
        rendered = fitz.open(converted_and_rendered(args, folder))
        problems = []
        if rendered.page_count != source.page_count:
            problems.append(f"{rendered.page_count} pages for the source's {source.page_count}")
        for n in range(min(source.page_count, rendered.page_count)):
            found = page_problems(source[n], rendered[n], args)
            problems += [f"page {n + 1}: {p}" if source.page_count > 1 else p for p in found]
        if problems and not args.report:
            print("\n".join(problems))
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
