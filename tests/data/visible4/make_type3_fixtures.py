#!/usr/bin/python3
"""Makes a page set in Type 3 fonts whose glyphs are filled boxes, their codes mapped to text by
a ToUnicode map:
- type3_text.pdf, page 1: a font that measures its glyphs in pixels (font matrix 1 0 0 1), set
  at size 1 under a text matrix of 0.1, as a PostScript interpreter re-wraps bitmap fonts: a
  heading under a text matrix of 0.16 and three lines about 10 points high, 15 points apart,
  their letters 0.3 points apart, their words 3 points apart.
  Page 2: the same lines in a font whose matrix is 0.01 0 0 0.01 0 0 (its glyphs half an em
  wide), set at 10 points.
- type3_controls.pdf: page 2's lines in a font whose letters q, x, z and j map to control
  characters (no face draws them), lines 12 points apart.
Usage: make_type3_fixtures.py [FOLDER] (default: this script's folder). Writes the PDF's objects
itself (PyMuPDF writes no Type 3 font); needs PyMuPDF (python3-fitz) for its serif face's
advances.
"""

import os
import sys
import zlib

import fitz

HEADING = "Boxed Letters Heading"
LINES = ["Every word stands where the page has it",
         "Readers keep numbers like 1234 and 5678 whole",
         "Spacing between letters stays small here"]
FIRST, LAST = 32, 126
# How far the pen moves between letters and between words, in points.
LETTER_GAP, WORD_GAP = 0.3, 3.0
LEFT, TOP, PITCH = 72, 720, 15
SERIF = fitz.Font("tiro")


def advance(code):
    """A glyph's advance in pixels at 100 pixels an em: the engine's serif face's, so that the
    boxes take the room a reader's serif face takes."""
    return round(SERIF.glyph_advance(code) * 100)


def height(code):
    c = chr(code)
    return 68 if c.isupper() or c.isdigit() or c in "bdfhklt" else 48


def glyph_proc(code):
    """A box of the letter's height inside its advance; a space draws nothing."""
    w = advance(code)
    if code == 32:
        return f"{w} 0 0 0 0 0 d1\n".encode()
    drop = 18 if chr(code) in "gjpqy" else 0
    h = height(code)
    return f"{w} 0 4 {-drop} {w - 4} {h} d1\n4 {-drop} {w - 8} {h + drop} re f\n".encode()


def shown(text, points):
    """A TJ array: letters LETTER_GAP apart, words WORD_GAP, where one TJ unit is `points`."""
    letter, word = f" -{LETTER_GAP / points:g} ", f" -{WORD_GAP / points:g} "
    return "[" + word.join(letter.join(f"({c})" for c in w) for w in text.split(" ")) + "] TJ"


def pixel_page():
    out = ["BT", "/P 1 Tf", f"0.16 0 0 0.16 {LEFT} {TOP} Tm", shown(HEADING, 0.16 / 1000)]
    for n, line in enumerate(LINES):
        out += [f"0.1 0 0 0.1 {LEFT} {TOP - 30 - n * PITCH} Tm", shown(line, 0.1 / 1000)]
    out.append("ET")
    return "\n".join(out).encode()


def em_page():
    out = ["BT", "/E 16 Tf", f"1 0 0 1 {LEFT} {TOP} Tm", shown(HEADING, 16 / 1000), "/E 10 Tf"]
    for n, line in enumerate(LINES):
        out += [f"1 0 0 1 {LEFT} {TOP - 30 - n * PITCH} Tm", shown(line, 10 / 1000)]
    out.append("ET")
    return "\n".join(out).encode()


class Pdf:
    def __init__(self):
        self.objects = []

    def add(self, body):
        self.objects.append(body if isinstance(body, bytes) else body.encode())
        return len(self.objects)

    def stream(self, data, extra=""):
        packed = zlib.compress(data, 9)
        return self.add(f"<< /Length {len(packed)} /Filter /FlateDecode {extra}>>\nstream\n"
                        .encode() + packed + b"\nendstream")

    def bytes(self, root):
        out = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
        offsets = []
        for n, body in enumerate(self.objects, 1):
            offsets.append(len(out))
            out += f"{n} 0 obj\n".encode() + body + b"\nendobj\n"
        xref = len(out)
        out += f"xref\n0 {len(self.objects) + 1}\n0000000000 65535 f \n".encode()
        for offset in offsets:
            out += f"{offset:010d} 00000 n \n".encode()
        out += (f"trailer\n<< /Size {len(self.objects) + 1} /Root {root} 0 R >>\n"
                f"startxref\n{xref}\n%%EOF\n").encode()
        return bytes(out)


