#!/usr/bin/env python3
"""Makes the painting-cost fixtures: one-page PDFs of a few KB, each a line of text, one object
that asks the rasteriser for minutes of work in a single call, and a line of text after it.

  mesh_100000.pdf      a free-form triangle shading of 100,000 triangles, each over half the page
  mesh_10000.pdf       the same with 10,000 triangles
  clip_zigzag.pdf      a zig-zag of 100,000 segments used as a clip, then a fill of the page
  type3_path.pdf       a Type 3 glyph holding a 20,000-segment zig-zag, shown 1,000 times at
                       500 points on one spot
  stroked_w.pdf        3,000 outlined "W"s at 3,000 points, pulled onto one spot by character
                       spacing
  type3_inline.pdf     a Type 3 glyph holding an inline picture of 50,000 x 50,000 grey samples
                       given 500 bytes, shown twice
  inline_packed.pdf    an inline picture of 65,536 x 43,690 RGB samples (8 GB) whose data,
                       zeros packed twice with Flate, fills 39 KB
  upright_fill.pdf     one filled path of 100,000 near-vertical segments, each 600 points tall
  thick_stroke.pdf     one stroke 500 points wide of 50,000 short segments
  dashes.pdf           one stroke of 2,000 slanting lines across the page, each dashed in
                       0.6-point steps (2.4 million dashes)

Usage: make_fixtures.py [FOLDER] (this script's folder by default). Written with Python alone
(zlib), byte for byte the same each run.
"""
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "lib"))
from pdf_file import PDF17_BINARY_HEADER, pdf_bytes  # noqa: E402

BEFORE = b"BT /F1 14 Tf 72 740 Td (%s) Tj ET\n"
AFTER = b"BT /F1 14 Tf 72 40 Td (%s) Tj ET\n"
HELVETICA = b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"


def stream(data, extra=b""):
    packed = zlib.compress(data, 9)
    return (b"<< /Length %d /Filter /FlateDecode " % len(packed) + extra + b">>\nstream\n" +
            packed + b"\nendstream")


def raw_stream(data, extra=b""):
    return b"<< /Length %d " % len(data) + extra + b">>\nstream\n" + data + b"\nendstream"


def page(content, resources, more=(), packed=True):
    """1 catalog, 2 pages, 3 page, 4 content, 5 Helvetica as /F1, then `more` from 6."""
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>",
               b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
               b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font "
               b"<< /F1 5 0 R " + resources.get(b"Font", b"") + b">> " +
               resources.get(b"other", b"") + b">> /Contents 4 0 R >>",
               stream(content) if packed else raw_stream(content), HELVETICA]
    return pdf_bytes(objects + list(more), PDF17_BINARY_HEADER)


def framed(before, body, after):
    return BEFORE % before + body + AFTER % after


def mesh(triangles):
    # Each vertex: flag, x and y in 16 bits over the page, then RGB in 8 bits.
    corners = [(0, 0, (255, 0, 0)), (65535, 0, (0, 255, 0)), (0, 65535, (0, 0, 255)),
               (65535, 65535, (255, 255, 0))]
    data = bytearray()
    for i in range(triangles):
        for corner in (0, 1, 2) if i % 2 == 0 else (1, 2, 3):
            x, y, rgb = corners[corner]
            data += struct.pack(">BHHBBB", 0, x, y, *rgb)
    shading = stream(bytes(data), b"/ShadingType 4 /ColorSpace /DeviceRGB /BitsPerCoordinate 16 "
                     b"/BitsPerComponent 8 /BitsPerFlag 8 /Decode [0 612 0 792 0 1 0 1 0 1] ")
    content = framed(b"Before the mesh", b"q 0 80 612 640 re W n /Sh1 sh Q\n", b"After the mesh")
    return page(content, {b"other": b"/Shading << /Sh1 6 0 R >>"}, [shading])


