"""A one-table LibreOffice Calc document in Carlito 10 pt (the metric twin of a common office
font), written as flat XML and printed to a PDF fixture."""

import os
import tempfile

import fitz

import office_print
from fixture_words import save

HEAD = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:font-face-decls><style:font-face style:name="Carlito" svg:font-family="Carlito"/>
</office:font-face-decls>
<office:styles><style:default-style style:family="table-cell">
<style:text-properties style:font-name="Carlito" fo:font-size="10pt"/></style:default-style>
</office:styles>
"""


def sheet_xml(table, rows, columns="<table:table-column/>", styles=""):
    """The document: `styles` its automatic styles, `columns` the table's column elements and
    `rows` its rows, each as XML."""
    return (HEAD + styles +
            f'<office:body><office:spreadsheet><table:table table:name="{table}">{columns}\n'
            f"{rows}</table:table></office:spreadsheet></office:body></office:document>\n")


def print_sheet(xml, path):
    """Prints the document to the PDF `path` (saved without metadata)."""
    name = os.path.splitext(os.path.basename(path))[0]
    with tempfile.TemporaryDirectory() as work:
        sheet = os.path.join(work, name + ".fods")
        with open(sheet, "w", encoding="utf-8") as out:
            out.write(xml)
        printed, = office_print.print_to_pdf([sheet], work, timeout=600)
        save(fitz.open(printed), path)
