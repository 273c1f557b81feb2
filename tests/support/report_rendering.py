#!/usr/bin/python3
"""Prints, for a source converted to each format and rendered by LibreOffice, what a reader
meets: the page count against the source's, the word-offset measure (word_offsets.py) and the
characters hidden under later fills or pictures (paint_visibility.py) against the source's.

Usage: report_rendering.py PGCONVERT SOURCE.pdf FORMAT... [--pages FIRST-LAST]
"""

import argparse
import os
import sys
import tempfile

import fitz

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from paint_visibility import PagePaint  # noqa: E402
from rendered_conversion import rendered_in_formats  # noqa: E402
from word_offsets import DocumentOffsets  # noqa: E402


def chosen_pages(source, pages):
    """The source's pages a range "FIRST-LAST" names, as a document of their own."""
    if not pages:
        return source
    first, _, last = pages.partition("-")
    part = fitz.open()
    part.insert_pdf(source, from_page=int(first) - 1, to_page=int(last or first) - 1)
    return part


def hidden_chars(document):
    return sum(PagePaint(page).hidden_chars() for page in document)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("pgconvert")
    parser.add_argument("source")
    parser.add_argument("formats", nargs="+", choices=["docx", "rtf", "doc", "pptx"])
    parser.add_argument("--pages", help="a range FIRST-LAST of the source's pages")
    args = parser.parse_args()
    source = chosen_pages(fitz.open(args.source), args.pages)
    print(f"{os.path.basename(args.source)}: {source.page_count} pages, "
          f"{hidden_chars(source)} characters hidden")
    with tempfile.TemporaryDirectory() as folder:
        outputs, rendered = rendered_in_formats(args.pgconvert, args.source, args.formats,
                                                folder, args.pages)
        for fmt, path in outputs.items():
            document = fitz.open(rendered[path])
            print(f"  {fmt}: {document.page_count} pages; offsets "
                  f"{DocumentOffsets(source, document)}; {hidden_chars(document)} characters "
                  "hidden")
    return 0


if __name__ == "__main__":
    sys.exit(main())
