#!/usr/bin/python3
"""Makes the fixtures of the comparison's own check: two small PDFs and, for each, outputs as
a converter could write them, right and wrong.

phrase.pdf: a table of two columns ("North region" | "15 455", ...). Its sheets: "whole" (one
  cell per column), "split" (every word its own cell: two phrases split, three numbers torn at
  their thousands), "glued" (each row one cell: three rows glue the PDF's two columns).
stack.pdf: "B" with 1,2 set above and 1,39 below at one place, and a flat line. Its texts:
  "kept" (the stack written 1,2 then 1,39, raised and lowered), "interleaved" (B11,,239),
  "flat" (the scripts written on the baseline) and "raised" (the flat line written raised).
stack_parts.pdf: the same stack with each comma in another font, so that every script is read
  in pieces ("1" "," "2"). Its texts: "kept" (B1,21,39: two whole scripts one after the other)
  and "interleaved" (B11,,239).
fraction.pdf: a built-up fraction of full-size digits, 1 over 2, after a large bracket. Its
  text "flat" writes the fraction's parts on the line, as they are no scripts.
readings.pdf: a line as TeX sets it: a leading stack (3 over 1 before H), an acute drawn as a
  glyph of its own over its e ("Malgr´e" to PyMuPDF), a LaTeX logo whose small A stands 0.12
  em up, and 15 455 whose groups stand 0.5 pt apart (one word to PyMuPDF). Its texts: "kept"
  (the stack raised and lowered, "Malgré", the A raised, "15 455") and "torn" (the stack
  flat after H, "Malgr e", "154 55").
labels.pdf: a title and, under it, a chart's month labels each turned on its own (their boxes
  a word space apart). Its sheets: "apart" (the title one cell, each label its own: no phrase
  split) and "split" (the title's two words in two cells: one phrase split).
listing.pdf: four lines of Courier code after their line numbers set small in Helvetica, the
  first close to its number, the others indented, and under them the item of a list in
  Helvetica after a number set the same way. Its sheets: "numbered" (each line number a cell,
  its code the next; the item one cell: no phrase split) and "items_apart" (the item's number
  apart too: one phrase split, as a list's words are no listing's code).
broken.pdf: a paragraph whose first line ends in a word broken by a hyphen ("ou-" "vrants").
  Its texts: "joined" (the word written whole, "ouvrants", as a reflowed paragraph joins it),
  "kept" (written "ou-vrants"), "torn" (the paragraph broken after "ou-": a paragraph cut at a
  hyphen) and "parted" (written "ou vrants": the word in two pieces).
turn.pdf: two pages, a sentence running from the first on to the second past the first's
  folio, and on the second a sentence over two lines. Its texts: "turned" (each page's text one
  paragraph: plain text breaks at the page's end, which it is not held to, a book is) and
  "cut" (the second page's sentence broken in two paragraphs as well).
marks.pdf: scripts that a reading of spans alone gets wrong, each on a line of its own: a
  lowered e after a Q whose leading space stands on the lowered W before it; x+ raised in a
  block mostly of code in a size near the script's; a heading's LaTeX logo whose raised A is
  larger than the small print of its block; a mark kerned into the blank half of a
  full-width stop; a footnote's mark "*" "29", its star set lower; d with m, its smaller index
  1, then ",n" lowered, a word of the line below reaching up beside it; marks 9 and 10 joined
  by a raised comma of the text's size; a line of code set small over a line of text (no
  script); a raised bullet; CO with 3 lowered, 2- raised and (aq) lowered; a number drawn in
  a disc before a bracketed item (no script). Its texts: "kept"
  (each as the PDF sets it, the bullet written a middle dot as the writers write it), "wrong"
  (seven flat runs written raised or lowered, the code over the line among them) and "flat"
  (the sixteen scripts written on the line).
ticks.pdf: a plot's tick labels drawn as one run that the PDF's text reads "0.20.40.60.8".
  Its texts: "parted" (the four labels apart: nothing missing or extra) and "torn" (the last
  label torn, "0 .8": still a number missing).
footmarks.pdf: a line citing versions, each closed by its point or comma with a footnote mark
  raised after it ("groff 1.19.1," mark 1, "GhostScript 8.14." mark 2, as PyMuPDF reads them
  "1.19.1,1" and "8.14.2"), then a flat release "3.25.7". Its texts: "parted" (each mark
  apart from its number, as plain text writes it lest the two read one number), "glued" (the
  marks run on, as the PDF's text reads them) and "torn" (the marks apart and the flat
  release torn, "3.25. 7": a number missing still).
bracket.pdf: x = ( with 2 raised and 3 lowered after the bracket, the bracket a glyph that
  hangs from its origin as TeX's big brackets do (its origin at its top, above the scripts).
  Under it, "in units of" 1 over 72, the 1 set further on than a script follows its base, the
  72 reaching back to it. Its texts: "kept" (2 and 1 raised, 3 and 72 lowered: each as the
  text's baseline sets it) and "flat" (all four written on the line).
figures.pdf: a table of numbers as a page prints them ("58.20", ".78", "+14", "1.10", "2.0",
  "15 455"). Its sheets store them as number cells: "shown" (each with the format that shows
  the page's text: none changed) and "general" (each with the General format: five numbers
  changed, 58.2 for 58.20 and so on; 15455 reads the page's "15 455" glued).
bullets.pdf: two items of a list, each after a bullet. Its sheets: "dotted" (each item a cell
  after its bullet written a middle dot, as the writers write it: nothing lost) and "dashed"
  (the bullets written as hyphens: two cells lost).
lines.pdf: a blank page, then scripts measured against their line's baseline: d with P(1+d
  raised and its 2 set a little lower than the small d (still raised over the line); ip with
  y lowered, a big bracket of the line below reaching up under the y; a drop capital N standing
  on the third line's baseline beside its word's rest. Its texts: "kept" (2 raised with its
  exponent, y lowered, N lowered with its word as a writer seats it; the text marked as opening
  on the second page after the blank one) and "flat" (all on the line).
carets.pdf: "Août" and "mañana" as a TeX text font draws them, a caret centred over the u and a
  tilde over the n, each a glyph of its own (PyMuPDF reads "Ao^ut" "ma~nana"), then "a^u" and
  "~user" with the caret and tilde beside their letters. Its texts, and sheets of the line in
  one cell: "kept" (Août mañana a^u ~user: nothing missing), "flat" (the accents left beside
  their letters as PyMuPDF reads them: two words missing, the cell lost) and "glued" (the
  caret and tilde beside letters joined to them too, "aû" "ũser": two words missing, the
  cell lost).

usage: make_regress_fixtures.py (writes beside itself)
"""

