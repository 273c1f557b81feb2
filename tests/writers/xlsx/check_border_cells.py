#!/usr/bin/python3
"""Checks the cell texts, column widths and row heights of border-mode workbooks in openpyxl.

usage: check_border_cells.py PGCONVERT

pgconvert converts the ruled-sheet fixture and the wide ruled table (a column wider and a row
taller than a spreadsheet takes) with table method 1 to XLSX, with and without formatting kept.
Then, read by openpyxl:
- every multi-word text of the sources is a cell's text as it is, single blanks between its
  words, and no text cell has two blanks in a row or a blank at either end;
- no column is wider than 255 characters and no row taller than 409 points, and the wide
  table's too-wide column and too-tall row are exactly at those limits;
- LibreOffice reads the wide table's texts back.
Prints one line per problem; exits 1 when there is any.
"""

import csv
import glob
import json
import os
import subprocess
import sys
import tempfile
import warnings

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from office_profile import office_profile  # noqa: E402

import openpyxl

# The workbook names no cell styles; openpyxl says so and uses its own default.
warnings.simplefilter("ignore", UserWarning)

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "sheets")
problems = []


def problem(text):
    problems.append(text)
    print(text)


def source_texts(name):
    with open(os.path.join(DATA, name + ".truth.json"), encoding="utf-8") as f:
        truth = json.load(f)
    if "tables" in truth:
        texts = [truth["caption"]] + [t for table in truth["tables"] for row in table["rows"]
                                      for t in row]
    else:
        texts = [t for row in truth["rows"] for t in row]
    return {t for t in texts if " " in t}


def convert(pgconvert, name, folder, flags):
    pdf = os.path.join(DATA, name + ".pdf")
    run = subprocess.run([pgconvert, "--format", "xlsx", "--table-method", "1", *flags, pdf,
                          folder], capture_output=True, text=True, timeout=900)
    books = glob.glob(os.path.join(folder, "*.xlsx"))
    if run.returncode != 0 or len(books) != 1:
        problem(f"{name} {flags}: pgconvert failed: {run.stderr.strip()}")
        return None
    return books[0]


def check_book(label, book, expected, wide):
    wb = openpyxl.load_workbook(book)
    texts = set()
    for ws in wb.worksheets:
        for row in ws.iter_rows():
            for cell in row:
                if not isinstance(cell.value, str):
                    continue
                texts.add(cell.value)
                if "  " in cell.value or cell.value != cell.value.strip():
                    problem(f"{label}: {ws.title}!{cell.coordinate} reads {cell.value!r}")
        widths = {k: d.width for k, d in ws.column_dimensions.items() if d.customWidth}
        heights = {k: d.height for k, d in ws.row_dimensions.items() if d.height is not None}
        for column, width in widths.items():
            if width > 255:
                problem(f"{label}: column {column} is {width} characters wide")
        for row, height in heights.items():
            if height > 409:
                problem(f"{label}: row {row} is {height} points tall")
        if wide and ws is wb.worksheets[0]:
            if widths.get("B") != 255 or heights.get(1) != 409:
                problem(f"{label}: the wide column is {widths.get('B')} wide, the tall row "
                        f"{heights.get(1)} tall, not 255 and 409")
    for text in sorted(expected - texts):
        problem(f"{label}: no cell reads {text!r}")


def check_libreoffice(label, book, expected):
    with tempfile.TemporaryDirectory() as folder, tempfile.TemporaryDirectory() as profile:
        subprocess.run(["soffice", office_profile(profile), "--headless",
                        "--convert-to", "csv", "--outdir", folder, book],
                       capture_output=True, timeout=900)
        found = glob.glob(os.path.join(folder, "*.csv"))
        if not found:
            problem(f"{label}: LibreOffice could not read the workbook")
            return
        with open(found[0], encoding="utf-8", errors="replace", newline="") as f:
            fields = {field for row in csv.reader(f) for field in row}
        for text in sorted(expected - fields):
            problem(f"{label}: LibreOffice reads no cell {text!r}")


def main():
    pgconvert = sys.argv[1]
    for name in ("ruled_sheet", "wide_ruled"):
        expected = source_texts(name)
        for flags in ([], ["--keep-formatting"]):
            label = f"{name} {' '.join(flags) or 'plain'}"
            with tempfile.TemporaryDirectory() as folder:
                book = convert(pgconvert, name, folder, flags)
                if not book:
                    continue
                check_book(label, book, expected, name == "wide_ruled")
                if name == "wide_ruled" and not flags:
                    check_libreoffice(label, book, expected)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
