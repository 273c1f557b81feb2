#!/usr/bin/python3
"""Converts a PDF with pgconvert to a Word format and checks each word's weight as Word readers
see it: every word of the truth once, in order, bold exactly where the truth marks it.

Usage: check_copy_bold.py PGCONVERT SOURCE.pdf TRUTH.txt --format docx|rtf

The truth file lists the words in order, a bold one with a leading '*'. DOCX is read with
python-docx; RTF is opened by LibreOffice and saved as DOCX, then read the same way.
Exits 0 when the words and their weights match; prints the difference otherwise.
"""

import argparse
import glob
import os
import sys
import tempfile

import docx
from docx.oxml.ns import qn
from docx.text.run import Run

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from office_profile import office_profile  # noqa: E402
from source_pdf import run  # noqa: E402

MC_FALLBACK = "{http://schemas.openxmlformats.org/markup-compatibility/2006}Fallback"


def in_fallback(element):
    """A text box's second copy, kept for readers without drawing shapes."""
    while element is not None:
        if element.tag == MC_FALLBACK:
            return True
        element = element.getparent()
    return False


def docx_words(path):
    """(word, bold) of every paragraph's words in document order, each box's text once; a word
    split over runs is bold when all its letters are."""
    document = docx.Document(path)
    words = []
    for paragraph in document.element.body.iter(qn("w:p")):
        if in_fallback(paragraph):
            continue
        letters = []
        for element in paragraph.iter(qn("w:r")):
            if next(element.iterancestors(qn("w:p"))) is not paragraph:
                continue  # a text box's paragraph inside this one: read on its own
            r = Run(element, document)
            letters += [(c, bool(r.bold)) for c in r.text]
        letters.append((" ", False))
        word = []
        for c, bold in letters:
            if not c.isspace():
                word.append((c, bold))
            elif word:
                words.append(("".join(c for c, _ in word), all(b for _, b in word)))
                word = []
    return words


def as_docx(path, out):
    profile = tempfile.mkdtemp(dir=out)
    converted = os.path.join(out, "office")
    run(["soffice", office_profile(profile), "--headless",
         "--convert-to", "docx", "--outdir", converted, path])
    found = glob.glob(os.path.join(converted, "*.docx"))
    if len(found) != 1:
        raise RuntimeError("LibreOffice did not convert it")
    return found[0]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("pgconvert")
    parser.add_argument("source")
    parser.add_argument("truth")
    parser.add_argument("--format", choices=("docx", "rtf"), required=True)
    args = parser.parse_args()
    with open(args.truth, encoding="utf-8") as f:
        expected = [(w.lstrip("*"), w.startswith("*")) for w in f.read().split()]
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    with tempfile.TemporaryDirectory() as out:
        result = run([args.pgconvert, "--format", args.format, args.source, out], env=env)
        found = glob.glob(os.path.join(out, "*." + args.format))
        if result.returncode != 0 or len(found) != 1:
            print(f"pgconvert failed ({result.returncode}): {result.stdout}{result.stderr}")
            return 1
        path = found[0] if args.format == "docx" else as_docx(found[0], out)
        words = docx_words(path)
    if words != expected:
        mark = lambda pairs: " ".join(("*" if b else "") + w for w, b in pairs)  # noqa: E731
        print(f"{args.source} ({args.format}): words or weights differ:\n"
              f"  expected {mark(expected)}\n  found    {mark(words)}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
