#!/usr/bin/python3
"""Makes variant_glyphs.pdf: a page set in an embedded compact font whose encoding names some
glyphs by variants of their letters, as typesetters name lining figures and small capitals
("two.lf", "O.sc"): a formula label "H2O" with its 2 a lowered smaller figure, set over an
arrow, and a line of text with figures and variant letters. The font's outlines are drawn from
Liberation Sans Bold (fonts-liberation2).
Usage: make_variant_glyphs.py [FOLDER] (default: this script's folder). Needs PyMuPDF
(python3-fitz) and fontTools (python3-fonttools).
"""

import os
import sys

import fitz
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
from fixture_words import save  # noqa: E402

SOURCE_FONT = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"
# Code: (glyph name in the encoding, glyph of the source font drawn for it).
GLYPHS = {32: ("space", "space"), 40: ("parenleft", "parenleft"),
          41: ("parenright", "parenright"), 50: ("two.lf", "two"), 51: ("three.lf", "three"),
          52: ("four.osf", "four"), 65: ("A", "A"), 66: ("B", "B"), 72: ("H", "H"),
          79: ("O.sc", "O"), 83: ("S", "S"), 97: ("a", "a"), 101: ("e", "e"), 114: ("r", "r"), 115: ("s", "s"),
          116: ("t", "t"), 119: ("w", "w")}


def compact_font():
    """The bare compact font program and the glyphs' widths in thousandths of the size."""
    source = TTFont(SOURCE_FONT)
    scale = 1000 / source["head"].unitsPerEm
    glyphs = source.getGlyphSet()
    strings, widths = {}, {}
    for name, drawn in [(".notdef", ".notdef")] + list(GLYPHS.values()):
        width = round(source["hmtx"][drawn][0] * scale)
        pen = T2CharStringPen(width, None)
        glyphs[drawn].draw(TransformPen(pen, (scale, 0, 0, scale, 0, 0)))
        strings[name] = pen.getCharString()
        widths[name] = width
    builder = FontBuilder(1000, isTTF=False)
    builder.setupGlyphOrder(list(strings))
    builder.setupCharacterMap({})
    builder.setupCFF("VariantSans-Bold", {"FullName": "VariantSans-Bold"}, strings, {})
    builder.setupHorizontalMetrics({name: (w, 0) for name, w in widths.items()})
    builder.setupHorizontalHeader(ascent=905, descent=-212)
    cff = builder.font["CFF "]
    return cff.compile(builder.font), widths


def add_font(doc):
    """The font's dictionary, as a reference."""
    program, widths = compact_font()
    stream = doc.get_new_xref()
    doc.update_object(stream, "<< /Subtype /Type1C >>")
    doc.update_stream(stream, program)
    descriptor = doc.get_new_xref()
    doc.update_object(descriptor, f"<< /Type /FontDescriptor /FontName /VariantSans-Bold "
                                  f"/Flags 262176 /FontBBox [-100 -212 1000 905] /ItalicAngle 0 "
                                  f"/Ascent 905 /Descent -212 /CapHeight 688 /StemV 140 "
                                  f"/FontFile3 {stream} 0 R >>")
    first, last = min(GLYPHS), max(GLYPHS)
    names = " ".join(f"{code} /{GLYPHS[code][0]}" for code in sorted(GLYPHS))
    width_list = " ".join(str(widths[GLYPHS[c][0]] if c in GLYPHS else 0)
                          for c in range(first, last + 1))
    font = doc.get_new_xref()
    doc.update_object(font, f"<< /Type /Font /Subtype /Type1 /BaseFont /VariantSans-Bold "
                            f"/FirstChar {first} /LastChar {last} /Widths [{width_list}] "
                            f"/Encoding << /Type /Encoding /Differences [{names}] >> "
                            f"/FontDescriptor {descriptor} 0 R >>")
    return font


def variant_glyphs(path):
    doc = fitz.open()
    page = doc.new_page(width=360, height=160)
    font = add_font(doc)
    # The page's own text object, in the compact font: the label over the arrow, the figure a
    # smaller size lowered by a third of the letters' height.
    text = ("BT /VF 11 Tf 40 92 Td (A) Tj ET "
            "BT /VF 8 Tf 58 104 Td (H) Tj /VF 6 Tf -1.2 Ts (2) Tj /VF 8 Tf 0 Ts (O) Tj ET "
            "BT /VF 11 Tf 100 92 Td (B) Tj ET "
            "BT /VF 11 Tf 40 50 Td (water \\(H) Tj /VF 8 Tf -2 Ts (2) Tj /VF 11 Tf 0 Ts "
            "(O\\) at 234 rates) Tj ET")
    page.draw_line((55, 61), (92, 61), color=(0, 0, 0), width=0.6)
    page.draw_line((86, 58), (92, 61), color=(0, 0, 0), width=0.6)
    page.draw_line((86, 64), (92, 61), color=(0, 0, 0), width=0.6)
    contents = page.get_contents()
    doc.update_stream(contents[0], doc.xref_stream(contents[0]) + b"\nq 1 0 0 1 0 0 cm " +
                      text.encode("latin-1") + b" Q\n")
    kind, value = doc.xref_get_key(page.xref, "Resources")
    if kind == "xref":
        doc.xref_set_key(int(value.split()[0]), "Font/VF", f"{font} 0 R")
    else:
        doc.xref_set_key(page.xref, "Resources/Font/VF", f"{font} 0 R")
    save(doc, path)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    variant_glyphs(os.path.join(folder, "variant_glyphs.pdf"))


if __name__ == "__main__":
    main()
