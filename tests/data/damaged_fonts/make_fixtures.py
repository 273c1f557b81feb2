#!/usr/bin/python3
"""Makes the fixtures of a font whose glyph data is damaged while its map to Unicode still reads
its codes. The font is the Liberation Serif subset (TrueType) that LibreOffice embedded in
../capture/office_styles.pdf, with its ToUnicode map and widths; each page sets "The quick brown
fox" in it above a line of Helvetica at 40 points:

  glyf_blank.pdf    the font's glyph table overwritten with zeros: every glyph is empty
  loca_blank.pdf    the font's index of its glyphs overwritten with zeros: every glyph is empty
  hmtx_blank.pdf    the font's widths table overwritten with zeros: every glyph is as wide as
                    nothing, while the PDF's /Widths still place the letters
  hmtx_cut.pdf      the font's widths table cut to its first glyph's entry: every other glyph
                    is as wide as nothing

words.truth.json holds the page's words as its font whole shows them, read by PyMuPDF from the
same page set in the undamaged font: each line's words and where each begins, in points from
the page's left edge.

Usage: make_fixtures.py [FOLDER] (this script's folder by default). Reads the source PDF with
PyMuPDF; writes byte for byte the same each run.
"""
import json
import os
import re
import struct
import sys
import zlib

import fitz

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "lib"))
from pdf_file import PDF17_BINARY_HEADER, pdf_bytes  # noqa: E402

SOURCE = os.path.join(HERE, "..", "capture", "office_styles.pdf")
FONT_NAME = "BAAAAA+LiberationSerif"
TEXT = "The quick brown fox"


def stream(data, extra=b""):
    packed = zlib.compress(data, 9)
    return (b"<< /Length %d /Filter /FlateDecode " % len(packed) + extra + b">>\nstream\n" +
            packed + b"\nendstream")


def source_font():
    """The font file, ToUnicode map and widths of the subset."""
    document = fitz.open(SOURCE)
    number = next(f[0] for f in document[0].get_fonts() if f[3] == FONT_NAME)

    def ref(obj, key):
        return int(document.xref_get_key(obj, key)[1].split()[0])

    font_file = document.xref_stream(ref(ref(number, "FontDescriptor"), "FontFile2"))
    to_unicode = document.xref_stream(ref(number, "ToUnicode"))
    widths = document.xref_get_key(number, "Widths")[1].encode()
    return font_file, to_unicode, widths


def tables(font):
    """Each table's offset and length by its tag."""
    count = struct.unpack(">H", font[4:6])[0]
    found = {}
    for k in range(count):
        tag, _, offset, length = struct.unpack(">4sIII", font[12 + 16 * k:28 + 16 * k])
        found[tag.decode()] = (offset, length)
    return found


def blanked(font, tag):
    offset, length = tables(font)[tag]
    return font[:offset] + bytes(length) + font[offset + length:]


def cut(font, tag, length):
    """The font with the table directory's length of `tag` set to `length` bytes."""
    count = struct.unpack(">H", font[4:6])[0]
    for k in range(count):
        record = 12 + 16 * k
        if font[record:record + 4] == tag.encode():
            field = record + 12
            return font[:field] + struct.pack(">I", length) + font[field + 4:]
    raise ValueError(tag)


def page_pdf(font_file, to_unicode, widths):
    codes = {chr(int(u, 16)): int(c, 16)
             for c, u in re.findall(rb"<([0-9A-F]{2})> <([0-9A-F]{4})>", to_unicode)}
    shown = "".join("\\%03o" % codes[ch] for ch in TEXT).encode()
    content = (b"BT /F1 24 Tf 72 700 Td (" + shown + b") Tj ET\n"
               b"BT /F2 40 Tf 72 600 Td (A line in Helvetica) Tj ET\n")
    # 1 catalog, 2 pages, 3 page, 4 contents, 5 the font, 6 its descriptor, 7 its file,
    # 8 its ToUnicode map, 9 Helvetica.
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
        b"/Resources << /Font << /F1 5 0 R /F2 9 0 R >> >> >>",
        stream(content),
        b"<< /Type /Font /Subtype /TrueType /BaseFont /" + FONT_NAME.encode() +
        b" /FirstChar 0 /LastChar 16 /Widths " + widths +
        b" /FontDescriptor 6 0 R /ToUnicode 8 0 R >>",
        b"<< /Type /FontDescriptor /FontName /" + FONT_NAME.encode() + b" /Flags 4 "
        b"/FontBBox [-543 -303 1277 981] /ItalicAngle 0 /Ascent 891 /Descent -216 "
        b"/CapHeight 981 /StemV 80 /FontFile2 7 0 R >>",
        stream(font_file, b"/Length1 %d " % len(font_file)),
        stream(to_unicode),
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
    ]
    return pdf_bytes(objects, PDF17_BINARY_HEADER)


def write(name, font_file, to_unicode, widths):
    with open(os.path.join(OUT, name), "wb") as out:
        out.write(page_pdf(font_file, to_unicode, widths))


def write_truth(font_file, to_unicode, widths):
    document = fitz.open("pdf", page_pdf(font_file, to_unicode, widths))
    page = document[0]
    lines = {}
    for x0, _, _, _, word, block, line, _ in page.get_text("words"):
        lines.setdefault((block, line), []).append([word, round(x0, 1)])
    truth = {"lines": [lines[key] for key in sorted(lines)]}
    with open(os.path.join(OUT, "words.truth.json"), "w", encoding="utf-8") as out:
        json.dump(truth, out)
        out.write("\n")


OUT = sys.argv[1] if len(sys.argv) > 1 else HERE

if __name__ == "__main__":
    font_file, to_unicode, widths = source_font()
    write("glyf_blank.pdf", blanked(font_file, "glyf"), to_unicode, widths)
    write("loca_blank.pdf", blanked(font_file, "loca"), to_unicode, widths)
    write("hmtx_blank.pdf", blanked(font_file, "hmtx"), to_unicode, widths)
    write("hmtx_cut.pdf", cut(font_file, "hmtx", 4), to_unicode, widths)
    write_truth(font_file, to_unicode, widths)
