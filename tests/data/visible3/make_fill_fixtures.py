#!/usr/bin/python3
"""Makes the fixtures of what a reader sees of fills under white text, tables of spanned cells
and white icons:

- header_report.pdf: a report printed by Chromium (Debian's chromium) from the HTML below: a
  title rule, note boxes, a code box and a 4 x 4 table whose body cells are light grey (#EFEFEF)
  with 2-pixel rules, under a header row of four dark blue (#1A4D80) cells without rules that
  hold white words. The browser paints the header cells' fills down to the middle of the body's
  top rule, so their feet lie under the ruled body;
- spanned_table.pdf: ruled tables whose cells span two rows and two columns, one such cell at
  the table's top (two lines of words), one at its foot, with a paragraph right under each
  table (python3-fitz); the spanned cells set their words low, as ReportLab does;
- white_icons.pdf: a slide exported by LibreOffice Impress from the flat presentation below:
  white filled star, moon, sun (a disc and eight rays) and cloud (circles and a box in one
  path, filled even-odd) on a blue background, each with a label, and white moons inside purple
  circles (upright, mirrored, turned and thin, and a crescent of two circles filled even-odd).

Usage: make_fill_fixtures.py [FOLDER] (default: this script's folder). Needs chromium,
LibreOffice with Impress and python3-fitz.
"""

import os
import shutil
import subprocess
import sys
import tempfile

import fitz

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import office_print  # noqa: E402

