#!/usr/bin/env python3
"""Makes a document of many pages cheaply: every page is a small object of its own that shows
the one content stream all pages share ("A page of many."), all of them kids of the root.

Usage: make_many_pages.py PATH PAGES
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "lib"))
from pdf_file import pdf_bytes  # noqa: E402

CONTENT = b"BT /F1 12 Tf 72 700 Td (A page of many.) Tj ET"
FIRST_PAGE = 6  # object number of the first page


def many_pages(pages):
    kids = b" ".join(b"%d 0 R" % (FIRST_PAGE + i) for i in range(pages))
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [" + kids + b"] /Count %d >>" % pages,
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        b"<< /Length %d >>\nstream\n" % len(CONTENT) + CONTENT + b"\nendstream",
        b"<< /Font << /F1 3 0 R >> >>",
    ]
    page = b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources 5 0 R " \
           b"/Contents 4 0 R >>"
    objects += [page] * pages
    return pdf_bytes(objects)


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    with open(sys.argv[1], "wb") as out:
        out.write(many_pages(int(sys.argv[2])))
    return 0


if __name__ == "__main__":
    sys.exit(main())
