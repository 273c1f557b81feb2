#!/usr/bin/env python3
"""Makes the grid-sheet fixture: a flat ODF spreadsheet printed by LibreOffice Calc with its
grid lines (no cell borders), and a truth file with its rows.

Numbers stand right-aligned against the grid line and the next cell's text starts just after
it, so the engine reads a short value and the text beside it as one line ("0 boolean false,
...", the value a small share of it). Every value must come back in its own cell.

Run from anywhere; writes grid_sheet.fods, grid_sheet.pdf and grid_sheet.truth.json next to
itself. soffice must be installed.
"""

import json
import os
import sys
from xml.sax.saxutils import escape

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import office_print  # noqa: E402

import make_sheet_fixtures as sheets

HERE = os.path.dirname(os.path.abspath(__file__))
NAME = "grid_sheet"
ROWS = [
    ["Setting", "Value", "Meaning"],
    ["verbose", "0", "boolean false, quiet output"],
    ["colour", "1", "boolean true, coloured text"],
    ["retries", "12", "attempts before giving up"],
    ["timeout", "2.5", "seconds to wait for a reply"],
    ["depth", "128", "levels of nesting allowed"],
]


def cell_xml(text):
    if text.replace(".", "", 1).isdigit():
        return (f'<table:table-cell office:value-type="float" office:value="{text}" '
                f'calcext:value-type="float"><text:p>{text}</text:p></table:table-cell>')
    return ('<table:table-cell office:value-type="string" calcext:value-type="string">'
            f"<text:p>{escape(text)}</text:p></table:table-cell>")


def document_xml():
    body = "".join("<table:table-row>" + "".join(cell_xml(c) for c in row) +
                   "</table:table-row>" for row in ROWS)
    table = ('<table:table table:name="Settings" table:style-name="ta1">'
             '<table:table-column table:style-name="co1" table:number-columns-repeated="3"/>' +
             body + "</table:table>")
    xml = sheets.spreadsheet_xml(
        'xmlns:calcext="urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0"',
        "4.2cm", [], table)
    # Grid lines and zero values printed.
    return xml.replace('style:print="objects', 'style:print="grid zero-values objects')


def main():
    fods = os.path.join(HERE, NAME + ".fods")
    with open(fods, "w", encoding="utf-8") as out:
        out.write(document_xml())
    office_print.print_beside([fods])
    with open(os.path.join(HERE, NAME + ".truth.json"), "w", encoding="utf-8") as out:
        json.dump({"rows": ROWS}, out, indent=1)
        out.write("\n")


if __name__ == "__main__":
    main()
