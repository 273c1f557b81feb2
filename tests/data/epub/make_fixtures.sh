#!/usr/bin/env bash
# Makes the EPUB fixtures. long_book: 121 pages printed by LibreOffice, each saying which page
# it is (bookmark "P<n>"), so that a book of it has three XHTML files (50, 50 and 21 pages).
# Page 1 links to pages 121 and 75, page 60 to page 55, page 121 back to page 1; page 2 has
# a web link and a mail link; a few words are bold or italic. Needs soffice
# (libreoffice-writer-nogui).
#
#   long_book.fodt   the flat-XML source (written here)
#   long_book.pdf    what LibreOffice prints from it
set -euo pipefail
cd "$(dirname "$0")"
# shellcheck source=../lib/office_print.sh
. ../lib/office_print.sh
# shellcheck source=../lib/fodt_head.sh
. ../lib/fodt_head.sh

link() { echo "<text:a xlink:type=\"simple\" xlink:href=\"$1\">$2</text:a>"; }

body=""
for n in $(seq 1 121); do
  style=$([ "$n" -gt 1 ] && echo ' text:style-name="NextPage"' || true)
  body+="   <text:p$style><text:bookmark text:name=\"P$n\"/>This is page number $n of the <text:span text:style-name=\"Bold\">long</text:span> <text:span text:style-name=\"Italic\">book</text:span>.</text:p>
"
  case $n in
    1) body+="   <text:p>Jump to $(link '#P121' 'the last page') or $(link '#P75' 'page seventy five') now.</text:p>
" ;;
    2) body+="   <text:p>Visit $(link 'https://example.com/long%20book?a=1&amp;b=2' 'the example site') or write to $(link 'mailto:reader@example.com' 'the reader') today.</text:p>
" ;;
    60) body+="   <text:p>Back to $(link '#P55' 'page fifty five') for more.</text:p>
" ;;
    121) body+="   <text:p>Return to $(link '#P1' 'the first page') again.</text:p>
" ;;
  esac
done

cat > long_book.fodt <<EOF2
$(fodt_head "Liberation Serif" 12pt)
 </office:styles>
 <office:automatic-styles>
  <style:page-layout style:name="A5">
   <style:page-layout-properties fo:page-width="420pt" fo:page-height="595pt"
    fo:margin-top="54pt" fo:margin-bottom="54pt" fo:margin-left="54pt" fo:margin-right="54pt"/>
  </style:page-layout>
  <style:style style:name="NextPage" style:family="paragraph">
   <style:paragraph-properties fo:break-before="page"/>
  </style:style>
  <style:style style:name="Bold" style:family="text">
   <style:text-properties fo:font-weight="bold"/>
  </style:style>
  <style:style style:name="Italic" style:family="text">
   <style:text-properties fo:font-style="italic"/>
  </style:style>
 </office:automatic-styles>
 <office:master-styles>
  <style:master-page style:name="Standard" style:page-layout-name="A5"/>
 </office:master-styles>
 <office:body>
  <office:text>
$body  </office:text>
 </office:body>
</office:document>
EOF2

office_print long_book.fodt
echo "made long_book.pdf"
