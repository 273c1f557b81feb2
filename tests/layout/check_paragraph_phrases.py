#!/usr/bin/python3
"""Converts a PDF with pgconvert and checks, read back by each output's real consumer, that the
phrases of each entry of SOURCE.truth.json's "paragraphs" all stand in one paragraph of the
output, in their order (no paragraph broken in mid-sentence), and so do those of each entry of
its "lines" (no line's words written out of their order), a presentation's paragraphs being
its lines, which are checked for "lines" only; no paragraph holds both phrases of a pair of its
"apart" (two lines of contents written as one). Blanks are compared as one blank.

Usage: check_paragraph_phrases.py PGCONVERT SOURCE.pdf [--formats F,F,...]

Paragraphs: the text file's lines; the EPUB's spine documents cut at block elements and at two
line breaks in a row;
the DOCX's paragraphs through python-docx (those of text boxes and frames included); the RTF's
through LibreOffice's DOCX export of it, read as the DOCX; the PPTX's slides' paragraphs.
Exits 0 when every check passes; prints what failed otherwise.
"""

import html
import os
import re
import sys
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, os.path.join(HERE, "..", "engine", "text"))
from check_text_joins import convert  # noqa: E402
from office_documents import rtf_as_docx, slide_roots  # noqa: E402
from truth_check import run_truth_check  # noqa: E402


def paragraph_texts(root, paragraph_tag, text_tag, blank_tags):
    """The text of every paragraph under root, each text element counted in the innermost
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
    return ["".join(pieces) for pieces in paragraphs]


def txt_paragraphs(path, out):
    with open(path, encoding="utf-8-sig") as f:
        return f.read().splitlines()


def epub_paragraphs(path, out):
    """A paragraph ends at a block element or at two line breaks in a row."""
    book = zipfile.ZipFile(path)
    opf_name = re.search(r'full-path="([^"]+)"', book.read("META-INF/container.xml").decode())[1]
    opf = book.read(opf_name).decode()
    items = dict(re.findall(r'<item [^>]*id="([^"]+)"[^>]*href="([^"]+)"', opf))
    folder = os.path.dirname(opf_name)
    paragraphs = []
    for idref in re.findall(r'<itemref [^>]*idref="([^"]+)"', opf):
        page = book.read(os.path.join(folder, items[idref]).replace(os.sep, "/")).decode()
        body = re.search(r"<body[^>]*>(.*)</body>", page, re.S)[1]
        parts = re.split(r"<br\s*/>\s*<br\s*/>|</?(?:p|div|h[1-6]|li|table|tr|td)\b[^>]*>", body)
        for part in parts:
            text = html.unescape(re.sub(r"<[^>]+>", " ", part))
            if text.strip():
                paragraphs.append(text)
    return paragraphs


def docx_paragraphs(path, out):
    import docx
    from docx.oxml.ns import qn
    body = docx.Document(path).element.body
    return paragraph_texts(body, qn("w:p"), qn("w:t"), {qn("w:tab"), qn("w:br"), qn("w:cr")})


def rtf_paragraphs(path, out):
    return docx_paragraphs(rtf_as_docx(path, out), out)


def pptx_paragraphs(path, out):
    drawing = "{http://schemas.openxmlformats.org/drawingml/2006/main}"
    paragraphs = []
    for root in slide_roots(path):
        paragraphs += paragraph_texts(root, drawing + "p", drawing + "t", {drawing + "br"})
    return paragraphs


READERS = {"txt": txt_paragraphs, "epub": epub_paragraphs, "docx": docx_paragraphs,
           "rtf": rtf_paragraphs, "pptx": pptx_paragraphs}


def one_blank(text):
    return " ".join(text.split())


def holds_in_order(paragraph, phrases):
    at = 0
    for phrase in phrases:
        found = paragraph.find(one_blank(phrase), at)
        if found < 0:
            return False
        at = found + len(one_blank(phrase))
    return True


def failures_of(paragraphs, truth, fmt):
    texts = [one_blank(p) for p in paragraphs]
    wanted = truth.get("lines", []) + (truth.get("paragraphs", []) if fmt != "pptx" else [])
    missing = [f"{fmt}: no paragraph holds {phrases!r} in order" for phrases in wanted
               if not any(holds_in_order(text, phrases) for text in texts)]
    joined = [f"{fmt}: one paragraph holds {a!r} and {b!r}" for a, b in truth.get("apart", [])
              if any(one_blank(a) in text and one_blank(b) in text for text in texts)]
    return missing + joined


def check(fmt, path, out, truth):
    paragraphs = READERS[fmt](path, out)
    if not paragraphs:
        raise RuntimeError("no paragraph read back")
    return failures_of(paragraphs, truth, fmt)


def main():
    return run_truth_check(convert, check)


if __name__ == "__main__":
    sys.exit(main())
