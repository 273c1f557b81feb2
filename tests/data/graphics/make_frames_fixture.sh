#!/usr/bin/env bash
# Makes the frames fixture: one letter page printed by LibreOffice with a line of text, a pale
# filled rectangle without an outline and a pale picture, both on white, so that any outline a
# reader draws around them shows as dark pixels. Needs python3, cjpeg and soffice
# (libreoffice-writer-nogui).
#
#   frames.fodt   the flat-XML source (written here)
#   frames.pdf    what LibreOffice prints from it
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
with open(f"{sys.argv[1]}/pale.ppm", "wb") as f:
    f.write(b"P6\n16 16\n255\n" + bytes((150, 200, 255)) * 256)
PY
cjpeg -quality 95 "$tmp/pale.ppm" > "$tmp/pale.jpg"
pale=$(base64 -w 76 "$tmp/pale.jpg")

cat > frames.fodt <<EOF
$(fodt_head "Liberation Sans" 12pt draw)
 </office:styles>
 <office:automatic-styles>
  <style:page-layout style:name="Letter">
   <style:page-layout-properties fo:page-width="8.5in" fo:page-height="11in"
    fo:margin-top="1in" fo:margin-bottom="1in" fo:margin-left="1in" fo:margin-right="1in"/>
  </style:page-layout>
  <style:style style:name="Plain" style:family="graphic">
   <style:graphic-properties draw:fill="solid" draw:fill-color="#ffe680" draw:stroke="none"
    style:wrap="run-through" style:run-through="foreground"/>
  </style:style>
  <style:style style:name="Picture" style:family="graphic">
   <style:graphic-properties draw:stroke="none" style:wrap="run-through"
    style:run-through="foreground"/>
  </style:style>
 </office:automatic-styles>
 <office:master-styles>
  <style:master-page style:name="Standard" style:page-layout-name="Letter"/>
 </office:master-styles>
 <office:body>
  <office:text>
   <text:p>A pale box and a pale picture without outlines.</text:p>
   <text:p>
    <draw:rect draw:style-name="Plain" text:anchor-type="page" text:anchor-page-number="1"
     svg:x="1in" svg:y="3in" svg:width="2.5in" svg:height="1.5in"/>
    <draw:frame draw:style-name="Picture" text:anchor-type="page" text:anchor-page-number="1"
     svg:x="4.5in" svg:y="3in" svg:width="2in" svg:height="1.5in">
     <draw:image><office:binary-data>$pale</office:binary-data></draw:image>
    </draw:frame>
   </text:p>
  </office:text>
 </office:body>
</office:document>
EOF

office_print frames.fodt
