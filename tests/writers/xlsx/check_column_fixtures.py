#!/usr/bin/python3
"""Checks that the structure-mode spreadsheet keeps the column fixtures' values where the PDF
puts them, in every reader.

usage: check_column_fixtures.py PGCONVERT [--statistics]

For each PDF of tests/data/columns made by make_column_fixtures.py (with --statistics, by
make_statistics_fixtures.py), converted with table method 2:
- the CSV, XLSX as openpyxl reads it and XLSX as LibreOffice shows it (every sheet exported to
  CSV with the cells' shown texts): each non-empty row holds the truth's row, left to right,
  and each truth column's texts stand in one column;
- openpyxl: a number cell's format shows its value as the PDF's text ("58.20", "+14", ".78",
  "15 455");
- the order form's TXT parts "of" and "1"; with --statistics, the TXT holds every truth cell's
  text whole, in the truth's order.
Then check_sheet_cells.py finds nothing out of place in the fixtures (without --statistics also
in a ruled table and in a borderless one, with both table methods, in CSV and in XLSX); with
--statistics, in the structure-mode CSV, it also finds no phrase split and no word or number
torn.
Prints one line per problem; exits 1 when there is any.
"""

import csv
import glob
import json
import os
import re
import subprocess
import sys
import tempfile
import warnings

import openpyxl

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "support"))
from office_profile import office_profile  # noqa: E402

# The workbook names no cell styles; openpyxl says so and uses its own default.
warnings.simplefilter("ignore", UserWarning)

DATA = os.path.join(HERE, "..", "..", "data")
FIXTURES = ("column_order", "column_lineup", "order_form", "plain_rows")
STATISTICS = ("grouped_left", "grouped_right", "grouped_centre", "four_groups", "tight_groups",
              "census_ages", "code_listing", "contents", "dotted_contents", "clipped_cells",
              "turned_census", "turned_listing", "two_up", "two_up_90", "two_up_270")
CHECKER = os.path.join(HERE, "..", "..", "tools", "check_sheet_cells.py")
problems = []


def problem(text):
    problems.append(text)
    print(text)


def convert(pgconvert, pdf, folder, fmt, method=2):
    out = os.path.join(folder, f"{fmt}{method}")
    os.mkdir(out)
    run = subprocess.run([pgconvert, "--format", fmt, "--table-method", str(method), pdf, out],
                         capture_output=True, text=True, timeout=600)
    found = glob.glob(os.path.join(out, "*." + fmt)) + glob.glob(os.path.join(out, "*", "*." + fmt))
    if run.returncode != 0 or not found:
        problem(f"{os.path.basename(pdf)} {fmt}: pgconvert failed: {run.stderr.strip()}")
        return None
    return sorted(found)[0]


def shown(fmt_code, value):
    """The text a number format of the kinds the writer makes shows for the value."""
    if fmt_code == "General":
        return str(int(value)) if float(value).is_integer() else repr(float(value))
    match = re.fullmatch(r'("\+")?([0#])((?:"[ \u00a0\u202f]"000)*)(?:\.(0+))?', fmt_code)
    if not match:
        return None
    decimals = len(match.group(4) or "")
    text = f"{abs(value):.{decimals}f}"
    if match.group(2) == "#" and text.startswith("0."):
        text = text[1:]
    # Digit groups, each after its blank.
    blanks = re.findall(r'"(.)"000', match.group(3))
    if blanks:
        whole, dot, rest = text.partition(".")
        groups = [whole[:len(whole) - 3 * len(blanks)]]
        groups += [whole[len(whole) - 3 * (len(blanks) - k):][:3] for k in range(len(blanks))]
        text = groups[0] + "".join(b + g for b, g in zip(blanks, groups[1:])) + dot + rest
    sign = "-" if value < 0 else ("+" if match.group(1) else "")
    return sign + text


def check_rows(label, rows, truth):
    filled = [row for row in rows if any(row)]
    texts = [[cell for cell in row if cell] for row in filled]
    if texts != truth["rows"]:
        problem(f"{label}: rows {texts}, not {truth['rows']}")
        return
    # The column of each row's k-th non-empty cell.
    places = [[c for c, cell in enumerate(row) if cell] for row in filled]
    for group in truth["columns"]:
        columns = {places[r][k] for r, k in group}
        if len(columns) != 1:
            problem(f"{label}: cells {group} stand in columns {sorted(columns)}")


