#!/usr/bin/python3
"""Makes pages whose paint order and line pitch a word processor must keep, each as its maker
writes it:
- legend_chart.pdf: a chart drawn by matplotlib (python3-matplotlib): two curves with markers
  over a grey grid, and a legend whose white box, at 80 % opacity, is painted before the
  legend's lines, markers and labels;
- code_block.pdf: a web page printed by Chromium: a code block of 35 monospaced lines on a
  grey box with a dark "COPY" button at its foot holding a white label, a bulleted list after
  it;
- plain_rows.pdf: a LibreOffice Calc printout of 48 rows of text in Carlito, without grid
  lines;
- chart_page.pdf: pages of mixed sizes: Letter and A5 filled with lines to near their bottom
  and between them a 576 x 360 chart by matplotlib whose source line stands a point or two
  above the page's foot: that line fits on its page only where every line keeps the page's
  pitch;
- chart_after_shade.pdf: the same pages, the first with a light box under its first lines;
- chart_source.pdf: a one-page matplotlib chart of 6.4 x 4.8 in whose source line stands a
  point and a half above the page's foot, under the axis' title: the page holds its text only
  where nothing else (a turned axis label) takes a line of it;
- writer_resume.pdf: LibreOffice Writer's one-page resume template, exported to PDF: a section
  of two columns whose first opens lower than the second;
- picture_over_fill.pdf: filled shapes with pictures painted after them, each picture lying
  half on its shape, with text beside them;
- picture_at_foot.pdf: the same shapes and pictures on a page whose lines run down to a point
  or two above its foot;
- filled_form.pdf: a filled form made in LibreOffice Writer with form controls, exported with
  its fields: text fields, check boxes (some checked) each before its label, in lines of their
  own and two to a row of a table, and check boxes holding their own small labels;
- flat_form.pdf: the same form exported without fields, its boxes drawn on the page.
Usage: make_visible3_fixtures.py [FOLDER] (default: this script's folder). Needs PyMuPDF
(python3-fitz); the charts need python3-matplotlib, the code block Chromium, the printout
LibreOffice Calc (libreoffice-calc, fonts-crosextra-carlito) and the resume and the forms
LibreOffice Writer (libreoffice-writer); a file whose maker is missing is left as it is.
"""

import os
import shutil
import subprocess
import sys
import tempfile

import fitz

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
from fixture_words import WORDS, save, words  # noqa: E402
import flat_sheet  # noqa: E402
import office_print  # noqa: E402


def pyplot():
    """matplotlib's pyplot drawing to PDF, or None where matplotlib is missing."""
    try:
        import matplotlib
        matplotlib.use("pdf")
        import matplotlib.pyplot as plt
    except ImportError:
        return None
    return plt


def readings_chart(path, source_line=False):
    """Two curves with markers over a grey grid and a legend in the upper middle, over both
    curves: matplotlib paints the legend's box at 80 % opacity. With `source_line`, a source
    line stands at the figure's foot."""
    plt = pyplot()
    if not plt:
        print(f"matplotlib missing: {os.path.basename(path)} left as it is")
        return
    xs = [k / 4 for k in range(41)]
    fig, ax = plt.subplots(figsize=(6.4, 4.8))
    ax.plot(xs, [(x * 37 % 11) / 2 + x for x in xs], marker="o", label="rainfall north")
    ax.plot(xs, [(x * 23 % 7) / 2 + 5 - x / 3 for x in xs], marker="s",
            label="temperature south")
    ax.grid(True, color="0.3", alpha=0.3)
    ax.set_title("Weekly readings at two stations")
    ax.set_xlabel("week")
    ax.set_ylabel("reading")
    ax.legend(loc="upper center")
    if source_line:
        fig.text(0.01, 0.004, "Source: river survey volunteers, weekly counts at six gauges",
                 fontsize=8, va="bottom")
    fig.savefig(path, metadata={"CreationDate": None, "Creator": "matplotlib"})
    plt.close(fig)


