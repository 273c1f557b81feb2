#!/usr/bin/env bash
# Makes the PowerPoint fixtures. mixed_pages: five pages printed by LibreOffice, letter portrait (612 x 792)
# and A4 landscape (842 x 595) in turn, each saying which page it is. Page 3 links to page 5
# and to page 4 (bookmarks "Five" and "Four"). Needs soffice (libreoffice-writer-nogui).
#
#   mixed_pages.fodt   the flat-XML source (written here)
#   mixed_pages.pdf    what LibreOffice prints from it
#
# odd_sizes.pdf (mutool create, mupdf-tools): a page of 50 x 50 pt and a page of 5000 x 3000 pt,
# each with a filled rectangle and text, the second with text near its right edge.
set -euo pipefail
cd "$(dirname "$0")"
# shellcheck source=../lib/office_print.sh
. ../lib/office_print.sh
# shellcheck source=../lib/fodt_head.sh
. ../lib/fodt_head.sh
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

page() {  # page NUMBER STYLE EXTRA
  echo "   <text:p text:style-name=\"$2\"><text:bookmark text:name=\"$(names $1)\"/>This is page number $1 of the mixed pages.</text:p>$3"
}
names() { echo "$1" | sed 's/1/One/;s/2/Two/;s/3/Three/;s/4/Four/;s/5/Five/'; }

body="$(page 1 OnLetter '')
$(page 2 OnWide '')
$(page 3 OnLetter '
   <text:p>Go to <text:a xlink:type="simple" xlink:href="#Five">the fifth page</text:a> or <text:a xlink:type="simple" xlink:href="#Four">the fourth page</text:a> now.</text:p>')
$(page 4 OnWide '')
$(page 5 OnLetter '')"

cat > mixed_pages.fodt <<EOF
$(fodt_head "Liberation Sans" 14pt)
 </office:styles>
 <office:automatic-styles>
  <style:page-layout style:name="LetterLayout">
   <style:page-layout-properties fo:page-width="612pt" fo:page-height="792pt"
    fo:margin-top="72pt" fo:margin-bottom="72pt" fo:margin-left="72pt" fo:margin-right="72pt"/>
  </style:page-layout>
  <style:page-layout style:name="WideLayout">
   <style:page-layout-properties fo:page-width="842pt" fo:page-height="595pt"
    style:print-orientation="landscape" fo:margin-top="72pt" fo:margin-bottom="72pt"
    fo:margin-left="72pt" fo:margin-right="72pt"/>
  </style:page-layout>
  <style:style style:name="OnLetter" style:family="paragraph" style:master-page-name="Letter">
   <style:paragraph-properties fo:break-before="page"/>
  </style:style>
  <style:style style:name="OnWide" style:family="paragraph" style:master-page-name="Wide">
   <style:paragraph-properties fo:break-before="page"/>
  </style:style>
 </office:automatic-styles>
 <office:master-styles>
  <style:master-page style:name="Letter" style:page-layout-name="LetterLayout"/>
  <style:master-page style:name="Wide" style:page-layout-name="WideLayout"/>
 </office:master-styles>
 <office:body>
  <office:text>
$body
  </office:text>
 </office:body>
</office:document>
EOF

office_print mixed_pages.fodt
echo "made mixed_pages.pdf"

cat > "$tmp/tiny.txt" <<'EOF'
%%MediaBox 0 0 50 50
%%Font F1 Helvetica
0.8 0.2 0.2 rg
5 5 40 10 re f
BT /F1 6 Tf 4 36 Td (Tiny page) Tj ET
EOF
cat > "$tmp/huge.txt" <<'EOF'
%%MediaBox 0 0 5000 3000
%%Font F1 Helvetica
0.2 0.2 0.8 rg
100 100 4800 200 re f
BT /F1 120 Tf 200 2600 Td (Huge page text) Tj ET
BT /F1 120 Tf 4300 1500 Td (far right) Tj ET
EOF
mutool create -o odd_sizes.pdf "$tmp/tiny.txt" "$tmp/huge.txt"
echo "made odd_sizes.pdf"