import os
import zipfile
from xml.sax.saxutils import escape

import fitz

HERE = os.path.dirname(os.path.abspath(__file__))
ROWS = (("North region", "15 455"), ("South region", "2 310"), ("Total", "17 765"))
# (as printed, as stored, the format code that shows it as printed)
FIGURES = (("58.20", "58.2", "0.00"), (".78", "0.78", "#.00"), ("+14", "14", '"+"0'),
           ("1.10", "1.1", "0.00"), ("2.0", "2", "0.0"), ("15 455", "15455", '0" "000'))
BULLETED = ("Fetch the sources", "Build them twice")


def make_phrase_pdf(path):
    doc = fitz.open()
    page = doc.new_page(width=400, height=200)
    for i, (name, value) in enumerate(ROWS):
        page.insert_text((40, 60 + 20 * i), name, fontname="helv", fontsize=10)
        page.insert_text((250, 60 + 20 * i), value, fontname="helv", fontsize=10)
    doc.save(path, garbage=3, deflate=True, no_new_id=True)


def make_figures_pdf(path):
    doc = fitz.open()
    page = doc.new_page(width=400, height=200)
    for i, (printed, _, _) in enumerate(FIGURES):
        page.insert_text((40, 40 + 20 * i), f"Item {i + 1}", fontname="helv", fontsize=10)
        page.insert_text((250, 40 + 20 * i), printed, fontname="helv", fontsize=10)
    doc.save(path, garbage=3, deflate=True, no_new_id=True)


def make_bullets_pdf(path):
    doc = fitz.open()
    page = doc.new_page(width=400, height=200)
    for i, item in enumerate(BULLETED):
        page.insert_text((40, 40 + 20 * i), "\u00b7", fontname="helv", fontsize=10)
        page.insert_text((52, 40 + 20 * i), item, fontname="helv", fontsize=10)
    # The middle dot's code made the bullet's, as on the marks page.
    for xref in page.get_contents():
        doc.update_stream(xref, doc.xref_stream(xref).replace(b"[<b7>]TJ", b"[<95>]TJ"))
    doc.save(path, garbage=3, deflate=True, no_new_id=True)


def make_carets_pdf(path):
    doc = fitz.open()
    page = doc.new_page(width=400, height=200)
    x = 40

    def put(text, at=None):
        nonlocal x
        at = x if at is None else at
        page.insert_text((at, 60), text, fontname="helv", fontsize=12)
        x = at + fitz.get_text_length(text, fontname="helv", fontsize=12)

    def accented(head, accent, letter, tail):
        # The accent first, centred over its letter; the letter and the rest set back under it.
        put(head)
        width = fitz.get_text_length(letter, fontname="helv", fontsize=12)
        at = x
        put(accent, at + (width - fitz.get_text_length(accent, fontname="helv", fontsize=12)) / 2)
        put(letter + tail, at)

    accented("Ao", "^", "u", "t ")
    accented("ma", "~", "n", "ana ")
    put("a^u ~user")
    page.insert_text((40, 100), "A plain line of words", fontname="helv", fontsize=12)
    doc.save(path, garbage=3, deflate=True, no_new_id=True)


def make_stack_pdf(path):
    doc = fitz.open()
    page = doc.new_page(width=400, height=200)
    page.insert_text((40, 60), "B", fontname="helv", fontsize=12)
    page.insert_text((48.5, 55), "1,2", fontname="helv", fontsize=7)
    page.insert_text((48.5, 63), "1,39", fontname="helv", fontsize=7)
    page.insert_text((40, 100), "A plain line of words", fontname="helv", fontsize=12)
    doc.save(path, garbage=3, deflate=True, no_new_id=True)


