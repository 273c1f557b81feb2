#!/usr/bin/python3
"""Makes pages whose lines a word processor must set where the page has them:
- edge_line.pdf: a page of text lines down to its foot, where a footer logo (a picture) and a
  rule stand under the last lines; one line near the foot runs past the page's right edge, a
  letter cut in half there, the rest beyond;
- poster_columns.pdf: an A0 poster: a title, four sections of two columns each under a heading
  that spans the page, and at its foot a ruled table and its source line, filled to a few points
  above the page's foot;
- stacked_scripts.pdf: a formula line with exponents, subscripts and a subscript and exponent
  stacked on one letter, between two lines of text;
- fraction_lines.pdf: a display formula of two lines, a sum of built-up fractions (numerators
  over a bar, denominators under it, the plus signs between on the formula's axis), between
  lines of text;
- wide_fraction_lines.pdf: the same formula, each numerator and denominator 6.8 pt (0.68 of its
  size) off the formula's baseline, as a typesetter stacks a fraction in running text;
- stair_labels.pdf: a plot's frame between lines of text, its slanted axis labelled 0 to 0.8 in
  steps that each rise half their size past the one before and overlap it by a third, a
  caption under it;
- copy_buttons.pdf: a documentation page as a web engine prints it: paragraphs and six code
  blocks on light rounded boxes, each with a small dark rounded button at its first line's right
  end holding a white "COPY" label set letter by letter, spaced; some code lines run up to the
  button.
The Calc printout of these checks is made by make_grid_printout.py.
Usage: make_visible4_fixtures.py [FOLDER] (default: this script's folder). Needs PyMuPDF
(python3-fitz).
"""

import os
import sys

import fitz

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
from fixture_words import WORDS, save, words  # noqa: E402


