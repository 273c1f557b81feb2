#!/usr/bin/env python3
"""Writes the hand-made capture fixtures: content pages for `mutool create` (*.page.txt) and,
where mutool create cannot express the PDF (custom encodings, Type 3 fonts, link
annotations, a broken page tree), whole PDFs written object by object."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
from pdf_file import pdf_bytes  # noqa: E402

MUTOOL_PAGES = {
    # A word drawn twice one point apart (faked bold), and a plain word after it.
    "doubled": """%%MediaBox 0 0 300 200
%%Font F1 Helvetica
BT /F1 14 Tf 20 150 Td (Heading) Tj ET
BT /F1 14 Tf 21 150 Td (Heading) Tj ET
BT /F1 10 Tf 20 120 Td (Body text) Tj ET
""",
    # An OCR-style invisible layer under visible text.
    "invisible": """%%MediaBox 0 0 300 200
%%Font F1 Helvetica
BT /F1 12 Tf 3 Tr 20 150 Td (Invisible layer) Tj ET
BT /F1 12 Tf 0 Tr 20 120 Td (Visible words) Tj ET
""",
    # A clip at x 44 cutting "Clipped" through its second p (which loses more than half its ink);
    # a word wholly outside the clip.
    "clipped": """%%MediaBox 0 0 300 200
%%Font F1 Helvetica
q 0 0 44 200 re W n
BT /F1 12 Tf 20 150 Td (Clipped) Tj ET
BT /F1 12 Tf 120 150 Td (Hidden) Tj ET
Q
BT /F1 12 Tf 20 100 Td (Whole) Tj ET
""",
    # A caption covered by a filled frame drawn after it; a caption drawn after a frame.
    "covered": """%%MediaBox 0 0 300 200
%%Font F1 Helvetica
BT /F1 12 Tf 20 150 Td (Covered) Tj ET
0.5 0.5 0.5 rg 10 140 100 30 re f
0.8 0.8 0.8 rg 10 90 100 30 re f
0 0 0 rg BT /F1 12 Tf 20 100 Td (Shown) Tj ET
""",
    # Text turned by 45, 90 and 270 degrees.
    "rotated": """%%MediaBox 0 0 300 300
%%Font F1 Helvetica
BT /F1 12 Tf 20 250 Td (Level) Tj ET
BT /F1 12 Tf 0.7071 0.7071 -0.7071 0.7071 60 60 Tm (Slanted) Tj ET
BT /F1 12 Tf 0 1 -1 0 250 40 Tm (Upwards) Tj ET
BT /F1 12 Tf 0 -1 1 0 200 260 Tm (Downwards) Tj ET
""",
    # A column of Chinese characters turned by 90 degrees, running up the page.
    "vertical": """%%MediaBox 0 0 300 300
%%CJKFont F1 zh-Hans H serif
BT /F1 16 Tf 0 1 -1 0 60 40 Tm <4E2D65876587672C> Tj ET
""",
}


def pdf(objects):
    """A PDF of the given object bodies (object n is objects[n - 1]); 'stream:' bodies hold a
    dictionary, a newline and the stream data."""
    bodies = []
    for body in objects:
        if body.startswith("stream:"):
            head, data = body[7:].split("\n", 1)
            data = data.encode("latin-1")
            bodies.append(head[:-2].encode() + f" /Length {len(data)} >>\nstream\n".encode() +
                          data + b"\nendstream")
        else:
            bodies.append(body.encode("latin-1"))
    return pdf_bytes(bodies)


def glyph_names():
    # A Type 3 font whose glyph names spell codes in hexadecimal (G3A is ':'), and a second
    # font of the same document that follows that decision.
    procs = " ".join(f"/{n} 6 0 R" for n in ("G3A", "g31", "g32", "g41"))
    font = ("<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 "
            f"0.001 0 0] /CharProcs << {procs} >> /Encoding << /Type /Encoding /Differences [65 "
            "/G3A /g31 /g32 /g41] >> /FirstChar 65 /LastChar 68 /Widths [600 600 600 600] "
            "/Resources << >> >>")
    return pdf([
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 4 0 R "
        "/Resources << /Font << /T3 5 0 R >> >> >>",
        "stream:<< >>\nBT /T3 12 Tf 20 150 Td (ABCD) Tj ET",
        font,
        "stream:<< >>\n600 0 0 0 600 700 d1 50 0 500 700 re f",
    ])


def ligatures():
    return pdf([
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R >> >> >>",
        "stream:<< >>\nBT /F1 12 Tf 20 150 Td (\\200nd \\201ow o\\202ce) Tj ET",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /BaseEncoding "
        "/WinAnsiEncoding /Differences [128 /fi /fl /ffi] >> >>",
    ])


def links():
    # Three pages: page 2 links to page 1 (the first page) and to a web address, page 3 links
    # to page 2.
    def page(number, annots):
        return (f"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents {number + 5} 0 R "
                f"/Resources << /Font << /F1 9 0 R >> >> /Annots [{annots}] >>")
    return pdf([
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>",
        page(1, ""),
        page(2, "10 0 R 11 0 R"),
        page(3, "12 0 R"),
        "stream:<< >>\nBT /F1 12 Tf 20 150 Td (First page) Tj ET",
        "stream:<< >>\nBT /F1 12 Tf 20 150 Td (Back to start) Tj 0 -40 Td (Website) Tj ET",
        "stream:<< >>\nBT /F1 12 Tf 20 150 Td (Previous page) Tj ET",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        "<< /Type /Annot /Subtype /Link /Rect [15 145 120 165] /Border [0 0 0] "
        "/Dest [3 0 R /XYZ 0 200 0] >>",
        "<< /Type /Annot /Subtype /Link /Rect [15 105 90 125] /Border [0 0 0] "
        "/A << /S /URI /URI (www.example.org/docs) >> >>",
        "<< /Type /Annot /Subtype /Link /Rect [15 145 120 165] /Border [0 0 0] "
        "/Dest [4 0 R /XYZ 0 200 0] >>",
    ])


def broken_page():
    # Page 2 of 3 is not a page dictionary at all.
    def page(contents):
        return (f"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents {contents} 0 R "
                "/Resources << /Font << /F1 8 0 R >> >> >>")
    return pdf([
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>",
        page(6),
        "(not a page)",
        page(7),
        "stream:<< >>\nBT /F1 12 Tf 20 150 Td (Page one) Tj ET",
        "stream:<< >>\nBT /F1 12 Tf 20 150 Td (Page three) Tj ET",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
    ])


def main():
    for name, text in MUTOOL_PAGES.items():
        with open(f"{name}.page.txt", "w", encoding="latin-1") as f:
            f.write(text)
    for name, maker in (("glyph_names", glyph_names), ("ligatures", ligatures),
                        ("links", links), ("broken_page", broken_page)):
        with open(f"{name}.pdf", "wb") as f:
            f.write(maker())


if __name__ == "__main__":
    sys.exit(main())
