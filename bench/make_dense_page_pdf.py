#!/usr/bin/env python3
"""Writes a one-page PDF of a borderless grid of COLUMNS x ROWS number cells (Helvetica 5 pt,
right-aligned), the dense page of the structure-mode spreadsheet benchmark.

Usage: make_dense_page_pdf.py COLUMNS ROWS OUTPUT.pdf
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "data", "lib"))
import pdf_file  # noqa: E402

CELL_WIDTH = 30.0
ROW_HEIGHT = 7.0
DIGIT = 5 * 0.556  # a Helvetica digit at 5 pt


def main(argv):
    columns, rows, output = int(argv[0]), int(argv[1]), argv[2]
    width = 36 + CELL_WIDTH * columns
    height = 36 + ROW_HEIGHT * rows
    ops = ["BT /F1 5 Tf"]
    for r in range(rows):
        y = height - 18 - ROW_HEIGHT * (r + 1)
        for c in range(columns):
            text = str((r * 7919 + c * 104729) % 99991)
            x = 18 + CELL_WIDTH * (c + 1) - DIGIT * len(text)
            ops.append(f"1 0 0 1 {x:.2f} {y:.2f} Tm ({text}) Tj")
    ops.append("ET")
    stream = "\n".join(ops).encode("ascii")
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        f"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 {width:.0f} {height:.0f}] "
        f"/Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R >>".encode(),
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        b"<< /Length %d >>\nstream\n" % len(stream) + stream + b"\nendstream",
    ]
    with open(output, "wb") as out:
        out.write(pdf_file.pdf_bytes(objects))


if __name__ == "__main__":
    main(sys.argv[1:])