def make_stack_parts_pdf(path):
    doc = fitz.open()
    page = doc.new_page(width=400, height=200)
    page.insert_text((40, 60), "B", fontname="helv", fontsize=12)
    for y, script in ((55, "1,2"), (63, "1,39")):
        x = 48.5
        head, tail = script.split(",")
        for text, font in ((head, "helv"), (",", "tiro"), (tail, "helv")):
            page.insert_text((x, y), text, fontname=font, fontsize=7)
            x += fitz.get_text_length(text, fontname=font, fontsize=7)
    page.insert_text((40, 100), "A plain line of words", fontname="helv", fontsize=12)
    doc.save(path, garbage=3, deflate=True, no_new_id=True)


def make_fraction_pdf(path):
    doc = fitz.open()
    page = doc.new_page(width=400, height=200)
    page.insert_text((40, 64), "(", fontname="helv", fontsize=20)
    page.insert_text((47, 54), "1", fontname="helv", fontsize=12)
    page.insert_text((47, 68), "2", fontname="helv", fontsize=12)
    page.insert_text((55, 64), ")", fontname="helv", fontsize=20)
    page.insert_text((40, 100), "A plain line of words", fontname="helv", fontsize=12)
    doc.save(path, garbage=3, deflate=True, no_new_id=True)


def raw_pdf(objects):
    """A PDF of `objects` (numbered from 1; "stream:DICT\nDATA" makes a stream)."""
    out, offsets = [b"%PDF-1.4\n"], []
    for number, text in enumerate(objects, 1):
        offsets.append(sum(map(len, out)))
        if text.startswith("stream:"):
            head, data = text[len("stream:"):].split("\n", 1)
            text = f"{head[:-2]} /Length {len(data)} >>\nstream\n{data}\nendstream"
        out.append(f"{number} 0 obj\n{text}\nendobj\n".encode("latin-1"))
    start = sum(map(len, out))
    out.append(f"xref\n0 {len(objects) + 1}\n0000000000 65535 f \n".encode())
    out += [f"{offset:010d} 00000 n \n".encode() for offset in offsets]
    out.append(f"trailer\n<< /Size {len(objects) + 1} /Root 1 0 R >>\nstartxref\n{start}\n"
               "%%EOF\n".encode())
    return b"".join(out)


