#!/usr/bin/python3
"""Converts a PDF to RTF, DOCX and PPTX with pgconvert, lays them out with LibreOffice and checks
that a line holding raised or stacked scripts stands where the page has it against a line of
text beside or above it: each pair names a word of the scripted line and a word of the plain
line (both once on their page), and their vertical offsets from the page's places may differ by
at most --most points. A line set higher by the reach of its script, or lower by its stacked
script's height, moves its word away from its neighbour's. A word the page holds more than once
is named with its place, WORD@X@Y: on the page, the occurrence starting within 20 points of X
across whose centre is nearest Y; on the rendering, the one nearest the page's. WORD ending in
"*" names the words it starts (a reader may part a formula's symbols otherwise).

Usage: check_script_lines.py PGCONVERT SOURCE.pdf --pair PAGE:WORD:NEIGHBOUR... [--most POINTS]
       [--format rtf|docx|pptx ...] [--report]
"""

import argparse
import os
import sys
import tempfile

import fitz

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from rendered_conversion import converted_in_formats, exit_code, render_all  # noqa: E402
from word_offsets import _unique_words  # noqa: E402

FORMATS = ("rtf", "docx", "pptx")
# How far across (points) a word named by its place may start from it.
NEAR = 20.0


def _names(text, word):
    """The text names the word: the same, or its start where the text ends in "*"."""
    return word.startswith(text[:-1]) if text.endswith("*") else word == text


def _centre(page, named, near_y=None):
    """The vertical centre of the word `named` on the page, or None; `near_y`, where the name
    gives no height, picks among occurrences at one place across."""
    if "@" not in named:
        return _unique_words(page).get(named)
    text, *place = named.split("@")
    across = float(place[0])
    down = float(place[1]) if len(place) > 1 else near_y
    boxes = [(x0, y0, y1, word) for x0, y0, x1, y1, word, *_ in page.get_text("words")]
    if len(text) == 1 and not any(_names(text, word) for *_, word in boxes):
        # A one-letter script set straight under its neighbour's letter may be read into that
        # word ("hλ"): its own character box tells its place.
        boxes = _characters(page)
    found = [(abs((y0 + y1) / 2 - down) if down is not None else 0, abs(x0 - across),
              (y0 + y1) / 2)
             for x0, y0, y1, word in boxes
             if _names(text, word) and abs(x0 - across) <= NEAR]
    return min(found)[2] if found else None


def _characters(page):
    """Each character of the page as (left, top, bottom, character)."""
    return [(c["bbox"][0], c["bbox"][1], c["bbox"][3], c["c"])
            for block in page.get_text("rawdict")["blocks"]
            for line in block.get("lines", [])
            for span in line["spans"]
            for c in span["chars"]]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("pgconvert")
    parser.add_argument("source")
    parser.add_argument("--pair", action="append", required=True, help="PAGE:WORD:NEIGHBOUR")
    parser.add_argument("--most", type=float, default=1.5)
    parser.add_argument("--report", action="store_true", help="print the measures, never fail")
    parser.add_argument("--format", action="append", choices=FORMATS,
                        help="check only this format (repeatable; default all three)")
    args = parser.parse_args()
    formats = tuple(args.format) if args.format else FORMATS
    pairs = [(int(page) - 1, word, neighbour)
             for page, word, neighbour in (p.split(":", 2) for p in args.pair)]
    problems = []
    source = fitz.open(args.source)
    with tempfile.TemporaryDirectory() as folder:
        made = converted_in_formats(args.pgconvert, args.source, formats, folder)
        for fmt, pdf in zip(formats, render_all([made[f] for f in formats], folder)):
            rendered = fitz.open(pdf)
            for page, word, neighbour in pairs:
                places = {}
                for named in (word, neighbour):
                    want = _centre(source[page], named)
                    got = (_centre(rendered[page], named, want)
                           if page < rendered.page_count and want is not None else None)
                    places[named] = (want, got)
                missing = [w for w, (want, got) in places.items() if want is None or got is None]
                if missing:
                    problems.append(f"{fmt} p. {page + 1}: {', '.join(missing)} not found once")
                    continue
                (want_word, got_word), (want_next, got_next) = places[word], places[neighbour]
                apart = (got_word - want_word) - (got_next - want_next)
                line = f"{fmt} p. {page + 1}: {word} {apart:+.1f} pt against {neighbour}"
                if args.report:
                    print(line)
                if abs(apart) > args.most:
                    problems.append(line)
    return exit_code(problems, args.report)


if __name__ == "__main__":
    sys.exit(main())
