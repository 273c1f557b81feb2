#!/usr/bin/env python3
"""Makes the fixtures of documents whose opening once gave a reason that misled: a page tree
nested deeper than a walk by recursion goes, a page tree whose count is negative, and
encryption by methods no reader here supports.

  deep_tree_100.pdf     two pages: the first has 100 page-tree nodes above it and reads
                        "Found 100 levels down.", the second hangs from the root and reads
                        "Second page at the top."
  deep_tree_150.pdf     the same, 150 levels down
  deep_tree_1000.pdf   the same, 1,000 levels down ("Found 1000 levels down.")
  count_negative.pdf    one page reading "The count says minus seven.", its tree's /Count -7
  encrypt_unknown_filter.pdf  encrypted by a security handler named /QuorvelLock
  encrypt_revision_99.pdf     the standard handler, revision 99
  encrypt_version_9.pdf       the standard handler, algorithm version 9

The encrypted files hold the same page as count_negative.pdf (with its /Count 1), unencrypted:
only their encryption dictionary says otherwise.

Usage: make_fixtures.py [FOLDER]  (default: next to this script)
"""
import os
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "lib"))
from pdf_file import PDF17_BINARY_HEADER, pdf_bytes  # noqa: E402

HELVETICA = b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"
FILE_ID = b"/ID [<5175f27e11a04b5c9a4f3d2e1b0c8d7f> <5175f27e11a04b5c9a4f3d2e1b0c8d7f>]"
# Owner and user entries of 32 bytes: their value never matters, the method is refused first.
KEY_ENTRIES = b"/O <" + b"ab" * 32 + b"> /U <" + b"cd" * 32 + b"> /P -3904"


def stream(data):
    packed = zlib.compress(data, 9)
    return b"<< /Length %d /Filter /FlateDecode >>\nstream\n" % len(packed) + packed + \
        b"\nendstream"


def text_page(parent, contents, line):
    body = b"BT /F1 20 Tf 72 750 Td (" + line + b") Tj ET\n"
    page = (b"<< /Type /Page /Parent %d 0 R /MediaBox [0 0 595 842] "
            b"/Resources << /Font << /F1 %%d 0 R >> >> /Contents %d 0 R >>" % (parent, contents))
    return page, stream(body)


def deep_tree(levels):
    """1 catalog, 2 the root, 3 .. levels + 1 the nested nodes (the deep page has `levels` nodes
    above it), then the deep page, the top page, their contents and the font."""
    deep_page = levels + 2
    top_page = levels + 3
    font = levels + 6
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>",
               b"<< /Type /Pages /Kids [3 0 R %d 0 R] /Count 2 >>" % top_page]
    for number in range(3, levels + 2):
        objects.append(b"<< /Type /Pages /Parent %d 0 R /Kids [%d 0 R] /Count 1 >>" %
                       (number - 1, number + 1))
    page, contents = text_page(levels + 1, levels + 4, b"Found %d levels down." % levels)
    objects.append(page % font)
    page, second = text_page(2, levels + 5, b"Second page at the top.")
    objects.append(page % font)
    objects += [contents, second, HELVETICA]
    assert len(objects) == font and deep_page == len(objects) - 4
    return pdf_bytes(objects, PDF17_BINARY_HEADER)


def one_page(count, trailer=b""):
    page, contents = text_page(2, 4, b"The count says minus seven.")
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>",
               b"<< /Type /Pages /Kids [3 0 R] /Count %d >>" % count,
               page % 5, contents, HELVETICA]
    return pdf_bytes(objects, PDF17_BINARY_HEADER, trailer)


def encrypted(handler):
    return one_page(1, b"/Encrypt << " + handler + b" " + KEY_ENTRIES + b" >> " + FILE_ID)


FIXTURES = {
    "deep_tree_100.pdf": lambda: deep_tree(100),
    "deep_tree_150.pdf": lambda: deep_tree(150),
    "deep_tree_1000.pdf": lambda: deep_tree(1000),
    "count_negative.pdf": lambda: one_page(-7),
    "encrypt_unknown_filter.pdf": lambda: encrypted(b"/Filter /QuorvelLock /V 2 /R 3 /Length 128"),
    "encrypt_revision_99.pdf": lambda: encrypted(b"/Filter /Standard /V 2 /R 99 /Length 128"),
    "encrypt_version_9.pdf": lambda: encrypted(b"/Filter /Standard /V 9 /R 3 /Length 128"),
}


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else HERE
    for name, make in FIXTURES.items():
        with open(os.path.join(folder, name), "wb") as pdf:
            pdf.write(make())


if __name__ == "__main__":
    main()
