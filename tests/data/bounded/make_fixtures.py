#!/usr/bin/env python3
"""Makes the unbounded-work fixtures: small PDFs whose single page (or page tree) asks for far
more work than any ordinary document.

  fanout.pdf        form XObjects that each draw the next four times, 30 levels deep (4^30
                    small squares)
  long_string.pdf   one text string of 2,000,000 characters: a 1,000,000-character word, then
                    125,000 eight-character words, squeezed onto one line of the page
  long_line.pdf     one text string of 250,000 different seven-letter words, on one line of
                    the page (the glyphs are of full size and overlap: each moves the pen by
                    1/10,000 point)
  rects_40000.pdf   one path of 40,000 rectangles, filled once
  blank_10000.pdf   a flat page tree of 10,000 blank pages
  run_140000.pdf    one string of 140,000 glyphs at 1 point, 649 of them on the page
  clipped_run.pdf   one text object of 73,600 glyphs whose last 8,000 are clipped away
  report_1000.pdf   1,000 pages of forty text lines
  long_run_second.pdf  a short page 1, then the 2,000,000-character string on page 2
  links_50000.pdf   50,000 pages; page 1 holds 10,000 links to the last ten pages
  crowded_tables.pdf  a short page 1, then a tall page 2 of 300 ruled tables of 400 cells,
                    one under the other: long table detection on one page
  long_path.pdf     a line of text over one filled path of 4,000,000 line segments
  image_bomb.pdf    a line of text over one 65,536 x 65,536 grey picture whose 4 GiB of
                    samples are all zero, Flate-compressed twice (the file stays a few KB)
  tiny_tiles.pdf    a line of text above a rectangle filled with a coloured tiling pattern
                    whose tile is 1 x 1 and whose steps are 0.01 (billions of tiles)
  zigzag_250000.pdf  a line of text, then one filled path of 250,000 line segments that each
                    run from the bottom of the page's middle to its top
  inline_bomb.pdf   a line of text, an inline picture of 50,000 x 50,000 grey samples given 500
                    bytes of data (in hexadecimal), and a line of text after it
  tiles_pages.pdf   a short page 1, then 40 pages filled with a pattern of 0.35-point steps
  zigzag_pages.pdf  a short page 1, then 30 pages each holding a tall zig-zag of 2,000 segments
  huge_shading.pdf  a line of text, a shading whose sampled function declares 65,535 x 65,535
                    samples of 32 bits in three outputs (about 51 GB), and a line of text after it

Names given on the command line make those fixtures only.

The files are written with Python alone and then rewritten by qpdf (object streams, compressed
streams) so they stay small.
"""
import os
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "lib"))
from pdf_file import PDF17_BINARY_HEADER, pdf_bytes  # noqa: E402


def font(name):
    return b"<< /Type /Font /Subtype /Type1 /BaseFont /" + name + b" /Encoding /WinAnsiEncoding >>"


def stream(data, extra=b""):
    packed = zlib.compress(data, 9)
    return (b"<< /Length %d /Filter /FlateDecode " % len(packed) + extra + b">>\nstream\n" +
            packed + b"\nendstream")


def write_pdf(path, objects):
    """objects[i] is the body of object i + 1; object 1 is the catalog."""
    out = pdf_bytes(objects, PDF17_BINARY_HEADER)
    with tempfile.NamedTemporaryFile(suffix=".pdf", delete=False) as raw:
        raw.write(out)
    try:
        subprocess.run(["qpdf", "--deterministic-id", "--object-streams=generate",
                        "--compress-streams=y", "--recompress-flate", "--compression-level=9",
                        raw.name, path], check=True)
    finally:
        os.unlink(raw.name)


def one_page(content, resources):
    # 1 catalog, 2 pages, 3 page, 4 content, then the resources' objects from 5.
    return [b"<< /Type /Catalog /Pages 2 0 R >>",
            b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
            b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources " + resources +
            b" /Contents 4 0 R >>",
            stream(content)]


