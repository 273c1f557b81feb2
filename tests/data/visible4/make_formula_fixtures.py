#!/usr/bin/python3
"""Makes a page whose display formula a typesetter built of fractions:
- formula_rows.pdf: an A4 page, a line of 10-point text, then a display formula of two rows,
  each a sum of built-up fractions (a numerator 6.8 points over the row's baseline, a
  denominator as far under it, a bar between), an equation number at the right margin of the
  second row, then another line of text. The face's ascender and descender span 1.42 em (a
  typesetter's face's box), so that the boxes of a numerator, its row and its denominator
  overlap. The formula is drawn in the typesetter's order, a fraction's numerator, its
  denominator, then the sign after it, so that the pen runs from each denominator up to the
  next numerator; the second row's numerators stand over its denominators alone. Every number
  stands once on the page.
- fraction_bars.pdf: an A4 page of 10-point Times lines: a line with one word underlined (a
  line 1.5 pt under its baseline), a display formula of three built-up fractions (numerators
  6.8 pt over the formula's baseline, denominators 6.9 pt under it, their bars on its axis 2.5
  pt over it, 0.4 pt thick: two filled rectangles and one stroked line, as typesetters draw
  them), a line of text holding a fraction set in 7 points (numerator 3.9 pt over, denominator
  3.5 pt under its baseline), a line with one word struck through (a line 2.8 pt over its
  baseline), lines of text between, and last a line holding the root of 5 in 16-point
  parentheses, blanks between (the root sign, the digit and a 0.4-pt bar 7.8 pt over its
  baseline, over the digit's top). Every number stands once on the page.
Usage: make_formula_fixtures.py [FOLDER] (default: this script's folder). Needs PyMuPDF
(python3-fitz), fontTools (python3-fonttools) and Liberation Serif (fonts-liberation2).
"""

import os
import string
import sys

import fitz

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from fixture_words import save, words  # noqa: E402
from make_pitch_fixtures import tall_face  # noqa: E402

# Only the glyphs the page shows, so that the page carries a small face.
FONT = tall_face(string.ascii_letters + string.digits + " +=.()")
FACE = fitz.Font(fontbuffer=FONT)
# The root sign, set in the serif face as a typesetter sets it in its symbol face.
ROOT_FONT = tall_face("\u221a")
ROOT_FACE = fitz.Font(fontbuffer=ROOT_FONT)
SIZE = 10
SHIFT = 6.8  # a numerator over, a denominator under its row's baseline
ROWS = ((["x", "="], [("1", "2"), ("3", "4"), ("5", "8"), ("7", "16")], ["+", "..."]),
        (["+"], [("9", "32"), ("11", "64"), ("13", "128")], ["=", "y"]))


def width(text):
    return FACE.text_length(text, fontsize=SIZE)


def put(page, x, y, text):
    page.insert_text((x, y), text, fontname="serif", fontsize=SIZE)
    return x + width(text)


def fraction(page, x, y, top, bottom):
    """The fraction centred on its bar from x; returns where the bar ends."""
    wide = max(width(top), width(bottom)) + 2
    put(page, x + (wide - width(top)) / 2, y - SHIFT, top)
    put(page, x + (wide - width(bottom)) / 2, y + SHIFT, bottom)
    page.draw_line((x, y - 3.3), (x + wide, y - 3.3), width=0.4)
    return x + wide


def formula_row(page, x, y, before, fractions, after, number=None):
    blank = width(" ")
    for text in before:
        x = put(page, x, y, text) + blank
    for k, (top, bottom) in enumerate(fractions):
        x = fraction(page, x, y, top, bottom) + blank
        if k + 1 < len(fractions):
            x = put(page, x, y, "+") + blank
    for text in after:
        x = put(page, x, y, text) + blank
    if number:
        put(page, 523 - width(number), y, number)


def formula_rows(path):
    doc = fitz.open()
    page = doc.new_page(width=595.276, height=841.89)
    page.insert_font(fontname="serif", fontbuffer=FONT)
    put(page, 72, 100, words(1, 9))
    y = 130
    for k, (before, fractions, after) in enumerate(ROWS):
        formula_row(page, 150 if k == 0 else 170, y, before, fractions, after,
                    "(4)" if k == 1 else None)
        y += 23.8
    put(page, 72, y + 10, words(2, 9))
    save(doc, path)