# Letters of the controls font and the control characters their codes stand for.
CONTROLS = {"q": 0x84, "x": 0x86, "z": 0x88, "j": 0x80}
CONTROL_LINES = ["Every quiz box stands where the page has it",
                 "Readers fix jazz numbers like 1234 whole",
                 "Spacing q x z between letters stays small",
                 "A last line of plain words"]
CONTROL_PITCH = 12


def controls_page():
    out = ["BT", "/C 10 Tf"]
    for n, line in enumerate(CONTROL_LINES):
        out += [f"1 0 0 1 {LEFT} {TOP - n * CONTROL_PITCH} Tm", shown(line, 10 / 1000)]
    out.append("ET")
    return "\n".join(out).encode()


def type3_font(pdf, matrix, bbox, scale, controls=None):
    """A Type 3 font of the codes FIRST to LAST, glyph space units times `scale` per pixel."""
    procs = {code: pdf.stream(glyph_proc(code)) for code in range(FIRST, LAST + 1)}
    names = " ".join(f"/g{code}" for code in range(FIRST, LAST + 1))
    encoding = pdf.add(f"<< /Type /Encoding /Differences [{FIRST} {names}] >>")
    cmap = ("/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
            "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
            "/CMapName /Adobe-Identity-UCS def /CMapType 2 def\n"
            "1 begincodespacerange <00> <FF> endcodespacerange\n"
            f"1 beginbfrange <{FIRST:02X}> <{LAST:02X}> <{FIRST:04X}> endbfrange\n"
            + "".join(f"1 beginbfchar <{ord(c):02X}> <{u:04X}> endbfchar\n"
                      for c, u in (controls or {}).items()) +
            "endcmap CMapName currentdict /CMap defineresource pop end end\n")
    to_unicode = pdf.stream(cmap.encode())
    char_procs = " ".join(f"/g{code} {ref} 0 R" for code, ref in procs.items())
    widths = " ".join(f"{advance(code) * scale:g}" for code in range(FIRST, LAST + 1))
    return pdf.add(f"<< /Type /Font /Subtype /Type3 /FontBBox [{bbox}] /FontMatrix [{matrix}] "
                   f"/CharProcs << {char_procs} >> /Encoding {encoding} 0 R /FirstChar {FIRST} "
                   f"/LastChar {LAST} /Widths [{widths}] /ToUnicode {to_unicode} 0 R "
                   "/Resources << >> >>")


def build_controls():
    pdf = Pdf()
    pdf.add(b"")
    font = type3_font(pdf, "0.01 0 0 0.01 0 0", "0 -18 90 68", 1, CONTROLS)
    stream = pdf.stream(controls_page())
    page = pdf.add(f"<< /Type /Page /Parent 1 0 R /MediaBox [0 0 612 792] /Contents {stream} 0 R "
                   f"/Resources << /Font << /C {font} 0 R >> >> >>")
    pdf.objects[0] = f"<< /Type /Pages /Kids [{page} 0 R] /Count 1 >>".encode()
    return pdf.bytes(pdf.add("<< /Type /Catalog /Pages 1 0 R >>"))


def build():
    pdf = Pdf()
    pages_ref = 1
    pdf.add(b"")  # the page tree, filled in below
    pixel_font = type3_font(pdf, "1 0 0 1 0 0", "0 -18 90 68", 1)
    em_font = type3_font(pdf, "0.01 0 0 0.01 0 0", "0 -18 90 68", 1)
    kids = []
    for content, font in ((pixel_page(), f"/P {pixel_font} 0 R"), (em_page(), f"/E {em_font} 0 R")):
        stream = pdf.stream(content)
        kids.append(pdf.add(f"<< /Type /Page /Parent {pages_ref} 0 R /MediaBox [0 0 612 792] "
                            f"/Contents {stream} 0 R /Resources << /Font << {font} >> >> >>"))
    refs = " ".join(f"{k} 0 R" for k in kids)
    pdf.objects[pages_ref - 1] = f"<< /Type /Pages /Kids [{refs}] /Count {len(kids)} >>".encode()
    root = pdf.add(f"<< /Type /Catalog /Pages {pages_ref} 0 R >>")
    return pdf.bytes(root)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(folder, "type3_text.pdf"), "wb") as out:
        out.write(build())
    with open(os.path.join(folder, "type3_controls.pdf"), "wb") as out:
        out.write(build_controls())


if __name__ == "__main__":
    main()
