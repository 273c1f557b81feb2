#!/usr/bin/env bash
# Makes the drawings fixture: one letter page printed by LibreOffice with a paragraph of text,
# a filled and stroked rectangle, an ellipse (curves), a dashed line, an open polyline and a
# picture. Needs python3, cjpeg and soffice (libreoffice-writer-nogui).
#
#   drawings.fodt   the flat-XML source (written here)
#   drawings.pdf    what LibreOffice prints from it
set -euo pipefail
cd "$(dirname "$0")"
# shellcheck source=../lib/office_print.sh
. ../lib/office_print.sh
# shellcheck source=../lib/fodt_head.sh
. ../lib/fodt_head.sh
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

python3 - "$tmp" <<'PY'
import sys
with open(f"{sys.argv[1]}/stripes.ppm", "wb") as f:
    f.write(b"P6\n16 16\n255\n" + bytes(c for y in range(16) for x in range(16)
                                         for c in ((200, 30, 30) if (x // 4) % 2 else (30, 30, 200))))
PY
cjpeg -quality 95 "$tmp/stripes.ppm" > "$tmp/stripes.jpg"
stripes=$(base64 -w 76 "$tmp/stripes.jpg")

cat > drawings.fodt <<EOF
$(fodt_head "Liberation Sans" 12pt draw)
  <draw:stroke-dash draw:name="Dashes" draw:style="rect" draw:dots1="1" draw:dots1-length="0.1in"
   draw:distance="0.05in"/>
 </office:styles>
 <office:automatic-styles>
  <style:page-layout style:name="Letter">
   <style:page-layout-properties fo:page-width="8.5in" fo:page-height="11in"
    fo:margin-top="1in" fo:margin-bottom="1in" fo:margin-left="1in" fo:margin-right="1in"/>
  </style:page-layout>
  <style:style style:name="Filled" style:family="graphic">
   <style:graphic-properties draw:fill="solid" draw:fill-color="#ffcc00" draw:stroke="solid"
    svg:stroke-color="#000000" svg:stroke-width="0.02in" style:wrap="run-through"
    style:run-through="foreground"/>
  </style:style>
  <style:style style:name="Ring" style:family="graphic">
   <style:graphic-properties draw:fill="none" draw:stroke="solid" svg:stroke-color="#008000"
    svg:stroke-width="0.03in" style:wrap="run-through" style:run-through="foreground"/>
  </style:style>
  <style:style style:name="Dashed" style:family="graphic">
   <style:graphic-properties draw:stroke="dash" draw:stroke-dash="Dashes"
    svg:stroke-color="#c00000" svg:stroke-width="0.02in" style:wrap="run-through"
    style:run-through="foreground"/>
  </style:style>
  <style:style style:name="Picture" style:family="graphic">
   <style:graphic-properties style:wrap="run-through" style:run-through="foreground"/>
  </style:style>
 </office:automatic-styles>
 <office:master-styles>
  <style:master-page style:name="Standard" style:page-layout-name="Letter"/>
 </office:master-styles>
 <office:body>
  <office:text>
   <text:p>Drawings stand beside this paragraph: a yellow box, a green ring, a red dashed line,
    a green zigzag and a striped picture.</text:p>
   <text:p>
    <draw:rect draw:style-name="Filled" text:anchor-type="page" text:anchor-page-number="1"
     svg:x="1in" svg:y="3in" svg:width="2in" svg:height="1in"/>
    <draw:ellipse draw:style-name="Ring" text:anchor-type="page" text:anchor-page-number="1"
     svg:x="4.5in" svg:y="3in" svg:width="2in" svg:height="1.5in"/>
    <draw:line draw:style-name="Dashed" text:anchor-type="page" text:anchor-page-number="1"
     svg:x1="1in" svg:y1="5.5in" svg:x2="7in" svg:y2="5.5in"/>
    <draw:polyline draw:style-name="Ring" text:anchor-type="page" text:anchor-page-number="1"
     svg:x="1in" svg:y="6.5in" svg:width="4in" svg:height="1in" svg:viewBox="0 0 4000 1000"
     draw:points="0,1000 1000,0 2000,1000 3000,0 4000,1000"/>
    <draw:frame draw:style-name="Picture" text:anchor-type="page" text:anchor-page-number="1"
     svg:x="5in" svg:y="8in" svg:width="1.5in" svg:height="1.5in">
     <draw:image><office:binary-data>$stripes</office:binary-data></draw:image>
    </draw:frame>
   </text:p>
  </office:text>
 </office:body>
</office:document>
EOF

office_print drawings.fodt
