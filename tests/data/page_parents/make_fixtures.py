#!/usr/bin/env python3
"""Makes the fixtures of pages whose /Parent chain is bogus. Each file has three pages under one
root node, which holds what every page inherits: an A4 media box and the resources, whose one
font draws letters through its own encoding (codes 1 to 26 are a to z), so that a page that
inherits nothing from the root has no font to read its text with:

  parent_loop.pdf       page 2's parent is a node whose parent is page 2's parent again
  parent_loop_shared.pdf  pages 2 and 3 share a parent that turns its pages a quarter turn
                        (/Rotate 90) and whose parent's parent is that parent again
  parent_missing.pdf    page 2 has no /Parent
  parent_not_a_node.pdf page 2's parent is the font
  root_parent_loop.pdf  the root names itself as its parent: every page's chain loops above
                        the root

Usage: make_fixtures.py [FOLDER] (this script's folder by default). Written with Python alone,
byte for byte the same each run.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "lib"))
from pdf_file import PDF17_BINARY_HEADER, pdf_bytes  # noqa: E402

LETTERS = b"abcdefghijklmnopqrstuvwxyz"
# Codes 1 to 26 draw a to z.
FONT = (b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /Type /Encoding "
        b"/Differences [1 " + b" ".join(b"/" + bytes([c]) for c in LETTERS) + b"] >> >>")


def coded(text):
    return bytes(LETTERS.index(c) + 1 if c in LETTERS else c for c in text)


def raw_stream(data):
    return b"<< /Length %d >>\nstream\n" % len(data) + data + b"\nendstream"


def write(name, page2_parent, root_parent=b"", page3_parent=b"/Parent 2 0 R ", loop_node=b""):
    # 1 catalog, 2 root, 3 font, 4-6 pages, 7-9 their contents, 10 and 11 the nodes of a loop.
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>",
               b"<< /Type /Pages " + root_parent + b"/Kids [4 0 R 5 0 R 6 0 R] /Count 3 "
               b"/MediaBox [0 0 595 842] /Resources << /Font << /F1 3 0 R >> >> >>",
               FONT]
    for k in range(3):
        parent = [b"/Parent 2 0 R ", page2_parent, page3_parent][k]
        objects.append(b"<< /Type /Page " + parent + b"/Contents %d 0 R >>" % (7 + k))
    for k in range(3):
        line = coded(b"text of page %s" % [b"one", b"two", b"three"][k])
        objects.append(raw_stream(b"BT /F1 16 Tf 72 760 Td (" + line + b") Tj ET"))
    objects.append(b"<< /Type /Pages /Parent 11 0 R /Kids [5 0 R] /Count 1 " + loop_node + b">>")
    objects.append(b"<< /Type /Pages /Parent 10 0 R /Kids [10 0 R] /Count 1 >>")
    with open(os.path.join(OUT, name), "wb") as out:
        out.write(pdf_bytes(objects, PDF17_BINARY_HEADER))


OUT = sys.argv[1] if len(sys.argv) > 1 else HERE

if __name__ == "__main__":
    write("parent_loop.pdf", b"/Parent 10 0 R ")
    write("parent_loop_shared.pdf", b"/Parent 10 0 R ", page3_parent=b"/Parent 10 0 R ",
          loop_node=b"/Rotate 90 ")
    write("parent_missing.pdf", b"")
    write("parent_not_a_node.pdf", b"/Parent 3 0 R ")
    write("root_parent_loop.pdf", b"/Parent 2 0 R ", b"/Parent 2 0 R ")