def fanout():
    depth = 30
    first = 5
    objects = one_page(b"/X0 Do\n", b"<< /XObject << /X0 5 0 R >> >>")
    for level in range(depth + 1):
        if level < depth:
            content = b"/Xn Do /Xn Do /Xn Do /Xn Do\n"
            resources = b"/Resources << /XObject << /Xn %d 0 R >> >> " % (first + level + 1)
        else:
            content = b"0 0 1 rg 300 400 4 4 re f\n"
            resources = b""
        objects.append(stream(content, b"/Type /XObject /Subtype /Form /BBox [0 0 612 792] " +
                              resources))
    write_pdf(os.path.join(HERE, "fanout.pdf"), objects)


def long_string():
    word = b"abcdefghij" * 100000
    words = b"abcdefg " * 125000
    text = word + words
    assert len(text) == 2000000
    # Helvetica's letters are about 500 thousandths wide: 2,000,000 of them at 12 points,
    # scaled to 1/50,000 across, make a line of about 240 points.
    content = b"BT /F1 12 Tf 0.00002 0 0 1 36 400 Tm (" + text + b") Tj ET\n"
    write_pdf(os.path.join(HERE, "long_string.pdf"),
              one_page(content, b"<< /Font << /F1 5 0 R >> >>") + [font(b"Helvetica")])


def long_line():
    def word(n):
        letters = bytearray()
        for _ in range(7):
            letters.append(ord("a") + n % 26)
            n //= 26
        return bytes(letters)
    text = b" ".join(word(n) for n in range(250000)) + b" "
    assert len(text) == 2000000
    # Courier's glyphs are 600 thousandths wide: 7.2 points at 12 points, less a character
    # spacing of 7.1999, move the pen by 0.0001 point: the line is about 200 points long.
    content = b"BT /F1 12 Tf -7.1999 Tc 1 0 0 1 36 400 Tm (" + text + b") Tj ET\n"
    write_pdf(os.path.join(HERE, "long_line.pdf"),
              one_page(content, b"<< /Font << /F1 5 0 R >> >>") + [font(b"Courier")])


def rects():
    parts = [b"0 0 0.5 rg\n"]
    for i in range(40000):
        x = 20 + (i % 200) * 2.8
        y = 20 + (i // 200) * 3.7
        parts.append(b"%.1f %.1f 2 2 re\n" % (x, y))
    parts.append(b"f\n")
    write_pdf(os.path.join(HERE, "rects_40000.pdf"), one_page(b"".join(parts), b"<< >>"))


def blank_pages():
    count = 10000
    kids = b" ".join(b"%d 0 R" % (3 + i) for i in range(count))
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>",
               b"<< /Type /Pages /MediaBox [0 0 612 792] /Count %d /Kids [" % count + kids +
               b"] >>"]
    objects += [b"<< /Type /Page /Parent 2 0 R >>"] * count
    write_pdf(os.path.join(HERE, "blank_10000.pdf"), objects)


def long_run():
    # Helvetica's W is 944 thousandths wide: at 1 point, 649 of the 140,000 glyphs of the one
    # string begin on the 612-point page; the rest run off its right edge.
    content = b"BT /F1 1 Tf 0 400 Td (" + b"W" * 140000 + b") Tj ET\n"
    write_pdf(os.path.join(HERE, "run_140000.pdf"),
              one_page(content, b"<< /Font << /F1 5 0 R >> >>") + [font(b"Helvetica")])


def clipped_run():
    # One text object under a clip that shows the upper half of the page: 82 lines of 800 A
    # (65,600 glyphs) in that half, then 10 lines of 800 B in the lower half, clipped away.
    lines = [b"1 0 0 1 4 %.1f Tm (%s) Tj" % (780 - 1.2 * i, b"A" * 800) for i in range(82)]
    lines += [b"1 0 0 1 4 %.1f Tm (%s) Tj" % (300 - 1.2 * i, b"B" * 800) for i in range(10)]
    content = (b"q 0 396 612 396 re W n BT /F1 1 Tf\n" + b"\n".join(lines) + b"\nET Q\n")
    write_pdf(os.path.join(HERE, "clipped_run.pdf"),
              one_page(content, b"<< /Font << /F1 5 0 R >> >>") + [font(b"Helvetica")])


