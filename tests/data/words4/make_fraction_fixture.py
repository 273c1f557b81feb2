#!/usr/bin/python3
"""Makes fraction_formula.pdf and its truth file: a display formula between two lines of text,
each glyph placed where TeX sets it: E with 0 lowered and i with l raised, then a built-up
fraction of text size, "2l + 1" over "l (l + 1)" (each 6.8 points off the formula's baseline,
the denominator starting left of the numerator and its closing bracket run on to the "(" of
the formula's baseline), then "(M" with 1l lowered, " - iN" with 1l lowered, and "),". The
numerator and denominator are lines of their own: "lines" lists each, its words in order (read
by check_paragraph_phrases.py).

Usage: make_fraction_fixture.py [FOLDER] (default: this script's folder). Needs PyMuPDF.
"""

import json
import os
import sys

import fitz

TEXT, SCRIPT = 9.96, 6.97
BASE, UP, DOWN, LOW, HIGH = 225.17, 218.43, 232.01, 226.67, 221.06
# (text, x of each glyph, baseline, size)
GLYPHS = [
    ("E", [399.17], BASE, TEXT), ("0", [405.51], LOW, SCRIPT), ("i", [409.49], BASE, TEXT),
    ("l", [412.26], HIGH, SCRIPT),
    ("2l+1", [418.95, 423.93, 428.92, 437.47], UP, TEXT),
    ("l(l+1)", [415.9, 420.34, 423.66, 428.65, 437.2, 442.18], DOWN, TEXT),
    ("(M", [448.36, 451.68], BASE, TEXT), ("1l", [461.08, 464.57], LOW, SCRIPT),
    ("-iN", [469.22, 477.77, 480.54], BASE, TEXT), ("1l", [487.74, 491.22], LOW, SCRIPT),
    ("),", [493.67, 498.65], BASE, TEXT),
]
TRUTH = {"lines": [["2l + 1"], ["l (l + 1)"]]}


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    doc = fitz.open()
    page = doc.new_page(width=595.276, height=400)
    page.insert_text((300, 180), "The incident field is given as a sum over its modes:",
                     fontname="tiro", fontsize=TEXT)
    for text, xs, y, size in GLYPHS:
        for ch, x in zip(text, xs):
            page.insert_text((x, y), ch, fontname="tiro", fontsize=size)
    page.draw_line((415.9, BASE - 2.5), (445.5, BASE - 2.5), width=0.4)
    page.insert_text((300, 270), "where the modes are counted from one on.", fontname="tiro",
                     fontsize=TEXT)
    doc.save(os.path.join(folder, "fraction_formula.pdf"), garbage=3, deflate=True,
             no_new_id=True)
    with open(os.path.join(folder, "fraction_formula.truth.json"), "w", encoding="utf-8") as f:
        json.dump(TRUTH, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
