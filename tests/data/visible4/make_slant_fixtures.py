#!/usr/bin/python3
"""Makes a page of text lines holding letters set at a slant and labels set turned:
- sheared_words.pdf: an A5 page of text lines; in the middle of three of them a letter or a
  word set with a sheared text matrix (synthetic italic: its baseline level, its up vector
  leaning right), as a formula's symbol or an emphasised word is in some documents; beside the
  lines a plot's axis label turned a quarter (reading upwards) and a label turned 30 degrees.
Usage: make_slant_fixtures.py [FOLDER] (default: this script's folder). Needs PyMuPDF
(python3-fitz).
"""

import os
import sys

import fitz

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
from fixture_words import save, words  # noqa: E402

# Leans the glyphs' tops right by a third of their height, as a synthetic italic does.
SHEAR = fitz.Matrix(1, 0, 0.33, 1, 0, 0)


def sheared(page, point, text, size=11):
    page.insert_text(point, text, fontname="tiro", fontsize=size,
                     morph=(fitz.Point(point), SHEAR))


def sheared_words(path):
    doc = fitz.open()
    page = doc.new_page(width=420, height=595)
    y = 80
    for n in range(1, 5):
        page.insert_text((90, y), words(n, 5), fontname="tiro", fontsize=11)
        y += 16
    # Lines whose middle holds a sheared letter or word, the rest set upright.
    y += 8
    for n, (before, slanted, after) in enumerate((("rule", "R", "holds for mike20"),
                                                  ("symbol", "Q", "bounds oscar21"),
                                                  ("set", "obliquely", "in papa22"))):
        page.insert_text((90, y), before, fontname="tiro", fontsize=11)
        x = 90 + fitz.get_text_length(before + " ", fontname="tiro", fontsize=11)
        sheared(page, (x, y), slanted)
        x += fitz.get_text_length(slanted + " ", fontname="tiro", fontsize=11) + 2
        page.insert_text((x, y), after, fontname="tiro", fontsize=11)
        y += 16
    y += 8
    for n in range(23, 27):
        page.insert_text((90, y), words(n, 5), fontname="tiro", fontsize=11)
        y += 16
    # Labels beside the lines: an axis name reading upwards and one turned 30 degrees.
    page.insert_text((50, 210), "Upward axis", fontname="helv", fontsize=10, rotate=90)
    turn = fitz.Matrix(30)
    page.insert_text((280, 330), "Tilted label", fontname="helv", fontsize=10,
                     morph=(fitz.Point(280, 330), turn))
    save(doc, path)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    sheared_words(os.path.join(folder, "sheared_words.pdf"))


if __name__ == "__main__":
    main()
