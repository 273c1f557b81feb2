#!/usr/bin/python3
"""How the numbers and words of our TXT and EPUB keep the PDF's text (PyMuPDF).

Usage: real_numbers.py [--list] SOURCE.pdf OUTPUT.txt|OUTPUT.epub [...]

Numbers: every run of digits (with inner "." or ",") of the PDF's text and of the output, as
multisets; "missing" counts those of the PDF the output lacks, "extra" those the output has and
the PDF lacks. Words: the same over blank-separated words (NFKC). Prints one line per output;
with --list also the words most often missing and extra.
"""

import collections
import html
import re
import sys
import unicodedata
import zipfile

import fitz

NUMBER = re.compile(r"\d+(?:[.,]\d+)*")


def pdf_text(path):
    with fitz.open(path) as doc:
        return "\n".join(page.get_text() for page in doc)


def epub_text(path):
    parts = []
    with zipfile.ZipFile(path) as book:
        for name in sorted(book.namelist()):
            if name.endswith((".xhtml", ".html")) and "nav" not in name.lower():
                body = book.read(name).decode("utf-8")
                body = re.sub(r"<(/?)(p|div|h\d|li|br|tr|td)\b[^>]*>", "\n", body)
                parts.append(html.unescape(re.sub(r"<[^>]+>", "", body)))
    return "\n".join(parts)


def output_text(path):
    if path.endswith(".epub"):
        return epub_text(path)
    with open(path, encoding="utf-8-sig") as f:
        return f.read()


def joined(text):
    # A hyphen that ends a line joins its word, on both sides alike.
    return re.sub(r"(?<=\w)-\s*\n\s*(?=\w)", "-", unicodedata.normalize("NFKC", text))


def differ(truth, ours):
    a, b = collections.Counter(truth), collections.Counter(ours)
    return sum((a - b).values()), sum((b - a).values()), (a - b), (b - a)


def main():
    args = [a for a in sys.argv[1:] if a != "--list"]
    listed = len(args) < len(sys.argv) - 1
    truth = joined(pdf_text(args[0]))
    for path in args[1:]:
        ours = joined(output_text(path))
        nm, ne, _, _ = differ(NUMBER.findall(truth), NUMBER.findall(ours))
        wm, we, miss, extra = differ(truth.split(), ours.split())
        print(f"{path}: numbers {len(NUMBER.findall(truth))} missing {nm} extra {ne}; "
              f"words {len(truth.split())} missing {wm} extra {we}")
        if listed:
            print("  missing:", miss.most_common(25))
            print("  extra:", extra.most_common(25))


if __name__ == "__main__":
    main()