def logo(width, height):
    """A small dark picture with a light band: a maker's footer logo."""
    pix = fitz.Pixmap(fitz.csRGB, fitz.IRect(0, 0, width, height), False)
    pix.set_rect(pix.irect, (40, 60, 90))
    pix.set_rect(fitz.IRect(0, height // 3, width, 2 * height // 3), (220, 220, 230))
    return pix.tobytes("png")


def overrun_line(page, y):
    """A line as a typesetter lets it run over: words in Times and Courier with blanks shrunk
    below their natural width (so a word processor condenses the line), its last word ending
    at 606, past the page's right edge, its "e" cut there."""
    text = ("the keywords allowed by default.table.width are: autowidth.default, autowidth.all, "
            "and autowidth.none.").split()
    fonts = ["cour" if "." in word[:-1] else "tiro" for word in text]
    widths = [fitz.get_text_length(w, fontname=f, fontsize=10) for w, f in zip(text, fonts)]
    x = 606 - sum(widths) - 1.8 * (len(text) - 1)
    for word, font, width in zip(text, fonts, widths):
        page.insert_text((x, y), word, fontname=font, fontsize=10)
        x += width + 1.8


def edge_line(path):
    doc = fitz.open()
    page = doc.new_page(width=595.276, height=841.89)
    y = 72
    n = 0
    while y < 800:
        n += 1
        if n == 58:
            overrun_line(page, y)
        else:
            page.insert_text((72, y), words(n, 8), fontname="tiro", fontsize=10)
        y += 12
    # The footer: a rule and a logo under the page's last lines' right half, drawn after them.
    page.draw_line((72, 802), (523, 802), color=(0, 0, 0), width=0.5)
    page.insert_image(fitz.Rect(380, 805, 523, 830), stream=logo(143, 25))
    page.insert_text((72, 820), "Page 1", fontname="tiro", fontsize=9)
    save(doc, path)


def poster_columns(path):
    doc = fitz.open()
    width, height = 2383.94, 3370.39
    page = doc.new_page(width=width, height=height)
    margin, gap, size, pitch = 120, 80, 24, 30
    column = (width - 2 * margin - gap) / 2
    page.insert_text((margin, 220), "Readings of the northern stations", fontname="hebo",
                     fontsize=72)
    rows = 18
    # The space after each section that brings the source line to 14 points above the foot.
    after = ((height - 14) - (330 + 4 * (70 + rows * pitch) + 6 * 44 + 40)) / 4
    y = 330
    n = 0
    for section in range(4):
        page.insert_text((margin, y), f"Section {section + 1}: {words(section, 3)}",
                         fontname="hebo", fontsize=40)
        y += 70
        for row in range(rows):
            n += 1
            for c in range(2):
                page.insert_text((margin + c * (column + gap), y + row * pitch),
                                 words(n * 2 + c, 7), fontname="helv", fontsize=size)
        y += rows * pitch + after
    # A ruled table and its source line at the page's foot.
    top = y
    cols = [margin + k * (width - 2 * margin) / 4 for k in range(5)]
    for r in range(7):
        page.draw_line((cols[0], top + r * 44), (cols[-1], top + r * 44), width=1.5)
        if r == 6:
            break
        for k in range(4):
            label = f"{WORDS[(r * 4 + k) % 26]} {r * 13 + k * 7}.{k}"
            page.insert_text((cols[k] + 10, top + r * 44 + 32), label, fontname="helv",
                             fontsize=size)
    for x in cols:
        page.draw_line((x, top), (x, top + 6 * 44), width=1.5)
    source_y = top + 6 * 44 + 40
    page.insert_text((margin, source_y), "Source: " + words(99, 6), fontname="helv",
                     fontsize=size)
    if source_y > height - 8:
        sys.exit("poster: the source line fell off the page")
    save(doc, path)


def stacked_scripts(path):
    doc = fitz.open()
    page = doc.new_page(width=595.276, height=841.89)
    y = 100
    for n in range(1, 7):
        page.insert_text((72, y), words(n, 9), fontname="tiro", fontsize=11)
        y += 13.6
    # A formula line: "v1^g v2^g = x_1^(k) + y_2^(k)", scripts at 70 % of the size, the
    # stacked pair set one over the other after the same letter.
    x = 120
    for base, sub, sup in (("v", "1", "g"), ("v", "2", "g"), ("=", None, None), ("x", "1", "(k)"),
                           ("+", None, None), ("y", "2", "(k)"), ("holds", None, None)):
        font = "tiit" if base.isalpha() and len(base) == 1 else "tiro"
        page.insert_text((x, y), base, fontname=font, fontsize=11)
        x += fitz.get_text_length(base, fontname=font, fontsize=11)
        after = x
        if sub:
            page.insert_text((x, y + 2.6), sub, fontname="tiro", fontsize=7.7)
            after = max(after, x + fitz.get_text_length(sub, fontname="tiro", fontsize=7.7))
        if sup:
            page.insert_text((x, y - 4.6), sup, fontname="tiro", fontsize=7.7)
            after = max(after, x + fitz.get_text_length(sup, fontname="tiro", fontsize=7.7))
        x = after + 4
    y += 13.6
    for n in range(7, 13):
        page.insert_text((72, y), words(n, 9), fontname="tiro", fontsize=11)
        y += 13.6
    save(doc, path)


def fraction_lines(path, shift=5.5):
    doc = fitz.open()
    page = doc.new_page(width=595.276, height=841.89)
    y = 100
    for n in range(1, 5):
        page.insert_text((72, y), words(n, 9), fontname="tiro", fontsize=10)
        y += 12.6
    # Each fraction's numerator stands `shift` pt over the formula's baseline and its
    # denominator as far under it, centred on a bar, their boxes overlapping a little; the second
    # line begins with "..." on that baseline.
    y += 10
    terms = (["1"] + ["1/%d" % (2 ** k) for k in range(1, 8)] + ["..."],
             ["..."] + ["1/%d" % (2 ** k) for k in range(8, 12)] + ["...", "= 2"])
    for line in terms:
        x = 150
        for i, term in enumerate(line):
            if i and not term.startswith("="):
                page.insert_text((x, y), "+", fontname="tiro", fontsize=10)
                x += fitz.get_text_length("+ ", fontname="tiro", fontsize=10) + 2
            if "/" in term:
                top, bottom = term.split("/")
                wide = max(fitz.get_text_length(t, fontname="tiro", fontsize=10)
                           for t in (top, bottom))
                for text, dy in ((top, -shift), (bottom, shift)):
                    width = fitz.get_text_length(text, fontname="tiro", fontsize=10)
                    page.insert_text((x + (wide - width) / 2, y + dy), text, fontname="tiro",
                                     fontsize=10)
                page.draw_line((x, y - 3.3), (x + wide, y - 3.3), width=0.4)
                x += wide + 4
            else:
                page.insert_text((x, y), term, fontname="tiro", fontsize=10)
                x += fitz.get_text_length(term + " ", fontname="tiro", fontsize=10) + 2
        y += 21
    for n in range(5, 9):
        page.insert_text((72, y), words(n, 9), fontname="tiro", fontsize=10)
        y += 12.6
    save(doc, path)


def stair_labels(path):
    doc = fitz.open()
    page = doc.new_page(width=595.276, height=841.89)
    y = 100
    for n in range(1, 5):
        page.insert_text((72, y), words(n, 9), fontname="tiro", fontsize=11)
        y += 13.6
    # The plot's frame and its slanted axis, the labels along it a stair apart.
    top = y + 10
    page.draw_rect(fitz.Rect(150, top, 400, top + 120), color=(0, 0, 0), width=0.5)
    page.draw_line((330, top + 110), (395, top + 72), color=(0, 0, 0), width=0.5)
    x, base = 340.0, top + 118
    for label in ("0", "0.2", "0.4", "0.6", "0.8"):
        page.insert_text((x, base), label, fontname="helv", fontsize=7)
        x += fitz.get_text_length(label, fontname="helv", fontsize=7) if label == "0" else 6.2
        x += 2.4 if label == "0" else 0
        base -= 3.6
    page.insert_text((405, top + 100), "Y axis", fontname="helv", fontsize=7)
    y = top + 150
    page.insert_text((72, y), "Figure 1: " + words(5, 6), fontname="tiro", fontsize=11)
    y += 27.2
    for n in range(6, 12):
        page.insert_text((72, y), words(n, 9), fontname="tiro", fontsize=11)
        y += 13.6
    save(doc, path)


def rounded_box(page, rect, r, fill):
    """A filled rectangle with round corners, its corners drawn as curves."""
    k = 0.5523 * r
    x0, y0, x1, y1 = rect
    shape = page.new_shape()
    p = fitz.Point
    shape.draw_line(p(x0 + r, y0), p(x1 - r, y0))
    shape.draw_bezier(p(x1 - r, y0), p(x1 - r + k, y0), p(x1, y0 + r - k), p(x1, y0 + r))
    shape.draw_line(p(x1, y0 + r), p(x1, y1 - r))
    shape.draw_bezier(p(x1, y1 - r), p(x1, y1 - r + k), p(x1 - r + k, y1), p(x1 - r, y1))
    shape.draw_line(p(x1 - r, y1), p(x0 + r, y1))
    shape.draw_bezier(p(x0 + r, y1), p(x0 + r - k, y1), p(x0, y1 - r + k), p(x0, y1 - r))
    shape.draw_line(p(x0, y1 - r), p(x0, y0 + r))
    shape.draw_bezier(p(x0, y0 + r), p(x0, y0 + r - k), p(x0 + r - k, y0), p(x0 + r, y0))
    shape.finish(color=None, fill=fill, closePath=True)
    shape.commit()


def copy_buttons(path):
    doc = fitz.open()
    page = doc.new_page(width=595.276, height=841.89)
    left, right, y = 54, 541, 70
    page.insert_text((left, y), "Installing the station tools", fontname="hebo", fontsize=18)
    y += 28
    for block in range(6):
        for k in range(2):
            page.insert_text((left, y), words(block * 3 + k, 11), fontname="helv", fontsize=10.5)
            y += 15
        y += 6
        lines = 2 + block % 3
        top, height = y, 12 + lines * 12.6
        rounded_box(page, (left, top, right, top + height), 4, (0.965, 0.973, 0.98))
        for k in range(lines):
            text = f"$ station-tool --fetch sample_{block}{k} --week {block * 7 + k}"
            if k == 0 and block % 2:  # up to the button
                while fitz.get_text_length(text + " -x", fontname="cour", fontsize=9.5) < 400:
                    text += " -x"
            page.insert_text((left + 10, top + 16 + k * 12.6), text, fontname="cour",
                             fontsize=9.5)
        width, high, spacing = 40, 15, 1.2
        bx, by = right - 8 - width, top + 5
        rounded_box(page, (bx, by, bx + width, by + high), 3, (0.14, 0.16, 0.18))
        label = fitz.get_text_length("COPY", fontname="hebo", fontsize=7.5) + 3 * spacing
        x = bx + (width - label) / 2
        for letter in "COPY":
            page.insert_text((x, by + 10.2), letter, fontname="hebo", fontsize=7.5,
                             color=(1, 1, 1))
            x += fitz.get_text_length(letter, fontname="hebo", fontsize=7.5) + spacing
        y = top + height + 18
    save(doc, path)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    edge_line(os.path.join(folder, "edge_line.pdf"))
    poster_columns(os.path.join(folder, "poster_columns.pdf"))
    stacked_scripts(os.path.join(folder, "stacked_scripts.pdf"))
    fraction_lines(os.path.join(folder, "fraction_lines.pdf"))
    fraction_lines(os.path.join(folder, "wide_fraction_lines.pdf"), 6.8)
    copy_buttons(os.path.join(folder, "copy_buttons.pdf"))
    stair_labels(os.path.join(folder, "stair_labels.pdf"))


if __name__ == "__main__":
    main()
