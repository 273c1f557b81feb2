#!/usr/bin/env python3
"""Makes the borderless-table fixtures of the spreadsheet writer: for each workbook below, a
flat ODF spreadsheet, the PDF that LibreOffice Calc prints from it (one page per sheet, no
header, footer or grid lines), and a truth file with the cells of each printed page: their texts as printed, and their
values as a spreadsheet holds them (plain decimal numbers as numbers).

A sheet given as None becomes a blank page: Calc does not print empty sheets, so qpdf puts
an empty page of the same size in its place.

Also writes sheet_no_pages.pdf, a document without any page.

Run from anywhere; writes <name>.fods, <name>.pdf and <name>.truth.json next to itself.
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
from xml.sax.saxutils import escape

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import office_print  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))

# Pages of each workbook: a table is a list of rows of cell texts ("" for an empty cell).
STATEMENT = [
    [
        ["Date", "Description", "Amount", "Balance"],
        ["2024-01-02", "Opening balance", "", "1,234.50"],
        ["2024-01-05", "Café crème & croissant", "(4.80)", "1,229.70"],
        ["2024-01-09", "Salary", "2,500.00", "3,729.70"],
        ["2024-01-12", "Rent <flat 7>", "(950.00)", "2,779.70"],
        ["2024-01-15", "Refund", "12", "2,791.70"],
    ],
    None,
    [
        ["Item", "Qty", "Price", "Note"],
        ["Чай зелёный", "3", "0.5", "Привет"],
        ["价格表", "10", "-3.25", "中文"],
        ["Say \"cheese\"", "7", ".75", "Ça va"],
    ],
]

WORKBOOKS = {"sheet_statement": STATEMENT}

CELL_WIDTH = "4.2cm"


def cell_xml(text):
    if not text:
        return "<table:table-cell/>"
    return ('<table:table-cell office:value-type="string" calcext:value-type="string">'
            f"<text:p>{escape(text)}</text:p></table:table-cell>")


def sheet_xml(index, rows):
    columns = max(len(r) for r in rows)
    body = "".join("<table:table-row>" + "".join(cell_xml(c) for c in row) + "</table:table-row>"
                   for row in rows)
    return (f'<table:table table:name="Sheet{index}" table:style-name="ta1">'
            f'<table:table-column table:style-name="co1" '
            f'table:number-columns-repeated="{columns}"/>{body}</table:table>')


def spreadsheet_xml(namespace, column_width, cell_styles, tables):
    """A flat spreadsheet of the tables in Liberation Sans 10 pt, columns column_width wide, on
    A4 pages without header or footer; `namespace` is the one declaration beyond the common
    ones, `cell_styles` the automatic cell styles."""
    cell_styles = "".join(f"  {style}\n" for style in cell_styles)
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 {namespace}
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
 <office:font-face-decls>
  <style:font-face style:name="Liberation Sans" svg:font-family="'Liberation Sans'"
   xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"/>
 </office:font-face-decls>
 <office:styles>
  <style:default-style style:family="table-cell">
   <style:text-properties style:font-name="Liberation Sans" fo:font-size="10pt"/>
  </style:default-style>
 </office:styles>
 <office:automatic-styles>
  <style:style style:name="co1" style:family="table-column">
   <style:table-column-properties style:column-width="{column_width}"/>
  </style:style>
  <style:style style:name="ta1" style:family="table" style:master-page-name="Plain">
   <style:table-properties table:display="true"/>
  </style:style>
{cell_styles}  <style:page-layout style:name="pm1">
   <style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm"
    fo:margin-top="2cm" fo:margin-bottom="2cm" fo:margin-left="2cm" fo:margin-right="2cm"
    style:print="objects charts drawings" style:print-page-order="ttb"/>
  </style:page-layout>
 </office:automatic-styles>
 <office:master-styles>
  <style:master-page style:name="Plain" style:page-layout-name="pm1">
   <style:header style:display="false"/><style:footer style:display="false"/>
  </style:master-page>
 </office:master-styles>
 <office:body><office:spreadsheet>{tables}</office:spreadsheet></office:body>
</office:document>
"""


def workbook_xml(sheets):
    tables = "".join(sheet_xml(i + 1, rows) for i, rows in enumerate(sheets))
    return spreadsheet_xml(
        'xmlns:calcext="urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0"',
        CELL_WIDTH, [], tables)


def print_pdf(fods, folder):
    return office_print.print_to_pdf([fods], folder)[0]


def blank_page(folder):
    """A one-page PDF of the fixtures' page size with nothing on it."""
    path = os.path.join(folder, "blank.pdf")
    subprocess.run(["mutool", "create", "-o", path, "/dev/stdin"],
                   input=b"%%MediaBox 0 0 595.3 841.9\n", check=True)
    return path


def typed(text):
    """A cell as a spreadsheet holds it: plain decimal numbers as numbers."""
    if re.fullmatch(r"[+-]?(0|[1-9][0-9]*)?(\.[0-9]+)?", text) and re.search(r"[0-9]", text):
        number = float(text)
        return int(number) if number.is_integer() and "." not in text else number
    return text


def make(name, pages):
    sheets = [rows for rows in pages if rows is not None]
    fods = os.path.join(HERE, name + ".fods")
    with open(fods, "w", encoding="utf-8") as out:
        out.write(workbook_xml(sheets))
    with tempfile.TemporaryDirectory() as folder:
        printed = print_pdf(fods, folder)
        blank = blank_page(folder)
        selection, sheet = [], 0
        for rows in pages:
            if rows is None:
                selection += [blank, "1"]
            else:
                sheet += 1
                selection += [printed, str(sheet)]
        subprocess.run(["qpdf", "--empty", "--pages", *selection, "--",
                        os.path.join(HERE, name + ".pdf")], check=True)
    truth = {"pages": [{"page": i + 1, "texts": rows or [],
                        "values": [[typed(c) for c in row] for row in rows or []]}
                       for i, rows in enumerate(pages)]}
    with open(os.path.join(HERE, name + ".truth.json"), "w", encoding="utf-8") as out:
        json.dump(truth, out, ensure_ascii=False, indent=1)
        out.write("\n")


def main():
    for tool in ("soffice", "qpdf", "mutool"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is needed")
    for name, pages in WORKBOOKS.items():
        make(name, pages)
    # A document without pages.
    subprocess.run(["qpdf", "--empty", os.path.join(HERE, "sheet_no_pages.pdf")], check=True)


if __name__ == "__main__":
    main()
