#!/usr/bin/python3
"""Makes a page whose plot marks are letters set closer than a word processor sets lines:
- scatter_marks.pdf: a US Letter page of 12-point serif paragraphs 24 points apart from
  baseline to baseline (double spaced), a figure's caption, then a scatter plot of 80 letters
  "G" in 7.5 points, their baselines 0.5 to 5 points apart down a box 105 points high (as a
  plotting package draws its marks in a text font), the axis numbers in 12 points under the
  box, the axis name under them, and two more paragraphs. The words are numbered, each line's
  its own; the marks repeat and are no words a checker reads.
Usage: make_scatter_fixtures.py [FOLDER] (default: this script's folder). Needs PyMuPDF
(python3-fitz).
"""

import os
import random
import sys

import fitz

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
from fixture_words import save, words  # noqa: E402

SIZE = 12
PITCH = 24
MARK_SIZE = 7.5
MARKS = 80
# The plot's box: its marks' baselines run from its top to its foot.
PLOT_LEFT, PLOT_TOP, PLOT_WIDTH, PLOT_HEIGHT = 132, 400, 110, 105


def paragraph(page, y, first, count):
    """`count` lines of eight numbered words from the left margin; returns the next baseline."""
    for k in range(count):
        page.insert_text((72, y), words(first + k, 8), fontname="tiro", fontsize=SIZE)
        y += PITCH
    return y


def plot(page):
    """The marks at places of a seeded draw, so that the page is made the same every time; the
    box, its ticks and its axis numbers and name under it."""
    draw = random.Random(11)
    for _ in range(MARKS):
        x = PLOT_LEFT + 2 + draw.random() * (PLOT_WIDTH - 10)
        y = PLOT_TOP + 8 + draw.random() * (PLOT_HEIGHT - 10)
        page.insert_text((x, y), "G", fontname="tiro", fontsize=MARK_SIZE)
    page.draw_rect(fitz.Rect(PLOT_LEFT, PLOT_TOP, PLOT_LEFT + PLOT_WIDTH,
                             PLOT_TOP + PLOT_HEIGHT), width=0.75)
    foot = PLOT_TOP + PLOT_HEIGHT
    for k, label in enumerate(("0", "20", "60", "100")):
        x = PLOT_LEFT + k * PLOT_WIDTH / 3
        page.draw_line((x, foot), (x, foot + 7), width=0.75)
        page.insert_text((x - 3, foot + 26), label, fontname="helv", fontsize=SIZE)
    page.insert_text((PLOT_LEFT + PLOT_WIDTH / 2, foot + 55), "time7", fontname="helv",
                     fontsize=SIZE)


def scatter_marks(path):
    doc = fitz.open()
    page = doc.new_page(width=612, height=792)
    y = paragraph(page, 130, 1, 8)
    page.insert_text((72, y + 12), words(20, 4), fontname="tiro", fontsize=SIZE)
    plot(page)
    paragraph(page, PLOT_TOP + PLOT_HEIGHT + 110, 30, 6)
    save(doc, path)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    scatter_marks(os.path.join(folder, "scatter_marks.pdf"))


if __name__ == "__main__":
    main()
