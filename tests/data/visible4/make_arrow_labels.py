#!/usr/bin/python3
"""Makes arrow_labels.pdf: an A5 page of 11-point text lines among which stand reaction lines
"educt --label--> product", each arrow drawn as a rule between two words of its line and its
label set in 8 points between them: one label high over the arrow (0.8 em over the line's
baseline, clear of its letters though its box reaches theirs), one low under it (0.65 em), and
one line whose word carries a true exponent, raised 0.4 em and touching its base.
Usage: make_arrow_labels.py [FOLDER] (default: this script's folder). Needs PyMuPDF
(python3-fitz).
"""

import os
import sys

import fitz

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
from fixture_words import save, words  # noqa: E402

SIZE = 11
LABEL = 8
FONT = "tiro"


def text(page, x, y, string, size=SIZE):
    """Sets the string at (x, y) and returns where it ends."""
    page.insert_text((x, y), string, fontname=FONT, fontsize=size)
    return x + fitz.get_text_length(string, fontname=FONT, fontsize=size)


def reaction(page, y, educt, label, product, offset):
    """A reaction line at baseline y: the label set `offset` points over it (under it where
    negative), centred over an arrow drawn at the letters' middle height."""
    x = text(page, 60, y, educt + " ") + 4
    width = fitz.get_text_length(label, fontname=FONT, fontsize=LABEL)
    end = x + width + 16
    text(page, x + 8, y - offset, label, LABEL)
    axis = y - 0.3 * SIZE
    page.draw_line((x, axis), (end, axis), color=(0, 0, 0), width=0.6)
    page.draw_line((end - 5, axis - 2.5), (end, axis), color=(0, 0, 0), width=0.6)
    page.draw_line((end - 5, axis + 2.5), (end, axis), color=(0, 0, 0), width=0.6)
    text(page, end + 6, y, product)


def arrow_labels(path):
    doc = fitz.open()
    page = doc.new_page(width=420, height=595)
    y = 80
    for n in range(1, 4):
        text(page, 60, y, words(n, 5))
        y += 16
    y += 16
    reaction(page, y, "water4 splits", "heating", "hydrogen4 gas", 0.8 * SIZE)
    y += 28
    text(page, 60, y, words(5, 5))
    y += 28
    reaction(page, y, "sodium6 burns", "igniting", "oxide6 ash", -0.65 * SIZE)
    y += 28
    end = text(page, 60, y, "energy7 grows as E")
    text(page, end + 0.5, y - 0.4 * SIZE, "2", LABEL)
    text(page, end + 5, y, "along7 the curve")
    y += 16
    for n in range(8, 11):
        text(page, 60, y, words(n, 5))
        y += 16
    save(doc, path)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    arrow_labels(os.path.join(folder, "arrow_labels.pdf"))


if __name__ == "__main__":
    main()