CODE_PAGE = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><style>
@page { size: A4; margin: 15mm; }
body { font-family: "Liberation Sans", sans-serif; font-size: 15px; margin: 0; }
.code { position: relative; background: #f0f0f0; border-radius: 4px; padding: 12px 14px 44px; }
pre { font-family: "Liberation Mono", monospace; font-size: 13px; line-height: 1.15;
      margin: 0; }
.copy { position: absolute; right: 12px; bottom: 10px; background: #2b4c7e; color: #ffffff;
        font-size: 13px; padding: 4px 12px; border-radius: 3px; }
</style></head><body>
<h2>Reading the station log</h2>
<p>The script below reads every line of the log and sums the readings of each week.</p>
<div class="code"><pre>%s</pre><span class="copy">COPY CODE</span></div>
<ul>%s</ul>
</body></html>
"""


def code_block(path):
    if not shutil.which("chromium"):
        print("Chromium missing: code_block.pdf left as it is")
        return
    lines = [f"total_{n:02d} = weigh(sample_{n:02d}, {WORDS[n % 26]}{n}) + {n * 3}"
             for n in range(1, 36)]
    items = "".join(f"<li>Step {n}: {words(n + 40, 6)}</li>" for n in range(1, 5))
    with tempfile.TemporaryDirectory() as work:
        page = os.path.join(work, "page.html")
        with open(page, "w", encoding="utf-8") as out:
            out.write(CODE_PAGE % ("\n".join(lines), items))
        printed = os.path.join(work, "page.pdf")
        subprocess.run(["chromium", "--headless", "--no-sandbox", "--disable-gpu",
                        "--no-pdf-header-footer", f"--print-to-pdf={printed}", page],
                       check=True, capture_output=True, timeout=300)
        save(fitz.open(printed), path)


def plain_rows(path):
    if not shutil.which("soffice"):
        print("LibreOffice missing: plain_rows.pdf left as it is")
        return
    # One column of text in Carlito (the metric twin of a common office font, whose line a
    # word processor sets shorter than its measure): each row a line of its own.
    rows = "".join("<table:table-row><table:table-cell office:value-type=\"string\"><text:p>"
                   f"Row {n}: {words(n, 3)} {n * 7 % 101 + 0.5}</text:p></table:table-cell>"
                   "</table:table-row>\n" for n in range(1, 49))
    flat_sheet.print_sheet(flat_sheet.sheet_xml("Readings", rows), path)


RESUME = "/usr/lib/libreoffice/share/template/common/personal/Resume1page.ott"


def writer_resume(path):
    if not (shutil.which("soffice") and os.path.exists(RESUME)):
        print("LibreOffice Writer or its resume template missing: writer_resume.pdf left as it is")
        return
    with tempfile.TemporaryDirectory() as work:
        resume = os.path.join(work, "writer_resume.ott")
        shutil.copy(RESUME, resume)
        printed, = office_print.print_to_pdf([resume], work, timeout=600)
        save(fitz.open(printed), path)


FORM = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:form="urn:oasis:names:tc:opendocument:xmlns:form:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 xmlns:ooo="http://openoffice.org/2004/office"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
<office:font-face-decls>
<style:font-face style:name="Liberation Sans" svg:font-family="'Liberation Sans'"/>
</office:font-face-decls>
<office:styles>
<style:default-style style:family="paragraph">
<style:paragraph-properties fo:margin-bottom="0.1cm"/>
<style:text-properties style:font-name="Liberation Sans" fo:font-size="11pt"/>
</style:default-style>
<style:style style:name="Title" style:family="paragraph">
<style:paragraph-properties fo:margin-bottom="0.4cm"/>
<style:text-properties fo:font-size="18pt" fo:font-weight="bold"/></style:style>
<style:style style:name="Heading" style:family="paragraph">
<style:paragraph-properties fo:margin-top="0.4cm" fo:margin-bottom="0.2cm"/>
<style:text-properties fo:font-size="13pt" fo:font-weight="bold"/></style:style>
</office:styles>
<office:automatic-styles>
<style:style style:name="box" style:family="graphic">
<style:graphic-properties style:vertical-pos="middle" style:vertical-rel="text"/></style:style>
<style:style style:name="cell" style:family="table-cell">
<style:table-cell-properties fo:padding="0.1cm" fo:border="none"/></style:style>
<style:page-layout style:name="page"><style:page-layout-properties fo:page-width="21cm"
 fo:page-height="29.7cm" fo:margin-top="2cm" fo:margin-bottom="2cm" fo:margin-left="2cm"
 fo:margin-right="2cm"/></style:page-layout>
</office:automatic-styles>
<office:master-styles>
<style:master-page style:name="Standard" style:page-layout-name="page"/></office:master-styles>
<office:body><office:text>
<office:forms form:automatic-focus="false" form:apply-design-mode="false">
<form:form form:name="Standard" form:apply-filter="true" form:command-type="table"
 form:control-implementation="ooo:com.sun.star.form.component.Form">
%(controls)s
</form:form></office:forms>
%(body)s
</office:text></office:body></office:document>
"""


def form_control(kind, name, attributes):
    """A form control as Writer saves it: its kind's model and the control drawn for it."""
    model = {"checkbox": "CheckBox", "text": "TextField"}[kind]
    return (f'<form:{kind} form:name="{name}" form:control-implementation='
            f'"ooo:com.sun.star.form.component.{model}" xml:id="{name}" form:id="{name}"'
            f'{attributes}><form:properties><form:property form:property-name="DefaultControl"'
            f' office:value-type="string" office:string-value="com.sun.star.form.control.{model}"'
            f'/></form:properties></form:{kind}>')


def check_box(name, checked, label=None):
    state = ' form:current-state="checked" form:state="checked"' if checked else (
        ' form:current-state="unchecked"')
    own = f' form:label="{label}"' if label else ""
    return form_control("checkbox", name, f'{own}{state} form:image-position="center"')


def in_line(name, width, height):
    """The control drawn as a character of its paragraph, centred on the line."""
    return (f'<draw:control text:anchor-type="as-char" draw:style-name="box" svg:width="{width}cm"'
            f' svg:height="{height}cm" draw:control="{name}"/>')


def form_document():
    """A club's membership form, filled in: fields, check boxes before their labels, in lines
    and in a table of two columns, and check boxes holding their own labels."""
    controls = []
    body = ['<text:p text:style-name="Title">Walking club membership</text:p>',
            "<text:p>Please fill in every part of this form and hand it to the club "
            "secretary.</text:p>",
            '<text:h text:style-name="Heading" text:outline-level="1">Your details</text:h>']
    fields = [("Full name", "Ada Walker"), ("Street", "12 Orchard Lane"), ("Town", "Millbrook"),
              ("Telephone", "0161 496 0734")]
    for n, (field, value) in enumerate(fields):
        controls.append(form_control("text", f"field{n}",
                                     f' form:current-value="{value}" form:value="{value}"'))
        body.append(f"<text:p>{field}: <text:tab/>{in_line(f'field{n}', 9, 0.6)}</text:p>")
    body.append('<text:h text:style-name="Heading" text:outline-level="1">Membership</text:h>')
    kinds = [("Full member, one year", True), ("Full member, three years", False),
             ("Junior member under 18", False), ("Family membership", True),
             ("Walk leader (needs a first aid course)", False)]
    for n, (label, checked) in enumerate(kinds):
        controls.append(check_box(f"member{n}", checked))
        body.append(f"<text:p>{in_line(f'member{n}', 0.45, 0.45)} {label}</text:p>")
    body.append('<text:h text:style-name="Heading" text:outline-level="1">Walks you would like'
                '</text:h>')
    walks = [("Short walks under 8 km", True), ("Day walks", True), ("Hill walks", False),
             ("Weekends away", False), ("Evening walks", True), ("Nature walks", False)]
    rows = []
    for r in range(3):
        cells = []
        for n in (2 * r, 2 * r + 1):
            label, checked = walks[n]
            controls.append(check_box(f"walk{n}", checked))
            cells.append('<table:table-cell table:style-name="cell" office:value-type="string">'
                         f"<text:p>{in_line(f'walk{n}', 0.45, 0.45)} {label}</text:p>"
                         "</table:table-cell>")
        rows.append("<table:table-row>" + "".join(cells) + "</table:table-row>")
    body.append('<table:table table:name="Walks"><table:table-column '
                'table:number-columns-repeated="2"/>' + "".join(rows) + "</table:table>")
    body.append('<text:h text:style-name="Heading" text:outline-level="1">News</text:h>')
    news = [("Send me the monthly newsletter by post", True),
            ("Send me walk reminders by text message", False)]
    for n, (label, checked) in enumerate(news):
        controls.append(check_box(f"news{n}", checked, label))
        body.append(f"<text:p>{in_line(f'news{n}', 9, 0.6)}</text:p>")
    body.append('<text:h text:style-name="Heading" text:outline-level="1">Declaration</text:h>')
    controls.append(check_box("agree", True))
    body.append(f"<text:p>{in_line('agree', 0.45, 0.45)} I confirm that the details above are "
                "correct and that I will follow the club’s safety rules on every walk."
                "</text:p>")
    body.append("<text:p>Signed: Ada Walker<text:tab/>Date: 3 March 2026</text:p>")
    return FORM % {"controls": "\n".join(controls), "body": "\n".join(body)}


def writer_form(path, fields=True):
    """The form exported by Writer with its fields, or flattened: its controls drawn."""
    if not shutil.which("soffice"):
        print(f"LibreOffice Writer missing: {os.path.basename(path)} left as it is")
        return
    export = None if fields else (
        'writer_pdf_Export:{"ExportFormFields":{"type":"boolean","value":"false"}}')
    with tempfile.TemporaryDirectory() as work:
        source = os.path.join(work, "form.fodt")
        with open(source, "w", encoding="utf-8") as out:
            out.write(form_document())
        printed, = office_print.print_to_pdf([source], work, timeout=600, export=export)
        save(fitz.open(printed), path)


def text_page(doc, width, height, first):
    """A page of lines of Helvetica set solid to near its foot; the next line's number."""
    page = doc.new_page(width=width, height=height)
    y, n = 40, first
    while y + 4 <= height - 6:
        page.insert_text((40, y), f"Line {n}: " + words(n, 6 if width < 500 else 8),
                         fontname="helv", fontsize=10)
        y += 11.5
        n += 1
    return n


def chart_page(path, shaded=False):
    plt = pyplot()
    if not plt:
        print(f"matplotlib missing: {os.path.basename(path)} left as it is")
        return
    xs = list(range(1, 13))
    fig, ax = plt.subplots(figsize=(8, 5))
    ax.plot(xs, [3 + (x * 5 % 7) / 2 for x in xs], marker="o", label="upper reach")
    ax.plot(xs, [2 + (x * 3 % 5) / 2 for x in xs], marker="s", label="lower reach")
    ax.grid(True, color="0.3", alpha=0.3)
    ax.set_title("River levels in the first weeks")
    ax.set_xlabel("week")
    ax.set_ylabel("level (m)")
    ax.legend(loc="upper right")
    # The source line at the figure's foot, a point or two above the page's bottom.
    fig.text(0.01, 0.004, "Source: river survey volunteers, weekly counts at six gauges",
             fontsize=8, va="bottom")
    with tempfile.TemporaryDirectory() as work:
        chart = os.path.join(work, "chart.pdf")
        fig.savefig(chart, metadata={"CreationDate": None, "Creator": "matplotlib"})
        plt.close(fig)
        doc = fitz.open()
        n = text_page(doc, 612, 792, 1)
        if shaded:
            # A light box painted under the first page's first lines.
            first = doc[0]
            first.draw_rect(fitz.Rect(30, 26, 580, 70), color=None, fill=(0.9, 0.93, 0.97),
                            overlay=False)
        doc.insert_pdf(fitz.open(chart))
        text_page(doc, 420, 595, n)
        save(doc, path)


def picture(width, height, colour):
    """A picture of a colour with a white cross."""
    pix = fitz.Pixmap(fitz.csRGB, fitz.IRect(0, 0, width, height), False)
    pix.set_rect(pix.irect, colour)
    pix.set_rect(fitz.IRect(width // 2 - 2, 0, width // 2 + 2, height), (255, 255, 255))
    pix.set_rect(fitz.IRect(0, height // 2 - 2, width, height // 2 + 2), (255, 255, 255))
    return pix.tobytes("png")


def picture_over_fill(path):
    doc = fitz.open()
    page = doc.new_page(width=595, height=842)
    page.insert_text((50, 60), "Pictures painted after the shapes they lie on", fontname="hebo",
                     fontsize=14)
    # A block painted first, a picture over its right half; a bar, then three round pictures
    # over it.
    page.draw_rect(fitz.Rect(50, 90, 250, 250), color=None, fill=(0.2, 0.75, 0.85))
    page.insert_image(fitz.Rect(150, 120, 350, 220), stream=picture(80, 40, (200, 60, 40)))
    page.draw_rect(fitz.Rect(50, 300, 545, 330), color=None, fill=(0.85, 0.1, 0.1))
    for k in range(3):
        x = 90 + 150 * k
        page.insert_image(fitz.Rect(x, 280, x + 70, 350), stream=picture(30, 30, (40, 90, 200)))
    y = 390
    for n in range(1, 15):
        page.insert_text((50, y), f"Line {n}: " + words(n + 80, 8), fontname="helv",
                         fontsize=10)
        y += 14
    save(doc, path)


def picture_at_foot(path):
    doc = fitz.open()
    page = doc.new_page(width=595, height=842)
    page.insert_text((50, 60), "Pictures over shapes on a page full to its foot", fontname="hebo",
                     fontsize=14)
    page.draw_rect(fitz.Rect(50, 90, 250, 250), color=None, fill=(0.2, 0.75, 0.85))
    page.insert_image(fitz.Rect(150, 120, 350, 220), stream=picture(80, 40, (200, 60, 40)))
    page.draw_rect(fitz.Rect(50, 300, 545, 330), color=None, fill=(0.85, 0.1, 0.1))
    for k in range(3):
        x = 90 + 150 * k
        page.insert_image(fitz.Rect(x, 280, x + 70, 350), stream=picture(30, 30, (40, 90, 200)))
    # Lines down to the page's foot: the last one's descenders end a point or two above it,
    # leaving no room for a footer.
    y, n = 389, 1
    while y <= 838:
        page.insert_text((50, y), f"Line {n}: " + words(n + 120, 8), fontname="helv",
                         fontsize=10)
        y += 14
        n += 1
    save(doc, path)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    readings_chart(os.path.join(folder, "legend_chart.pdf"))
    code_block(os.path.join(folder, "code_block.pdf"))
    plain_rows(os.path.join(folder, "plain_rows.pdf"))
    chart_page(os.path.join(folder, "chart_page.pdf"))
    chart_page(os.path.join(folder, "chart_after_shade.pdf"), shaded=True)
    readings_chart(os.path.join(folder, "chart_source.pdf"), source_line=True)
    writer_resume(os.path.join(folder, "writer_resume.pdf"))
    picture_over_fill(os.path.join(folder, "picture_over_fill.pdf"))
    picture_at_foot(os.path.join(folder, "picture_at_foot.pdf"))
    writer_form(os.path.join(folder, "filled_form.pdf"))
    writer_form(os.path.join(folder, "flat_form.pdf"), fields=False)
    return 0


if __name__ == "__main__":
    sys.exit(main())
