#!/usr/bin/python3
"""Makes pages on which a word processor's flow of text and its drawings part ways:
- near_bottom.pdf: three A4 pages of text down to a few points above the page's bottom, over a
  grey box, a "DRAFT" mark and corner marks painted before the text;
- mixed_sizes.pdf: pages of Letter, A4 turned by /Rotate 90, 576 x 360 and A5, each filled with
  lines of ragged length, set solid, to near its bottom over a tinted band;
- text_over_rules.pdf: a table between a thick top rule, a thin rule under its header and a
  thick bottom rule, a running head over a rule, and a code listing in a framed box: the text
  stands between the rules;
- wrapped_code.pdf: LaTeX preambles in grey boxes, set in Courier condensed by 1 or 2 % (as
  TeX's own monospaced fonts come out against Courier New), between lines of text: their lines
  end early, before commands that a word processor may break inside, after a backslash or
  between brackets;
- japanese_lines.pdf: paragraphs of Japanese lines, 10 pt on 12, in a CJK font the page does not
  embed: a word processor sets them in its own East Asian font, whose line is taller;
- picture_diagram.pdf: a graph of filled boxes in filled clusters whose first arrowheads carry
  labels (graphviz, drawn to PDF by rsvg-convert, which paints its arrowheads as pictures), made
  only where dot and rsvg-convert are installed.
Usage: make_visible2_fixtures.py [FOLDER] (default: this script's folder). Needs PyMuPDF
(python3-fitz); the diagram needs graphviz and librsvg2-bin (Debian 12: graphviz 2.42, librsvg
2.54, DejaVu fonts).
"""

import os
import shutil
import subprocess
import sys
import tempfile

import fitz

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
from fixture_words import WORDS, save  # noqa: E402


def sentence(n, count=9):
    """A line of words, numbered so that each line holds words of its own."""
    return f"Line {n}: " + " ".join(f"{WORDS[(n * 7 + i) % len(WORDS)]}{n}" for i in range(count))


def fill_text(page, top, bottom_room, size, first, left=50, per_line=9):
    """Lines of text from `top` down to `bottom_room` above the page's bottom; the next number."""
    step = size * 1.2
    y, n = top + size, first
    height = page.rect.height
    while y + size * 0.25 <= height - bottom_room:
        page.insert_text((left, y), sentence(n, per_line), fontname="tiro", fontsize=size)
        y += step
        n += 1
    return n


def near_bottom(path):
    doc = fitz.open()
    n = 1
    for _ in range(3):
        page = doc.new_page(width=595, height=842)
        page.draw_rect(fitz.Rect(40, 300, 555, 520), color=None, fill=(0.88, 0.88, 0.88))
        for x, y in ((10, 10), (565, 10), (10, 812), (565, 812)):
            page.draw_rect(fitz.Rect(x, y, x + 20, y + 20), color=None, fill=(0, 0, 0))
        page.insert_text((170, 470), "DRAFT", fontname="helv", fontsize=96, color=(0.8, 0.85, 1))
        # The last line's descenders end about 4 points above the bottom.
        n = fill_text(page, 45, 4, 11, n)
    save(doc, path)


def mixed_sizes(path):
    doc = fitz.open()
    n = 1
    for width, height, rotate in ((612, 792, 0), (595, 842, 90), (576, 360, 0), (420, 595, 0),
                                  (612, 792, 0), (420, 595, 0)):
        page = doc.new_page(width=width, height=height)
        page.set_rotation(rotate)
        shown = page.rect  # the page as a reader sees it, turned
        band = fitz.Rect(30, 60, shown.width - 30, 120) * page.derotation_matrix
        page.draw_rect(band, color=None, fill=(0.85, 0.92, 1))
        # Helvetica set solid: each line as tall as the font's own line, so a line that
        # wraps where the source has none shows as a page more.
        size, step = 10, 11.5
        y = 40
        while y + 4 <= shown.height - 6:
            point = fitz.Point(40, y) * page.derotation_matrix
            page.insert_text(point, sentence(n, 6 if shown.width < 500 else 8), fontname="helv",
                             fontsize=size, rotate=rotate)
            y += step
            n += 1
    save(doc, path)


def text_over_rules(path):
    doc = fitz.open()
    page = doc.new_page(width=595, height=842)
    # A running head over a rule.
    page.insert_text((50, 40), "Measures of the second trial", fontname="helv", fontsize=9)
    page.insert_text((480, 40), "page 7", fontname="helv", fontsize=9)
    page.draw_line((50, 45), (545, 45), color=(0, 0, 0), width=0.5)
    y = 80
    for i in range(6):
        page.insert_text((50, y), sentence(i + 1), fontname="tiro", fontsize=10)
        y += 13
    # A table between rules, as typesetters set them.
    top = y + 10
    page.draw_line((50, top), (545, top), color=(0, 0, 0), width=1.2)
    rows = [("Sample", "Weight", "Length", "Count")] + [
        (f"S{i:02d}", f"{12.5 + i * 1.25:.2f}", f"{3.1 + i * 0.4:.1f}", str(40 + i * 3))
        for i in range(8)]
    y = top + 13
    for r, row in enumerate(rows):
        for c, cell in enumerate(row):
            page.insert_text((60 + c * 120, y), cell, fontname="helv" if r else "hebo",
                             fontsize=10)
        if r == 0:
            page.draw_line((50, y + 4), (545, y + 4), color=(0, 0, 0), width=0.5)
            y += 4
        y += 14
    page.draw_line((50, y - 9), (545, y - 9), color=(0, 0, 0), width=1.2)
    # A code listing in a framed, shaded box.
    y += 20
    lines = [f"total_{i} = weigh(sample_{i}) + {i * 3}  # pass {i}" for i in range(1, 9)]
    box = fitz.Rect(50, y, 545, y + 10 + 12 * len(lines))
    page.draw_rect(box, color=(0.55, 0.55, 0.55), fill=(0.95, 0.95, 0.95), width=0.8)
    y += 16
    for line in lines:
        page.insert_text((60, y), line, fontname="cour", fontsize=9)
        y += 12
    y = box.y1 + 25
    for i in range(6):
        page.insert_text((50, y), sentence(i + 20), fontname="tiro", fontsize=10)
        y += 13
    save(doc, path)


