#!/usr/bin/env python3
"""Makes the fixtures of objects that ask for more memory than there can be, met inside what a
page runs besides its own contents, and of the pictures a page's decoding budget counts.

Each page sets one line of text before such an object and one after it, and every line is text
a converter must keep:

  form_nested.pdf      two nested forms; the inner one holds the impossible shading between
                       its own lines, and the outer one has lines before and after the inner
  tiling_pattern.pdf   a rectangle filled with a tiling pattern whose tile paints the shading,
                       then lines after it
  type3_glyph.pdf      a Type 3 font whose glyph "a" paints the shading and whose glyph "b" is a
                       square; lines of Helvetica around a line set in that font
  shading_nine.pdf     nine uses of the one impossible shading, each followed by a line
  icons_400.pdf        one 1024 x 1024 picture (3 MB decoded) drawn 400 times as small icons,
                       under a line of text: each draw is the picture the engine decoded once
  inline_992mb.pdf     an inline picture that declares 18,000 x 18,372 samples of three bytes
                       (992 MB decoded, within a page's budget of 1 GB) given 500 bytes of data
  inline_indexed.pdf   an inline picture of 8,944 x 8,944 samples indexed into RGB: 80 MB
                       decoded, and 240 MB more once its samples are looked up in the palette;
                       its data, zeros packed twice with Flate, fills a few KB

The shading's sampled function declares 65,535 x 65,535 samples of 32 bits in three outputs
(about 51 GB). A folder named on the command line gets the files in place of the script's own. The files are
written with Python alone.
"""
import os
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "lib"))
# The folder written to: the script's own, or the one named on the command line.
OUT = sys.argv[1] if len(sys.argv) > 1 else HERE
from pdf_file import PDF17_BINARY_HEADER, pdf_bytes  # noqa: E402

HELVETICA = b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"


def stream(data, extra=b""):
    packed = zlib.compress(data, 9)
    return (b"<< /Length %d /Filter /FlateDecode " % len(packed) + extra + b">>\nstream\n" +
            packed + b"\nendstream")


def line(text, y):
    return b"BT /F1 14 Tf 72 %d Td (%s) Tj ET\n" % (y, text)


def shading_objects(first):
    """The shading as object `first` and its function as `first` + 1."""
    shading = (b"<< /ShadingType 1 /ColorSpace /DeviceRGB /Domain [0 1 0 1] "
               b"/Matrix [400 0 0 200 100 300] /Function %d 0 R >>" % (first + 1))
    function = stream(bytes(4096), b"/FunctionType 0 /Domain [0 1 0 1] /Range [0 1 0 1 0 1] "
                      b"/Size [65535 65535] /BitsPerSample 32 ")
    return [shading, function]


def page_objects(content, resources):
    """1 catalog, 2 pages, 3 page, 4 contents, 5 Helvetica; the caller's objects from 6."""
    return [b"<< /Type /Catalog /Pages 2 0 R >>",
            b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
            b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources " + resources +
            b" /Contents 4 0 R >>",
            stream(content), HELVETICA]


def write(name, objects):
    with open(os.path.join(OUT, name), "wb") as out:
        out.write(pdf_bytes(objects, PDF17_BINARY_HEADER))


def form_nested():
    # 6 outer form, 7 inner form, 8 shading, 9 its function.
    content = line(b"Page line before the forms", 740) + b"/Fm1 Do\n" + \
        line(b"Page line after the forms", 80)
    outer = (line(b"Outer form line before", 680) + b"/Fm2 Do\n" +
             line(b"Outer form line after", 200))
    inner = (line(b"Inner form line before", 620) + b"q 100 300 400 200 re W n /Sh1 sh Q\n" +
             line(b"Inner form line after", 260))
    form = b"/Type /XObject /Subtype /Form /BBox [0 0 612 792] /Resources %s "
    objects = page_objects(content, b"<< /Font << /F1 5 0 R >> /XObject << /Fm1 6 0 R >> >>")
    objects += [stream(outer, form % b"<< /Font << /F1 5 0 R >> /XObject << /Fm2 7 0 R >> >>"),
                stream(inner, form % b"<< /Font << /F1 5 0 R >> /Shading << /Sh1 8 0 R >> >>")]
    objects += shading_objects(8)
    write("form_nested.pdf", objects)


def tiling_pattern():
    # 6 pattern, 7 shading, 8 its function.
    content = (line(b"Line before the pattern", 740) +
               b"q /Pattern cs /P1 scn 100 300 400 200 re f Q\n" +
               line(b"Line after the pattern", 200) + line(b"Last line of the page", 80))
    tile = b"0 0 1 rg 0 0 50 50 re f q 0 0 100 100 re W n /Sh1 sh Q\n"
    pattern = stream(tile, b"/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 "
                     b"/BBox [0 0 100 100] /XStep 100 /YStep 100 "
                     b"/Resources << /Shading << /Sh1 7 0 R >> >> ")
    objects = page_objects(content, b"<< /Font << /F1 5 0 R >> /Pattern << /P1 6 0 R >> >>")
    objects += [pattern] + shading_objects(7)
    write("tiling_pattern.pdf", objects)