def zigzag(count, high, low):
    return b"".join([high, low] * (count // 2))


def clip_zigzag():
    body = (b"q 100 100 m\n" + zigzag(100000, b"500 700 l\n", b"300 100 l\n") +
            b"W n 0.2 0.4 0.8 rg 0 0 612 792 re f Q\n")
    return page(framed(b"Before the clip", body, b"After the clip"), {})


def type3_font(procs):
    names = b"".join(b"/g%d " % i for i in range(len(procs)))
    return [b"<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] "
            b"/FontMatrix [0.001 0 0 0.001 0 0] /CharProcs 7 0 R /Encoding << /Type /Encoding "
            b"/Differences [97 " + names + b"] >> /FirstChar 97 /LastChar %d /Widths [%s] "
            b"/Resources << >> >>" % (96 + len(procs), b" ".join([b"1000"] * len(procs))),
            b"<< " + b" ".join(b"/g%d %d 0 R" % (i, 8 + i) for i in range(len(procs))) + b" >>"]


def type3_path():
    proc = (b"1000 0 0 0 1000 1000 d1\n0 0 m\n" + zigzag(20000, b"1000 1000 l\n", b"0 10 l\n") +
            b"f\n")
    # The pen stays: each glyph's advance of 500 points is taken back by the spacing (which the
    # text after it does without).
    body = b"BT /T3 500 Tf -500 Tc 50 150 Td (" + b"a" * 1000 + b") Tj 0 Tc ET\n"
    return page(framed(b"Before the glyphs", body, b"After the glyphs"),
                {b"Font": b"/T3 6 0 R "}, type3_font([proc]) + [stream(proc)])


def stroked_w():
    # A "W" is 944 units wide: at 3,000 points it moves the pen 2,832 points, which the
    # spacing takes back.
    body = (b"BT /F1 3000 Tf 1 Tr 20 w -2832 Tc -500 0 Td (" + b"W" * 3000 +
            b") Tj 0 Tr 0 Tc ET\n")
    return page(framed(b"Before the letters", body, b"After the letters"), {})


def type3_inline():
    # 500 bytes in hexadecimal for 2.5 GB of samples: the filter's end mark ends the data.
    data = (bytes(range(250)) * 2).hex().encode() + b">"
    proc = (b"1000 0 0 0 1000 1000 d1\nq 1000 0 0 1000 0 0 cm\n"
            b"BI /W 50000 /H 50000 /BPC 8 /CS /G /F /AHx ID\n" + data + b"\nEI Q\n")
    body = b"BT /T3 300 Tf 100 200 Td (aa) Tj ET\n"
    return page(framed(b"Before the glyphs", body, b"After the glyphs"),
                {b"Font": b"/T3 6 0 R "}, type3_font([proc]) + [raw_stream(proc)])


def zeros_packed(mebibytes):
    """Flate data of that many MiB of zeros: after a full flush each MiB packs the same."""
    packer = zlib.compressobj(9)
    pieces = [packer.compress(bytes(1 << 20)) + packer.flush(zlib.Z_FULL_FLUSH)
              for _ in range(2)]
    return pieces[0] + pieces[1] * (mebibytes - 1) + packer.flush()


def inline_packed():
    data = zlib.compress(zeros_packed(8192), 9).hex().encode() + b">"
    body = (b"q 200 0 0 200 100 300 cm\n"
            b"BI /W 65536 /H 43690 /BPC 8 /CS /RGB /F [/AHx /Fl /Fl] ID\n" + data + b"\nEI Q\n")
    return page(framed(b"Before the picture", body, b"After the picture"), {})


def upright_fill():
    body = (b"0.2 0.4 0.8 rg 300 100 m\n" + zigzag(100000, b"300.2 700 l\n", b"300 100 l\n") +
            b"f\n")
    return page(framed(b"Before the fill", body, b"After the fill"), {})


def thick_stroke():
    body = (b"0.2 0.4 0.8 RG 500 w 1 J 1 j 300 400 m\n" +
            zigzag(50000, b"301 400 l\n", b"300 400 l\n") + b"S\n")
    return page(framed(b"Before the stroke", body, b"After the stroke"), {})


def dashes():
    body = (b"0 0 0 RG 1 w [0.3 0.3] 0 d\n" + b"100 100 m 500 700 l\n" * 2000 + b"S\n")
    return page(framed(b"Before the dashes", body, b"After the dashes"), {})


FIXTURES = {
    "mesh_100000.pdf": lambda: mesh(100000),
    "mesh_10000.pdf": lambda: mesh(10000),
    "clip_zigzag.pdf": clip_zigzag,
    "type3_path.pdf": type3_path,
    "stroked_w.pdf": stroked_w,
    "type3_inline.pdf": type3_inline,
    "inline_packed.pdf": inline_packed,
    "upright_fill.pdf": upright_fill,
    "thick_stroke.pdf": thick_stroke,
    "dashes.pdf": dashes,
}


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else HERE
    for name, make in FIXTURES.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(make())


if __name__ == "__main__":
    main()
