#!/usr/bin/env python3
"""Makes the borderless-table fixtures: for each document below, a flat ODF text file, the
PDF that LibreOffice prints from it (soffice --headless --convert-to pdf) and a truth file.

Each table stands in a page-anchored frame at a known place, so the truth can name the area a
user would mark around it. The truth holds that area and two grids: "structure", the source's
own grid (a cell whose text runs on two lines is one cell, a spanning cell spans), and
"individual", one row per printed line (a two-line cell gives two rows, its second line alone
in the lower one). "found" names the tables the automatic search of the page finds: those
with a box drawn around them (a frame of fixed height, or rules above, below and between
the columns). The others have no rule at all; only a marked area finds them.

Run from anywhere; writes <name>.fodt, <name>.pdf and <name>.truth.json next to itself.
"""

import make_table_fixtures as base

CM = 72 / 2.54  # points per centimetre


def cell(*lines, **options):
    """A cell printing `lines` one under the other; options: colspan, align ("end")."""
    return (list(lines), options)


INVOICE = {
    "x": 2.0, "y": 3.0,
    "columns": [2.5, 6.5, 2.0, 3.0],
    "rows": [
        [cell("Item"), cell("Description"), cell("Qty", align="end"),
         cell("Amount", align="end")],
        [cell("A-101"), cell("Replacement filter cartridges", "for the main water supply"),
         cell("4", align="end"), cell("96.00", align="end")],
        [cell("B-220"), cell("Service visit"), cell("1", align="end"),
         cell("75.50", align="end")],
        [cell("C-310"), cell("Spare valves"), cell("12", align="end"),
         cell("18.60", align="end")],
        [cell("Total"), cell(), cell(), cell("190.10", align="end")],
    ],
}

STATEMENT = {
    "x": 2.0, "y": 3.0, "frame": 6.0,  # a box 6 cm high around the table
    "columns": [2.5, 6.0, 2.5, 2.5, 3.0],
    "rows": [
        [cell("Date"), cell("Description"), cell("Debit", align="end"),
         cell("Credit", align="end"), cell("Balance", align="end")],
        [cell("02/01/2025"), cell("Opening balance"), cell(), cell(),
         cell("1,250.00", align="end")],
        [cell("03/01/2025"), cell("Card payment Grocer"), cell("42.17", align="end"), cell(),
         cell("1,207.83", align="end")],
        [cell("05/01/2025"), cell("Salary January"), cell(), cell("2,310.00", align="end"),
         cell("3,517.83", align="end")],
        [cell("09/01/2025"), cell("Rent transfer"), cell("950.00", align="end"), cell(),
         cell("2,567.83", align="end")],
        [cell("14/01/2025"), cell("Electricity bill"), cell("88.40", align="end"), cell(),
         cell("2,479.43", align="end")],
        [cell("21/01/2025"), cell("Refund online shop"), cell(), cell("19.99", align="end"),
         cell("2,499.42", align="end")],
    ],
}

TWO_LEVEL = {
    # Rules above, below and between the columns; none under the spanning heading, none
    # between the rows.
    "x": 2.0, "y": 3.0, "ruled": True,
    "columns": [3.0, 3.0, 3.0, 3.0],
    "rows": [
        [cell("Region"), cell("Sales, thousands of euros, by year", colspan=2), None, cell("Notes")],
        [cell(), cell("2024", align="end"), cell("2025", align="end"), cell()],
        [cell("North"), cell("1,200", align="end"), cell("1,350", align="end"),
         cell("New depot")],
        [cell("South"), cell("950", align="end"), cell("1,010", align="end"), cell("Steady")],
        [cell("East"), cell("1,310", align="end"), cell("1,280", align="end"),
         cell("Two closed")],
    ],
}

DOCUMENTS = {
    "structure_invoice": INVOICE,
    "structure_statement": STATEMENT,
    "structure_two_level": TWO_LEVEL,
}

ROW_ALLOWANCE = 24  # points per printed line, generous, for the marked area's height
# The height of a one-line row as LibreOffice prints it (10 pt Liberation Sans, 0.1 cm padding
# above and below): where the rules of a ruled table end.
ROW_HEIGHT = 17.2

# ---------------------------------------------------------------------------------------
# Flat ODF writing (the page, fonts and frame styles of the ruled-table fixtures).

STYLES = """  <style:style style:name="Bare" style:family="table-cell">
   <style:table-cell-properties fo:padding="0.1cm" fo:border="none"/>
  </style:style>
  <style:style style:name="Ruled" style:family="table-cell">
   <style:table-cell-properties fo:padding="0.1cm" fo:border-left="0.5pt solid #000000"
    fo:border-right="0.5pt solid #000000" fo:border-top="none" fo:border-bottom="none"/>
  </style:style>
  <style:style style:name="RuledTop" style:family="table-cell">
   <style:table-cell-properties fo:padding="0.1cm" fo:border-left="0.5pt solid #000000"
    fo:border-right="0.5pt solid #000000" fo:border-top="0.5pt solid #000000"
    fo:border-bottom="none"/>
  </style:style>
  <style:style style:name="RuledBottom" style:family="table-cell">
   <style:table-cell-properties fo:padding="0.1cm" fo:border-left="0.5pt solid #000000"
    fo:border-right="0.5pt solid #000000" fo:border-top="none"
    fo:border-bottom="0.5pt solid #000000"/>
  </style:style>
  <style:style style:name="End" style:family="paragraph">
   <style:paragraph-properties fo:text-align="end"/>
  </style:style>
  <style:style style:name="BoxFrame" style:family="graphic" style:parent-style-name="Frame">
   <style:graphic-properties fo:border="0.5pt solid #000000" fo:padding="0.15cm"
    style:wrap="none" draw:fill="none" fo:background-color="transparent" style:shadow="none"
    style:vertical-pos="from-top" style:vertical-rel="page"
    style:horizontal-pos="from-left" style:horizontal-rel="page"/>
  </style:style>"""


