#!/usr/bin/python3
"""Makes a page of labels standing apart in a face whose box reaches deep under its baseline:
- deep_labels.pdf: a landscape page of 24-point serif labels between 30-point headings, one a
  line, in a face whose ascender and descender stand 1.03 and 0.85 em from the baseline (as an
  Arabic face's do), so that a label's box is 45 points tall where its text stands 25 points
  under its top; the lines stand apart by gaps of 30 to 45 points (room a word processor's
  blank lines cut into several, the last of them too short alone to give up what a line of
  the face must rise by). The words are numbered, each line's its own.
Usage: make_deep_fixtures.py [FOLDER] (default: this script's folder). Needs PyMuPDF
(python3-fitz), fontTools (python3-fonttools) and Liberation Serif (fonts-liberation2).
"""

import io
import os
import string
import sys

import fitz
from fontTools.subset import Options, Subsetter
from fontTools.ttLib import TTFont

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
from fixture_words import save, words  # noqa: E402

SOURCE_FACE = "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf"
ASCENT, DESCENT = 1.03, 0.85
SIZE = 24
HEADING = 30
# Gaps between one label's box and the next one's, top to bottom.
GAPS = (30, 31, 45, 38)


def deep_face():
    """The serif face with its ascender and descender set ASCENT and DESCENT em from the
    baseline."""
    font = TTFont(SOURCE_FACE, recalcTimestamp=False)
    em = font["head"].unitsPerEm
    ascent, descent = round(ASCENT * em), -round(DESCENT * em)
    font["hhea"].ascent, font["hhea"].descent, font["hhea"].lineGap = ascent, descent, 0
    os2 = font["OS/2"]
    os2.sTypoAscender, os2.sTypoDescender, os2.sTypoLineGap = ascent, descent, 0
    os2.usWinAscent, os2.usWinDescent = ascent, -descent
    # Only the letters the page shows, so that the page carries a small face.
    options = Options(name_IDs=["*"], notdef_outline=True)
    options.drop_tables += ["FFTM"]
    subsetter = Subsetter(options)
    subsetter.populate(text=string.ascii_letters + string.digits + ": ")
    subsetter.subset(font)
    out = io.BytesIO()
    font.save(out)
    return out.getvalue()


def deep_labels(path):
    doc = fitz.open()
    page = doc.new_page(width=792, height=612)
    page.insert_font(fontname="deep", fontbuffer=deep_face())
    baseline = 44 + ASCENT * SIZE
    for n in range(len(GAPS) + 1):
        # Headings between the labels, so that no two labels run into one paragraph.
        size = SIZE if n % 2 == 0 else HEADING
        page.insert_text((37, baseline), words(n + 1, 2) + ":", fontname="deep", fontsize=size)
        if n < len(GAPS):
            below = HEADING if n % 2 == 0 else SIZE
            baseline += DESCENT * size + GAPS[n] + ASCENT * below
    save(doc, path)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    deep_labels(os.path.join(folder, "deep_labels.pdf"))


if __name__ == "__main__":
    main()
