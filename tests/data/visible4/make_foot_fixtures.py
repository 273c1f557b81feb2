#!/usr/bin/python3
"""Makes pages whose last lines stand at the page's foot, under lines a word processor may set
taller than the page has them:
- slanted_labels.pdf: a small plot page: a framed figure, a command line over it, tick labels
  stepping along two slanted axes (each label over a part of the one before it, its baseline a
  step higher or lower, in the order of the axis) and the axis names, the last at the foot;
- packed_lines.pdf: an A4 page of text whose middle holds two excerpts printed over each other
  (8-point lines 7 points apart, the other's falling 3.5 points under each: closer than half
  their height), then a paragraph, and a footer of three lines whose last ends a point above
  the foot.
Usage: make_foot_fixtures.py [FOLDER] (default: this script's folder). Needs PyMuPDF
(python3-fitz).
"""

import os
import sys

import fitz

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
from fixture_words import save, words  # noqa: E402


def slanted_labels(path):
    doc = fitz.open()
    page = doc.new_page(width=360, height=252)
    page.draw_rect(fitz.Rect(57, 57, 303, 210), color=(0.6, 0.6, 0.6), width=0.5)
    for k in range(1, 12):
        x = 57 + 22 * k
        page.draw_line((x, 120 + 3 * k), (x + 30, 190 - 2 * k), color=(0.9, 0.2, 0.1), width=0.8)
    page.insert_text((67, 20), "splot with \"set pm3d\" (some terminals)", fontname="helv",
                     fontsize=9)
    page.insert_text((19, 58), "Z axis", fontname="helv", fontsize=9)
    # The axis along the foot: labels stepping down to the right.
    for k, label in enumerate(("-0.8", "-0.6", "-0.4", "-0.2", "0", "0.2")):
        page.insert_text((46 + 22.4 * k, 202 + 1.7 * k), label, fontname="helv", fontsize=9)
    # The colour box's axis: labels stepping up to the right, each over a part of the last.
    for k, label in enumerate(("0.2", "0.4", "0.6", "0.8")):
        page.insert_text((282.6 + 8.1 * k, 187.4 - 4.7 * k), label, fontname="helv", fontsize=9)
    page.insert_text((274.5, 192.1), "0", fontname="helv", fontsize=9)
    # The slanted depth axis: labels 4.7 points apart, stepping left as they go down.
    for k, label in enumerate(("-0.2", "-0.4", "-0.6", "-0.8")):
        page.insert_text((266.4 - 8.1 * k, 196.9 + 4.7 * k), label, fontname="helv", fontsize=9)
    page.insert_text((317.6, 212.9), "Y axis", fontname="helv", fontsize=9)
    page.insert_text((102.8, 246.2), "X axis", fontname="helv", fontsize=9)
    save(doc, path)


def packed_lines(path):
    doc = fitz.open()
    page = doc.new_page(width=595.276, height=841.89)
    y = 80
    for n in range(1, 30):
        page.insert_text((72, y), words(n, 10), fontname="tiro", fontsize=10)
        y += 12.5
    # Two excerpts over each other: the second's lines 3.5 points under the first's, set on
    # a part of its width.
    y += 10
    for n in range(30, 38):
        page.insert_text((150, y), words(n, 7), fontname="tiro", fontsize=8)
        page.insert_text((72, y + 3.5), words(n + 10, 5), fontname="tiro", fontsize=8)
        y += 7
    y += 24
    for n in range(50, 55):
        page.insert_text((72, y), words(n, 10), fontname="tiro", fontsize=10)
        y += 12.5
    # The footer: the last line's letters end a point above the page's foot.
    for k, (name, value) in enumerate((("Version:", "3.3"), ("Date:", "November 23, 2020"),
                                       ("Contact:", "office@example.org"))):
        baseline = 814.9 + 12 * k
        page.insert_text((433.5 - 1.3 * (k == 2), baseline), name, fontname="helv", fontsize=10)
        page.insert_text((481.2, baseline), value, fontname="helv", fontsize=10)
    page.insert_text((72, 820.8), "Printed for the reader's own use.", fontname="tiro",
                     fontsize=10)
    save(doc, path)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    slanted_labels(os.path.join(folder, "slanted_labels.pdf"))
    packed_lines(os.path.join(folder, "packed_lines.pdf"))


if __name__ == "__main__":
    main()
