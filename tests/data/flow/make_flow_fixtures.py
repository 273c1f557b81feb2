#!/usr/bin/env python3
"""Makes the flowing-layout fixture: a flat ODF text file with paragraphs of known properties
(6 pt space before, 150 % line spacing, a 1 cm first-line indent, a justified paragraph, a
table of contents with dot leaders, a paragraph that continues onto the next page, a
two-column section), the PDF that LibreOffice prints from it (soffice --headless --convert-to
pdf) and a truth file with every paragraph's words and properties in source order.

Run from anywhere; writes flow_paragraphs.fodt, .pdf and .truth.json next to itself.
"""

import html
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import office_print  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
NAME = "flow_paragraphs"


def sentences(prefix, count):
    words = ["plain", "words", "follow", "here", "so", "that", "the", "line", "wraps", "again"]
    out = []
    for n in range(count):
        out.append(f"{prefix} sentence {n + 1} has " + " ".join(words[: 4 + n % 6]) + ".")
    return " ".join(out)


# (id, paragraph style, text, properties the truth file records); "leader" paragraphs are
# a title, a tab to a right tab stop with dot leaders, and a page number.
PARAGRAPHS = [
    ("opening", "Body", sentences("Opening", 3), {}),
    ("spaced", "Spaced", sentences("Spaced", 3), {"spaceBefore": 6}),
    ("onehalf", "OneHalf", sentences("Airy", 6), {"lineSpacingFactor": 1.5}),
    ("indented", "Indented", sentences("Indented", 6), {"firstLineIndent": 28.35}),
    ("justified", "Justified", sentences("Justified", 6), {}),
    ("toc1", "Contents", "Introduction\t1", {"leader": True}),
    ("toc2", "Contents", "Methods\t4", {"leader": True}),
    ("toc3", "Contents", "Results\t9", {"leader": True}),
    ("long", "Body", sentences("Long", 60), {"continues": True}),
    ("left1", "Body", sentences("Leftcol", 5), {"column": 1}),
    ("left2", "Body", sentences("Lefttwo", 3), {"column": 1}),
    ("right1", "ColumnBreak", sentences("Rightcol", 5), {"column": 2}),
    ("closing", "Body", "Closing words below the section.", {}),
]
SECTION = ("left1", "right1")  # first and last paragraph of the two-column section

STYLES = """
  <style:style style:name="Body" style:family="paragraph">
   <style:paragraph-properties fo:margin-top="0pt" fo:margin-bottom="0pt"/>
  </style:style>
  <style:style style:name="Spaced" style:family="paragraph">
   <style:paragraph-properties fo:margin-top="6pt" fo:margin-bottom="0pt"/>
  </style:style>
  <style:style style:name="OneHalf" style:family="paragraph">
   <style:paragraph-properties fo:margin-top="0pt" fo:margin-bottom="0pt" fo:line-height="150%"/>
  </style:style>
  <style:style style:name="Indented" style:family="paragraph">
   <style:paragraph-properties fo:margin-top="0pt" fo:margin-bottom="0pt" fo:text-indent="1cm"/>
  </style:style>
  <style:style style:name="Justified" style:family="paragraph">
   <style:paragraph-properties fo:margin-top="0pt" fo:margin-bottom="0pt" fo:text-align="justify"/>
  </style:style>
  <style:style style:name="Contents" style:family="paragraph">
   <style:paragraph-properties fo:margin-top="0pt" fo:margin-bottom="0pt">
    <style:tab-stops>
     <style:tab-stop style:position="6.5in" style:type="right" style:leader-style="dotted"
      style:leader-text="."/>
    </style:tab-stops>
   </style:paragraph-properties>
  </style:style>
  <style:style style:name="ColumnBreak" style:family="paragraph">
   <style:paragraph-properties fo:margin-top="0pt" fo:margin-bottom="0pt"
    fo:break-before="column"/>
  </style:style>
  <style:style style:name="Columns" style:family="section">
   <style:section-properties>
    <style:columns fo:column-count="2" fo:column-gap="0.3in"/>
   </style:section-properties>
  </style:style>
  <style:page-layout style:name="Letter">
   <style:page-layout-properties fo:page-width="8.5in" fo:page-height="11in" fo:margin-top="1in"
    fo:margin-bottom="1in" fo:margin-left="1in" fo:margin-right="1in"/>
  </style:page-layout>
"""


def paragraph_xml(style, text):
    parts = text.split("\t")
    body = "<text:tab/>".join(html.escape(p) for p in parts)
    return f'   <text:p text:style-name="{style}">{body}</text:p>\n'


def fodt():
    body = ""
    for pid, style, text, _ in PARAGRAPHS:
        if pid == SECTION[0]:
            body += '   <text:section text:style-name="Columns" text:name="Columns">\n'
        body += paragraph_xml(style, text)
        if pid == SECTION[1]:
            body += "   </text:section>\n"
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:font-face-decls>
  <style:font-face style:name="Liberation Serif" svg:font-family="&apos;Liberation Serif&apos;"/>
 </office:font-face-decls>
 <office:styles>
  <style:default-style style:family="paragraph">
   <style:paragraph-properties fo:hyphenation-ladder-count="no-limit" fo:orphans="2"
    fo:widows="2"/>
   <style:text-properties style:font-name="Liberation Serif" fo:font-size="11pt"
    fo:hyphenate="false"/>
  </style:default-style>
 </office:styles>
 <office:automatic-styles>{STYLES} </office:automatic-styles>
 <office:master-styles>
  <style:master-page style:name="Standard" style:page-layout-name="Letter"/>
 </office:master-styles>
 <office:body>
  <office:text>
{body}  </office:text>
 </office:body>
</office:document>
"""


def truth():
    paragraphs = []
    for pid, _, text, props in PARAGRAPHS:
        entry = {"id": pid, "words": text.replace("\t", " ").split()}
        entry.update(props)
        paragraphs.append(entry)
    return {"paragraphs": paragraphs}


def main():
    with open(os.path.join(HERE, NAME + ".fodt"), "w", encoding="utf-8") as out:
        out.write(fodt())
    with open(os.path.join(HERE, NAME + ".truth.json"), "w", encoding="utf-8") as out:
        json.dump(truth(), out, indent=1, ensure_ascii=False)
        out.write("\n")
    office_print.print_to_pdf([os.path.join(HERE, NAME + ".fodt")], HERE)


if __name__ == "__main__":
    main()
