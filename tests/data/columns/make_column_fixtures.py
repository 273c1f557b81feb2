#!/usr/bin/python3
"""Makes the column fixtures of the structure-mode spreadsheet: PDFs whose rows and columns are
known, each with a truth file.

- column_order.pdf, column_lineup.pdf: Helvetica 10 pt pieces at exact places, written here.
  In column_order a row's left cell sorts before a wide piece of another row that widens the
  first column; in column_lineup a row whose first cell is empty has its second cell under the
  second column, and a wide piece of another row reaches over both columns.
- order_form.fodt/.pdf: a borderless order form printed by LibreOffice Writer (no cell padding),
  whose Qty column starts right after the longest item text ("(pack of" then "1").
- plain_rows.fods/.pdf: rows printed by LibreOffice Calc without grid lines, columns 2 to 7 pt
  apart, with numbers whose look a spreadsheet's General format would change (58.20, +14, .78).

A truth file holds "rows": the texts of each printed row, left to right, and "columns": groups
of cells that stand in one column, each cell named by its row and its place in the row.

Run from anywhere; writes the files next to itself. soffice must be installed.
"""

import json
import os
import sys
from xml.sax.saxutils import escape

import fitz

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "lib"))
sys.path.insert(0, os.path.join(HERE, "..", "sheets"))
import office_print  # noqa: E402
import pdf_file  # noqa: E402
import make_sheet_fixtures as sheets  # noqa: E402

def width(text, size=10.0):
    """Helvetica's (and Liberation Sans') advance width of the text."""
    return fitz.get_text_length(text, "helv", size)


def pdf_escape(text):
    return text.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)")


def placed_pdf(path, pieces):
    """A one-page Letter PDF of Helvetica 10 pt pieces (x, top, text, right or None): a piece
    given a right edge is stretched to it by horizontal scaling."""
    ops = []
    for x, top, text, right in pieces:
        scale = 100.0 if right is None else 100.0 * (right - x) / width(text)
        ops.append(f"BT /F1 10 Tf {scale:.4f} Tz 1 0 0 1 {x} {792 - top - 8} Tm "
                   f"({pdf_escape(text)}) Tj ET")
    stream = "\n".join(ops).encode("latin-1")
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] "
        b"/Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R >>",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        b"<< /Length %d >>\nstream\n" % len(stream) + stream + b"\nendstream",
    ]
    with open(path, "wb") as out:
        out.write(pdf_file.pdf_bytes(objects))


WIDE = "Long cell of a row"
COLUMN_ORDER = {
    "pieces": [(72, 100, "a", None), (72, 120, "b", None), (122, 140, "char", None),
               (198, 140, "8 bits", None), (72, 160, WIDE, 212.6), (400, 160, "Z", None)],
    "rows": [["a"], ["b"], ["char", "8 bits"], [WIDE, "Z"]],
    "columns": [[[0, 0], [1, 0]]],
}
COLUMN_LINEUP = {
    "pieces": [(72, 100, "1.1", None), (150, 100, "Buzz", None), (72, 120, "2.0", None),
               (150, 120, "Hamm", None), (150, 140, "Sid", None), (72, 160, WIDE, 200),
               (400, 160, "Z", None)],
    "rows": [["1.1", "Buzz"], ["2.0", "Hamm"], ["Sid"], [WIDE, "Z"]],
    "columns": [[[0, 0], [1, 0]], [[0, 1], [1, 1], [2, 0]]],
}

# ---------------------------------------------------------------------------------------
# The order form: Liberation Sans 10 pt (Helvetica's widths), cells without padding, the item
# column as wide as its longest first line plus half a point; the first item ends 6 points
# before the Qty column.

ORDER_ITEMS = [
    ["Item", "Qty", "Unit price", "Amount"],
    ["Spacer ring 12 cm, red", "12", "0.80", "9.60"],
    ["Wall plug 8 mm (pack of", "1", "4.50", "4.50"],
    ["Hinge, brass", "4", "2.25", "9.00"],
    ["Hook", "30", "0.10", "3.00"],
]
ORDER_WRAPPED = "1,000)"  # the item text's second line: "(pack of 1,000)"