PREAMBLE = [r"\documentclass{report}", r"\usepackage[T1]{fontenc}",
            r"\setlength\parskip{\medskipamount}", r"\setlength\parindent{5pt}",
            r"\renewcommand\familydefault{\sfdefault}", r"\begin{document}",
            r"\input{\jobname.body}", r"\end{document}"]


def condense_last_text(page, percent):
    """Sets the text of the page's last content stream `percent` wide (Tz)."""
    xref = page.get_contents()[-1]
    stream = page.parent.xref_stream(xref).decode("latin-1")
    page.parent.update_stream(xref, stream.replace(" Tf", f" Tf {percent} Tz").encode("latin-1"))


def wrapped_code(path):
    doc = fitz.open()
    page = doc.new_page(width=595, height=842)
    y = 60
    for block in range(5):
        for i in range(2):
            page.insert_text((57, y + 10), sentence(block * 2 + i + 60), fontname="tiro",
                             fontsize=10)
            y += 13
        y += 6
        box = fitz.Rect(57, y, 300, y + 8 + 11 * len(PREAMBLE))
        page.draw_rect(box, color=None, fill=(0.95, 0.95, 0.95))
        for i, line in enumerate(PREAMBLE):
            # Numbered names keep every word of the page its own.
            line = line.replace("}", f"{block}}}", 1)
            page.insert_text((60, y + 12 + 11 * i), line, fontname="cour", fontsize=9)
            condense_last_text(page, 99 - block % 2)
        y = box.y1 + 8
    save(doc, path)


JAPANESE = ("ハードディスク上の別のシステムであれ、ネットブートであれ、どのように起動された GNU/Linux "
            "システムでも同様にして壊れたシステムを救済するのに使えます。もしこの方法でパッケージを"
            "インストールしようとして何らかの依存関係の問題でどうしようもなくなった場合には、依存関係を"
            "オーバーライドすることができます。こうした場合には、細心の注意を払って取り組む必要があります。")


def japanese_lines(path):
    doc = fitz.open()
    page = doc.new_page(width=595, height=842)
    y = 60
    for para in range(6):
        for line in range(6):
            # Numbered lines keep every word of the page its own.
            start = (para * 7 + line * 11) % (len(JAPANESE) - 32)
            page.insert_text((57, y), f"{para}{line} " + JAPANESE[start:start + 30],
                             fontname="japan", fontsize=10)
            y += 12
        y += 10
    save(doc, path)


DIAGRAM = """digraph build {
  graph [fontname="DejaVu Sans"];
  node [fontname="DejaVu Sans", shape=box, style=filled, fillcolor="#cfe2f3"];
  edge [fontname="DejaVu Sans"];
  subgraph cluster_front { style=filled; fillcolor="#eeeeee"; label="front end";
    source; lexer; parser; macros; }
  subgraph cluster_back { style=filled; fillcolor="#f6e7c8"; label="back end";
    lowering; optimiser; emitter; linker; }
  source -> lexer [headlabel="in", labeldistance=0.6, labelangle=0];
  lexer -> parser [headlabel="tok", labeldistance=0.6, labelangle=0];
  parser -> macros [headlabel="use", labeldistance=0.6, labelangle=0];
  parser -> checker; checker -> lowering; lowering -> optimiser; optimiser -> emitter;
  emitter -> linker; linker -> image; checker -> report;
}
"""


def picture_diagram(path):
    if not (shutil.which("dot") and shutil.which("rsvg-convert")):
        print("dot or rsvg-convert missing: picture_diagram.pdf left as it is")
        return
    with tempfile.TemporaryDirectory() as work:
        svg = os.path.join(work, "diagram.svg")
        with open(svg, "wb") as out:
            out.write(subprocess.run(["dot", "-Tsvg"], input=DIAGRAM.encode(), check=True,
                                     capture_output=True).stdout)
        subprocess.run(["rsvg-convert", "-f", "pdf", "-o", path, svg], check=True)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    near_bottom(os.path.join(folder, "near_bottom.pdf"))
    mixed_sizes(os.path.join(folder, "mixed_sizes.pdf"))
    text_over_rules(os.path.join(folder, "text_over_rules.pdf"))
    wrapped_code(os.path.join(folder, "wrapped_code.pdf"))
    japanese_lines(os.path.join(folder, "japanese_lines.pdf"))
    picture_diagram(os.path.join(folder, "picture_diagram.pdf"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
