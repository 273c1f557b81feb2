#!/usr/bin/env bash
# Makes the scanned-page fixtures of the OCR tests from the text files next to this script:
# each <lang>.txt (first line a heading, then one paragraph per line) becomes a one-page
# Letter document in Liberation Serif (heading 18 pt bold, body 12 pt), printed to PDF by
# LibreOffice, rendered to a 300-dpi grey image by mutool and wrapped as an image-only PDF
# (<lang>_scan.pdf). <lang>_lines.tsv holds the truth of every printed line, read from the
# text PDF: left top right bottom (points, from the page's top-left), font size, text.
# Needs soffice, mutool and python3. Run from anywhere; writes next to this script.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=../lib/office_print.sh
. "$here/../lib/office_print.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

make_document() {  # make_document lang.txt out.fodt
  python3 - "$1" "$2" <<'PY'
import sys
from xml.sax.saxutils import escape
lines = [l.strip() for l in open(sys.argv[1], encoding="utf-8") if l.strip()]
body = ['<text:h text:style-name="Head" text:outline-level="1">%s</text:h>' % escape(lines[0])]
body += ['<text:p text:style-name="Body">%s</text:p>' % escape(l) for l in lines[1:]]
open(sys.argv[2], "w", encoding="utf-8").write('''<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
<office:font-face-decls>
 <style:font-face style:name="Liberation Serif" svg:font-family="'Liberation Serif'"
  xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"/>
</office:font-face-decls>
<office:styles>
 <style:style style:name="Body" style:family="paragraph">
  <style:paragraph-properties fo:margin-bottom="0.12in" fo:text-align="start"/>
  <style:text-properties style:font-name="Liberation Serif" fo:font-size="12pt"
   fo:hyphenate="false"/>
 </style:style>
 <style:style style:name="Head" style:family="paragraph">
  <style:paragraph-properties fo:margin-bottom="0.2in"/>
  <style:text-properties style:font-name="Liberation Serif" fo:font-size="18pt"
   fo:font-weight="bold" fo:hyphenate="false"/>
 </style:style>
</office:styles>
<office:automatic-styles>
 <style:page-layout style:name="Letter">
  <style:page-layout-properties fo:page-width="8.5in" fo:page-height="11in"
   fo:margin-top="1in" fo:margin-bottom="1in" fo:margin-left="1in" fo:margin-right="1in"/>
 </style:page-layout>
</office:automatic-styles>
<office:master-styles>
 <style:master-page style:name="Standard" style:page-layout-name="Letter"/>
</office:master-styles>
<office:body><office:text>
%s
</office:text></office:body></office:document>
''' % "\n".join(body))
PY
}

write_truth() {  # write_truth stext.xml out.tsv
  python3 - "$1" "$2" <<'PY'
import sys, xml.etree.ElementTree as ET
out = open(sys.argv[2], "w", encoding="utf-8")
for line in ET.parse(sys.argv[1]).iter("line"):
    x0, y0, x1, y1 = (float(v) for v in line.get("bbox").split())
    text, size = "", 0.0
    for font in line.iter("font"):
        size = max(size, float(font.get("size")))
        text += "".join(c.get("c") for c in font.iter("char"))
    out.write("%.1f\t%.1f\t%.1f\t%.1f\t%.1f\t%s\n" % (x0, y0, x1, y1, size, text.strip()))
PY
}

for lang in eng fra deu; do
  make_document "$here/$lang.txt" "$work/$lang.fodt"
  office_print_to "$work" "$work/$lang.fodt"
  mutool draw -q -F stext -o "$work/$lang.stext" "$work/$lang.pdf" 1
  write_truth "$work/$lang.stext" "$here/${lang}_lines.tsv"
  mutool draw -q -r 300 -c gray -o "$work/$lang.png" "$work/$lang.pdf" 1
  printf '%%%%MediaBox 0 0 612 792\n%%%%Image Im0 %s\nq 612 0 0 792 0 0 cm /Im0 Do Q\n' \
    "$work/$lang.png" > "$work/$lang.page"
  mutool create -o "$here/${lang}_scan.pdf" "$work/$lang.page"
done
