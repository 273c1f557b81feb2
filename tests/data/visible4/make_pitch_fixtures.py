#!/usr/bin/python3
"""Makes a page whose paragraphs a typesetter spaced at one pitch but for the lines its raised
marks pushed apart:
- marked_lines.pdf: an A4 page of 11-point serif lines 13.55 points apart from baseline to
  baseline, in a face whose ascender and descender span 1.42 em (a typesetter's face's box), so
  that the lines' boxes touch; some lines hold footnote marks or exponents, set in 8 points and 4
  points up, and where such a mark reaches over what the pitch leaves room for, its line stands
  14.9 points under the one before; a list between two paragraphs opens each item 2 points
  lower, its items holding ordinals with raised endings. Lines but a paragraph's last are set
  out to the right margin, the last holding half as many words; the words are numbered, each
  line's its own.
Usage: make_pitch_fixtures.py [FOLDER] (default: this script's folder). Needs PyMuPDF
(python3-fitz), fontTools (python3-fonttools) and Liberation Serif (fonts-liberation2).
"""

import io
import os
import string
import sys

import fitz
from fontTools.subset import Options, Subsetter
from fontTools.ttLib import TTFont

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
from fixture_words import save, words  # noqa: E402

# A serif face whose ascender and descender span 1.42 em, as a typesetter's faces' boxes do:
# the lines' boxes touch, where a reader's face of that name sets each line lower than its pitch.
SOURCE_FACE = "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf"
SIZE = 11
PITCH = 13.55
# A line whose mark reaches too high stands this far under the one before.
PUSHED = 14.9
MARK = 8
RAISE = 4.0
# Lines but a paragraph's last are set out to this margin.
RIGHT = 523


def tall_face(text=string.ascii_letters + string.digits):
    """The serif face with its ascender and descender set 1 and 0.42 em from the baseline,
    holding the glyphs of `text`."""
    font = TTFont(SOURCE_FACE, recalcTimestamp=False)
    em = font["head"].unitsPerEm
    ascent, descent = em, -round(0.42 * em)
    font["hhea"].ascent, font["hhea"].descent, font["hhea"].lineGap = ascent, descent, 0
    os2 = font["OS/2"]
    os2.sTypoAscender, os2.sTypoDescender, os2.sTypoLineGap = ascent, descent, 0
    os2.usWinAscent, os2.usWinDescent = ascent, -descent
    # Only the letters the page shows, so that the page carries a small face.
    options = Options(name_IDs=["*"], notdef_outline=True)
    options.drop_tables += ["FFTM"]
    subsetter = Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    out = io.BytesIO()
    font.save(out)
    return out.getvalue()


FONT = tall_face()
FACE = fitz.Font(fontbuffer=FONT)


def marked_line(page, x, y, n, mark, last):
    """Ten numbered words from x on baseline y set out to the right margin, or five when
    `last`; with `mark`, that text raised after the fourth word."""
    text = words(n, 5 if last else 10).split()
    widths = [FACE.text_length(word, fontsize=SIZE) for word in text]
    marked = FACE.text_length(mark, fontsize=MARK) if mark else 0
    blank = FACE.text_length(" ", fontsize=SIZE)
    if not last:
        blank = (RIGHT - x - sum(widths) - marked) / (len(text) - 1)
    for k, word in enumerate(text):
        page.insert_text((x, y), word, fontname="serif", fontsize=SIZE)
        x += widths[k]
        if mark and k == 3:
            page.insert_text((x, y - RAISE), mark, fontname="serif", fontsize=MARK)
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
    page.insert_font(fontname="serif", fontbuffer=FONT)
    y = paragraph(page, 72, 90, 1, ["", "", "12", "", "", "2", "", "", "13", "", ""], {5, 8})
    y += 2
    for item in range(3):
        y += 2
        y = paragraph(page, 90, y, 20 + 3 * item, ["er", "", "e"] if item != 1 else ["", "", ""],
                      {0} if item != 1 else set())
    y += 2
    y = paragraph(page, 72, y, 40, ["", "14", "", "", "", "", "3", "", "", "", "", "", ""],
                  {1, 6})
    save(doc, path)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    marked_lines(os.path.join(folder, "marked_lines.pdf"))


if __name__ == "__main__":
    main()
