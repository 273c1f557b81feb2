#!/usr/bin/env python3
"""Makes the wide ruled-table fixture of the border-mode spreadsheet writer: a flat ODF text
file on a page 90 cm wide with one ruled table whose middle column (50 cm) is wider and whose
first row (16 cm) is taller than a spreadsheet column or row can be, the PDF LibreOffice prints
from it, and a truth file with the table's cell texts.

Run from anywhere; writes wide_ruled.fodt, wide_ruled.pdf and wide_ruled.truth.json next to
itself.
"""

import json
import os
import sys
from xml.sax.saxutils import escape

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import office_print  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
NAME = "wide_ruled"

ROWS = [
    ["Opening balance", "Quarterly sales", "Net amount due"],
    ["Closing balance", "Sales of the whole year", "Amount paid"],
]


def cell(text):
    return (f'<table:table-cell office:value-type="string" table:style-name="Ruled">'
            f"<text:p>{escape(text)}</text:p></table:table-cell>")


def fodt():
    rows = "".join(f'<table:table-row table:style-name="{"Tall" if i == 0 else "Plain"}">'
                   + "".join(cell(t) for t in row) + "</table:table-row>\n"
                   for i, row in enumerate(ROWS))
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:font-face-decls>
  <style:font-face style:name="Liberation Sans" svg:font-family="'Liberation Sans'"/>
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
   <style:page-layout-properties fo:page-width="90cm" fo:page-height="30cm"
    fo:margin-top="2cm" fo:margin-bottom="2cm" fo:margin-left="2cm" fo:margin-right="2cm"/>
  </style:page-layout>
  <style:style style:name="Ruled" style:family="table-cell">
   <style:table-cell-properties fo:padding="0.1cm" fo:border="0.5pt solid #000000"/>
  </style:style>
  <style:style style:name="Tall" style:family="table-row">
   <style:table-row-properties style:row-height="16cm"/>
  </style:style>
  <style:style style:name="Plain" style:family="table-row">
   <style:table-row-properties style:min-row-height="0.6cm"/>
  </style:style>
  <style:style style:name="T1" style:family="table">
   <style:table-properties style:width="75cm" table:align="left"/>
  </style:style>
  <style:style style:name="T1.A" style:family="table-column">
   <style:table-column-properties style:column-width="10cm"/>
  </style:style>
  <style:style style:name="T1.B" style:family="table-column">
   <style:table-column-properties style:column-width="50cm"/>
  </style:style>
  <style:style style:name="T1.C" style:family="table-column">
   <style:table-column-properties style:column-width="15cm"/>
  </style:style>
 </office:automatic-styles>
 <office:master-styles>
  <style:master-page style:name="Standard" style:page-layout-name="Page"/>
 </office:master-styles>
 <office:body>
  <office:text>
<table:table table:name="T1" table:style-name="T1">
<table:table-column table:style-name="T1.A"/>
<table:table-column table:style-name="T1.B"/>
<table:table-column table:style-name="T1.C"/>
{rows}</table:table>
  </office:text>
 </office:body>
</office:document>
"""


def main():
    with open(os.path.join(HERE, NAME + ".fodt"), "w", encoding="utf-8") as out:
        out.write(fodt())
    with open(os.path.join(HERE, NAME + ".truth.json"), "w", encoding="utf-8") as out:
        json.dump({"rows": ROWS}, out, indent=1)
        out.write("\n")
    office_print.print_to_pdf([os.path.join(HERE, NAME + ".fodt")], HERE)


if __name__ == "__main__":
    main()
