#!/usr/bin/env python3
"""Makes the broken-page fixtures: two-page PDFs whose page 1 is whole and whose page 2 holds
one thing the PDF engine gives up on.

Page 1 reads "Page one is whole." Page 2 draws "Drawn before the fault." first, then the fault,
then "Drawn after the fault.":

  image_huge.pdf         an image that claims 2,000,000,000 x 2,000,000,000 pixels and holds
                         twelve bytes
  inline_image_huge.pdf  an inline image that claims 100,000 x 100,000 pixels and holds twelve
                         bytes
  type3_recursive.pdf    a Type 3 font whose coloured glyph draws itself with the same font
  nested_arrays.pdf      a text array nested 100,000 deep
  page_tree_loop.pdf     no fault in the drawing: the page tree's second entry is the page tree
                         itself, so page 2 cannot be found at all

One more file is a document cut short, as a download that stopped:

  cut_download.pdf       a 100-page report whose page tree and page objects come first and
                         whose page contents follow, cut after 30 % of its bytes: the pages
                         open, but the contents of most of them are missing and one is cut
                         inside its stream
  cut_before_contents.pdf  the same of 17 pages, cut where its page contents begin: every
                         page opens, and none draws anything

A folder named on the command line gets the files in place of the script's own. The files are
written with Python alone: qpdf would mend or refuse some of these faults.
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
FIRST_PAGE = b"BT /F1 24 Tf 72 750 Td (Page one is whole.) Tj ET\n"
BEFORE = b"BT /F1 18 Tf 72 750 Td (Drawn before the fault.) Tj ET\n"
AFTER = b"BT /F1 18 Tf 72 100 Td (Drawn after the fault.) Tj ET\n"


def stream(data, extra=b""):
    packed = zlib.compress(data, 9)
    return (b"<< /Length %d /Filter /FlateDecode " % len(packed) + extra + b">>\nstream\n" +
            packed + b"\nendstream")


def raw_stream(data, extra=b""):
    return b"<< /Length %d " % len(data) + extra + b">>\nstream\n" + data + b"\nendstream"


def write_pdf(name, objects):
    """objects[i] is the body of object i + 1; object 1 is the catalog."""
    out = pdf_bytes(objects, PDF17_BINARY_HEADER)
    with open(os.path.join(OUT, name), "wb") as pdf:
        pdf.write(out)


def two_pages(fault, resources=b"", extra_objects=()):
    """1 catalog, 2 pages, 3 and 4 the pages, 5 and 6 their contents, 7 Helvetica, then
    `extra_objects` from 8. Page 2's content draws `fault` between its two lines."""
    return [b"<< /Type /Catalog /Pages 2 0 R >>",
            b"<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 /MediaBox [0 0 595 842] >>",
            b"<< /Type /Page /Parent 2 0 R /Resources << /Font << /F1 7 0 R >> >> "
            b"/Contents 5 0 R >>",
            b"<< /Type /Page /Parent 2 0 R /Resources << /Font << /F1 7 0 R >> " + resources +
            b" >> /Contents 6 0 R >>",
            stream(FIRST_PAGE),
            stream(BEFORE + fault + AFTER),
            HELVETICA] + list(extra_objects)


def image_huge():
    image = raw_stream(b"\x80" * 12, b"/Type /XObject /Subtype /Image /Width 2000000000 "
                       b"/Height 2000000000 /BitsPerComponent 8 /ColorSpace /DeviceRGB ")
    write_pdf("image_huge.pdf", two_pages(b"q 200 0 0 200 72 400 cm /Im1 Do Q\n",
                                          b"/XObject << /Im1 8 0 R >>", [image]))


def inline_image_huge():
    fault = (b"q 200 0 0 200 72 400 cm\nBI /W 100000 /H 100000 /BPC 8 /CS /RGB ID\n" +
             b"\x80" * 12 + b"\nEI\nQ\n")
    write_pdf("inline_image_huge.pdf", two_pages(fault))


