#!/usr/bin/env python3
"""Makes the ruled-sheet fixture of the border-mode spreadsheet writer: a flat ODF spreadsheet
with two ruled tables, the PDF that LibreOffice Calc prints from it, and a truth file.

The first table has a shaded header row with merged cells, links to a web page and to an
e-mail address in cells, and a shaded total row; a caption line stands above it. The second
table is long enough to run over onto the next page.

Truth (ruled_sheet.truth.json): "tables", each with its rows of cell texts ("" for a slot a
merged cell covers), its merged ranges as [first row, first column, last row, last column]
counted from 1, its shaded rows with their colour, its links {cell text: target}, and "split"
when the table runs over two pages.

Run from anywhere; writes ruled_sheet.fods, ruled_sheet.pdf and ruled_sheet.truth.json next
to itself.
"""

import json
import os
import sys
from xml.sax.saxutils import escape, quoteattr

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import office_print  # noqa: E402

import make_sheet_fixtures as sheets

HERE = os.path.dirname(os.path.abspath(__file__))
NAME = "ruled_sheet"
HEADER_FILL = "#ccddff"
TOTAL_FILL = "#ffe699"

# Cells: (text, columns spanned, rows spanned, style, link target or None); None is a slot
# that a merged cell covers.
SALES = [
    [("Region", 1, 2, "head", None), ("Sales", 2, 1, "head", None), None,
     ("Contact", 1, 2, "head", None)],
    [None, ("Q1", 1, 1, "head", None), ("Q2", 1, 1, "head", None), None],
    [("North", 1, 1, "body", None), ("120", 1, 1, "body", None), ("135", 1, 1, "body", None),
     ("north web", 1, 1, "body", "https://example.com/north")],
    [("South", 1, 1, "body", None), ("98", 1, 1, "body", None), ("102", 1, 1, "body", None),
     ("write us", 1, 1, "body", "mailto:sales@example.com")],
    [("Total", 1, 1, "total", None), ("218", 1, 1, "total", None),
     ("237", 1, 1, "total", None), ("", 1, 1, "total", None)],
]
LONG_ROWS = 64
LONG = [[("Item", 1, 1, "head", None), ("Count", 1, 1, "head", None),
         ("Note", 1, 1, "head", None)]] + [
    [(f"Item {i}", 1, 1, "body", None), (str(i * 3), 1, 1, "body", None),
     (f"note {i}", 1, 1, "body", None)] for i in range(1, LONG_ROWS + 1)]


def cell_xml(cell):
    if cell is None:
        return "<table:covered-table-cell/>"
    text, columns, rows, style, link = cell
    span = ""
    if columns > 1:
        span += f' table:number-columns-spanned="{columns}"'
    if rows > 1:
        span += f' table:number-rows-spanned="{rows}"'
    body = escape(text)
    if link:
        body = f"<text:a xlink:href={quoteattr(link)} xlink:type=\"simple\">{body}</text:a>"
    paragraph = f"<text:p>{body}</text:p>" if text else ""
    return f'<table:table-cell table:style-name="{style}"{span}>{paragraph}</table:table-cell>'


def rows_xml(rows):
    return "".join("<table:table-row>" + "".join(cell_xml(c) for c in row) +
                   "</table:table-row>" for row in rows)


def empty_row():
    return "<table:table-row><table:table-cell/></table:table-row>"


def sheet_xml():
    caption = ('<table:table-row><table:table-cell><text:p>Quarterly sales</text:p>'
               "</table:table-cell></table:table-row>")
    return ('<table:table table:name="Sales" table:style-name="ta1">'
            '<table:table-column table:style-name="co1" table:number-columns-repeated="4"/>' +
            caption + empty_row() + rows_xml(SALES) + empty_row() + empty_row() +
            rows_xml(LONG) + "</table:table>")


def cell_style(name, fill):
    background = f' fo:background-color="{fill}"' if fill else ""
    return (f'<style:style style:name="{name}" style:family="table-cell">'
            f'<style:table-cell-properties fo:border="0.06pt solid #000000"{background}/>'
            "</style:style>")


def document_xml():
    return sheets.spreadsheet_xml(
        'xmlns:xlink="http://www.w3.org/1999/xlink"', "3.6cm",
        [cell_style("head", HEADER_FILL), cell_style("body", None),
         cell_style("total", TOTAL_FILL)], sheet_xml())


def truth_of(rows, split):
    texts, merges, shaded, links = [], [], [], {}
    for r, row in enumerate(rows, 1):
        texts.append([cell[0] if cell else "" for cell in row])
        for c, cell in enumerate(row, 1):
            if not cell:
                continue
            text, columns, spanned, style, link = cell
            if columns > 1 or spanned > 1:
                merges.append([r, c, r + spanned - 1, c + columns - 1])
            if link:
                links[text] = link
        styles = {cell[3] for cell in row if cell}
        if styles == {"head"}:
            shaded.append([r, HEADER_FILL[1:].upper()])
        elif styles == {"total"}:
            shaded.append([r, TOTAL_FILL[1:].upper()])
    return {"rows": texts, "merges": merges, "shaded": shaded, "links": links, "split": split}


def main():
    fods = os.path.join(HERE, NAME + ".fods")
    with open(fods, "w", encoding="utf-8") as out:
        out.write(document_xml())
    office_print.print_beside([fods])
    truth = {"caption": "Quarterly sales",
             "tables": [truth_of(SALES, False), truth_of(LONG, True)]}
    with open(os.path.join(HERE, NAME + ".truth.json"), "w", encoding="utf-8") as out:
        json.dump(truth, out, ensure_ascii=False, indent=1)
        out.write("\n")


if __name__ == "__main__":
    main()