def times(page, x, y, text, size=10):
    page.insert_text((x, y), text, fontname="tiro", fontsize=size)
    return x + fitz.get_text_length(text, fontname="tiro", fontsize=size)


def stacked(page, x, y, top, bottom, size, up, down, drawn):
    """A fraction from x whose bar stands on the axis 2.5 pt over y; returns its right end."""
    wide = max(fitz.get_text_length(t, fontname="tiro", fontsize=size) for t in (top, bottom))
    for text, dy in ((top, -up), (bottom, down)):
        times(page, x + (wide - fitz.get_text_length(text, fontname="tiro", fontsize=size)) / 2,
              y + dy, text, size)
    if drawn == "line":
        page.draw_line((x, y - 2.5), (x + wide, y - 2.5), width=0.4)
    else:
        page.draw_rect(fitz.Rect(x, y - 2.7, x + wide, y - 2.3), color=None, fill=(0, 0, 0))
    return x + wide


def fraction_bars(path):
    doc = fitz.open()
    page = doc.new_page(width=595.276, height=841.89)
    blank = fitz.get_text_length(" ", fontname="tiro", fontsize=10)
    y = 100
    times(page, 72, y, words(1, 9))
    y += 12.6
    x = times(page, 72, y, words(2, 4) + " ")
    end = times(page, x, y, "underlined")
    page.draw_line((x, y + 1.5), (end, y + 1.5), width=0.5)
    times(page, end + blank, y, words(3, 4))
    y += 12.6
    times(page, 72, y, words(4, 9))
    y += 12.6 + 12
    x = times(page, 150, y, "x = ") + 2
    for k, (top, bottom) in enumerate((("17", "64"), ("a+b", "23c"), ("41", "96"))):
        x = stacked(page, x, y, top, bottom, 10, 6.8, 6.9, "line" if k == 1 else "rect")
        x = times(page, x + 2 + blank, y, " + " if k < 2 else " = y") + 2
    y += 12.6 + 12
    x = times(page, 72, y, words(5, 3) + " takes ") + 1
    x = stacked(page, x, y, "3", "8", 7, 3.9, 3.5, "rect")
    times(page, x + 1 + blank, y, "of " + words(6, 3))
    y += 12.6
    times(page, 72, y, words(7, 9))
    y += 12.6
    x = times(page, 72, y, words(8, 4) + " ")
    end = times(page, x, y, "struck")
    page.draw_line((x, y - 2.8), (end, y - 2.8), width=0.5)
    times(page, end + blank, y, words(9, 4))
    y += 12.6
    times(page, 72, y, words(10, 9))
    y += 12.6
    x = times(page, 72, y, words(11, 3) + " is ")
    # Tall parentheses around the root, as round a display formula's fraction.
    page.insert_font(fontname="serif", fontbuffer=FONT)
    page.insert_font(fontname="root", fontbuffer=ROOT_FONT)
    page.insert_text((x, y + 3), "( ", fontname="serif", fontsize=16)
    x += FACE.text_length("( ", fontsize=16)
    page.insert_text((x, y), "\u221a", fontname="root", fontsize=10)
    x += ROOT_FACE.text_length("\u221a", fontsize=10)
    end = times(page, x, y, "5")
    # A root's bar over its radicand, over the digit's top (6.8 pt).
    page.draw_line((x, y - 7.8), (end + 0.5, y - 7.8), width=0.4)
    page.insert_text((end + 0.5, y + 3), " )", fontname="serif", fontsize=16)
    end += 0.5 + FACE.text_length(" )", fontsize=16)
    times(page, end + blank, y, "of " + words(12, 3))
    save(doc, path)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    formula_rows(os.path.join(folder, "formula_rows.pdf"))
    fraction_bars(os.path.join(folder, "fraction_bars.pdf"))


if __name__ == "__main__":
    main()