def type3_glyph():
    # 6 Type 3 font, 7 glyph a, 8 glyph b, 9 shading, 10 its function.
    content = (line(b"Line before the glyphs", 740) +
               b"BT /F3 24 Tf 72 500 Td (abba) Tj ET\n" +
               line(b"Line after the glyphs", 200))
    font = (b"<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] "
            b"/FontMatrix [0.001 0 0 0.001 0 0] /FirstChar 97 /LastChar 98 /Widths [1000 1000] "
            b"/Encoding << /Type /Encoding /Differences [97 /a /b] >> "
            b"/CharProcs << /a 7 0 R /b 8 0 R >> /Resources << /Shading << /Sh1 9 0 R >> >> >>")
    glyph_a = stream(b"1000 0 d0 q 0 0 800 800 re W n /Sh1 sh Q\n")
    glyph_b = stream(b"1000 0 0 0 800 800 d1 0 0 800 800 re f\n")
    objects = page_objects(content, b"<< /Font << /F1 5 0 R /F3 6 0 R >> >>")
    objects += [font, glyph_a, glyph_b] + shading_objects(9)
    write("type3_glyph.pdf", objects)


def shading_nine():
    # 6 shading, 7 its function.
    content = line(b"Line 0 before the shadings", 760)
    for k in range(1, 10):
        content += b"q 100 300 400 200 re W n /Sh1 sh Q\n" + line(b"Line %d after shading %d" %
                                                                   (k, k), 760 - 70 * k)
    objects = page_objects(content, b"<< /Font << /F1 5 0 R >> /Shading << /Sh1 6 0 R >> >>")
    objects += shading_objects(6)
    write("shading_nine.pdf", objects)


def icons_400():
    # 6 the picture: rows of a repeating ramp, so its stream stays small.
    side = 1024
    row = bytes((x * 7 + c * 50) % 256 for x in range(side) for c in range(3))
    picture = stream(row * side, b"/Type /XObject /Subtype /Image /Width %d /Height %d "
                     b"/ColorSpace /DeviceRGB /BitsPerComponent 8 " % (side, side))
    content = line(b"Four hundred icons of one picture", 760)
    for k in range(400):
        x, y = 40 + (k % 20) * 27, 100 + (k // 20) * 30
        content += b"q 24 0 0 24 %d %d cm /Im1 Do Q\n" % (x, y)
    objects = page_objects(content, b"<< /Font << /F1 5 0 R >> /XObject << /Im1 6 0 R >> >>")
    objects.append(picture)
    write("icons_400.pdf", objects)


def inline_992mb():
    # 500 bytes in hexadecimal: the filter's end mark ends the picture's data.
    data = (bytes(range(250)) * 2).hex().encode() + b">"
    content = (line(b"Before the inline picture", 740) +
               b"q 200 0 0 200 100 300 cm\nBI /W 18000 /H 18372 /BPC 8 /CS /RGB /F /AHx ID\n" +
               data + b"\nEI Q\n" + line(b"After the inline picture", 120))
    objects = page_objects(content, b"<< /Font << /F1 5 0 R >> >>")
    # Not compressed: the picture's data must stand in the contents as written.
    objects[3] = b"<< /Length %d >>\nstream\n" % len(content) + content + b"\nendstream"
    write("inline_992mb.pdf", objects)


def zeros_packed(mebibytes):
    """Flate data of that many MiB of zeros: after a full flush each MiB packs the same."""
    packer = zlib.compressobj(9)
    pieces = [packer.compress(bytes(1 << 20)) + packer.flush(zlib.Z_FULL_FLUSH)
              for _ in range(2)]
    return pieces[0] + pieces[1] * (mebibytes - 1) + packer.flush()


def inline_indexed():
    side = 8944
    data = zlib.compress(zeros_packed(side * side // (1 << 20) + 1), 9).hex().encode() + b">"
    content = (line(b"Before the inline picture", 740) +
               b"q 200 0 0 200 100 300 cm\nBI /W %d /H %d /BPC 8 /CS [/I /RGB 1 <0000ff00ff00>] "
               b"/F [/AHx /Fl /Fl] ID\n" % (side, side) + data + b"\nEI Q\n" +
               line(b"After the inline picture", 120))
    objects = page_objects(content, b"<< /Font << /F1 5 0 R >> >>")
    write("inline_indexed.pdf", objects)


FIXTURES = [form_nested, tiling_pattern, type3_glyph, shading_nine, icons_400, inline_992mb,
            inline_indexed]

if __name__ == "__main__":
    for make in FIXTURES:
        make()
    sys.exit(0)
