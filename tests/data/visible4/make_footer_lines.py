#!/usr/bin/python3
"""Makes a page whose footer holds two lines of different sizes that touch:
- footer_lines.pdf: an A4 page of a few lines of 9-point text; at its foot a journal's line in
  7.2-point serif (its volume in bold) at the left and an address at the right, both on one
  baseline, and a page number in 8.1-point serif centred between them on a baseline 7.5 points
  lower, its box reaching a point into theirs.
Usage: make_footer_lines.py [FOLDER] (default: this script's folder). Needs PyMuPDF (python3-fitz).
"""

import os
import sys

import fitz

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
from fixture_words import save, words  # noqa: E402

LEFT = 99
RIGHT = 496
FOOT = 772.6


def put(page, x, y, text, font="tiro", size=7.2):
    """Writes the text from x on the baseline y; returns where it ends."""
    page.insert_text((x, y), text, fontname=font, fontsize=size)
    return x + fitz.get_text_length(text, fontname=font, fontsize=size)


def footer(page):
    x = put(page, LEFT, FOOT, "Journal ")
    x = put(page, x, FOOT, "12", font="tibo")
    put(page, x, FOOT, " (2020), paper 7.")
    url = "https://www.example.org/journal"
    put(page, RIGHT - fitz.get_text_length(url, fontname="tiro", fontsize=7.2), FOOT, url)
    number = "Page 2/5"
    width = fitz.get_text_length(number, fontname="tiro", fontsize=8.1)
    put(page, (LEFT + RIGHT - width) / 2, FOOT + 7.5, number, size=8.1)


def footer_lines(path):
    doc = fitz.open()
    page = doc.new_page(width=595.28, height=841.89)
    for n in range(6):
        put(page, LEFT, 100 + 12.5 * n, words(n + 1, 9), size=9)
    footer(page)
    save(doc, path)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    footer_lines(os.path.join(folder, "footer_lines.pdf"))


if __name__ == "__main__":
    main()