def read_csv(path, encoding):
    with open(path, "rb") as f:
        text = f.read().decode(encoding).lstrip("\ufeff")
    return [[" ".join(cell.split()) for cell in row] for row in csv.reader(text.splitlines())]


def check_openpyxl(label, book, truth):
    ws = openpyxl.load_workbook(book).worksheets[0]
    rows = []
    for row in ws.iter_rows():
        texts = []
        for cell in row:
            if isinstance(cell.value, (int, float)):
                text = shown(cell.number_format, cell.value)
                if text is None:
                    problem(f"{label}: {cell.coordinate} has the format {cell.number_format}")
                texts.append(text or "")
            else:
                texts.append(" ".join(str(cell.value or "").split()))
        rows.append(texts)
    check_rows(label, rows, truth)


def check_libreoffice(label, book, truth, folder):
    export = os.path.join(folder, "shown")
    filt = "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,false,false,-1"
    subprocess.run(["soffice", office_profile(os.path.join(folder, "profile")), "--headless",
                    "--convert-to", filt, "--outdir", export, book],
                   capture_output=True, timeout=600)
    found = sorted(glob.glob(os.path.join(export, "*.csv")))
    if not found:
        problem(f"{label}: LibreOffice exported nothing")
        return
    check_rows(label, read_csv(found[0], "utf-8"), truth)


def check_text(label, path, truth):
    """Every truth cell's text whole in the TXT, in the truth's order."""
    with open(path, encoding="utf-8-sig") as f:
        text = " ".join(f.read().split())
    at = 0
    for row in truth["rows"]:
        for cell in row:
            found = text.find(" ".join(cell.split()), at)
            if found < 0:
                problem(f"{label}: {cell!r} not found whole after {text[at:at + 40]!r}")
                return
            at = found + len(cell)


def check_fixture(pgconvert, name, statistics=False):
    pdf = os.path.join(DATA, "columns", name + ".pdf")
    with open(os.path.join(DATA, "columns", name + ".truth.json"), encoding="utf-8") as f:
        truth = json.load(f)
    with tempfile.TemporaryDirectory() as folder:
        path = convert(pgconvert, pdf, folder, "csv")
        if path:
            check_rows(f"{name} csv", read_csv(path, "gb18030"), truth)
        book = convert(pgconvert, pdf, folder, "xlsx")
        if book:
            check_openpyxl(f"{name} openpyxl", book, truth)
            check_libreoffice(f"{name} LibreOffice", book, truth, folder)
        if statistics:
            text = convert(pgconvert, pdf, folder, "txt")
            if text:
                check_text(f"{name} txt", text, truth)
        if name == "order_form":
            text = convert(pgconvert, pdf, folder, "txt")
            with open(text, encoding="utf-8-sig") as f:
                if "pack of 1" not in " ".join(f.read().split()):
                    problem("order_form txt: \"of\" and \"1\" glued")


def check_placement(pgconvert, statistics=False):
    names = STATISTICS if statistics else FIXTURES
    pdfs = [os.path.join(DATA, "columns", name + ".pdf") for name in names]
    if not statistics:
        pdfs += [os.path.join(DATA, "tables", "table_merged_shaded.pdf"),
                 os.path.join(DATA, "tables", "structure_invoice.pdf")]
    clean = ["--clean", "--clean-splits"] if statistics else ["--clean"]
    # The statistics fixtures' sheets are checked cell for cell above in every reader: the
    # checker's counts need only the structure-mode CSV.
    runs = [(2, "csv")] if statistics else [(m, f) for m in (1, 2) for f in ("csv", "xlsx")]
    for method, fmt in runs:
        run = subprocess.run(["/usr/bin/python3", CHECKER, "--pgconvert", pgconvert,
                              "--method", str(method), "--format", fmt, *clean, *pdfs],
                             capture_output=True, text=True, timeout=1800)
        if run.returncode != 0:
            problem(f"method {method} {fmt}: cells out of place:\n{run.stdout}{run.stderr}")


def main():
    statistics = "--statistics" in sys.argv[2:]
    for name in STATISTICS if statistics else FIXTURES:
        check_fixture(sys.argv[1], name, statistics)
    check_placement(sys.argv[1], statistics)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
