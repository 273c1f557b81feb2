#!/usr/bin/python3
"""Makes grid_printout.pdf: a LibreOffice Calc printout of a ruled grid of 31 rows whose second
header cell's text runs on into the next, full, cell: Calc cuts it at the cell's edge through a
letter, which a reader of the page sees half of.
Usage: make_grid_printout.py [FOLDER] (default: this script's folder). Needs PyMuPDF
(python3-fitz) and LibreOffice Calc (libreoffice-calc, fonts-crosextra-carlito); without
LibreOffice the file is left as it is.
"""

import os
import shutil
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import flat_sheet  # noqa: E402
from fixture_words import WORDS  # noqa: E402

STYLES = """<office:automatic-styles>
<style:style style:name="co1" style:family="table-column">
<style:table-column-properties style:column-width="0.8in"/></style:style>
<style:style style:name="ce1" style:family="table-cell">
<style:table-cell-properties fo:border="0.5pt solid #000000"/></style:style>
</office:automatic-styles>
"""
COLUMNS = """
<table:table-column table:style-name="co1" table:number-columns-repeated="6"
 table:default-cell-style-name="ce1"/>"""


def cell(text, number=False):
    """A cell of the sheet holding a number or a string."""
    kind = f'"float" office:value="{text}"' if number else '"string"'
    return (f"<table:table-cell office:value-type={kind}>"
            f"<text:p>{text}</text:p></table:table-cell>")


def grid_printout(path):
    if not shutil.which("soffice"):
        print("LibreOffice missing: grid_printout.pdf left as it is")
        return
    # The second header runs on past its 0.8 in column into a full cell: Calc cuts it at the
    # cell's edge, through a letter of "Quantity".
    header = ["Item", "Delivered Quantity", "Store", "Price", "Note", "Code"]
    rows = ["<table:table-row>" + "".join(cell(h) for h in header) + "</table:table-row>"]
    for r in range(1, 31):
        rows.append("<table:table-row>" + cell(f"{WORDS[r % 26]}{r}") + cell(r * 7 % 97, True) +
                    cell(f"B{r % 4}") + cell(f"{r * 3}.25", True) + cell(WORDS[(r * 5) % 26]) +
                    cell(f"K{r:03d}") + "</table:table-row>")
    flat_sheet.print_sheet(flat_sheet.sheet_xml("Stock", "\n".join(rows), COLUMNS, STYLES), path)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    grid_printout(os.path.join(folder, "grid_printout.pdf"))


if __name__ == "__main__":
    main()
