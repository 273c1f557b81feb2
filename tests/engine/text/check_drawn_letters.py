#!/usr/bin/python3
"""Converts a PDF with pgconvert and checks that the letters the reader sees come out as they
are, read back by each output's real consumer: the words of SOURCE.truth.json's "words" stand
in the output's words exactly as written (the punctuation around a word aside, no Unicode
normalisation: an accent drawn over its letter must have become the precomposed letter), and
none of its "absent" strings stands in those words written blank separated between two blanks.

Usage: check_drawn_letters.py PGCONVERT SOURCE.pdf [--formats F,F,...]

Readers: the text file; the EPUB's XHTML spine documents; the DOCX through python-docx (every
paragraph, those of text boxes and frames included); the RTF through LibreOffice's DOCX
export of it, read as the DOCX; the PPTX's slides' paragraphs.
Exits 0 when every check passes; prints what failed otherwise.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "support"))
sys.path.insert(0, HERE)
from check_text_joins import convert  # noqa: E402
from check_word_blanks import epub_words, txt_words  # noqa: E402
from office_documents import rtf_as_docx, slide_roots  # noqa: E402
from truth_check import run_truth_check  # noqa: E402

PUNCTUATION = ".,;:!?()"


def paragraph_words(root, paragraph_tag, text_tag, blank_tags):
    """The words of every paragraph under root, each text element counted in the innermost
    paragraph that holds it."""
    paragraphs = []

    def walk(element, pieces):
        if element.tag == paragraph_tag:
            pieces = []
            paragraphs.append(pieces)
        elif element.tag == text_tag and pieces is not None:
            pieces.append(element.text or "")
        elif element.tag in blank_tags and pieces is not None:
            pieces.append(" ")
        for child in element:
            walk(child, pieces)

    walk(root, None)
    return [w for pieces in paragraphs for w in "".join(pieces).split()]


def docx_words(path, out):
    import docx
    from docx.oxml.ns import qn
    body = docx.Document(path).element.body
    return paragraph_words(body, qn("w:p"), qn("w:t"), {qn("w:tab"), qn("w:br"), qn("w:cr")})


def rtf_words(path, out):
    return docx_words(rtf_as_docx(path, out), out)


def pptx_words(path, out):
    drawing = "{http://schemas.openxmlformats.org/drawingml/2006/main}"
    words = []
    for root in slide_roots(path):
        words += paragraph_words(root, drawing + "p", drawing + "t", {drawing + "br"})
    return words


READERS = {"txt": txt_words, "epub": epub_words, "docx": docx_words, "rtf": rtf_words,
           "pptx": pptx_words}


def failures_of(words, truth, fmt):
    stripped = [w.strip(PUNCTUATION) for w in words]
    found = set(stripped)
    text = f" {' '.join(stripped)} "
    return ([f"{fmt}: no word {w!r}" for w in truth["words"] if w not in found] +
            [f"{fmt}: {a!r} stands in the output" for a in truth["absent"] if a in text])


def check(fmt, path, out, truth):
    words = READERS[fmt](path, out)
    if not words:
        raise RuntimeError("no words read back")
    return failures_of(words, truth, fmt)


def main():
    return run_truth_check(convert, check)


if __name__ == "__main__":
    sys.exit(main())
