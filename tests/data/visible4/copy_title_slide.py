#!/usr/bin/python3
"""Copies the first slide of the Laval University LaTeX course slides (texlive-lang-french's
formation-latex-ul-diapos.pdf) into title_slide.pdf: a title over a photo, "Rédaction avec
\\title{LaTeX}" in two fonts, its braces and logo letters twice the text's size, and a subtitle
under it. The photo is replaced by a small plain picture of the same place, so that the copy
stays small. A word processor sets the title in a text box over the picture; set in a
substitute font, the title runs a few points longer than the page has it.
Usage: copy_title_slide.py [SLIDES.pdf] [FOLDER] (default: the installed package's, and this
script's folder). Needs PyMuPDF (python3-fitz) and Pillow (python3-pil).
"""

import io
import os
import sys

import fitz
from PIL import Image

SLIDES = "/usr/share/doc/texlive-doc/latex/formation-latex-ul/formation-latex-ul-diapos.pdf"


def small_picture():
    out = io.BytesIO()
    Image.new("RGB", (16, 8), (130, 110, 80)).save(out, "JPEG")
    return out.getvalue()


def copy_title_slide(source, path):
    doc = fitz.open()
    with fitz.open(source) as slides:
        doc.insert_pdf(slides, from_page=0, to_page=0)
    for image in doc[0].get_images(full=True):
        xref = image[0]
        doc.update_stream(xref, small_picture(), compress=False)
        doc.xref_set_key(xref, "Width", "16")
        doc.xref_set_key(xref, "Height", "8")
        doc.xref_set_key(xref, "Filter", "/DCTDecode")
        doc.xref_set_key(xref, "DecodeParms", "null")
        doc.xref_set_key(xref, "Metadata", "null")
    doc.set_metadata({})
    doc.del_xml_metadata()
    doc.save(path, garbage=4, deflate=True, no_new_id=True)


def main():
    source = sys.argv[1] if len(sys.argv) > 1 else SLIDES
    folder = sys.argv[2] if len(sys.argv) > 2 else os.path.dirname(os.path.abspath(__file__))
    copy_title_slide(source, os.path.join(folder, "title_slide.pdf"))


if __name__ == "__main__":
    main()
