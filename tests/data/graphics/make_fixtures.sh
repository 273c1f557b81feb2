#!/usr/bin/env bash
# Makes the graphics fixtures: a two-page document printed by LibreOffice with two pictures,
# a table with shaded cells, underlined and struck text, a web link, an e-mail link and a link
# to the second page. Needs python3, cjpeg and soffice (libreoffice-writer-nogui).
#
#   links_pictures.fodt   the flat-XML source (written here)
#   links_pictures.pdf    what LibreOffice prints from it
#
# Page 1 holds the first picture at 72, 72 pt (144 x 72 pt: red, green / blue, yellow
# quarters); page 2 holds the second at 300, 500 pt (100 x 100 pt, grey) and the link target.
set -euo pipefail
cd "$(dirname "$0")"
# shellcheck source=../lib/office_print.sh
. ../lib/office_print.sh
# shellcheck source=../lib/fodt_head.sh
. ../lib/fodt_head.sh
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

python3 - "$tmp" <<'EOF'
import sys
out = sys.argv[1]
w, h = 40, 20
rows = []
for y in range(h):
    for x in range(w):
        top, left = y < h // 2, x < w // 2
        rows.append({(True, True): (255, 0, 0), (True, False): (0, 255, 0),
                     (False, True): (0, 0, 255), (False, False): (255, 255, 0)}[(top, left)])
with open(f"{out}/quarters.ppm", "wb") as f:
    f.write(b"P6\n%d %d\n255\n" % (w, h) + bytes(c for p in rows for c in p))
with open(f"{out}/grey.ppm", "wb") as f:
    f.write(b"P6\n8 8\n255\n" + bytes([128] * 8 * 8 * 3))
EOF
cjpeg -quality 95 "$tmp/quarters.ppm" > "$tmp/quarters.jpg"
cjpeg -quality 95 "$tmp/grey.ppm" > "$tmp/grey.jpg"
quarters=$(base64 -w 76 "$tmp/quarters.jpg")
grey=$(base64 -w 76 "$tmp/grey.jpg")

cat > links_pictures.fodt <<EOF
$(fodt_head "Liberation Sans" 12pt table draw)
 </office:styles>
 <office:automatic-styles>
  <style:page-layout style:name="Letter">
   <style:page-layout-properties fo:page-width="8.5in" fo:page-height="11in"
    fo:margin-top="2.5in" fo:margin-bottom="1in" fo:margin-left="1in" fo:margin-right="1in"/>
  </style:page-layout>
  <style:style style:name="Under" style:family="text">
   <style:text-properties style:text-underline-style="solid" style:text-underline-width="auto"
    style:text-underline-color="font-color"/>
  </style:style>
  <style:style style:name="Strike" style:family="text">
   <style:text-properties style:text-line-through-style="solid"
    style:text-line-through-type="single"/>
  </style:style>
  <style:style style:name="NextPage" style:family="paragraph">
   <style:paragraph-properties fo:break-before="page"/>
  </style:style>
  <style:style style:name="Grid" style:family="table">
   <style:table-properties style:width="4in" table:align="left"/>
  </style:style>
  <style:style style:name="Plain" style:family="table-cell">
   <style:table-cell-properties fo:border="0.5pt solid #000000" fo:padding="0.04in"/>
  </style:style>
  <style:style style:name="Shaded" style:family="table-cell">
   <style:table-cell-properties fo:border="0.5pt solid #000000" fo:padding="0.04in"
    fo:background-color="#c0c0c0"/>
  </style:style>
  <style:style style:name="OnPage" style:family="graphic">
   <style:graphic-properties style:wrap="none" style:vertical-pos="from-top"
    style:vertical-rel="page" style:horizontal-pos="from-left" style:horizontal-rel="page"
    fo:border="none" fo:padding="0in"/>
  </style:style>
 </office:automatic-styles>
 <office:master-styles>
  <style:master-page style:name="Standard" style:page-layout-name="Letter"/>
 </office:master-styles>
 <office:body>
  <office:text>
   <text:p><draw:frame draw:style-name="OnPage" draw:name="Quarters" text:anchor-type="page"
     text:anchor-page-number="1" svg:x="1in" svg:y="1in" svg:width="2in" svg:height="1in"
     draw:z-index="0"><draw:image><office:binary-data>${quarters}</office:binary-data>
     </draw:image></draw:frame><draw:frame draw:style-name="OnPage" draw:name="Grey"
     text:anchor-type="page" text:anchor-page-number="2" svg:x="300pt" svg:y="500pt"
     svg:width="100pt" svg:height="100pt" draw:z-index="1"><draw:image><office:binary-data>${grey}</office:binary-data>
     </draw:image></draw:frame>Visit <text:a xlink:type="simple" xlink:href="https://example.com/paginor">Example site</text:a> today.</text:p>
   <text:p>Write to <text:a xlink:type="simple" xlink:href="mailto:someone@example.com">Someone</text:a> soon.</text:p>
   <text:p>Read <text:a xlink:type="simple" xlink:href="#Target">Further notes</text:a> later.</text:p>
   <text:p><text:span text:style-name="Under">Underlined words</text:span> and <text:span text:style-name="Strike">struck words</text:span> here.</text:p>
   <table:table table:name="Grid" table:style-name="Grid">
    <table:table-column table:number-columns-repeated="2"/>
    <table:table-row>
     <table:table-cell table:style-name="Shaded"><text:p>Name</text:p></table:table-cell>
     <table:table-cell table:style-name="Shaded"><text:p>Value</text:p></table:table-cell>
    </table:table-row>
    <table:table-row>
     <table:table-cell table:style-name="Plain"><text:p>Alpha</text:p></table:table-cell>
     <table:table-cell table:style-name="Plain"><text:p>One</text:p></table:table-cell>
    </table:table-row>
   </table:table>
   <text:p text:style-name="NextPage"><text:bookmark text:name="Target"/>Target notes.</text:p>
  </office:text>
 </office:body>
</office:document>
EOF

office_print links_pictures.fodt
echo "made links_pictures.pdf"