def type3_recursive():
    # Object 8 the font, 9 the glyph that shows itself again.
    font = (b"<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] "
            b"/FontMatrix [0.001 0 0 0.001 0 0] /FirstChar 97 /LastChar 97 /Widths [1000] "
            b"/Encoding << /Type /Encoding /Differences [97 /a] >> /CharProcs << /a 9 0 R >> "
            b"/Resources << /Font << /F3 8 0 R >> >> >>")
    glyph = stream(b"1000 0 d0\n0 0 500 500 re f\n"
                   b"BT /F3 1000 Tf 0 0 Td (a) Tj ET\n")
    write_pdf("type3_recursive.pdf",
              two_pages(b"BT /F3 48 Tf 72 400 Td (a) Tj ET\n", b"/Font << /F1 7 0 R /F3 8 0 R >>",
                        [font, glyph]))


def nested_arrays():
    depth = 100000
    fault = b"BT /F1 18 Tf 72 400 Td " + b"[" * depth + b"(deep)" + b"]" * depth + b" TJ ET\n"
    write_pdf("nested_arrays.pdf", two_pages(fault))


def page_tree_loop():
    objects = two_pages(b"")
    objects[1] = b"<< /Type /Pages /Kids [3 0 R 2 0 R] /Count 2 /MediaBox [0 0 595 842] >>"
    write_pdf("page_tree_loop.pdf", objects)


def cut_download():
    count = 100
    # 1 catalog, 2 page tree, 3 Helvetica, 4.. the pages, then their contents.
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>",
               b"<< /Type /Pages /Kids [%s] /Count %d /MediaBox [0 0 595 842] >>" % (
                   b" ".join(b"%d 0 R" % (4 + k) for k in range(count)), count),
               HELVETICA]
    objects += [b"<< /Type /Page /Parent 2 0 R /Resources << /Font << /F1 3 0 R >> >> "
                b"/Contents %d 0 R >>" % (4 + count + k) for k in range(count)]
    for k in range(count):
        lines = b"".join(b"BT /F1 11 Tf 72 %d Td (Report page %d, line %d: the figures of the "
                         b"quarter in words.) Tj ET\n" % (780 - 14 * n, k + 1, n + 1)
                         for n in range(50))
        objects.append(stream(lines))
    whole = pdf_bytes(objects, PDF17_BINARY_HEADER)
    with open(os.path.join(OUT, "cut_download.pdf"), "wb") as pdf:
        pdf.write(whole[:len(whole) * 3 // 10])


def cut_before_contents():
    count = 17
    # 1 catalog, 2 page tree, 3 Helvetica, 4.. the pages, then their contents.
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>",
               b"<< /Type /Pages /Kids [%s] /Count %d /MediaBox [0 0 595 842] >>" % (
                   b" ".join(b"%d 0 R" % (4 + k) for k in range(count)), count),
               HELVETICA]
    objects += [b"<< /Type /Page /Parent 2 0 R /Resources << /Font << /F1 3 0 R >> >> "
                b"/Contents %d 0 R >>" % (4 + count + k) for k in range(count)]
    for k in range(count):
        lines = b"".join(b"BT /F1 11 Tf 72 %d Td (Manual page %d, line %d: how the part is "
                         b"fitted.) Tj ET\n" % (780 - 14 * n, k + 1, n + 1) for n in range(50))
        objects.append(stream(lines))
    whole = pdf_bytes(objects, PDF17_BINARY_HEADER)
    cut = whole.index(b"\n%d 0 obj" % (4 + count)) + 1
    with open(os.path.join(OUT, "cut_before_contents.pdf"), "wb") as pdf:
        pdf.write(whole[:cut])


if __name__ == "__main__":
    image_huge()
    inline_image_huge()
    type3_recursive()
    nested_arrays()
    page_tree_loop()
    cut_download()
    cut_before_contents()
    sys.exit(0)