def text_pages(name, count, content_of, box_of=lambda i: None, tile=None):
    """count pages, page i (from 0) drawing content_of(i) in Helvetica /F1; box_of(i), when
    not None, is the page's own (width, height); `tile`, a pattern object every page has as
    /P1."""
    kids = b" ".join(b"%d 0 R" % (4 + 2 * i) for i in range(count))
    patterns = b" /Pattern << /P1 %d 0 R >>" % (4 + 2 * count) if tile else b""
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>",
               b"<< /Type /Pages /MediaBox [0 0 612 792] /Count %d /Kids [" % count + kids +
               b"] /Resources << /Font << /F1 3 0 R >>" + patterns + b" >> >>",
               font(b"Helvetica")]
    for i in range(count):
        box = box_of(i)
        media = b" /MediaBox [0 0 %d %d]" % box if box else b""
        objects.append(b"<< /Type /Page /Parent 2 0 R%s /Contents %d 0 R >>" % (media, 5 + 2 * i))
        objects.append(stream(content_of(i)))
    if tile:
        objects.append(tile)
    write_pdf(os.path.join(HERE, name), objects)


def report_1000():
    # A thousand pages of forty lines each: a large document for the writers' finish.
    def page(i):
        lines = [b"BT /F1 11 Tf 56 %d Td (Page %d line %d: the quick brown fox jumps over "
                 b"the lazy dog near the river bank.) Tj ET" % (760 - 18 * k, i + 1, k + 1)
                 for k in range(40)]
        return b"\n".join(lines) + b"\n"
    text_pages("report_1000.pdf", 1000, page)


def long_run_second():
    # Page 1 a line of text, page 2 the 2,000,000-character string of long_string.pdf: a job
    # shows its first page done before the long one begins.
    long_text = b"abcdefghij" * 100000 + b"abcdefg " * 125000
    def page(i):
        if i == 0:
            return b"BT /F1 12 Tf 72 700 Td (A short first page.) Tj ET\n"
        return b"BT /F1 12 Tf 0.00002 0 0 1 36 400 Tm (" + long_text + b") Tj ET\n"
    text_pages("long_run_second.pdf", 2, page)


