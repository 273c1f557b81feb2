#!/usr/bin/python3
"""Makes LibreOffice Calc printouts:
- grid_printout.pdf: a ruled grid of 31 rows whose second header cell's text runs on into the
  next, full, cell: Calc cuts it at the cell's edge through a letter, which a reader of the page
  sees half of;
- wrapped_cells.pdf: a ruled sheet in Carlito 12 pt with tall rows (0.5 in), a shaded bold
  header, cells aligned to the top, the middle and the bottom, and a column whose remarks wrap
  onto two lines set solid (12 pt apart).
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


WRAPPED = SHEET.replace(
    '<style:style style:name="ce1" style:family="table-cell">',
    """<style:style style:name="ro1" style:family="table-row">
<style:table-row-properties style:row-height="0.5in" style:use-optimal-row-height="false"/>
</style:style>
<style:style style:name="hd" style:family="table-cell">
<style:table-cell-properties fo:border="0.5pt solid #000000" fo:background-color="#dddddd"/>
<style:text-properties fo:font-weight="bold"/></style:style>
<style:style style:name="top" style:family="table-cell">
<style:table-cell-properties fo:border="0.5pt solid #000000" style:vertical-align="top"/>
</style:style>
<style:style style:name="bot" style:family="table-cell">
<style:table-cell-properties fo:border="0.5pt solid #000000" style:vertical-align="bottom"/>
</style:style>
<style:style style:name="mid" style:family="table-cell">
<style:table-cell-properties fo:border="0.5pt solid #000000" style:vertical-align="middle"/>
</style:style>
<style:style style:name="wrap" style:family="table-cell">
<style:table-cell-properties fo:border="0.5pt solid #000000" fo:wrap-option="wrap"
 style:vertical-align="top"/></style:style>
<style:style style:name="ce1" style:family="table-cell">""").replace(
    'fo:font-size="10pt"', 'fo:font-size="12pt"').replace(
    'style:column-width="0.8in"', 'style:column-width="1.1in"').replace(
    'table:number-columns-repeated="6"', 'table:number-columns-repeated="5"')


def styled(text, style, number=False):
    """A cell of the given style holding a number or a string."""
    return cell(text, number).replace("<table:table-cell ",
                                      f'<table:table-cell table:style-name="{style}" ', 1)


def print_sheet(text, name, path):
    with tempfile.TemporaryDirectory() as work:
        sheet = os.path.join(work, name + ".fods")
        with open(sheet, "w", encoding="utf-8") as out:
            out.write(text)
        printed, = office_print.print_to_pdf([sheet], work, timeout=600)
        doc = fitz.open(printed)
        doc.set_metadata({})
        doc.save(path, garbage=4, deflate=True, no_new_id=True)


def wrapped_cells(path):
    if not shutil.which("soffice"):
        print("LibreOffice missing: wrapped_cells.pdf left as it is")
        return
    row = '<table:table-row table:style-name="ro1">%s</table:table-row>'
    rows = [row % "".join(styled(h, "hd")
                          for h in ["Station", "Reading", "Checked", "Remark", "Code"])]
    for r in range(1, 26):
        remark = " ".join(WORDS[(r * k) % 26] for k in (1, 3, 5, 7))
        rows.append(row % (styled(f"{WORDS[r % 26]}{r}", "top") +
                           styled(r * 7 % 97, "bot", True) + styled(f"B{r % 4}", "mid") +
                           styled(remark, "wrap") + styled(f"K{r:03d}", "top")))
    print_sheet(WRAPPED % "\n".join(rows), "wrapped_cells", path)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    grid_printout(os.path.join(folder, "grid_printout.pdf"))
    wrapped_cells(os.path.join(folder, "wrapped_cells.pdf"))


if __name__ == "__main__":
    main()