def order_form_xml():
    item = (width("Wall plug 8 mm (pack of") + 0.5) / 72 * 2.54
    columns = [item, 1.6, 2.4, 2.4]
    cols = "".join(f'<style:style style:name="T.C{i}" style:family="table-column">'
                   f'<style:table-column-properties style:column-width="{w:.4f}cm"/>'
                   f'</style:style>' for i, w in enumerate(columns))
    rows = []
    for r, row in enumerate(ORDER_ITEMS):
        cells = []
        for c, text in enumerate(row):
            paragraphs = f"<text:p>{escape(text)}</text:p>"
            if r == 2 and c == 0:
                # One paragraph that wraps after "of".
                paragraphs = f"<text:p>{escape(text)} {ORDER_WRAPPED}</text:p>"
            cells.append(f'<table:table-cell table:style-name="Cell">{paragraphs}'
                         f'</table:table-cell>')
        rows.append("<table:table-row>" + "".join(cells) + "</table:table-row>")
    total = sum(columns)
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:font-face-decls>
  <style:font-face style:name="Liberation Sans" svg:font-family="'Liberation Sans'"
   style:font-family-generic="swiss" style:font-pitch="variable"/>
 </office:font-face-decls>
 <office:styles>
  <style:default-style style:family="paragraph">
   <style:paragraph-properties fo:margin-top="0cm" fo:margin-bottom="0cm"/>
   <style:text-properties style:font-name="Liberation Sans" fo:font-size="10pt"
    fo:language="en" fo:country="GB"/>
  </style:default-style>
 </office:styles>
 <office:automatic-styles>
  <style:page-layout style:name="Page">
   <style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm"
    fo:margin-top="2cm" fo:margin-bottom="2cm" fo:margin-left="2cm" fo:margin-right="2cm"/>
  </style:page-layout>
  <style:style style:name="T" style:family="table">
   <style:table-properties style:width="{total:.4f}cm" table:align="left"/>
  </style:style>
  {cols}
  <style:style style:name="Cell" style:family="table-cell">
   <style:table-cell-properties fo:padding="0cm" fo:border="none"/>
  </style:style>
 </office:automatic-styles>
 <office:master-styles>
  <style:master-page style:name="Standard" style:page-layout-name="Page"/>
 </office:master-styles>
 <office:body>
  <office:text>
   <text:p>Order 4711</text:p>
   <table:table table:name="Order" table:style-name="T">
    {"".join(f'<table:table-column table:style-name="T.C{i}"/>' for i in range(4))}
    {"".join(rows)}
   </table:table>
  </office:text>
 </office:body>
</office:document>
"""


ORDER_TRUTH = {
    "rows": [["Order 4711"], ORDER_ITEMS[0], ORDER_ITEMS[1], ORDER_ITEMS[2], [ORDER_WRAPPED],
             ORDER_ITEMS[3], ORDER_ITEMS[4]],
    "columns": [[[r, c] for r in (1, 2, 3, 5, 6)] for c in range(4)],
}

# ---------------------------------------------------------------------------------------
# Plain rows printed by Calc: column widths leave 2 to 7 pt between the widest text of a
# column and the next column's text.

PLAIN_ROWS = [
    ["Sec", "Name", "Born", "Joined", "Left", "Change", "Rate", "Share"],
    ["1.1", "Buzz", "1993-08-16", "1996-06-17", "1997-06-05", "+14", "58.20", ".78"],
    ["1.10", "Hamm", "1994-01-02", "1996-06-18", "1998-01-01", "-3", "2.0", ".05"],
    ["2.0", "Rex", "1995-11-22", "1997-02-03", "1999-12-31", "+7", "52.00", ".50"],
    ["2.1", "Slinky", "1990-05-05", "1996-01-01", "2000-02-02", "0", "1.25", ".125"],
]
# Widths in points: the widest text of each column (Liberation Sans 10 pt) plus the padding
# Calc keeps and a gap of 2 to 7 points.
PLAIN_GAPS = [2, 3, 2, 4, 5, 3, 7, 2]


def plain_rows_xml():
    column_styles = []
    columns = []
    for c in range(len(PLAIN_ROWS[0])):
        widest = max(width(row[c]) for row in PLAIN_ROWS)
        w = widest + PLAIN_GAPS[c]
        column_styles.append(
            f'<style:style style:name="cw{c}" style:family="table-column">'
            f'<style:table-column-properties fo:break-before="auto" '
            f'style:column-width="{w / 72 * 2.54:.4f}cm"/></style:style>')
        columns.append(f'<table:table-column table:style-name="cw{c}" '
                       f'table:default-cell-style-name="ce1"/>')
    body = "".join(
        "<table:table-row>" + "".join(
            f'<table:table-cell office:value-type="string" calcext:value-type="string">'
            f"<text:p>{escape(text)}</text:p></table:table-cell>" for text in row) +
        "</table:table-row>" for row in PLAIN_ROWS)
    table = ('<table:table table:name="Rows" table:style-name="ta1">' + "".join(columns) +
             body + "</table:table>")
    # Cells without indent, text at the left edge of each column.
    cell = ('<style:style style:name="ce1" style:family="table-cell">'
            '<style:table-cell-properties fo:padding="0cm"/>'
            '<style:paragraph-properties fo:margin-left="0cm"/></style:style>')
    xml = sheets.spreadsheet_xml(
        'xmlns:calcext="urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0"',
        "2cm", [cell] + column_styles, table)
    return xml


PLAIN_TRUTH = {
    "rows": PLAIN_ROWS,
    "columns": [[[r, c] for r in range(len(PLAIN_ROWS))] for c in range(len(PLAIN_ROWS[0]))],
}


def write_truth(name, truth):
    with open(os.path.join(HERE, name + ".truth.json"), "w", encoding="utf-8") as out:
        json.dump({"rows": truth["rows"], "columns": truth["columns"]}, out, indent=1)
        out.write("\n")


def main():
    for name, fixture in (("column_order", COLUMN_ORDER), ("column_lineup", COLUMN_LINEUP)):
        placed_pdf(os.path.join(HERE, name + ".pdf"), fixture["pieces"])
        write_truth(name, fixture)
    sources = []
    for name, xml, ext in (("order_form", order_form_xml(), ".fodt"),
                           ("plain_rows", plain_rows_xml(), ".fods")):
        path = os.path.join(HERE, name + ext)
        with open(path, "w", encoding="utf-8") as out:
            out.write(xml)
        sources.append(path)
    office_print.print_beside(sources)
    write_truth("order_form", ORDER_TRUTH)
    write_truth("plain_rows", PLAIN_TRUTH)


if __name__ == "__main__":
    main()
