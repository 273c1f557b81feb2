#!/usr/bin/env python3
"""Makes the ruled-table fixtures: for each document below, a flat ODF text file, the PDF
that LibreOffice prints from it (soffice --headless --convert-to pdf) and a truth file with
the tables the document holds: rows, columns, cell spans, cell texts and shaded cells.

Run from anywhere; writes <name>.fodt, <name>.pdf and <name>.truth.json next to itself.
"""

import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import office_print  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SHADE = "#c8c8c8"  # 200, 200, 200
LOREM = ("Rules drawn around cells make a table; the converter finds them and keeps the "
         "text of each cell together, so that the output holds a real table. ")

# ---------------------------------------------------------------------------------------
# Documents. A table is a list of rows; a cell is (text, options) where options may hold
# "colspan", "rowspan" and "style" (a cell style name). None marks a slot that a spanning
# cell covers.


def cell(text, **options):
    return (text, options)


MERGED_SHADED = {
    "tables": [{
        "columns": ["4cm", "4cm", "4cm"],
        "rows": [
            [cell("Fruit", style="Head"), cell("Colour", style="Head"),
             cell("Price", style="Head")],
            [cell("Apple"), cell("Red or green", colspan=2), None],
            [cell("Pear"), cell("Yellow"), cell("1.20")],
        ],
    }],
}

TWO_COLUMNS = {
    "before": "columns",
    "tables": [{
        "columns": ["5cm", "5cm", "7cm"],
        "rows": [
            [cell("Region", style="Head"), cell("Quarter", style="Head"),
             cell("Sales", style="Head")],
            [cell("North"), cell("First"), cell("1200")],
            [cell("South"), cell("First"), cell("950")],
            [cell("East"), cell("Second"), cell("1310")],
        ],
    }],
    "after": "columns",
}

SHARED_RULE = {
    # Two tables side by side in page-anchored frames, on one long rule drawn across the
    # page at their top.
    "frames": [
        {"x": "2cm", "y": "6cm", "width": "7cm", "table": {
            "columns": ["3.5cm", "3.5cm"],
            "rows": [[cell("Left A"), cell("Left B")], [cell("Left C"), cell("Left D")]],
        }},
        {"x": "11cm", "y": "6cm", "width": "7cm", "table": {
            "columns": ["3.5cm", "3.5cm"],
            "rows": [[cell("Right A"), cell("Right B")], [cell("Right C"), cell("Right D")],
                     [cell("Right E"), cell("Right F")]],
        }},
    ],
    "rule": {"x1": "1cm", "x2": "20cm", "y": "6cm"},
}

DASHED_THICK = {
    "tables": [{
        "columns": ["4cm", "4cm", "4cm"],
        "rows": [
            [cell("Thick", style="Thick"), cell("Dashed", style="Dashed"),
             cell("Thick", style="Thick")],
            [cell("Dashed", style="Dashed"), cell("Plain"), cell("Dashed", style="Dashed")],
            [cell("Thick", style="Thick"), cell("Dashed", style="Dashed"),
             cell("Thick", style="Thick")],
        ],
    }],
}

DOCUMENTS = {
    "table_merged_shaded": MERGED_SHADED,
    "table_two_columns": TWO_COLUMNS,
    "table_shared_rule": SHARED_RULE,
    "table_dashed_thick": DASHED_THICK,
}

# ---------------------------------------------------------------------------------------
# Flat ODF writing.

HEAD = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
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
  <style:style style:name="Standard" style:family="paragraph"/>
  <style:style style:name="Frame" style:family="graphic"/>
 </office:styles>
 <office:automatic-styles>
  <style:page-layout style:name="Page">
   <style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm"
    fo:margin-top="2cm" fo:margin-bottom="2cm" fo:margin-left="2cm" fo:margin-right="2cm"/>
  </style:page-layout>
  <style:style style:name="Cols" style:family="section">
   <style:section-properties><style:columns fo:column-count="2" fo:column-gap="0.6cm"/>
   </style:section-properties>
  </style:style>
  <style:style style:name="Plain" style:family="table-cell">
   <style:table-cell-properties fo:padding="0.1cm" fo:border="0.5pt solid #000000"/>
  </style:style>
  <style:style style:name="Head" style:family="table-cell">
   <style:table-cell-properties fo:background-color="{shade}" fo:padding="0.1cm"
    fo:border="0.5pt solid #000000"/>
  </style:style>
  <style:style style:name="Thick" style:family="table-cell">
   <style:table-cell-properties fo:padding="0.1cm" fo:border="2.5pt solid #000000"/>
  </style:style>
  <style:style style:name="Dashed" style:family="table-cell">
   <style:table-cell-properties fo:padding="0.1cm" fo:border="0.5pt dashed #000000"/>
  </style:style>
  <style:style style:name="TableFrame" style:family="graphic" style:parent-style-name="Frame">
   <style:graphic-properties fo:border="none" fo:padding="0cm" style:wrap="none"
    draw:fill="none" fo:background-color="transparent" style:shadow="none"
    style:vertical-pos="from-top" style:vertical-rel="page"
    style:horizontal-pos="from-left" style:horizontal-rel="page"/>
  </style:style>
  <style:style style:name="Rule" style:family="graphic">
   <style:graphic-properties draw:stroke="solid" svg:stroke-width="0.0176cm"
    svg:stroke-color="#000000" style:wrap="run-through" style:run-through="foreground"
    style:vertical-pos="from-top" style:vertical-rel="page"
    style:horizontal-pos="from-left" style:horizontal-rel="page"/>
  </style:style>
{table_styles}
 </office:automatic-styles>
 <office:master-styles>
  <style:master-page style:name="Standard" style:page-layout-name="Page"/>
 </office:master-styles>
 <office:body>
  <office:text>