def links_50000():
    # 50,000 pages in one flat tree; page 1 holds 10,000 links, a thousand to each of the last
    # ten pages, each scrolling to its own height, and a word "L" inside each link.
    count = 50000
    links = 10000
    last = [count - 10 + k for k in range(10)]  # pages from 0
    kids = b" ".join(b"%d 0 R" % (4 + i) for i in range(count))
    annots = []
    for n in range(links):
        x = 20 + (n % 100) * 5.7
        y = 40 + (n // 100) * 7
        target = 4 + last[n % 10]
        annots.append(b"<< /Type /Annot /Subtype /Link /Rect [%.1f %d %.1f %d] /Border [0 0 0] "
                      b"/Dest [%d 0 R /XYZ 0 %d 0] >>" % (x, y, x + 5, y + 6, target,
                                                          700 - n % 10))
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>",
               b"<< /Type /Pages /MediaBox [0 0 612 792] /Count %d /Kids [" % count + kids +
               b"] /Resources << /Font << /F1 3 0 R >> >> >>",
               font(b"Helvetica")]
    words = [b"BT /F1 5 Tf %.1f %d Td (L) Tj ET" % (20 + (n % 100) * 5.7 + 1, 40 + (n // 100) * 7 + 1)
             for n in range(links)]
    first = (b"BT /F1 12 Tf 72 760 Td (Ten thousand links below.) Tj ET\n" +
             b"\n".join(words) + b"\n")
    objects.append(b"<< /Type /Page /Parent 2 0 R /Contents %d 0 R /Annots [" %
                   (4 + count) + b" ".join(annots) + b"] >>")
    objects += [b"<< /Type /Page /Parent 2 0 R >>"] * (count - 1)
    objects.append(stream(first))
    write_pdf(os.path.join(HERE, "links_50000.pdf"), objects)


def crowded_tables():
    # Page 2: a column of 300 ruled tables, each one row of two rows by 200 columns of 11-point
    # cells, a number in its first and its last cell. Each cell is weighed against the rules of
    # every table of its column: the page's table detection takes many seconds, each table a
    # small part of them.
    columns, tables, side, gap, margin = 200, 300, 11, 8, 20
    width = 2 * margin + columns * side
    height = 2 * margin + tables * 2 * side + (tables - 1) * gap
    right = margin + columns * side
    parts = [b"0 G 0.5 w"]
    for t in range(tables):
        top = height - margin - t * (2 * side + gap)
        bottom = top - 2 * side
        path = [b"%d %d m %d %d l" % (margin, top - r * side, right, top - r * side)
                for r in range(3)]
        path += [b"%d %d m %d %d l" % (margin + c * side, top, margin + c * side, bottom)
                 for c in range(columns + 1)]
        parts.append(b" ".join(path) + b" S")
        parts.append(b"BT /F1 5 Tf %d %d Td (%d) Tj ET" % (margin + 2, top - side + 3, t))
        parts.append(b"BT /F1 5 Tf %d %d Td (%d) Tj ET" % (right - side + 2, bottom + 3, t))
    grid = b"\n".join(parts) + b"\n"

    def page(i):
        return b"BT /F1 12 Tf 72 700 Td (A short first page.) Tj ET\n" if i == 0 else grid
    text_pages("crowded_tables.pdf", 2, page, lambda i: (width, height) if i else None)


LABEL = b"BT /F1 14 Tf 72 720 Td (%s) Tj ET\n"


def long_path():
    segments = 4000000
    zigzag = b"500 120 l 100 120.5 l\n" * (segments // 2)
    content = (LABEL % b"One path of four million segments" + b"0.2 0.4 0.8 rg 100 120 m\n" +
               zigzag + b"f\n")
    write_pdf(os.path.join(HERE, "long_path.pdf"),
              one_page(content, b"<< /Font << /F1 5 0 R >> >>") + [font(b"Helvetica")])


def deflate_twice(size, chunk=1 << 24):
    """`size` zero bytes, compressed, and that compressed again, without holding either whole."""
    inner = zlib.compressobj(9)
    outer = zlib.compressobj(9)
    packed = []
    zeros = bytes(chunk)
    for _ in range(size // chunk):
        packed.append(outer.compress(inner.compress(zeros)))
    packed.append(outer.compress(inner.flush()))
    packed.append(outer.flush())
    return b"".join(packed)


def image_bomb():
    side = 65536
    data = deflate_twice(side * side)
    content = LABEL % b"A picture of four gigabytes" + b"q 400 0 0 400 100 200 cm /Im1 Do Q\n"
    image = (b"<< /Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace /DeviceGray "
             b"/BitsPerComponent 8 /Filter [/FlateDecode /FlateDecode] /Length %d >>\nstream\n"
             % (side, side, len(data)) + data + b"\nendstream")
    objects = one_page(content, b"<< /Font << /F1 5 0 R >> /XObject << /Im1 6 0 R >> >>")
    # Written as it is: a rewrite would inflate the picture.
    with open(os.path.join(HERE, "image_bomb.pdf"), "wb") as out:
        out.write(pdf_bytes(objects + [font(b"Helvetica"), image], PDF17_BINARY_HEADER))


def small_tile(step):
    return stream(b"0.9 0.3 0.1 rg 0 0 1 1 re f\n",
                  b"/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 "
                  b"/BBox [0 0 1 1] /XStep %s /YStep %s /Resources << >> " % (step, step))


def tiny_tiles():
    content = (LABEL % b"A pattern of tiny tiles" +
               b"/Pattern cs /P1 scn 0 0 612 600 re f\n")
    tile = small_tile(b"0.01")
    write_pdf(os.path.join(HERE, "tiny_tiles.pdf"),
              one_page(content, b"<< /Font << /F1 5 0 R >> /Pattern << /P1 6 0 R >> >>") +
              [font(b"Helvetica"), tile])


def zigzag_250000():
    segments = 250000
    zigzag = b"500 700 l 100 100 l\n" * (segments // 2)
    content = (LABEL % b"One tall path of a quarter million segments" +
               b"0.2 0.4 0.8 rg 100 100 m\n" + zigzag + b"f\n")
    write_pdf(os.path.join(HERE, "zigzag_250000.pdf"),
              one_page(content, b"<< /Font << /F1 5 0 R >> >>") + [font(b"Helvetica")])


def tiles_pages():
    # Page 1 a line of text, then 40 pages each filled with a pattern of 0.35-point steps (three
    # million repeats, within a render's budget): a long job of pattern painting.
    def page(i):
        if i == 0:
            return b"BT /F1 12 Tf 72 700 Td (A short first page.) Tj ET\n"
        return (b"BT /F1 12 Tf 72 700 Td (Pattern page %d) Tj ET\n" % (i + 1) +
                b"/Pattern cs /P1 scn 0 0 612 600 re f\n")
    text_pages("tiles_pages.pdf", 41, page, tile=small_tile(b"0.35"))


def zigzag_pages():
    # Page 1 a line of text, then 30 pages each holding a tall zig-zag of 2,000 segments (within a
    # render's edge budget): a long job of path painting.
    zigzag = b"500 700 l 100 100 l\n" * 1000

    def page(i):
        if i == 0:
            return b"BT /F1 12 Tf 72 700 Td (A short first page.) Tj ET\n"
        return (b"BT /F1 12 Tf 72 720 Td (Zig-zag page %d) Tj ET\n" % (i + 1) +
                b"0.2 0.4 0.8 rg 100 100 m\n" + zigzag + b"f\n")
    text_pages("zigzag_pages.pdf", 31, page)


AFTER = b"BT /F1 14 Tf 72 120 Td (%s) Tj ET\n"


def inline_bomb():
    # 500 bytes in hexadecimal: the filter's end mark ends the picture's data where the file's
    # does, so what follows it is read.
    data = (bytes(range(250)) * 2).hex().encode() + b">"
    content = (LABEL % b"Before the inline picture" +
               b"q 200 0 0 200 100 300 cm\nBI /W 50000 /H 50000 /BPC 8 /CS /G /F /AHx ID\n" +
               data + b"\nEI Q\n" + AFTER % b"After the inline picture")
    # Written as it is: a rewrite would decode the picture.
    objects = one_page(content, b"<< /Font << /F1 5 0 R >> >>") + [font(b"Helvetica")]
    objects[3] = b"<< /Length %d >>\nstream\n" % len(content) + content + b"\nendstream"
    with open(os.path.join(HERE, "inline_bomb.pdf"), "wb") as out:
        out.write(pdf_bytes(objects, PDF17_BINARY_HEADER))


def huge_shading():
    content = (LABEL % b"Before the shading" + b"q 100 300 400 200 re W n /Sh1 sh Q\n" +
               AFTER % b"After the shading")
    shading = (b"<< /ShadingType 1 /ColorSpace /DeviceRGB /Domain [0 1 0 1] "
               b"/Matrix [400 0 0 200 100 300] /Function 7 0 R >>")
    function = stream(bytes(4096), b"/FunctionType 0 /Domain [0 1 0 1] /Range [0 1 0 1 0 1] "
                      b"/Size [65535 65535] /BitsPerSample 32 ")
    write_pdf(os.path.join(HERE, "huge_shading.pdf"),
              one_page(content, b"<< /Font << /F1 5 0 R >> /Shading << /Sh1 6 0 R >> >>") +
              [font(b"Helvetica"), shading, function])


FIXTURES = [fanout, long_string, long_line, rects, blank_pages, long_run, clipped_run,
            report_1000, long_run_second, links_50000, crowded_tables, long_path, image_bomb,
            tiny_tiles, zigzag_250000, inline_bomb, huge_shading, tiles_pages, zigzag_pages]


if __name__ == "__main__":
    wanted = sys.argv[1:]
    for make in FIXTURES:
        if not wanted or make.__name__ in wanted:
            make()
    sys.exit(0)
