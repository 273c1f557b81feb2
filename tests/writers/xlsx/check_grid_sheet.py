#!/usr/bin/python3
"""Checks that every value of a spreadsheet printed with grid lines comes back in its own cell.

usage: check_grid_sheet.py PGCONVERT

pgconvert converts tests/data/sheets/grid_sheet.pdf (short right-aligned values that the engine
reads as one line with the next cell's text) to XLSX and CSV with table method 1, and to DOCX.
- XLSX, read by openpyxl, and the CSV: the non-empty rows are the truth file's rows, cell for
  cell (numbers by value), and nothing else is written (no value moved out as a row of its own);
- DOCX, read by python-docx: a table holds the truth's rows cell for cell, and no paragraph
  outside a table holds text.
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

import docx
import openpyxl
from docx.oxml.ns import qn
from docx.table import Table

# The workbook names no cell styles; openpyxl says so and uses its own default.
warnings.simplefilter("ignore", UserWarning)

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "sheets")
SOURCE = os.path.join(DATA, "grid_sheet.pdf")
problems = []


def problem(text):
    problems.append(text)
    print(text)


def text_of(value):
    if value is None:
        return ""
    if isinstance(value, float) and value.is_integer():
        value = int(value)
    return " ".join(str(value).split())


def convert(pgconvert, folder, fmt, *flags):
    run = subprocess.run([pgconvert, "--format", fmt, *flags, SOURCE, folder],
                         capture_output=True, text=True, timeout=600)
    # CSV comes as a folder with a file per page.
    found = [path for pattern in ("*." + fmt, os.path.join("*", "*." + fmt))
             for path in glob.glob(os.path.join(folder, pattern))]
    if run.returncode != 0 or not found:
        problem(f"{fmt}: pgconvert failed: {run.stderr.strip()}")
        return None
    return found[0]


def check_rows(label, rows, truth):
    filled = [row for row in rows if any(row)]
    width = len(truth[0])
    got = [row[:width] + [""] * (width - len(row)) for row in filled]
    extra = [row[width:] for row in filled if any(row[width:])]
    if got != truth or extra:
        problem(f"{label}: rows {filled}, not {truth}")


def check_xlsx(book, truth):
    ws = openpyxl.load_workbook(book).worksheets[0]
    check_rows("xlsx", [[text_of(c.value) for c in row] for row in ws.iter_rows()], truth)


def check_csv(path, truth):
    with open(path, "rb") as f:
        text = f.read().decode("gb18030")
    check_rows("csv", [[" ".join(field.split()) for field in row]
                       for row in csv.reader(text.splitlines())], truth)


def check_docx(path, truth):
    document = docx.Document(path)
    body = document.element.body
    tables = [Table(t, document) for t in body.iter(qn("w:tbl"))]
    found = [[[" ".join(c.text.split()) for c in row.cells] for row in t.rows] for t in tables]
    if truth not in found:
        problem(f"docx: no table reads {truth}; tables {found}")
    loose = [p.text for p in document.paragraphs if p.text.strip()]
    if loose:
        problem(f"docx: text outside the table: {loose}")


def main():
    with open(os.path.join(DATA, "grid_sheet.truth.json"), encoding="utf-8") as f:
        truth = json.load(f)["rows"]
    with tempfile.TemporaryDirectory() as folder:
        for fmt, check, flags in (("xlsx", check_xlsx, ["--table-method", "1"]),
                                  ("csv", check_csv, ["--table-method", "1"]),
                                  ("docx", check_docx, [])):
            out = os.path.join(folder, fmt)
            os.mkdir(out)
            path = convert(sys.argv[1], out, fmt, *flags)
            if path:
                check(path, truth)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
