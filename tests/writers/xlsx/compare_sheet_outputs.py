#!/usr/bin/python3
"""Compares the spreadsheet outputs of a fixture PDF with its truth file.

Usage:
  compare_sheet_outputs.py TRUTH.json xlsx BOOK.xlsx          sheets Page1.. hold the pages
  compare_sheet_outputs.py TRUTH.json one-sheet BOOK.xlsx     one Sheet1, pages apart by empty rows
  compare_sheet_outputs.py TRUTH.json csv FOLDER              Page<n>.csv, CP936 or GB18030
  compare_sheet_outputs.py TRUTH.json libreoffice BOOK.xlsx   LibreOffice reads every sheet and
                                                              prints the workbook to PDF
Each cell of the truth must be in place: row by row and column by column, numbers as numbers.
Prints one line per difference; exits 1 when there is any.
"""

import csv
import io
import json
import os
import subprocess
import sys
import tempfile
import warnings

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from office_profile import office_profile  # noqa: E402


def trimmed(rows):
    """Rows without trailing empty cells, and without trailing empty rows."""
    out = []
    for row in rows:
        row = list(row)
        while row and row[-1] in (None, ""):
            row.pop()
        out.append(row)
    while out and not out[-1]:
        out.pop()
    return out


def expect(problems, where, got, wanted):
    got, wanted = trimmed(got), trimmed(wanted)
    if got != wanted:
        problems.append(f"{where}: got {got!r}, wanted {wanted!r}")


def values_of(truth_rows):
    return [[None if c == "" else c for c in row] for row in truth_rows]


def load_book(path):
    import openpyxl
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        book = openpyxl.load_workbook(path)
    return {ws.title: [list(r) for r in ws.iter_rows(values_only=True)] for ws in book.worksheets}


def compare_xlsx(truth, path, problems):
    sheets = load_book(path)
    names = [f"Page{p['page']}" for p in truth["pages"]]
    if list(sheets) != names:
        problems.append(f"sheets {list(sheets)}, wanted {names}")
        return
    for page in truth["pages"]:
        expect(problems, f"Page{page['page']}", sheets[f"Page{page['page']}"],
               values_of(page["values"]))


def compare_one_sheet(truth, path, problems):
    sheets = load_book(path)
    if list(sheets) != ["Sheet1"]:
        problems.append(f"sheets {list(sheets)}, wanted ['Sheet1']")
        return
    rows = trimmed(sheets["Sheet1"])
    wanted = []
    for page in truth["pages"]:
        if not page["values"]:
            continue
        if wanted:
            wanted.append([])  # pages apart by an empty row
        wanted += values_of(page["values"])
    # Blank pages add separator rows of their own: compare the rows that hold something,
    # and check that each page starts after an empty row.
    filled = [r for r in rows if r]
    expect(problems, "Sheet1", filled, [r for r in wanted if r])
    starts = [i for i, r in enumerate(rows) if r and i > 0 and not rows[i - 1]]
    pages = sum(1 for p in truth["pages"] if p["values"])
    if len(starts) != pages - 1:
        problems.append(f"Sheet1: {len(starts) + 1} blocks of rows, wanted {pages}")


def fits_cp936(rows):
    try:
        "".join("".join(row) for row in rows).encode("cp936")
        return True
    except UnicodeEncodeError:
        return False


def read_csv(path, problems, cp936):
    """The rows of a CSV file, which must be code page 936 when its text fits, else GB18030."""
    data = open(path, "rb").read()
    try:
        text = data.decode("cp936")
        if not cp936:
            problems.append(f"{os.path.basename(path)}: code page 936 for text that does not fit")
    except UnicodeDecodeError:
        text = data.decode("gb18030")
        if cp936:
            problems.append(f"{os.path.basename(path)}: GB18030 for text that fits code page 936")
    if text == '""':
        return []
    return [row for row in csv.reader(io.StringIO(text, newline=""))]


def compare_csv(truth, folder, problems):
    for page in truth["pages"]:
        path = os.path.join(folder, f"Page{page['page']}.csv")
        if not os.path.exists(path):
            problems.append(f"missing {path}")
            continue
        rows = read_csv(path, problems, fits_cp936(page["texts"]))
        expect(problems, os.path.basename(path), rows, page["texts"])


def compare_libreoffice(truth, path, problems):
    with tempfile.TemporaryDirectory() as folder:
        profile = office_profile(os.path.join(folder, "profile"))
        every_sheet = "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1"
        for target in (every_sheet, "pdf"):
            subprocess.run(["soffice", profile, "--headless",
                            "--convert-to", target, "--outdir", folder, path],
                           check=True, capture_output=True)
        base = os.path.splitext(os.path.basename(path))[0]
        if not os.path.getsize(os.path.join(folder, base + ".pdf")):
            problems.append("LibreOffice printed an empty PDF")
        for page in truth["pages"]:
            sheet = os.path.join(folder, f"{base}-Page{page['page']}.csv")
            if not os.path.exists(sheet):
                problems.append(f"LibreOffice gave no sheet Page{page['page']}")
                continue
            with open(sheet, encoding="utf-8", newline="") as f:
                rows = list(csv.reader(f))
            # Number cells show as the spreadsheet writes numbers (.75 as 0.75).
            shown = [[c if isinstance(c, str) else "%.15g" % c for c in row]
                     for row in page["values"]]
            expect(problems, f"LibreOffice Page{page['page']}", rows, shown)


MODES = {"xlsx": compare_xlsx, "one-sheet": compare_one_sheet, "csv": compare_csv,
         "libreoffice": compare_libreoffice}


def main(argv):
    if len(argv) != 3 or argv[1] not in MODES:
        print(__doc__)
        return 2
    with open(argv[0], encoding="utf-8") as f:
        truth = json.load(f)
    problems = []
    MODES[argv[1]](truth, argv[2], problems)
    for text in problems:
        print(text)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