def paragraphs(lines, options):
    style = ' text:style-name="End"' if options.get("align") == "end" else ""
    if not lines:
        return f"<text:p{style}/>"
    body = "<text:line-break/>".join(base.esc(line) for line in lines)
    return f"<text:p{style}>{body}</text:p>"


def table_xml(name, doc):
    out = [f'<table:table table:name="{name}" table:style-name="{name}">']
    for i in range(len(doc["columns"])):
        out.append(f'<table:table-column table:style-name="{name}.C{i}"/>')
    for r, row in enumerate(doc["rows"]):
        out.append("<table:table-row>")
        style = "Bare"
        if doc.get("ruled"):
            style = ("RuledTop" if r == 0 else
                     "RuledBottom" if r == len(doc["rows"]) - 1 else "Ruled")
        for slot in row:
            if slot is None:
                out.append("<table:covered-table-cell/>")
                continue
            lines, options = slot
            attrs = f' table:style-name="{style}"'
            if options.get("colspan", 1) > 1:
                attrs += f' table:number-columns-spanned="{options["colspan"]}"'
            out.append(f'<table:table-cell office:value-type="string"{attrs}>'
                       f'{paragraphs(lines, options)}</table:table-cell>')
        out.append("</table:table-row>")
    out.append("</table:table>")
    return "\n".join(out)


def frame_width(doc):
    """Centimetres: the table, and the frame's padding on both sides when it has a box."""
    return sum(doc["columns"]) + (0.3 if "frame" in doc else 0)


def document_xml(doc):
    table = {"columns": [f"{width}cm" for width in doc["columns"]]}
    styles = base.table_styles("T1", table) + [STYLES]
    frame_style = "BoxFrame" if "frame" in doc else "TableFrame"
    width = frame_width(doc)
    height = f' svg:height="{doc["frame"]}cm"' if "frame" in doc else ""
    min_height = f'{doc["frame"]}cm' if "frame" in doc else "0.5cm"
    body = (f'<draw:frame draw:style-name="{frame_style}" draw:name="F1" '
            f'text:anchor-type="page" text:anchor-page-number="1" svg:x="{doc["x"]}cm" '
            f'svg:y="{doc["y"]}cm" svg:width="{width}cm"{height} draw:z-index="1">'
            f'<draw:text-box fo:min-height="{min_height}">{table_xml("T1", doc)}<text:p/>'
            f'</draw:text-box></draw:frame><text:p/>')
    head = base.HEAD.replace("{shade}", base.SHADE).replace("{table_styles}", "\n".join(styles))
    return head + body + "\n" + base.TAIL


# ---------------------------------------------------------------------------------------
# Truth, from the same description.


def truth_structure(doc):
    cells = []
    for r, row in enumerate(doc["rows"], start=1):
        for c, slot in enumerate(row, start=1):
            if slot is None:
                continue
            lines, options = slot
            cells.append({"rows": [r, r], "columns": [c, c + options.get("colspan", 1) - 1],
                          "text": " ".join(lines), "fill": None})
    return {"rows": len(doc["rows"]), "columns": len(doc["columns"]), "cells": cells}


def truth_individual(doc):
    """One row per printed line: a cell's first line stays in its row, its further lines get
    rows of their own under it; cells keep their column spans."""
    cells, r = [], 0
    for row in doc["rows"]:
        height = max(len(slot[0]) for slot in row if slot is not None)
        for line in range(height):
            r += 1
            for c, slot in enumerate(row, start=1):
                if slot is None:
                    continue
                lines, options = slot
                text = lines[line] if line < len(lines) else ""
                cells.append({"rows": [r, r], "columns": [c, c + options.get("colspan", 1) - 1],
                              "text": text, "fill": None})
    return {"rows": r, "columns": len(doc["columns"]), "cells": cells}


def marked_area(doc):
    """The area a user marks: the drawn box of a boxed table, a little around the others."""
    x, y = doc["x"] * CM, doc["y"] * CM
    width = frame_width(doc) * CM
    if "frame" in doc:
        box = [x, y, x + width, y + doc["frame"] * CM]
    elif doc.get("ruled"):
        box = [x, y, x + width, y + len(doc["rows"]) * ROW_HEIGHT]
    else:
        lines = sum(max(len(slot[0]) for slot in row if slot is not None)
                    for row in doc["rows"])
        box = [x - 6, y - 6, x + width + 6, y + lines * ROW_ALLOWANCE]
    return [round(v, 1) for v in box]


def truth(doc):
    return {"page": 1, "area": marked_area(doc),
            "found": "frame" in doc or bool(doc.get("ruled")),
            "structure": {"tables": [truth_structure(doc)]},
            "individual": {"tables": [truth_individual(doc)]}}


def main():
    base.write_fixtures(DOCUMENTS, document_xml, truth)


if __name__ == "__main__":
    main()
