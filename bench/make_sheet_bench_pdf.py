#!/usr/bin/env python3
"""Prints a PDF of N pages with one borderless table per page (LibreOffice Calc, one sheet per
page), for the spreadsheet benchmark.

Usage: make_sheet_bench_pdf.py [--ruled] PAGES OUTPUT.pdf
  --ruled: every cell gets thin black borders, so that the tables are found by their rules.
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "data", "sheets"))
import make_sheet_fixtures as fixtures  # noqa: E402

ROWS = 40
CELL_WIDTH = "3.2cm"  # five columns fit across the page


def page(number):
    rows = [["Account", "Description", "Debit", "Credit", "Balance"]]
    balance = 1000.0
    for r in range(ROWS):
        amount = (number * 37 + r * 11) % 500 + 0.25
        balance += amount if r % 3 else -amount
        rows.append([f"{number:03d}-{r:02d}", f"Entry {r} of page {number}",
                     f"{amount:.2f}" if r % 3 == 0 else "", f"{amount:.2f}" if r % 3 else "",
                     f"{balance:,.2f}"])
    return rows


RULED_STYLE = ('<style:style style:name="ruled" style:family="table-cell">'
               '<style:table-cell-properties fo:border="0.06pt solid #000000"/></style:style>')


def main(argv):
    ruled = argv[:1] == ["--ruled"]
    argv = argv[1:] if ruled else argv
    if len(argv) != 2:
        sys.exit(__doc__)
    count, output = int(argv[0]), os.path.abspath(argv[1])
    fixtures.CELL_WIDTH = CELL_WIDTH
    with tempfile.TemporaryDirectory() as folder:
        fods = os.path.join(folder, os.path.splitext(os.path.basename(output))[0] + ".fods")
        text = fixtures.workbook_xml([page(n + 1) for n in range(count)])
        if ruled:
            text = text.replace("<office:automatic-styles>",
                                "<office:automatic-styles>" + RULED_STYLE)
            text = text.replace("<table:table-cell", '<table:table-cell table:style-name="ruled"')
        with open(fods, "w", encoding="utf-8") as out:
            out.write(text)
        printed = fixtures.print_pdf(fods, folder)
        os.replace(printed, output)
    pages = subprocess.run(["qpdf", "--show-npages", output], capture_output=True, text=True)
    print(f"{output}: {pages.stdout.strip()} pages")


if __name__ == "__main__":
    main(sys.argv[1:])
