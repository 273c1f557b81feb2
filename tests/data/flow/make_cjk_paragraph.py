#!/usr/bin/env python3
"""Makes the Chinese-paragraph fixture: a flat ODF text file with a Latin heading and two
paragraphs of Chinese text (Noto Sans CJK SC, 12 pt, the first long enough to wrap over several
lines), the PDF that LibreOffice prints from it, and a truth file with each paragraph's text.

The PDF's Chinese font is none a word processor knows by name, so the converter writes the
paragraphs in its default family for Chinese text, which this machine does not have.

Run from anywhere; writes cjk_paragraph.fodt, .pdf and .truth.json next to itself.
"""

import html
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import office_print  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
NAME = "cjk_paragraph"

HEADING = "Chinese paragraph"
PARAGRAPHS = [
    "这是一个用于测试的中文段落，它足够长，所以会在页面上换行好几次。"
    "转换程序把它写成文字处理文档以后，读者打开文件时，每一行都应该出现在自己的位置上，"
    "第二行在第一行的下面，第三行在第二行的下面，不能印在别的行上面。"
    "字的宽度和行的高度都要按照这台机器上真正显示的字体来量，而不是按照另一种字体。"
    "如果量错了，字符缩放就会变得很大，行距也会变得很小，换行的部分就会叠在第一行上。",
    "第二段很短，只有一行。",
]

STYLES = """
  <style:style style:name="Heading" style:family="paragraph">
   <style:paragraph-properties fo:margin-top="0pt" fo:margin-bottom="12pt"/>
   <style:text-properties style:font-name="Liberation Sans" fo:font-size="14pt"/>
  </style:style>
  <style:style style:name="Body" style:family="paragraph">
   <style:paragraph-properties fo:margin-top="0pt" fo:margin-bottom="12pt"/>
  </style:style>
  <style:page-layout style:name="A4">
   <style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm"
    fo:margin-top="2cm" fo:margin-bottom="2cm" fo:margin-left="2.5cm" fo:margin-right="2.5cm"/>
  </style:page-layout>
"""


def fodt():
    body = f'   <text:p text:style-name="Heading">{html.escape(HEADING)}</text:p>\n'
    for text in PARAGRAPHS:
        body += f'   <text:p text:style-name="Body">{html.escape(text)}</text:p>\n'
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:font-face-decls>
  <style:font-face style:name="Liberation Sans" svg:font-family="&apos;Liberation Sans&apos;"/>
  <style:font-face style:name="Noto Sans CJK SC" svg:font-family="&apos;Noto Sans CJK SC&apos;"/>
 </office:font-face-decls>
 <office:styles>
  <style:default-style style:family="paragraph">
   <style:text-properties style:font-name="Liberation Sans" fo:font-size="12pt"
    style:font-name-asian="Noto Sans CJK SC" style:font-size-asian="12pt"
    style:language-asian="zh" style:country-asian="CN" fo:hyphenate="false"/>
  </style:default-style>
 </office:styles>
 <office:automatic-styles>{STYLES} </office:automatic-styles>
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
    with open(os.path.join(HERE, NAME + ".fodt"), "w", encoding="utf-8") as out:
        out.write(fodt())
    with open(os.path.join(HERE, NAME + ".truth.json"), "w", encoding="utf-8") as out:
        json.dump({"heading": HEADING, "paragraphs": PARAGRAPHS}, out, indent=1,
                  ensure_ascii=False)
        out.write("\n")
    office_print.print_to_pdf([os.path.join(HERE, NAME + ".fodt")], HERE)


if __name__ == "__main__":
    main()
