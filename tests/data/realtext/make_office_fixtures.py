#!/usr/bin/env python3
"""Makes the right-to-left and CJK page fixtures: flat ODF text files and the PDFs LibreOffice
prints from them, one A4 page each, filled close to its foot so that text a reader sets larger
or taller than the source spills onto a page of its own.

- arabic_page: right-aligned Arabic paragraphs at 10 points in DejaVu Sans (the Arabic font
  Debian's fonts-dejavu-core brings), each closed by a Latin word and a number;
- japanese_page: justified Japanese paragraphs at 10.5 points in Noto Serif CJK JP with Latin
  command names and options in Liberation Serif inside the lines.

Run from anywhere; writes the .fodt and .pdf files next to itself.
"""

import html
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import office_print  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))

ARABIC = ("هذه فقرة عربية طويلة لاختبار تحويل المستندات، وهي تمتد على عدة أسطر في الصفحة. "
          "يجب أن تبقى الصفحة صفحة واحدة عندما يفتح القارئ الملف في معالج النصوص، وأن تظهر "
          "الكلمات بالترتيب الصحيح من اليمين إلى اليسار.")
JAPANESE = ("この文書はXeLaTeXで組版された日本語のマニュアルです。本文にはLatin文字のcommand名や"
            "option（例えば--verbose）が混ざり、行の高さはフォントによって変わります。"
            "変換プログラムはPDFの各ページを一ページのまま保つ必要があります。")

PAGES = {
    "arabic_page": {
        "fonts": ["Liberation Sans", "DejaVu Sans"],
        "text": ('fo:font-size="10pt" style:font-name="Liberation Sans" '
                 'style:font-name-complex="DejaVu Sans" style:font-size-complex="10pt" '
                 'style:language-complex="ar" style:country-complex="EG"'),
        "paragraph": 'fo:text-align="end" style:writing-mode="rl-tb"',
        "paragraphs": [f"{ARABIC} Latin {n}" for n in range(1, 18)],
    },
    "japanese_page": {
        "fonts": ["Liberation Serif", "Noto Serif CJK JP"],
        "text": ('fo:font-size="10.5pt" style:font-name="Liberation Serif" '
                 'style:font-name-asian="Noto Serif CJK JP" style:font-size-asian="10.5pt" '
                 'style:language-asian="ja" style:country-asian="JP"'),
        "paragraph": 'fo:text-align="justify"',
        "paragraphs": [JAPANESE] * 13,
    },
}


def fodt(page):
    faces = "".join(f'  <style:font-face style:name="{f}" svg:font-family="&apos;{f}&apos;"/>\n'
                    for f in page["fonts"])
    body = "".join(f'   <text:p text:style-name="Body">{html.escape(p)}</text:p>\n'
                   for p in page["paragraphs"])
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:font-face-decls>
{faces} </office:font-face-decls>
 <office:styles>
  <style:default-style style:family="paragraph">
   <style:text-properties {page["text"]} fo:hyphenate="false"/>
  </style:default-style>
 </office:styles>
 <office:automatic-styles>
  <style:style style:name="Body" style:family="paragraph">
   <style:paragraph-properties fo:margin-top="0pt" fo:margin-bottom="6pt" {page["paragraph"]}/>
  </style:style>
  <style:page-layout style:name="A4">
   <style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm"
    fo:margin-top="2cm" fo:margin-bottom="2cm" fo:margin-left="2.5cm" fo:margin-right="2.5cm"/>
  </style:page-layout>
 </office:automatic-styles>
 <office:master-styles>
  <style:master-page style:name="Standard" style:page-layout-name="A4"/>
 </office:master-styles>
 <office:body>
  <office:text>
{body}  </office:text>
 </office:body>
</office:document>
"""


def main():
    sources = []
    for name, page in PAGES.items():
        sources.append(os.path.join(HERE, name + ".fodt"))
        with open(sources[-1], "w", encoding="utf-8") as out:
            out.write(fodt(page))
    office_print.print_beside(sources)


if __name__ == "__main__":
    main()
