#!/usr/bin/python3
"""Checks the border-mode spreadsheet outputs of the ruled-table fixtures in real readers.

usage: check_border_outputs.py PGCONVERT SPREADSHEETML_CHECKER

For every ruled fixture pgconvert converts the PDF with table method 1 to XLSX (a sheet per
page, formatting kept) and to CSV (a file per page, and one "sheet.csv"). Then:
- the package checker passes on the workbook, and openpyxl finds every source table as a block
  of rows with the source's rows, columns, cell texts and merged ranges; shaded cells have
  solid fills in the source colour, ruled cells borders, and linked cells their targets (a
  table printed over two pages is found row by row, in order, over the sheets);
- LibreOffice exports every sheet of the ruled sheet's workbook to CSV with the cells openpyxl
  reads, and renders the workbook to PDF;
- the CSV files hold every table as a block of fields in place.
Prints one line per problem; exits 1 when there is any.
"""

import csv
import glob
import io
import json
import os
import re
import subprocess
import sys
import tempfile

import warnings

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from office_profile import office_profile  # noqa: E402

import openpyxl

# The workbook names no cell styles; openpyxl says so and uses its own default.
warnings.simplefilter("ignore", UserWarning)

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "..", "data")
TABLE_FIXTURES = ["table_merged_shaded", "table_two_columns", "table_shared_rule",
                  "table_dashed_thick"]
# The capture pass turns a source colour c into (trunc(c x 255) x 255) >> 8.
COLOUR_SLACK = 2
problems = []


def problem(text):
    problems.append(text)
    print(text)


def norm(value):
    if value is None:
        return ""
    if isinstance(value, float) and value.is_integer():
        value = int(value)
    return " ".join(str(value).split())


def table_fixture(name):
    with open(os.path.join(DATA, "tables", name + ".truth.json"), encoding="utf-8") as f:
        truth = json.load(f)
    tables = []
    for t in truth["tables"]:
        grid = [[""] * t["columns"] for _ in range(t["rows"])]
        merges, fills = [], {}
        for cell in t["cells"]:
            (r1, r2), (c1, c2) = cell["rows"], cell["columns"]
            grid[r1 - 1][c1 - 1] = cell["text"]
            if r2 > r1 or c2 > c1:
                merges.append([r1, c1, r2, c2])
            if cell.get("fill"):
                fills[(r1, c1)] = "%02X%02X%02X" % tuple(cell["fill"])
        tables.append({"rows": grid, "merges": merges, "fills": fills, "links": {},
                       "split": False})
    return os.path.join(DATA, "tables", name + ".pdf"), tables


def ruled_sheet():
    with open(os.path.join(DATA, "sheets", "ruled_sheet.truth.json"), encoding="utf-8") as f:
        truth = json.load(f)
    tables = []
    for t in truth["tables"]:
        fills = {}
        for row, colour in t["shaded"]:
            for c, text in enumerate(t["rows"][row - 1], 1):
                fills[(row, c)] = colour
        covered = {(r, c) for r1, c1, r2, c2 in t["merges"] for r in range(r1, r2 + 1)
                   for c in range(c1, c2 + 1) if (r, c) != (r1, c1)}
        fills = {k: v for k, v in fills.items() if k not in covered}
        tables.append({"rows": t["rows"], "merges": t["merges"], "fills": fills,
                       "links": t["links"], "split": t["split"]})
    return os.path.join(DATA, "sheets", "ruled_sheet.pdf"), tables


def convert(pgconvert, pdf, folder, *flags):
    os.makedirs(folder, exist_ok=True)
    run = subprocess.run([pgconvert, "--table-method", "1", *flags, pdf, folder],
                         capture_output=True, text=True, timeout=600)
    if run.returncode != 0:
        problem(f"{pdf} {flags}: pgconvert failed: {run.stderr.strip()}")
    return folder


def sheet_rows(ws):
    return [[norm(c.value) for c in row] for row in ws.iter_rows()]


def same(expected, got):
    """Texts equal, or numbers of equal value ("1.20" is the number 1.2)."""
    if norm(expected) == got:
        return True
    try:
        return float(norm(expected)) == float(got)
    except ValueError:
        return False


def matches(rows, top, grid):
    if top + len(grid) > len(rows):
        return False
    for i, expected in enumerate(grid):
        got = rows[top + i] + [""] * len(expected)
        if not all(same(e, got[j]) for j, e in enumerate(expected)):
            return False
    return True


def close_colour(got, want):
    got = (got or "")[-6:]
    if len(got) != 6:
        return False
    return all(abs(int(got[i:i + 2], 16) - int(want[i:i + 2], 16)) <= COLOUR_SLACK
               for i in range(0, 6, 2))


def check_block(label, ws, top, table):
    merged = {str(m) for m in ws.merged_cells.ranges}
    for r1, c1, r2, c2 in table["merges"]:
        ref = (f"{openpyxl.utils.get_column_letter(c1)}{top + r1}:"
               f"{openpyxl.utils.get_column_letter(c2)}{top + r2}")
        if ref not in merged:
            problem(f"{label}: merge {ref} missing (have {sorted(merged)})")
    for (r, c), colour in table["fills"].items():
        cell = ws.cell(top + r, c)
        if cell.fill.fill_type != "solid" or not close_colour(cell.fill.fgColor.rgb, colour):
            problem(f"{label}: {cell.coordinate} fill {cell.fill.fill_type} "
                    f"{cell.fill.fgColor.rgb}, not {colour}")
    corner = ws.cell(top + 1, 1)
    if not corner.border.left.style or not corner.border.top.style:
        problem(f"{label}: {corner.coordinate} has no ruled sides")
    for text, target in table["links"].items():
        cells = [ws.cell(top + i + 1, j + 1) for i, row in enumerate(table["rows"])
                 for j, t in enumerate(row) if t == text]
        got = [c.hyperlink.target if c.hyperlink else None for c in cells]
        if got != [target]:
            problem(f"{label}: link of {text!r} is {got}, not {target}")