REPORT = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><style>
* { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
@page { size: A4; margin: 20mm; }
body { font-family: "DejaVu Sans", sans-serif; font-size: 11pt; color: #222; }
h1 { font-size: 18pt; border-bottom: 2px solid #1A4D80; padding-bottom: 4px; }
table { border-collapse: collapse; width: 100%; }
th { background: #1A4D80; color: #FFFFFF; text-align: left; padding: 6px 8px; }
td { background: #EFEFEF; border: 2px solid #B0B0B0; padding: 5px 8px; }
.note { background: #FFF4D6; border-left: 4px solid #E0A800; padding: 6px 10px; margin: 10px 0; }
pre { background: #F4F4F4; border: 1px solid #D0D0D0; padding: 8px; font-size: 9pt; }
</style></head><body>
<h1>Weekly service report</h1>
<p>The figures below were gathered by the monitoring agents over the past seven days.</p>
<div class="note">Maintenance on the mail relay took place on Tuesday night.</div>
<table>
<thead><tr><th>Service</th><th>Uptime</th><th>Latency</th><th>Incidents</th></tr></thead>
<tbody>
<tr><td>Web portal</td><td>99.98 %</td><td>182 ms</td><td>0</td></tr>
<tr><td>Mail relay</td><td>99.71 %</td><td>64 ms</td><td>2</td></tr>
<tr><td>File store</td><td>99.95 %</td><td>23 ms</td><td>1</td></tr>
<tr><td>Directory</td><td>100.00 %</td><td>9 ms</td><td>0</td></tr>
</tbody></table>
<div class="note">Latency is the median of the hourly probes.</div>
<pre>probe --all --since 7d --format table</pre>
<div class="note">The next report follows on Monday.</div>
</body></html>
"""


def header_report(folder, scratch):
    html = os.path.join(scratch, "header_report.html")
    with open(html, "w", encoding="utf-8") as f:
        f.write(REPORT)
    pdf = os.path.join(folder, "header_report.pdf")
    subprocess.run(["chromium", "--headless", "--no-sandbox", "--disable-gpu",
                    "--no-pdf-header-footer", f"--user-data-dir={scratch}/profile",
                    f"--print-to-pdf={pdf}", html], check=True, capture_output=True)


def spanned_table(page, top, title, spans, after):
    """A ruled table of 18-point rows at `top` with cells of two-digit numbers, where each of
    `spans` (first row, first column, words) covers two rows and two columns, then the line
    `after` right under it."""
    left, width, height, rows, columns = 80, 60, 18, 4, 5
    page.insert_text((left, top - 8), title, fontname="helv", fontsize=11)
    covered = {}
    for r0, c0, words in spans:
        page.draw_rect(fitz.Rect(left + c0 * width, top + r0 * height,
                                 left + (c0 + 2) * width, top + (r0 + 2) * height),
                       color=None, fill=(0.59, 0.98, 0.59))
        for r in (r0, r0 + 1):
            for c in (c0, c0 + 1):
                covered[(r, c)] = (r0, c0)
        for n, word in enumerate(words):
            page.insert_text((left + c0 * width + 5, top + r0 * height + 19 + 12 * n), word,
                             fontname="helv", fontsize=10)
    grey = (0.5, 0.5, 0.5)
    for r in range(rows + 1):
        for c in range(columns):
            # No rule inside a spanned cell.
            if 0 < r < rows and covered.get((r - 1, c)) and covered.get((r - 1, c)) == \
                    covered.get((r, c)):
                continue
            page.draw_line((left + c * width, top + r * height),
                           (left + (c + 1) * width, top + r * height), color=grey, width=0.5)
    for c in range(columns + 1):
        for r in range(rows):
            if 0 < c < columns and covered.get((r, c - 1)) and covered.get((r, c - 1)) == \
                    covered.get((r, c)):
                continue
            page.draw_line((left + c * width, top + r * height),
                           (left + c * width, top + (r + 1) * height), color=grey, width=0.5)
    for r in range(rows):
        for c in range(columns):
            if (r, c) not in covered:
                page.insert_text((left + c * width + 5, top + r * height + 13), f"{r}{c}",
                                 fontname="helv", fontsize=10)
    bottom = top + rows * height
    page.insert_text((left, bottom + 15), after, fontname="helv", fontsize=11)
    return bottom + 15


def spanned_tables(folder):
    doc = fitz.open()
    page = doc.new_page(width=595, height=842)
    page.insert_text((80, 70), "Cells that span rows and columns", fontname="hebo", fontsize=14)
    bottom = spanned_table(page, 110, "Table 1: a span at the top and one at the foot",
                           [(0, 0, ["Top", "Left"]), (2, 3, ["Bottom", "Right"])],
                           "The line right under the first table keeps its place.")
    bottom = spanned_table(page, bottom + 50, "Table 2: one span in the middle of the top",
                           [(0, 1, ["Middle", "Span"])],
                           "So does the line right under the second table.")
    page.insert_text((80, bottom + 30), "The end of the page.", fontname="helv", fontsize=11)
    doc.save(os.path.join(folder, "spanned_table.pdf"), garbage=3, deflate=True)


def circle(cx, cy, r):
    """A circle of four curves, in the path syntax of the presentation."""
    k = 0.5523 * r
    return (f"M {cx - r} {cy} C {cx - r} {cy - k} {cx - k} {cy - r} {cx} {cy - r} "
            f"C {cx + k} {cy - r} {cx + r} {cy - k} {cx + r} {cy} "
            f"C {cx + r} {cy + k} {cx + k} {cy + r} {cx} {cy + r} "
            f"C {cx - k} {cy + r} {cx - r} {cy + k} {cx - r} {cy} Z ")


CLOUD = (circle(900, 1900, 700) + circle(1600, 1300, 850) + circle(2300, 1800, 650) +
         "M 900 1800 L 2300 1800 L 2300 2600 L 900 2600 Z")
ICONS = [("star5", 2, "Stars"), ("moon", 6.5, "Night"), ("sun", 11, "Sunny"),
         (None, 15.5, "Cloudy")]


def custom_shape(kind, x, y, w, h, style):
    return (f'<draw:custom-shape draw:style-name="{style}" svg:x="{x}cm" svg:y="{y}cm" '
            f'svg:width="{w}cm" svg:height="{h}cm"><text:p/>'
            f'<draw:enhanced-geometry draw:type="{kind}"/></draw:custom-shape>')


def label(x, y, w, text):
    return (f'<draw:frame draw:style-name="label" svg:x="{x}cm" svg:y="{y}cm" '
            f'svg:width="{w}cm" svg:height="1cm"><draw:text-box><text:p>{text}</text:p>'
            f'</draw:text-box></draw:frame>')


def slide():
    shapes = []
    for kind, x, text in ICONS:
        if kind:
            shapes.append(custom_shape(kind, x, 5, 3, 3, "white"))
        else:
            shapes.append(f'<draw:path draw:style-name="white" svg:x="{x}cm" svg:y="5cm" '
                          f'svg:width="3cm" svg:height="3cm" svg:viewBox="0 0 3000 3000" '
                          f'svg:d="{CLOUD}"/>')
        shapes.append(label(x, 8.4, 3, text))
    shapes.append(custom_shape("ellipse", 21, 4.5, 4, 4, "purple"))
    shapes.append(custom_shape("moon", 22.3, 5.2, 1.6, 2.6, "white"))
    shapes.append(label(20, 9, 6, "Night shift"))
    # Moons mirrored, turned and thin, each in a purple circle of its own.
    moons = ['<draw:enhanced-geometry draw:type="moon" draw:mirror-horizontal="true"/>',
             '<draw:enhanced-geometry draw:type="moon"/>',
             '<draw:enhanced-geometry draw:type="moon" draw:modifiers="3000"/>']
    for n, geometry in enumerate(moons):
        x = 4 + 6 * n
        shapes.append(custom_shape("ellipse", x, 10.5, 3.5, 3.5, "purple"))
        place = (f'draw:transform="rotate (0.6) translate ({x + 1}cm 11.4cm)"' if n == 1 else
                 f'svg:x="{x + 1}cm" svg:y="11cm"')
        shapes.append(f'<draw:custom-shape draw:style-name="white" svg:width="1.4cm" '
                      f'svg:height="2.4cm" {place}><text:p/>{geometry}</draw:custom-shape>')
    # A crescent of two circles in one path filled even-odd, in a purple circle: a reader may
    # draw it as a picture, which must stay over the circle painted before it.
    shapes.append(custom_shape("ellipse", 22, 10.5, 3.5, 3.5, "purple"))
    shapes.append('<draw:path draw:style-name="whiteeo" svg:x="22.5cm" svg:y="11cm" '
                  'svg:width="2.5cm" svg:height="2.5cm" svg:viewBox="0 0 2400 2400" '
                  f'svg:d="{circle(1200, 1200, 1100) + circle(1550, 1100, 700)}"/>')
    return "".join(shapes)


PRESENTATION = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 xmlns:presentation="urn:oasis:names:tc:opendocument:xmlns:presentation:1.0"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.presentation">
<office:automatic-styles>
<style:page-layout style:name="pm"><style:page-layout-properties fo:page-width="28cm"
 fo:page-height="15.75cm" fo:margin-top="0cm" fo:margin-bottom="0cm" fo:margin-left="0cm"
 fo:margin-right="0cm" style:print-orientation="landscape"/></style:page-layout>
<style:style style:name="bg" style:family="drawing-page"><style:drawing-page-properties
 draw:fill="solid" draw:fill-color="#2E6FB4" presentation:background-visible="true"/></style:style>
<style:style style:name="white" style:family="graphic"><style:graphic-properties
 draw:stroke="none" draw:fill="solid" draw:fill-color="#FFFFFF"/></style:style>
<style:style style:name="whiteeo" style:family="graphic"><style:graphic-properties
 draw:stroke="none" draw:fill="solid" draw:fill-color="#FFFFFF" svg:fill-rule="evenodd"/></style:style>
<style:style style:name="purple" style:family="graphic"><style:graphic-properties
 draw:stroke="none" draw:fill="solid" draw:fill-color="#6A2C91"/></style:style>
<style:style style:name="label" style:family="graphic"><style:graphic-properties
 draw:stroke="none" draw:fill="none"/><style:paragraph-properties fo:text-align="center"/>
 <style:text-properties fo:font-size="18pt"/></style:style>
<style:style style:name="title" style:family="graphic"><style:graphic-properties
 draw:stroke="none" draw:fill="none"/><style:text-properties fo:font-size="32pt"/></style:style>
</office:automatic-styles>
<office:master-styles><style:master-page style:name="m" style:page-layout-name="pm"
 draw:style-name="bg"/></office:master-styles>
<office:body><office:presentation>
<draw:page draw:name="p1" draw:master-page-name="m" draw:style-name="bg">
<draw:frame draw:style-name="title" svg:x="2cm" svg:y="1cm" svg:width="24cm" svg:height="2.5cm">
<draw:text-box><text:p>Weather of the week</text:p></draw:text-box></draw:frame>
SHAPES
</draw:page></office:presentation></office:body></office:document>
"""


def white_icons(folder, scratch):
    source = os.path.join(scratch, "white_icons.fodp")
    with open(source, "w", encoding="utf-8") as f:
        f.write(PRESENTATION.replace("SHAPES", slide()))
    printed, = office_print.print_to_pdf([source], scratch)
    shutil.copy(printed, os.path.join(folder, "white_icons.pdf"))


def main():
    folder = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                             os.path.dirname(os.path.abspath(__file__)))
    with tempfile.TemporaryDirectory() as scratch:
        header_report(folder, scratch)
        white_icons(folder, scratch)
    spanned_tables(folder)


if __name__ == "__main__":
    main()
