#!/usr/bin/env python3
"""Makes writer_scripts.fodt and writer_scripts.pdf, the page LibreOffice Writer prints from
it, and writer_scripts.truth.json: a page of the scripts an office document holds and of the
text that must not be taken for them.

- raised and lowered text as Writer sets it (58 % of the size): ordinals, trade marks, H2O,
  m3, an ion with its charge after its subscript, footnote marks after a full stop, units with
  a negative exponent, exponents beside a larger word on the same line;
- small capitals, a larger and a smaller word on the baseline, the fractions ½ and ¾: no
  script;
- a drop capital of one letter over three lines, which Writer draws after its paragraph.

The truth lists "fragments" every format reads (scripts marked <sup> and <sub>), "reflowed"
those the reading-order formats (TXT, EPUB) read, where the office formats keep the drop
capital in a frame at its place, and "absent" ("reflowed_absent"): texts no output (no
reading-order output) may hold.

Run from anywhere with /usr/bin/python3; writes the files next to itself. LibreOffice is
needed.
"""

import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "lib"))
import office_print  # noqa: E402

# Paragraphs, a script written ^{...} (raised) or _{...} (lowered), small capitals {sc ...},
# a larger word {big ...}, a smaller one {small ...}.
PARAGRAPHS = [
    "The 1^{st}, 2^{nd} and 3^{rd} places went to Acme^{™} and Zenit^{®} products.",
    "Water is H_{2}O, the tank holds 3 m^{3} and the acid gives SO_{4}^{2−} ions and CO_{2} gas.",
    "As noted before.^{1} A force of 9.81 m s^{−2} acts, and x^{2} + y^{2} = r^{2} holds.^{2}",
    "The {sc Small Caps Title} of the {big Large} and {small small} words, with ½ and ¾ of a "
    "cup and 10^{4}–10^{6} cells.",
]
DROP = ("Northwind Traders is a company that sells goods in many places; the text runs over "
        "three lines so that the drop capital stands beside all of them.")

STYLES = {"^": "sup", "_": "sub", "sc": "sc", "big": "big", "small": "small"}
MARKUP = re.compile(r"([\^_])\{([^}]*)\}|\{(sc|big|small) ([^}]*)\}")


def spans(text):
    """The paragraph as ODF text, each marked piece in a span of its style."""
    def span(m):
        style = STYLES[m.group(1) or m.group(3)]
        return f'<text:span text:style-name="{style}">{m.group(2) or m.group(4)}</text:span>'
    return MARKUP.sub(span, text)


def read(text):
    """The paragraph as a reader gets it: scripts marked as HTML marks them."""
    def piece(m):
        if m.group(1):
            tag = STYLES[m.group(1)]
            return f"<{tag}>{m.group(2)}</{tag}>"
        return m.group(4).upper() if m.group(3) == "sc" else m.group(4)
    return MARKUP.sub(piece, text)


def fodt():
    body = "".join(f'<text:p text:style-name="Body">{spans(p)}</text:p>\n' for p in PARAGRAPHS)
    body += f'<text:p text:style-name="Drop">{DROP}</text:p>\n'
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
<office:automatic-styles>
<style:style style:name="sup" style:family="text"><style:text-properties style:text-position="super 58%"/></style:style>
<style:style style:name="sub" style:family="text"><style:text-properties style:text-position="sub 58%"/></style:style>
<style:style style:name="sc" style:family="text"><style:text-properties fo:font-variant="small-caps"/></style:style>
<style:style style:name="big" style:family="text"><style:text-properties fo:font-size="16pt"/></style:style>
<style:style style:name="small" style:family="text"><style:text-properties fo:font-size="8pt"/></style:style>
<style:style style:name="Body" style:family="paragraph"><style:paragraph-properties fo:margin-bottom="0.3cm"/><style:text-properties style:font-name="Liberation Serif" fo:font-size="12pt"/></style:style>
<style:style style:name="Drop" style:family="paragraph"><style:paragraph-properties><style:drop-cap style:lines="3" style:length="1" style:distance="0.1cm"/></style:paragraph-properties><style:text-properties style:font-name="Liberation Serif" fo:font-size="12pt"/></style:style>
</office:automatic-styles>
<office:body><office:text>
{body}</office:text></office:body></office:document>
"""


def main():
    source = os.path.join(HERE, "writer_scripts.fodt")
    with open(source, "w", encoding="utf-8") as out:
        out.write(fodt())
    office_print.print_beside([source])
    truth = {
        "fragments": [read(p) for p in PARAGRAPHS] + [DROP.split(" ", 1)[1]],
        "reflowed": ["Northwind Traders is a company"],
        "reflowed_absent": ["N orthwind"],
        "before": [],
        "absent": ["<sup>SMALL", "<sup>small", "<sub>small", "<sup>½",
                   "<sup>¾", "<sub>Large", "<sup>Large", "<sup>The"],
    }
    with open(os.path.join(HERE, "writer_scripts.truth.json"), "w", encoding="utf-8") as out:
        json.dump(truth, out, indent=1, ensure_ascii=False)
        out.write("\n")


if __name__ == "__main__":
    main()
