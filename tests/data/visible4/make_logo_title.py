#!/usr/bin/python3
"""Makes a slide whose title runs into a logo of overlapping letters:
- logo_title.pdf: a 453 x 255 pt slide; its title, two words in a 24-point bold sans-serif, runs
  into a command name and a typesetter's logo set in larger glyphs (a 44-point brace around
  letters whose second is raised and kerned under the first), so the title's line stands far
  taller than the subtitle under it and overlaps it; then an author line and two lines of text.
Usage: make_logo_title.py [FOLDER] (default: this script's folder). Needs PyMuPDF (python3-fitz).
"""

import os
import sys

import fitz

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
from fixture_words import save, words  # noqa: E402


def logo(page, x, y):
    """The brace and letters from x on the baseline y, the second letter raised to the title's
    baseline and the fifth lowered; returns where they end."""
    for text, size, dx, dy in (("{", 44, 0, 0), ("L", 36, 0, 0), ("A", 28, -13, -6),
                               ("T", 36, -4, 0), ("E", 36, -8, 10), ("X", 36, -6, 0),
                               ("}", 44, -2, 0)):
        x += dx
        page.insert_text((x, y + dy), text, fontname="tiro", fontsize=size)
        x += fitz.get_text_length(text, fontname="tiro", fontsize=size)
    return x


def logo_title(path):
    doc = fitz.open()
    page = doc.new_page(width=453, height=255)
    y = 44
    title = "Writing with "
    page.insert_text((23, y), title, fontname="hebo", fontsize=24)
    x = 23 + fitz.get_text_length(title, fontname="hebo", fontsize=24)
    page.insert_text((x, y), "\\title", fontname="tiro", fontsize=22)
    logo(page, x + fitz.get_text_length("\\title", fontname="tiro", fontsize=22), y + 6)
    page.insert_text((23, 60), "First steps", fontname="hebo", fontsize=10)
    page.insert_text((23, 123), "Victor Golden", fontname="hebo", fontsize=14)
    for n, line in enumerate((words(1, 6), words(7, 6))):
        page.insert_text((23, 150 + 13 * n), line, fontname="helv", fontsize=10)
    save(doc, path)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    logo_title(os.path.join(folder, "logo_title.pdf"))


if __name__ == "__main__":
    main()