def find_in_sequence(label, sheets, grid):
    """The rows of a table, in order, over the sheets' rows."""
    flat = [row for rows in sheets for row in rows]
    at = 0
    for expected in grid:
        while at < len(flat) and not matches(flat, at, [expected]):
            at += 1
        if at == len(flat):
            problem(f"{label}: row {expected} not found in order")
            return
        at += 1


def check_workbook(label, book, tables, checker):
    run = subprocess.run(["/usr/bin/python3", checker, book], capture_output=True, text=True)
    if run.returncode != 0:
        problem(f"{label}: package checker: {run.stdout.strip()}")
    wb = openpyxl.load_workbook(book)
    sheets = [sheet_rows(ws) for ws in wb.worksheets]
    for n, table in enumerate(tables, 1):
        if table["split"]:
            find_in_sequence(f"{label} table {n}", sheets, table["rows"])
            continue
        found = [(ws, top) for ws, rows in zip(wb.worksheets, sheets)
                 for top in range(len(rows)) if matches(rows, top, table["rows"])]
        if len(found) != 1:
            problem(f"{label}: table {n} found {len(found)} times")
            continue
        check_block(f"{label} table {n}", found[0][0], found[0][1], table)
    return wb, sheets


def check_libreoffice(label, book, wb, sheets):
    with tempfile.TemporaryDirectory() as folder:
        # A profile of its own: LibreOffice started by another test on the user's profile would
        # take the conversion over, or refuse it.
        office = ["soffice", office_profile(os.path.join(folder, "profile")), "--headless"]
        filt = "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1"
        subprocess.run([*office, "--convert-to", filt, "--outdir", folder, book],
                       capture_output=True, timeout=600)
        base = os.path.splitext(os.path.basename(book))[0]
        for ws, rows in zip(wb.worksheets, sheets):
            path = os.path.join(folder, f"{base}-{ws.title}.csv")
            if not os.path.exists(path):
                problem(f"{label}: LibreOffice exported no {ws.title}")
                continue
            with open(path, encoding="utf-8", newline="") as f:
                exported = [[norm(v) for v in row] for row in csv.reader(f)]
            want = [row + [""] * 64 for row in rows]
            for i, row in enumerate(exported):
                if i >= len(want) or any(v != want[i][j] for j, v in enumerate(row)):
                    problem(f"{label}: LibreOffice row {i + 1} of {ws.title} is {row}")
                    break
        subprocess.run([*office, "--convert-to", "pdf", "--outdir", folder, book],
                       capture_output=True, timeout=600)
        pdf = os.path.join(folder, base + ".pdf")
        if not os.path.exists(pdf) or os.path.getsize(pdf) == 0:
            problem(f"{label}: LibreOffice rendered no PDF")


def csv_rows(path):
    with open(path, encoding="gb18030", newline="") as f:
        return [[norm(v) for v in row] for row in csv.reader(io.StringIO(f.read()))]


def check_csv(label, files, tables):
    sheets = [csv_rows(path) for path in files]
    for n, table in enumerate(tables, 1):
        if table["split"]:
            find_in_sequence(f"{label} table {n}", sheets, table["rows"])
            continue
        count = sum(1 for rows in sheets for top in range(len(rows))
                    if matches(rows, top, table["rows"]))
        if count != 1:
            problem(f"{label}: table {n} found {count} times")


def main():
    pgconvert, checker = sys.argv[1], sys.argv[2]
    fixtures = [table_fixture(name) for name in TABLE_FIXTURES] + [ruled_sheet()]
    with tempfile.TemporaryDirectory() as work:
        for pdf, tables in fixtures:
            label = os.path.basename(pdf)
            base = os.path.splitext(label)[0]
            out = convert(pgconvert, pdf, os.path.join(work, base, "xlsx"), "--format", "xlsx",
                          "--keep-formatting")
            books = glob.glob(os.path.join(out, "*.xlsx"))
            if len(books) != 1:
                problem(f"{label}: {len(books)} workbooks")
                continue
            wb, sheets = check_workbook(label, books[0], tables, checker)
            # LibreOffice is slow to start: it reads the fixture that has every feature.
            if base == "ruled_sheet":
                check_libreoffice(label, books[0], wb, sheets)
            for flags, pattern in ((["--format", "csv"], "Page*.csv"),
                                   (["--format", "csv", "--one-sheet"], "sheet.csv")):
                folder = convert(pgconvert, pdf, os.path.join(work, base, "-".join(flags)),
                                 *flags)
                files = sorted(glob.glob(os.path.join(folder, "**", pattern), recursive=True),
                               key=lambda p: [int(t) if t.isdigit() else t
                                              for t in re.split(r"(\d+)", p)])
                if not files:
                    problem(f"{label} {flags}: no {pattern}")
                    continue
                check_csv(f"{label} {' '.join(flags)}", files, tables)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