def make_bracket_pdf(path):
    # The bracket's font box reaches 2 em under its origin and 0.2 em over it; the bracket's
    # origin stands 9 points over the text's baseline, the scripts 6 over and under it.
    bracket = ("<< /Type /Font /Subtype /Type3 /FontBBox [0 -2000 500 200] /FontMatrix [0.001 0 "
               "0 0.001 0 0] /CharProcs << /br 6 0 R >> /Encoding << /Type /Encoding "
               "/Differences [40 /br] >> /FirstChar 40 /LastChar 40 /Widths [500] "
               "/Resources << >> >>")
    content = ("BT /F1 12 Tf 40 100 Td (x = ) Tj ET BT /T3 12 Tf 64 109 Td (\\() Tj ET "
               "BT /F1 8 Tf 70 106 Td (2) Tj ET BT /F1 8 Tf 70 94 Td (3) Tj ET "
               "BT /F1 12 Tf 80 100 Td (more) Tj ET "
               "BT /F1 12 Tf 40 60 Td (A plain line of words) Tj ET "
               "BT /F1 12 Tf 40 30 Td (in units of) Tj ET BT /F1 8 Tf 99.4 34.5 Td (1) Tj ET "
               "BT /F1 8 Tf 96.4 26.5 Td (72) Tj ET BT /F1 12 Tf 108.3 30 Td (inch) Tj ET")
    raw = raw_pdf([
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 4 0 R "
        "/Resources << /Font << /T3 5 0 R /F1 7 0 R >> >> >>",
        "stream:<< >>\n" + content, bracket,
        "stream:<< >>\n500 0 0 -2000 400 200 d1 0 -2000 300 2200 re f",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"])
    doc = fitz.open("pdf", raw)
    doc.save(path, garbage=3, deflate=True, no_new_id=True)


def make_lines_pdf(path):
    # The bracket's font box reaches 2 em under its origin and 0.8 em over it: set 6 points
    # under the y's baseline, it reaches 3.6 points over it.
    bracket = ("<< /Type /Font /Subtype /Type3 /FontBBox [0 -2000 500 800] /FontMatrix [0.001 0 "
               "0 0.001 0 0] /CharProcs << /br 7 0 R >> /Encoding << /Type /Encoding "
               "/Differences [40 /br] >> /FirstChar 40 /LastChar 40 /Widths [500] "
               "/Resources << >> >>")
    ip = 40 + fitz.get_text_length("x + ip", fontname="helv", fontsize=12)
    nested = 40 + fitz.get_text_length("e = d", fontname="helv", fontsize=12)
    small_d = nested + fitz.get_text_length("P(1+d", fontname="helv", fontsize=8)
    two = small_d + fitz.get_text_length("2", fontname="helv", fontsize=5.5)
    big_n = 40 + fitz.get_text_length("N", fontname="helv", fontsize=40) + 2
    content = (f"BT /F1 12 Tf 40 250 Td (e = d) Tj ET BT /F1 8 Tf {nested:.2f} 254 Td (P\(1+d) Tj "
               f"ET BT /F1 5.5 Tf {small_d:.2f} 253 Td (2) Tj ET BT /F1 8 Tf {two:.2f} 254 Td "
               "(\)) Tj ET "
               f"BT /F1 12 Tf 40 200 Td (x + ip) Tj ET BT /F1 8 Tf {ip:.2f} 198 Td (y) Tj ET "
               f"BT /F1 12 Tf {ip + 6:.2f} 200 Td (= 0) Tj ET "
               f"BT /T3 12 Tf {ip - 2:.2f} 192 Td (\() Tj ET "
               f"BT /F1 12 Tf {ip + 6:.2f} 185 Td (A) Tj ET "
               f"BT /F1 40 Tf 40 120 Td (N) Tj ET BT /F1 12 Tf {big_n:.2f} 146 Td "
               f"(orthwind sells goods) Tj ET BT /F1 12 Tf {big_n:.2f} 133 Td (in many places "
               f"over) Tj ET BT /F1 12 Tf {big_n:.2f} 120 Td (three lines of text) Tj ET")
    raw = raw_pdf([
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Contents 5 0 R "
        "/Resources << /Font << /T3 6 0 R /F1 8 0 R >> >> >>",
        "stream:<< >>\n" + content, bracket,
        "stream:<< >>\n500 0 0 -2000 400 800 d1 0 -2000 300 2800 re f",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"])
    doc = fitz.open("pdf", raw)
    doc.save(path, garbage=3, deflate=True, no_new_id=True)


def make_readings_pdf(path):
    doc = fitz.open()
    page = doc.new_page(width=400, height=200)
    y = 60

    def put(text, x, size=12, rise=0.0):
        page.insert_text((x, y - rise), text, fontname="helv", fontsize=size)
        return x + fitz.get_text_length(text, fontname="helv", fontsize=size)

    put("3", 40, 7, 4)
    x = put("H ", put("1", 40, 7, -2.5))
    x = put("Malgr", x)
    e = fitz.get_text_length("e", fontname="helv", fontsize=12)
    put("\u00b4", x + (e - fitz.get_text_length("\u00b4", fontname="helv", fontsize=12)) / 2)
    x = put(" L", put("e", x))
    x = put("TEX", put("A", x - 2.5, 9, 0.12 * 12) - 1.0)
    put("455", put(" 15", x) + 0.5)
    page.insert_text((40, 100), "A plain line of words", fontname="helv", fontsize=12)
    doc.save(path, garbage=3, deflate=True, no_new_id=True)


LABELS = ("Jan-99", "Feb-99", "Mar-99", "Apr-99")


def make_labels_pdf(path):
    doc = fitz.open()
    page = doc.new_page(width=400, height=200)
    page.insert_text((40, 60), "Monthly sales", fontname="helv", fontsize=10)
    for i, label in enumerate(LABELS):
        at = fitz.Point(60 + 36 * i, 140)
        page.insert_text(at, label, fontname="helv", fontsize=10, morph=(at, fitz.Matrix(30)))
    doc.save(path, garbage=3, deflate=True, no_new_id=True)


LISTING = ("for (i = 0; i < n; i++) {", "  if (a[i] > max)", "    max = a[i];", "  n++;")
ITEMS = ("Fetch the sources",)


def make_listing_pdf(path):
    doc = fitz.open()
    page = doc.new_page(width=400, height=200)
    lines = [(line, "cour") for line in LISTING] + [(item, "helv") for item in ITEMS]
    for k, (line, font) in enumerate(lines):
        y = 40 + 11 * k
        number = str(k + 1 if k < len(LISTING) else k - len(LISTING) + 1)
        page.insert_text((58 - fitz.get_text_length(number, "helv", 6), y), number,
                         fontname="helv", fontsize=6)
        indent = fitz.get_text_length(" ", font, 9) * (len(line) - len(line.lstrip()))
        page.insert_text((60 + indent, y), line.strip(), fontname=font,
                         fontsize=9 if font == "cour" else 7.5)
    doc.save(path, garbage=3, deflate=True, no_new_id=True)


BROKEN = ("Les guillemets ou-", "vrants et fermants")


def make_broken_pdf(path):
    doc = fitz.open()
    page = doc.new_page(width=400, height=200)
    for k, line in enumerate(BROKEN + ("", "Une autre ligne")):
        page.insert_text((40, 60 + 14 * k), line, fontname="helv", fontsize=11)
    doc.save(path, garbage=3, deflate=True, no_new_id=True)


TURN = (("Le texte commence ici et il continue",),
        ("sur la page suivante sans rien perdre.", "Puis une phrase qui se poursuit",
         "encore ici."))


def make_turn_pdf(path):
    doc = fitz.open()
    for number, lines in enumerate(TURN, 1):
        page = doc.new_page(width=400, height=200)
        for k, line in enumerate(lines):
            page.insert_text((40, 60 + 14 * k), line, fontname="helv", fontsize=11)
        page.insert_text((196, 180), str(number), fontname="helv", fontsize=9)
    doc.save(path, garbage=3, deflate=True, no_new_id=True)


def make_ticks_pdf(path):
    doc = fitz.open()
    page = doc.new_page(width=400, height=200)
    page.insert_text((40, 60), "Amplitude by phase", fontname="helv", fontsize=11)
    page.insert_text((40, 90), "0.20.40.60.8", fontname="helv", fontsize=8)
    doc.save(path, garbage=3, deflate=True, no_new_id=True)


def make_footmarks_pdf(path):
    doc = fitz.open()
    page = doc.new_page(width=400, height=200)
    x = 40

    def put(text, size=10, rise=0.0):
        nonlocal x
        page.insert_text((x, 60 - rise), text, fontname="tiro", fontsize=size)
        x += fitz.get_text_length(text, fontname="tiro", fontsize=size)

    put("groff 1.19.1,")
    put("1", 7, 3.5)
    put(" and GhostScript 8.14.")
    put("2", 7, 3.5)
    put(" before 3.25.7 here")
    page.insert_text((40, 100), "A plain line of words", fontname="tiro", fontsize=10)
    doc.save(path, garbage=3, deflate=True, no_new_id=True)


CODE = ("\\ch{M^x+ SO4^2-} % a salt of a metal", "\\ch{2 H2O -> H3O+ + OH-} % water",
        "\\ch{Na+ + Cl-} % the ions of table salt")


def make_marks_pdf(path):
    """Scripts as typesetters set them, each where a reading of spans alone goes wrong."""
    doc = fitz.open()
    page = doc.new_page(width=500, height=420)

    def put(x, y, text, size, font="helv"):
        page.insert_text((x, y), text, fontname=font, fontsize=size)
        return x + fitz.get_text_length(text, fontname=font, fontsize=size)

    # x with W lowered, then Q on the line (the reader's space before it stands on the W's
    # baseline) with e lowered.
    x = put(40, 40, "x", 12)
    x = put(put(put(x, 42, "W", 7) + 3, 40, "Q", 12), 42, "e", 7)
    put(x + 8, 40, "and words", 12)
    # Code in a size near that of the prose's scripts: M with x+ raised.
    for k, line in enumerate(CODE):
        put(40, 64 + 10 * k, line, 8, "cour")
    put(put(40, 96, "The salt M", 11), 92, "x+", 7.5)
    # A heading's logo over small text of its block: its A raised.
    x = put(put(40, 140, "L", 22) - 3, 136, "A", 16)
    put(x - 2, 140, "TEX", 22)
    put(40, 150, "small print under the heading, in a size of its own", 9)
    # A note's mark kerned into the blank half of a full-width stop.
    x = put(40, 180, "\u7b49\u4ef7\u3002", 9, "china-s")
    put(x - 4.7, 178, "31", 7)
    # A note's mark at the foot, its star set lower than its number, then its text.
    put(put(put(40, 198.5, "*", 6), 197.2, "29", 6) + 2.7, 200, "the note", 7.5)
    # d with m and its smaller index lowered, then the rest of the script: ",n", beside which
    # the word of the line below reaches up.
    x = put(put(put(40, 230, "d", 12), 231.5, "m", 8), 232.5, "1", 5.5)
    put(x, 231.5, ",n", 8)
    put(40, 242, "Ce", 12)
    # Two marks joined by a raised comma of the text's size: word, 9 and 10.
    x = put(put(40, 260, "word", 12), 256, "9", 8)
    put(put(x, 256, ",", 12), 256, "10", 8)
    # A line of code set small over a line of text, its start past the text's end.
    put(put(40, 290, "Long text word", 12) + 1, 277.5, "{code}", 7)
    # A radical's bullet raised, and a charge before a state: CO with 3 lowered, 2- raised
    # and (aq) lowered.
    put(put(40, 320, "OCO", 12), 316, "\u00b7", 8)
    x = put(put(put(40, 350, "CO", 12), 352, "3", 8), 346, "2-", 8)
    put(x, 352, "(aq)", 8)
    put(40, 380, "A plain line of words", 12)
    # A number drawn in a disc (a small o set into it) before a bracketed item: no script.
    put(40, 397, "7", 5)
    put(put(40.8, 400, "o", 8), 400, "[7] item", 9)
    # The middle dot's code made the bullet's (0x95 in the font's encoding): the text inserted
    # can give no bullet of its own.
    for xref in page.get_contents():
        doc.update_stream(xref, doc.xref_stream(xref).replace(b"[<b7>]TJ", b"[<95>]TJ"))
    doc.save(path, garbage=3, deflate=True, no_new_id=True)


def marks_texts():
    """The texts of marks.pdf: "kept" (every script raised or lowered as the PDF sets it, the
    bullet a middle dot as the writers write it), "wrong" (the same with seven runs the PDF
    sets flat written raised or lowered: Q, TEX, note, word, {code}, CO and d) and "flat"
    (the sixteen scripts written on the line)."""
    def marks(wrong):
        sub, sup = ("sub", "sup") if wrong else ("", "")
        return [("x", ""), ("W", "sub"), ("Q", sub), ("e", "sub"), (" and words The salt M", ""),
                ("x+", "sup"), (" L", ""), ("A", "sup"), ("TEX", sup),
                (" small print under the heading, in a size of its own \u7b49\u4ef7\u3002", ""),
                ("31", "sup"), (" ", ""), ("*", "sup"), ("29", "sup"), (" the ", ""),
                ("note", sup), (" ", ""), ("d", sub), ("m1,n", "sub"), (" Ce ", ""), ("word", sup),
                ("9", "sup"), (",", ""), ("10", "sup"), (" Long text word ", ""),
                ("{code}", sup), (" OCO", ""), ("\u00b7", "sup"), (" ", ""), ("CO", sub),
                ("3", "sub"), ("2-", "sup"), ("(aq)", "sub"),
                (" 7o[7] item", "")]
    kept = marks(False)
    return {"kept": kept, "wrong": marks(True),
            "flat": [("".join(t for t, _ in kept), "")]}


def write_csv(folder, rows, stem="phrase"):
    os.makedirs(os.path.join(folder, stem), exist_ok=True)
    with open(os.path.join(folder, stem, "Page1.csv"), "w", encoding="gb18030",
              newline="") as f:
        f.writelines(",".join(f'"{c}"' for c in row) + "\r\n" for row in rows)


STYLES_TYPE = ('<Override PartName="/xl/styles.xml" ContentType="application/vnd.'
               'openxmlformats-officedocument.spreadsheetml.styles+xml"/>')


def xlsx_cell(ref, cell, codes):
    """An inline string, or for a (stored value, format code) pair a number cell whose style
    is the code's (General: style 0)."""
    if isinstance(cell, str):
        return f'<c r="{ref}" t="inlineStr"><is><t>{escape(cell)}</t></is></c>'
    value, code = cell
    style = 0 if code == "General" else codes.index(code) + 1
    return f'<c r="{ref}" s="{style}"><v>{value}</v></c>'


def styles_xml(ns, codes):
    quoted = [escape(code, {'"': "&quot;"}) for code in codes]
    formats = "".join(f'<numFmt numFmtId="{176 + k}" formatCode="{code}"/>'
                      for k, code in enumerate(quoted))
    xfs = '<xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>' + "".join(
        f'<xf numFmtId="{176 + k}" fontId="0" fillId="0" borderId="0" xfId="0" '
        'applyNumberFormat="1"/>' for k in range(len(codes)))
    return (f'<styleSheet {ns}><numFmts count="{len(codes)}">{formats}</numFmts>'
            '<fonts count="1"><font><sz val="10"/><name val="Arial"/></font></fonts>'
            '<fills count="1"><fill><patternFill patternType="none"/></fill></fills>'
            '<borders count="1"><border/></borders><cellStyleXfs count="1"><xf numFmtId="0" '
            'fontId="0" fillId="0" borderId="0"/></cellStyleXfs>'
            f'<cellXfs count="{len(codes) + 1}">{xfs}</cellXfs></styleSheet>')


def write_xlsx(folder, rows, stem="phrase"):
    """A workbook of one sheet, Page1, its cells inline strings or numbers (see xlsx_cell)."""
    os.makedirs(folder, exist_ok=True)
    ns = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
    rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
    numbers = any(not isinstance(cell, str) for row in rows for cell in row)
    codes = sorted({cell[1] for row in rows for cell in row
                    if not isinstance(cell, str) and cell[1] != "General"})
    cells = "".join(
        f'<row r="{r + 1}">' + "".join(
            xlsx_cell(f"{chr(65 + c)}{r + 1}", cell, codes)
            for c, cell in enumerate(row)) + "</row>" for r, row in enumerate(rows))
    parts = {
        "[Content_Types].xml":
            '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
            '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.'
            'relationships+xml"/><Default Extension="xml" ContentType="application/xml"/>'
            '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-'
            'officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/'
            'sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.'
            'spreadsheetml.worksheet+xml"/>' + STYLES_TYPE * numbers + '</Types>',
        "_rels/.rels":
            '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            f'<Relationship Id="rId1" Type="{rel}/officeDocument" Target="xl/workbook.xml"/>'
            '</Relationships>',
        "xl/workbook.xml":
            f'<workbook {ns} xmlns:r="{rel}"><sheets><sheet name="Page1" sheetId="1" '
            'r:id="rId1"/></sheets></workbook>',
        "xl/_rels/workbook.xml.rels":
            '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            f'<Relationship Id="rId1" Type="{rel}/worksheet" Target="worksheets/sheet1.xml"/>'
            + f'<Relationship Id="rId2" Type="{rel}/styles" Target="styles.xml"/>' * numbers
            + '</Relationships>',
        "xl/worksheets/sheet1.xml": f"<worksheet {ns}><sheetData>{cells}</sheetData></worksheet>",
    }
    if numbers:
        parts["xl/styles.xml"] = styles_xml(ns, codes)
    write_zip(os.path.join(folder, stem + ".xlsx"), parts)


def write_zip(path, parts):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, text in parts.items():
            info = zipfile.ZipInfo(name, date_time=(2020, 1, 1, 0, 0, 0))
            z.writestr(info, text)


def write_texts(folder, pieces, stem="stack", page=1):
    """TXT, EPUB and DOCX of a stack page; `pieces` is [(text, kind)], kind "", "sup" or
    "sub". The text opens on `page`, marked after the blank pages before it."""
    lines = ["".join(t for t, _ in pieces), "A plain line of words"]
    os.makedirs(os.path.join(folder, "txt"), exist_ok=True)
    with open(os.path.join(folder, "txt", stem + ".txt"), "w", encoding="utf-8-sig",
              newline="") as f:
        f.write("\r\n\r\n".join(lines) + "\r\n")
    html = "".join(f"<{k}>{t}</{k}>" if k else t for t, k in pieces)
    rest = "A plain line of words"
    if folder.endswith("raised"):
        rest = "A plain line of <sup>words</sup>"
    os.makedirs(os.path.join(folder, "epub"), exist_ok=True)
    write_zip(os.path.join(folder, "epub", stem + ".epub"), {
        "OEBPS/Text/1.html": '<html xmlns="http://www.w3.org/1999/xhtml"><body><div>'
                             + "".join(f'<a id="p{k}"></a>' for k in range(1, page + 1))
                             + f'{html}<br/><br/>{rest}<br/><br/>'
                             '</div></body></html>'})
    w = 'xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"'

    def run(text, kind):
        align = {"sup": "superscript", "sub": "subscript"}.get(kind)
        props = f'<w:rPr><w:vertAlign w:val="{align}"/></w:rPr>' if align else ""
        return f'<w:r>{props}<w:t xml:space="preserve">{text}</w:t></w:r>'

    last = run("A plain line of ", "") + run("words", "sup" if folder.endswith("raised") else "")
    body = (f'<w:p><w:bookmarkStart w:id="0" w:name="PageMark{page}"/><w:bookmarkEnd w:id="0"/>' +
            "".join(run(t, k) for t, k in pieces) + f"</w:p><w:p>{last}</w:p>")
    os.makedirs(os.path.join(folder, "docx"), exist_ok=True)
    write_zip(os.path.join(folder, "docx", stem + ".docx"), {
        "word/document.xml": f"<w:document {w}><w:body>{body}</w:body></w:document>"})


def write_paragraphs(folder, paragraphs, stem):
    """TXT and EPUB whose paragraphs are `paragraphs`."""
    os.makedirs(os.path.join(folder, "txt"), exist_ok=True)
    with open(os.path.join(folder, "txt", stem + ".txt"), "w", encoding="utf-8-sig",
              newline="") as f:
        f.write("\r\n\r\n".join(paragraphs) + "\r\n")
    body = "".join(f"<p>{escape(p)}</p>" for p in paragraphs)
    os.makedirs(os.path.join(folder, "epub"), exist_ok=True)
    write_zip(os.path.join(folder, "epub", stem + ".epub"), {
        "OEBPS/Text/1.html": '<html xmlns="http://www.w3.org/1999/xhtml"><body><div>'
                             f'<a id="p1"></a>{body}</div></body></html>'})


def main():
    make_phrase_pdf(os.path.join(HERE, "phrase.pdf"))
    make_stack_pdf(os.path.join(HERE, "stack.pdf"))
    make_stack_parts_pdf(os.path.join(HERE, "stack_parts.pdf"))
    make_fraction_pdf(os.path.join(HERE, "fraction.pdf"))
    make_readings_pdf(os.path.join(HERE, "readings.pdf"))
    make_labels_pdf(os.path.join(HERE, "labels.pdf"))
    make_listing_pdf(os.path.join(HERE, "listing.pdf"))
    make_broken_pdf(os.path.join(HERE, "broken.pdf"))
    make_turn_pdf(os.path.join(HERE, "turn.pdf"))
    make_ticks_pdf(os.path.join(HERE, "ticks.pdf"))
    make_marks_pdf(os.path.join(HERE, "marks.pdf"))
    make_bracket_pdf(os.path.join(HERE, "bracket.pdf"))
    make_figures_pdf(os.path.join(HERE, "figures.pdf"))
    make_bullets_pdf(os.path.join(HERE, "bullets.pdf"))
    make_lines_pdf(os.path.join(HERE, "lines.pdf"))
    make_footmarks_pdf(os.path.join(HERE, "footmarks.pdf"))
    make_carets_pdf(os.path.join(HERE, "carets.pdf"))
    sheets = {
        "whole": [list(row) for row in ROWS],
        "split": [name.split() + value.split() for name, value in ROWS],
        "glued": [[f"{name} {value}"] for name, value in ROWS],
    }
    for variant, rows in sheets.items():
        folder = os.path.join(HERE, "phrase_" + variant)
        write_csv(os.path.join(folder, "csv1"), rows)
        write_xlsx(os.path.join(folder, "xlsx2"), rows)
    labels = {
        "apart": [["Monthly sales"], list(LABELS)],
        "split": [["Monthly", "sales"], list(LABELS)],
    }
    for variant, rows in labels.items():
        folder = os.path.join(HERE, "labels_" + variant)
        write_csv(os.path.join(folder, "csv1"), rows, "labels")
        write_xlsx(os.path.join(folder, "xlsx2"), rows, "labels")
    code = [[str(k + 1), line.strip()] for k, line in enumerate(LISTING)]
    listings = {
        "numbered": code + [[f"{k + 1} {item}"] for k, item in enumerate(ITEMS)],
        "items_apart": code + [[str(k + 1), item] for k, item in enumerate(ITEMS)],
    }
    for variant, rows in listings.items():
        folder = os.path.join(HERE, "listing_" + variant)
        write_csv(os.path.join(folder, "csv1"), rows, "listing")
        write_xlsx(os.path.join(folder, "xlsx2"), rows, "listing")
    texts = {
        "kept": [("B", ""), ("1,2", "sup"), ("1,39", "sub")],
        "interleaved": [("B", ""), ("1", "sup"), ("1", "sub"), (",", "sup"), (",", "sub"),
                        ("2", "sup"), ("39", "sub")],
        "flat": [("B1,21,39", "")],
        "raised": [("B", ""), ("1,2", "sup"), ("1,39", "sub")],
    }
    for variant, pieces in texts.items():
        write_texts(os.path.join(HERE, "stack_" + variant), pieces)
    for variant in ("kept", "interleaved"):
        write_texts(os.path.join(HERE, "parts_" + variant), texts[variant], "stack_parts")
    write_texts(os.path.join(HERE, "fraction_flat"), [("(1 2)", "")], "fraction")
    readings = {
        "kept": [("3", "sup"), ("1", "sub"), ("H Malgr\u00e9 L", ""), ("A", "sup"),
                 ("TEX 15 455", "")],
        "torn": [("H31 Malgr e LATEX 154 55", "")],
    }
    for variant, pieces in readings.items():
        write_texts(os.path.join(HERE, "readings_" + variant), pieces, "readings")
    brackets = {
        "kept": [("x = (", ""), ("2", "sup"), ("3", "sub"), (" more in units of ", ""),
                 ("1", "sup"), ("72", "sub"), (" inch", "")],
        "flat": [("x = (23 more in units of 172 inch", "")],
    }
    for variant, pieces in brackets.items():
        write_texts(os.path.join(HERE, "bracket_" + variant), pieces, "bracket")
    lines = {
        "kept": [("e = d", ""), ("P(1+d", "sup"), ("2", "sup"), (")", "sup"), (" x + ip", ""),
                 ("y", "sub"), (" = 0 A ", ""), ("N", "sub"),
                 ("orthwind sells goods in many places over three lines of text", "")],
        "flat": [("e = dP(1+d2) x + ipy = 0 A Northwind sells goods in many places over three "
                  "lines of text", "")],
    }
    for variant, pieces in lines.items():
        write_texts(os.path.join(HERE, "lines_" + variant), pieces, "lines", page=2)
    footmarks = {
        "parted": [("groff 1.19.1,", ""), (" 1", "sup"), (" and GhostScript 8.14.", ""),
                   (" 2", "sup"), (" before 3.25.7 here", "")],
        "glued": [("groff 1.19.1,", ""), ("1", "sup"), (" and GhostScript 8.14.", ""),
                  ("2", "sup"), (" before 3.25.7 here", "")],
        "torn": [("groff 1.19.1,", ""), (" 1", "sup"), (" and GhostScript 8.14.", ""),
                 (" 2", "sup"), (" before 3.25. 7 here", "")],
    }
    for variant, pieces in footmarks.items():
        write_texts(os.path.join(HERE, "footmarks_" + variant), pieces, "footmarks")
    carets = {
        "kept": [("Ao\u00fbt ma\u00f1ana a^u ~user", "")],
        "flat": [("Ao^ut ma~nana a^u ~user", "")],
        "glued": [("Ao\u00fbt ma\u00f1ana a\u00fb \u0169ser", "")],
    }
    for variant, pieces in carets.items():
        folder = os.path.join(HERE, "carets_" + variant)
        write_texts(folder, pieces, "carets")
        rows = [[pieces[0][0]], ["A plain line of words"]]
        write_csv(os.path.join(folder, "csv1"), rows, "carets")
        write_xlsx(os.path.join(folder, "xlsx2"), rows, "carets")
    for variant, pieces in marks_texts().items():
        write_texts(os.path.join(HERE, "marks_" + variant), pieces, "marks")
    last = "Une autre ligne"
    broken = {
        "joined": ["Les guillemets ouvrants et fermants", last],
        "kept": ["Les guillemets ou-vrants et fermants", last],
        "torn": ["Les guillemets ou-", "vrants et fermants", last],
        "parted": ["Les guillemets ou vrants et fermants", last],
    }
    for variant, paragraphs in broken.items():
        write_paragraphs(os.path.join(HERE, "broken_" + variant), paragraphs, "broken")
    first, second = (" ".join(lines) + f" {k}" for k, lines in enumerate(TURN, 1))
    turn = {
        "turned": [first, second],
        "cut": [first, " ".join(TURN[1][:2]), f"{TURN[1][2]} 2"],
    }
    for variant, paragraphs in turn.items():
        write_paragraphs(os.path.join(HERE, "turn_" + variant), paragraphs, "turn")
    ticks = {
        "parted": ["Amplitude by phase", "0.2 0.4 0.6 0.8"],
        "torn": ["Amplitude by phase", "0.2 0.4 0.6 0 .8"],
    }
    for variant, paragraphs in ticks.items():
        write_paragraphs(os.path.join(HERE, "ticks_" + variant), paragraphs, "ticks")
    figures = {
        "shown": [[f"Item {i + 1}", (stored, code)]
                  for i, (_, stored, code) in enumerate(FIGURES)],
        "general": [[f"Item {i + 1}", (stored, "General")]
                    for i, (_, stored, _) in enumerate(FIGURES)],
    }
    for variant, rows in figures.items():
        write_xlsx(os.path.join(HERE, "figures_" + variant, "xlsx2"), rows, "figures")
    for variant, mark in (("dotted", "\u00b7"), ("dashed", "-")):
        rows = [[f"{mark} {item}"] for item in BULLETED]
        write_xlsx(os.path.join(HERE, "bullets_" + variant, "xlsx2"), rows, "bullets")


if __name__ == "__main__":
    main()
