#!/usr/bin/env python3
"""Writes the LibreOffice source documents of the capture fixtures (flat XML .fodt) and, from
the same description, the words each one must give (.words.tsv: text, bold, italic, size,
red, green, blue). make_fixtures.sh prints the documents to PDF with LibreOffice."""

import html
import sys

# Each run: (text, font, size, bold, italic, colour as "rrggbb").
DOCUMENTS = {
    "office_styles": {
        "columns": 1,
        "paragraphs": [
            [("The quick brown fox", "Liberation Serif", 12, False, False, "000000"),
             (" jumps", "Liberation Serif", 12, True, False, "000000"),
             (" over", "Liberation Serif", 12, False, True, "000000"),
             (" the lazy dog.", "Liberation Serif", 12, True, True, "000000")],
            [("Sans serif words", "Liberation Sans", 14, False, False, "000000"),
             (" in red", "Liberation Sans", 14, False, False, "ff0000"),
             (" and blue", "Liberation Sans", 14, True, False, "0000ff")],
            [("Small Carlito text", "Carlito", 9.5, False, False, "000000"),
             (" next to Caladea", "Caladea", 10, False, True, "008000")],
            [("Big", "Liberation Serif", 20, True, False, "000000"),
             (" heading words", "Liberation Sans", 18, False, False, "336699")],
            [("Tiny print", "Liberation Sans", 6.5, False, False, "000000")],
        ],
    },
    "office_columns": {
        "columns": 2,
        "paragraphs": [
            [("Alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron "
              "pi rho sigma tau upsilon phi chi psi omega.", "Liberation Serif", 11, False, False,
              "000000")],
            [("Second paragraph of the first column with several plain words in it.",
              "Liberation Serif", 11, False, False, "000000")],
            [("Bold start", "Liberation Sans", 11, True, False, "000000"),
             (" then regular words to fill the column further down the page.", "Liberation Sans",
              11, False, False, "000000")],
        ],
        "column_break_before": 2,
    },
}


def style_name(run_index):
    return f"T{run_index}"


def fodt(doc):
    styles = []
    body = []
    run_index = 0
    for p_index, paragraph in enumerate(doc["paragraphs"]):
        spans = []
        for text, font, size, bold, italic, colour in paragraph:
            name = style_name(run_index)
            run_index += 1
            styles.append(
                f'<style:style style:name="{name}" style:family="text"><style:text-properties '
                f'style:font-name="{font}" fo:font-size="{size}pt" '
                f'fo:font-weight="{"bold" if bold else "normal"}" '
                f'fo:font-style="{"italic" if italic else "normal"}" fo:color="#{colour}"/>'
                f'</style:style>')
            spans.append(f'<text:span text:style-name="{name}">{html.escape(text)}</text:span>')
        pstyle = "PB" if doc.get("column_break_before") == p_index else "P"
        body.append(f'<text:p text:style-name="{pstyle}">{"".join(spans)}</text:p>')
    fonts = sorted({run[1] for p in doc["paragraphs"] for run in p})
    font_decls = "".join(f'<style:font-face style:name="{f}" svg:font-family="&apos;{f}&apos;"/>'
                         for f in fonts)
    columns = doc["columns"]
    section_style = (
        f'<style:style style:name="Sect1" style:family="section"><style:section-properties>'
        f'<style:columns fo:column-count="{columns}" fo:column-gap="0.5in"/>'
        f'</style:section-properties></style:style>')
    return f'''<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
<office:font-face-decls>{font_decls}</office:font-face-decls>
<office:automatic-styles>
<style:style style:name="P" style:family="paragraph"><style:paragraph-properties fo:margin-bottom="0.1in"/></style:style>
<style:style style:name="PB" style:family="paragraph"><style:paragraph-properties fo:margin-bottom="0.1in" fo:break-before="column"/></style:style>
{section_style}
{"".join(styles)}
<style:page-layout style:name="PL"><style:page-layout-properties fo:page-width="8.5in" fo:page-height="11in" fo:margin-top="1in" fo:margin-bottom="1in" fo:margin-left="1in" fo:margin-right="1in"/></style:page-layout>
</office:automatic-styles>
<office:master-styles><style:master-page style:name="Standard" style:page-layout-name="PL"/></office:master-styles>
<office:body><office:text><text:section text:style-name="Sect1" text:name="Body">
{chr(10).join(body)}
</text:section></office:text></office:body>
</office:document>
'''


def words(doc):
    rows = []
    for paragraph in doc["paragraphs"]:
        for text, font, size, bold, italic, colour in paragraph:
            r, g, b = (int(colour[i:i + 2], 16) / 255 for i in (0, 2, 4))
            for word in text.split():
                rows.append(f"{word}\t{int(bold)}\t{int(italic)}\t{size}\t{r:.4f}\t{g:.4f}\t{b:.4f}")
    return "\n".join(rows) + "\n"


def main():
    for name, doc in DOCUMENTS.items():
        with open(f"{name}.fodt", "w", encoding="utf-8") as f:
            f.write(fodt(doc))
        with open(f"{name}.words.tsv", "w", encoding="utf-8") as f:
            f.write(words(doc))


if __name__ == "__main__":
    sys.exit(main())
