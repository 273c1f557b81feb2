#!/usr/bin/env python3
"""Makes font_change_table.pdf: a ruled table of two columns whose cells hold words drawn in
pieces of two fonts, as TeX sets a number whose decimal point comes from the math italic font.
Each piece is a text object of its own, placed against the one before:

- "2.77234": the "2" and "77234" in Times-Roman, the point in Times-Italic, touching;
- "0.5": the point set 0.2 points back over the "0" (overlapping), touching the "5";
- "12 kg": "kg" in Times-Italic a thin word space (0.17 em) after "12", which stays a blank;
- "Thin space": two words of one font a thin word space apart, which stays a blank;
- "Mean value": an ordinary blank drawn between the words.

The truth file (font_change_table.truth.json) lists the table's cells row by row, as a sheet
must hold them.

Run from anywhere with /usr/bin/python3 (python3-fitz for the fonts' widths); writes the
files next to itself, or into the folder given as its one argument.
"""

import json
import os
import sys

import fitz

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "lib"))
from pdf_file import pdf_bytes  # noqa: E402

SIZE = 10
THIN = 0.17 * SIZE
FONTS = {"F1": "tiro", "F2": "tiit"}
LEFT, MIDDLE, RIGHT = 72, 200, 330
TOP, ROW = 720, 20

# Each row: the left cell's pieces, the right cell's; a piece is (text, font, gap before it).
ROWS = [
    ([("Quantity", "F1", 0)], [("Value", "F1", 0)]),
    ([("Length", "F1", 0)], [("2", "F1", 0), (".", "F2", 0), ("77234", "F1", 0)]),
    ([("Mass", "F1", 0)], [("0", "F1", 0), (".", "F2", -0.2), ("5", "F1", 0)]),
    ([("Weight", "F1", 0)], [("12", "F1", 0), ("kg", "F2", THIN)]),
    ([("Thin", "F1", 0), ("space", "F1", THIN)], [("3", "F1", 0)]),
    ([("Mean value", "F1", 0)], [("4", "F1", 0)]),
]


def points(text, font):
    return fitz.get_text_length(text, fontname=FONTS[font], fontsize=SIZE)


def pieces(x, y, parts):
    out = []
    for text, font, gap in parts:
        x += gap
        out.append(f"BT /{font} {SIZE} Tf {x:.3f} {y:.3f} Td ({text}) Tj ET")
        x += points(text, font)
    return out


def text_of(parts):
    text = ""
    for piece, _, gap in parts:
        text += (" " if gap > 0 else "") + piece
    return text


def content():
    lines = ["0.5 w"]
    bottom = TOP - ROW * len(ROWS)
    for r in range(len(ROWS) + 1):
        y = TOP - ROW * r
        lines.append(f"{LEFT} {y} m {RIGHT} {y} l S")
    for x in (LEFT, MIDDLE, RIGHT):
        lines.append(f"{x} {TOP} m {x} {bottom} l S")
    for r, (left, right) in enumerate(ROWS):
        y = TOP - ROW * (r + 1) + 6
        lines += pieces(LEFT + 4, y, left) + pieces(MIDDLE + 4, y, right)
    return ("\n".join(lines) + "\n").encode("latin-1")


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else HERE
    stream = content()
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
        b"/Resources << /Font << /F1 5 0 R /F2 6 0 R >> >> >>",
        b"<< /Length %d >>\nstream\n" % len(stream) + stream + b"endstream",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman /Encoding /WinAnsiEncoding >>",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Times-Italic /Encoding /WinAnsiEncoding >>",
    ]
    with open(os.path.join(folder, "font_change_table.pdf"), "wb") as out:
        out.write(pdf_bytes(objects))
    truth = {"rows": [[text_of(left), text_of(right)] for left, right in ROWS]}
    with open(os.path.join(folder, "font_change_table.truth.json"), "w",
              encoding="utf-8") as out:
        json.dump(truth, out, indent=1, ensure_ascii=False)
        out.write("\n")


if __name__ == "__main__":
    main()