"""

TAIL = """  </office:text>
 </office:body>
</office:document>
"""


def esc(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def table_styles(name, table):
    total = sum(float(width[:-2]) for width in table["columns"])
    lines = [f'  <style:style style:name="{name}" style:family="table">'
             f'<style:table-properties style:width="{total}cm" table:align="left"/>'
             f'</style:style>']
    for i, width in enumerate(table["columns"]):
        lines.append(f'  <style:style style:name="{name}.C{i}" style:family="table-column">'
                     f'<style:table-column-properties style:column-width="{width}"/>'
                     f'</style:style>')
    return lines


def table_xml(name, table):
    out = [f'<table:table table:name="{name}" table:style-name="{name}">']
    for i in range(len(table["columns"])):
        out.append(f'<table:table-column table:style-name="{name}.C{i}"/>')
    for row in table["rows"]:
        out.append("<table:table-row>")
        for slot in row:
            if slot is None:
                out.append("<table:covered-table-cell/>")
                continue
            text, options = slot
            attrs = f' table:style-name="{options.get("style", "Plain")}"'
            if options.get("colspan", 1) > 1:
                attrs += f' table:number-columns-spanned="{options["colspan"]}"'
            if options.get("rowspan", 1) > 1:
                attrs += f' table:number-rows-spanned="{options["rowspan"]}"'
            out.append(f'<table:table-cell office:value-type="string"{attrs}>'
                       f'<text:p>{esc(text)}</text:p></table:table-cell>')
        out.append("</table:table-row>")
    out.append("</table:table>")
    return "\n".join(out)


def columns_section(name):
    paragraphs = "".join(f"<text:p>{esc(LOREM * 3)}</text:p>" for _ in range(4))
    return f'<text:section text:style-name="Cols" text:name="{name}">{paragraphs}</text:section>'


def document_xml(doc):
    styles, body = [], []
    tables = [(f"T{i + 1}", t) for i, t in enumerate(doc.get("tables", []))]
    frames = [(f"F{i + 1}", f) for i, f in enumerate(doc.get("frames", []))]
    for name, table in tables:
        styles += table_styles(name, table)
    for name, frame in frames:
        styles += table_styles(name, frame["table"])
    if frames or "rule" in doc:
        shapes = []
        for name, frame in frames:
            shapes.append(
                f'<draw:frame draw:style-name="TableFrame" draw:name="{name}" '
                f'text:anchor-type="page" text:anchor-page-number="1" svg:x="{frame["x"]}" '
                f'svg:y="{frame["y"]}" svg:width="{frame["width"]}" draw:z-index="1">'
                f'<draw:text-box fo:min-height="0.5cm">{table_xml(name, frame["table"])}'
                f'<text:p/></draw:text-box></draw:frame>')
        if "rule" in doc:
            rule = doc["rule"]
            shapes.append(
                f'<draw:line draw:style-name="Rule" text:anchor-type="page" '
                f'text:anchor-page-number="1" draw:z-index="2" svg:x1="{rule["x1"]}" '
                f'svg:y1="{rule["y"]}" svg:x2="{rule["x2"]}" svg:y2="{rule["y"]}"/>')
        # Page-anchored shapes stand before the first paragraph.
        body.append("".join(shapes) + "<text:p>Two tables on one rule.</text:p>")
    if doc.get("before") == "columns":
        body.append(columns_section("Above"))
    for name, table in tables:
        body.append("<text:p>A table follows.</text:p>")
        body.append(table_xml(name, table))
        body.append("<text:p>After the table.</text:p>")
    if doc.get("after") == "columns":
        body.append(columns_section("Below"))
    head = HEAD.replace("{shade}", SHADE).replace("{table_styles}", "\n".join(styles))
    return head + "\n".join(body) + "\n" + TAIL


# ---------------------------------------------------------------------------------------
# Truth: what the tables hold, slot by slot, from the same description.


def truth_table(table):
    cells = []
    for r, row in enumerate(table["rows"], start=1):
        for c, slot in enumerate(row, start=1):
            if slot is None:
                continue
            text, options = slot
            cells.append({
                "rows": [r, r + options.get("rowspan", 1) - 1],
                "columns": [c, c + options.get("colspan", 1) - 1],
                "text": text,
                "fill": [200, 200, 200] if options.get("style") == "Head" else None,
            })
    return {"rows": len(table["rows"]), "columns": len(table["columns"]), "cells": cells}


def truth(doc):
    tables = [truth_table(t) for t in doc.get("tables", [])]
    tables += [truth_table(f["table"]) for f in doc.get("frames", [])]
    return {"page": 1, "tables": tables}


def write_fixtures(documents, document_xml, truth):
    """<name>.fodt, <name>.truth.json and the printed <name>.pdf of each document, here."""
    sources = []
    for name, doc in documents.items():
        source = os.path.join(HERE, name + ".fodt")
        with open(source, "w", encoding="utf-8") as out:
            out.write(document_xml(doc))
        with open(os.path.join(HERE, name + ".truth.json"), "w", encoding="utf-8") as out:
            json.dump(truth(doc), out, indent=1)
            out.write("\n")
        sources.append(source)
    office_print.print_beside(sources)


def main():
    write_fixtures(DOCUMENTS, document_xml, truth)


if __name__ == "__main__":
    main()
