#!/usr/bin/env python3
"""Writes the fixtures of tight word gaps, narrow blanks and tight link rectangles, PDFs made
object by object (their fonts are the standard Helvetica and Courier, not embedded):

- justified.pdf: tightly justified lines with no blank characters; the words stand 0.16 to
  0.19 em apart (as pdfTeX sets them), letters inside words are kerned by up to 0.08 em;
- narrow_space.pdf: blank characters set narrower than the font's blank: by a negative word
  spacing (1.9 points at 10 points), and by kerning after the blank ("type A", 1.18 points
  left; "Tight blank", 0.5 points left);
- tight_links.pdf: two pages. Page 1 has contents lines in Helvetica whose links jump to
  page 2: each link rectangle spans the line's leading only (from 0.2 em below the baseline
  to 1 em above), lower than the words' font boxes (as ReportLab draws them); and a web
  address in Courier (every letter 0.6 em wide) whose link rectangle leaves out the
  address's full stop.

narrow_space.words.txt holds narrow_space.pdf's lines as its reader sees them.
Usage: make_fixtures.py [FOLDER]
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "capture"))
from make_hand_fixtures import pdf  # noqa: E402

HELVETICA = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"
COURIER = "<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>"


def escaped(text):
    return text.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)")


def pages_pdf(contents, fonts, annots=None):
    """Pages of 400 x 300 points from their content streams; annots[i] lists page i's link
    annotations as dictionaries with "{page2}" standing for page 2's reference."""
    count = len(contents)
    first_page = 3
    first_content = first_page + count
    first_font = first_content + count
    first_annot = first_font + len(fonts)
    objects = ["<< /Type /Catalog /Pages 2 0 R >>",
               "<< /Type /Pages /Kids [%s] /Count %d >>"
               % (" ".join(f"{first_page + i} 0 R" for i in range(count)), count)]
    font_names = " ".join(f"/F{i + 1} {first_font + i} 0 R" for i in range(len(fonts)))
    annot_objects = []
    for i in range(count):
        refs = []
        for annot in (annots or {}).get(i, []):
            refs.append(f"{first_annot + len(annot_objects)} 0 R")
            annot_objects.append(annot.replace("{page2}", f"{first_page + 1} 0 R"))
        annot_entry = f" /Annots [{' '.join(refs)}]" if refs else ""
        objects.append(f"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 300] "
                       f"/Resources << /Font << {font_names} >> >> "
                       f"/Contents {first_content + i} 0 R{annot_entry} >>")
    objects += ["stream:<< >>\n" + content for content in contents]
    objects += fonts + annot_objects
    return pdf(objects)


def tj_line(y, words, gaps, size=10):
    """One line of words set apart by the given gaps in thousandths of an em, with no blank
    characters; a word may be a list of pieces and kerns (TJ numbers) of its own."""
    parts = []
    for k, word in enumerate(words):
        pieces = word if isinstance(word, list) else [word]
        for piece in pieces:
            parts.append(str(piece) if isinstance(piece, int) else f"({escaped(piece)})")
        if k + 1 < len(words):
            parts.append(str(-gaps[k % len(gaps)]))
    return f"BT /F1 {size} Tf 30 {y} Td [{' '.join(parts)}] TJ ET\n"


def justified():
    lines = [
        "The manual is divided into three sets of references",
        "for the parameters of every stylesheet kept here",
        "each one explains its values and shows an example",
        '<xsl:attribute name="font-weight">bold</xsl:attribute>',
    ]
    content = ""
    y = 260
    for k, line in enumerate(lines):
        content += tj_line(y, line.split(" "), [190, 160, 175, 185][k:] + [190, 160, 175][:k])
        y -= 16
    # Kerned letters stay inside their words: "Wave" tightened, "To" and "fly" loosened a
    # little (0.04 em).
    content += tj_line(y, [["W", 80, "ave"], ["T", -40, "o"], "make", ["f", -40, "ly"], "words"],
                       [170, 190])
    return pages_pdf([content], [HELVETICA])


# narrow_space.pdf's lines as the reader sees them, one a line: narrow_space.words.txt, the
# truth its conversions are checked with.
NARROW_SPACE_LINES = [
    '<xsl:attribute name="font-weight">bold</xsl:attribute>',
    "Kerned type A here",
    "Tight blank and the rest",
    "Plain words to close",
]


def narrow_space():
    markup, kerned, tight, plain = NARROW_SPACE_LINES
    content = (
        # The blank's advance cut to 1.9 points by a negative word spacing.
        f"BT /F1 10 Tf -0.88 Tw 30 260 Td ({escaped(markup)}) Tj ET\n"
        f"BT /F1 10 Tf 0 Tw 30 244 Td [({kerned[:12]}) 160 ({kerned[12:]})] TJ ET\n"
        f"BT /F1 10 Tf 30 228 Td [({tight[:6]}) 228 ({tight[6:]})] TJ ET\n"
        f"BT /F1 10 Tf 30 212 Td ({plain}) Tj ET\n")
    return pages_pdf([content], [HELVETICA])


def courier_width(text, size):
    return 0.6 * size * len(text)


def leading_rect(x0, x1, baseline, size):
    """The rectangle a typesetter draws for a link: across x0..x1 over the line's leading."""
    return f"[{x0:.3f} {baseline - 0.2 * size:.3f} {x1:.3f} {baseline + size:.3f}]"


def link(rect, action):
    return f"<< /Type /Annot /Subtype /Link /Border [0 0 0] /Rect {rect} {action} >>"


def tight_links():
    size = 12
    content = f"BT /F2 {size} Tf 30 270 Td (Contents) Tj ET\n"
    annots = []
    for text, baseline in (("1 Chapter one", 250), ("2 Chapter two", 232)):
        content += f"BT /F2 {size} Tf 30 {baseline} Td ({text}) Tj ET\n"
        content += f"BT /F2 {size} Tf 330 {baseline} Td (2) Tj ET\n"
        # No letter of Helvetica is wider than 1 em; its digits are 0.556 em wide.
        for x0, x1 in ((30, 30 + size * len(text)), (330, 330 + 0.556 * size)):
            annots.append(link(leading_rect(x0, x1, baseline, size), "/Dest [{page2} /Fit]"))
    web = "www.example.org."
    web_x = 30 + courier_width("Visit ", 10)
    content += f"BT /F1 10 Tf 30 190 Td (Visit {web} today) Tj ET\n"
    # The rectangle ends before the address's full stop.
    web_x1 = web_x + courier_width(web[:-1], 10)
    annots.append(link(leading_rect(web_x, web_x1, 190, 10),
                       "/A << /S /URI /URI (http://www.example.org/) >>"))
    page2 = (f"BT /F2 {size} Tf 30 250 Td (Chapter one) Tj ET\n"
             f"BT /F2 10 Tf 30 230 Td (Words of the second page) Tj ET\n")
    return pages_pdf([content, page2], [COURIER, HELVETICA], {0: annots})


def main():
    """Writes the fixtures into the folder given, by default this one."""
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for name, make in (("justified", justified), ("narrow_space", narrow_space),
                       ("tight_links", tight_links)):
        with open(os.path.join(folder, name + ".pdf"), "wb") as out:
            out.write(make())
    with open(os.path.join(folder, "narrow_space.words.txt"), "w", encoding="utf-8") as out:
        out.write("\n".join(NARROW_SPACE_LINES) + "\n")


if __name__ == "__main__":
    main()
