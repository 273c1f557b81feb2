#!/usr/bin/python3
"""Makes a page whose text has a column of short lines beside it:
- marked_column.pdf: an A5 page of text lines and, right of them, a column of one short word a
  line set solid (its step its font's size, below the height a word processor gives a line),
  its last line a mark half a step under the line before, as a closing bracket stands under a
  column of Japanese set upright.
Usage: make_column_fixtures.py [FOLDER] (default: this script's folder). Needs PyMuPDF
(python3-fitz).
"""

import os
import sys

import fitz

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
from fixture_words import WORDS, save, words  # noqa: E402


def marked_column(path):
    doc = fitz.open()
    page = doc.new_page(width=420, height=595)
    y = 80
    for n in range(1, 14):
        page.insert_text((60, y), words(n, 5), fontname="tiro", fontsize=11)
        y += 14
    y = 80
    for n in range(9):
        page.insert_text((340, y), f"{WORDS[n * 3][:3]}{n}", fontname="tiro", fontsize=10)
        y += 10
    page.insert_text((340, y - 5), "end", fontname="tiro", fontsize=10)
    save(doc, path)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    marked_column(os.path.join(folder, "marked_column.pdf"))


if __name__ == "__main__":
    main()
