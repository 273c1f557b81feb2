#!/usr/bin/python3
"""Checks the border-mode cells of one ruled fixture: pgconvert converts the PDF with table
method 1 to CSV and to XLSX, and each row of the truth file must stand as a row of cells in
the CSV (read by the csv module) and in the workbook (read by openpyxl), each cell's text
exactly as the truth has it: a number drawn in pieces stays whole, a blank stays one.

usage: check_cells_whole.py PGCONVERT PDF TRUTH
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

import openpyxl

# The workbook names no cell styles; openpyxl says so and uses its own default.
warnings.simplefilter("ignore", UserWarning)


def text(value):
    if value is None:
        return ""
    if isinstance(value, float) and value.is_integer():
        value = int(value)
    return str(value)


def convert(pgconvert, pdf, folder, fmt):
    out = os.path.join(folder, fmt)
    os.mkdir(out)
    subprocess.run([pgconvert, "--format", fmt, "--table-method", "1", pdf, out], check=True,
                   stdout=subprocess.DEVNULL, timeout=300)
    return out


def csv_rows(folder):
    rows = []
    for path in sorted(glob.glob(os.path.join(folder, "**", "*.csv"), recursive=True)):
        with open(path, encoding="utf-8-sig", newline="") as f:
            rows += [row for row in csv.reader(f)]
    return rows


def xlsx_rows(folder):
    rows = []
    for path in sorted(glob.glob(os.path.join(folder, "**", "*.xlsx"), recursive=True)):
        for sheet in openpyxl.load_workbook(path):
            rows += [[text(c.value) for c in row] for row in sheet.iter_rows()]
    return rows


def missing_rows(rows, truth):
    """The truth's rows that no row holds as a run of neighbouring cells."""
    def holds(row, want):
        cells = [c for c in row]
        return any(cells[i:i + len(want)] == want for i in range(len(cells) - len(want) + 1))
    return [want for want in truth if not any(holds(row, want) for row in rows)]


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    pgconvert, pdf, truth_path = sys.argv[1:]
    with open(truth_path, encoding="utf-8") as f:
        truth = json.load(f)["rows"]
    problems = []
    with tempfile.TemporaryDirectory(prefix="border-cells-") as folder:
        for fmt, read in (("csv", csv_rows), ("xlsx", xlsx_rows)):
            rows = read(convert(pgconvert, pdf, folder, fmt))
            for want in missing_rows(rows, truth):
                problems.append(f"{fmt}: no row holds {want}; rows {rows}")
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
