#!/usr/bin/python3
"""Makes a page of lines set at sizes between whole points, each holding as many words as its
room takes (425-448 pt of the 451 pt between the margins, 184-211 pt of a 212 pt column):
- fractional_lines.pdf: an A4 page; a paragraph of four 10.5-point serif lines; two columns of
  five 9.5-point sans-serif lines; a 10.4-point serif line and a 7.5-point sans-serif line.
Usage: make_fractional_lines.py [FOLDER] (default: this script's folder). Needs PyMuPDF.
"""

import os
import sys

import fitz

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
from fixture_words import save, words  # noqa: E402


def filled(n, font, size, room):
    """Words numbered n, as many as fit in `room` points."""
    count = 1
    while fitz.get_text_length(words(n, count + 1), fontname=font, fontsize=size) <= room:
        count += 1
    return words(n, count)


def lines(page, numbers, x, y, font, size, room, lead):
    for i, n in enumerate(numbers):
        page.insert_text((x, y + i * lead), filled(n, font, size, room), fontname=font,
                         fontsize=size)
    return y + len(numbers) * lead


def fractional_lines(path):
    doc = fitz.open()
    page = doc.new_page(width=595, height=842)
    # Numbers without "11": LibreOffice kerns the pair of ones, which the PDF does not.
    y = lines(page, (1, 2, 3, 4), 72, 90, "tiro", 10.5, 451, 13)
    lines(page, (5, 6, 7, 8, 9), 72, y + 20, "helv", 9.5, 212, 12)
    y = lines(page, (10, 12, 13, 14, 15), 311, y + 20, "helv", 9.5, 212, 12)
    y = lines(page, (16,), 72, y + 20, "tiro", 10.4, 451, 13)
    lines(page, (17,), 72, y + 10, "helv", 7.5, 451, 10)
    save(doc, path)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    fractional_lines(os.path.join(folder, "fractional_lines.pdf"))


if __name__ == "__main__":
    main()
