#!/usr/bin/python3
"""Makes a page whose paragraphs a typesetter spaced at one pitch but for the lines its raised
marks pushed apart:
- marked_lines.pdf: an A4 page of serif lines 12.6 points apart from baseline to baseline; some
  lines hold footnote marks or exponents, set a third smaller and 4.5 points up, and where
  such a mark reaches over what the pitch leaves room for, its line stands 13.6 points under the
  one before; a list between two paragraphs opens each item 1 point lower, its items
  holding ordinals with raised endings. Lines but a paragraph's last are set out to the right
  margin, the last holding half as many words; the words are numbered, each line's its own.
Usage: make_pitch_fixtures.py [FOLDER] (default: this script's folder). Needs PyMuPDF
(python3-fitz).
"""

import os
import sys

import fitz

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
from fixture_words import save, words  # noqa: E402

# DejaVu Serif, as a typesetter's faces, is taller from ascender to descender (1.16 em) than the
# lines are apart: neighbouring lines' boxes touch.
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"
SIZE = 12
PITCH = 12.6
# A line whose mark reaches too high stands this far under the one before.
PUSHED = 13.6
MARK = 8
RAISE = 4.5
FACE = fitz.Font(fontfile=FONT)
# Lines but a paragraph's last are set out to this margin.
RIGHT = 523


def marked_line(page, x, y, n, mark, last):
    """Eight numbered words from x on baseline y set out to the right margin, or four when
    `last`; with `mark`, that text raised after the fourth word."""
    text = words(n, 4 if last else 8).split()
    widths = [FACE.text_length(word, fontsize=SIZE) for word in text]
    marked = FACE.text_length(mark, fontsize=MARK) if mark else 0
    blank = FACE.text_length(" ", fontsize=SIZE)
    if not last:
        blank = (RIGHT - x - sum(widths) - marked) / (len(text) - 1)
    for k, word in enumerate(text):
        page.insert_text((x, y), word, fontname="serif", fontfile=FONT, fontsize=SIZE)
        x += widths[k]
        if mark and k == 3:
            page.insert_text((x, y - RAISE), mark, fontname="serif", fontfile=FONT, fontsize=MARK)
            x += marked
        x += blank


def paragraph(page, x, y, first, marks, pushed):
    """Lines numbered from `first`, `marks` giving a line's mark by its place and `pushed` the
    places of the lines its mark pushed down; returns the baseline under the last line."""
    for k in range(len(marks)):
        if k in pushed:
            y += PUSHED - PITCH
        marked_line(page, x, y, first + k, marks[k], k == len(marks) - 1)
        y += PITCH
    return y


def marked_lines(path):
    doc = fitz.open()
    page = doc.new_page(width=595.276, height=841.89)
    y = paragraph(page, 72, 90, 1, ["", "", "12", "", "", "2", "", "", "13", "", ""], {5, 8})
    y += 2
    for item in range(3):
        y += 1
        y = paragraph(page, 90, y, 20 + 3 * item, ["er", "", "e"] if item != 1 else ["", "", ""],
                      {0} if item != 1 else set())
    y += 2
    y = paragraph(page, 72, y, 40, ["", "14", "", "", "", "", "3", "", "", "", "", "", ""],
                  {1, 6})
    doc.subset_fonts()
    save(doc, path)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    marked_lines(os.path.join(folder, "marked_lines.pdf"))


if __name__ == "__main__":
    main()
