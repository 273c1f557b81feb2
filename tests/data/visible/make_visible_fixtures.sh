#!/bin/sh
# Makes pages whose text lies on drawings painted before it, and drawings painted over others:
# - listing_pages.pdf: a numbered program listing on a grey box running over three pages,
#   between paragraphs (WeasyPrint);
# - notes_code.pdf: notes on tinted boxes and code blocks on grey boxes, each block with a green
#   "COPY" button (a small picture and the word) drawn over its top right corner (wkhtmltopdf, a
#   browser engine);
# - panels_slide.pdf: a slide with white text on coloured panels, a caption frame laid over a
#   panel, and a title band (LibreOffice Impress);
# - filled_table.pdf: a table whose cells are tinted under their text and under small pictures
#   beside it (WeasyPrint);
# - cluster_diagram.pdf: a graph whose arrows run into and across filled clusters (graphviz,
#   drawn to PDF by rsvg-convert).
# The pages depend on the versions and fonts of Debian 12 (WeasyPrint 57, wkhtmltopdf 0.12.6,
# LibreOffice 7.4, graphviz 2.42, librsvg 2.54; DejaVu and Liberation fonts).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A small opaque picture: a blue square with a white band across it.
/usr/bin/python3 - "$work/mark.png" <<'PY'
import struct, sys, zlib
size = 48
rows = b""
for y in range(size):
    row = b"\0"
    for x in range(size):
        band = abs(x - y) < 6
        row += bytes((255, 255, 255) if band else (40, 90, 170))
    rows += row
def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")
open(sys.argv[1], "wb").write(png)
PY

# The listing: 100 numbered lines of a small C program, on a grey box across pages.
{
  echo '<!DOCTYPE html><html><head><meta charset="utf-8"><style>'
  echo '@page { size: A5; margin: 15mm }'
  echo 'body { font: 10pt "DejaVu Serif" }'
  echo 'pre { background: #e4e4e4; padding: 6pt; font: 8pt "DejaVu Sans Mono"; line-height: 1.25 }'
  echo '</style></head><body>'
  echo '<p>The listing below counts the words of its input and prints how often each length'
  echo 'occurs. It runs over the next pages on the same grey box.</p><pre>'
  n=1
  while [ $n -le 100 ]; do
    printf '%3d  counts[length(word_%d)] += weight(%d);  /* step %d */\n' $n $n $n $n
    n=$((n + 1))
  done
  echo '</pre><p>After the listing the text goes on as before, on the page itself.</p>'
  echo '</body></html>'
} > "$work/listing.html"
weasyprint -q "$work/listing.html" "$here/listing_pages.pdf"

# Notes and code blocks with a button over each block, printed by a browser engine.
cat > "$work/notes.html" <<'HTML'
<!DOCTYPE html><html><head><meta charset="utf-8"><style>
body { font: 11pt "DejaVu Sans"; margin: 0 }
.note { background: #fff1c4; border-left: 5px solid #e0a100; padding: 8px 12px; margin: 12px 0 }
.tip { background: #dff0e4; border-left: 5px solid #3c8d50; padding: 8px 12px; margin: 12px 0 }
.code { position: relative; background: #eeeeee; border: 1px solid #cccccc; margin: 12px 0 }
.code pre { margin: 0; padding: 10px 12px; font: 10pt "DejaVu Sans Mono" }
.copy { position: absolute; top: 4px; right: 4px; background: #2e7d32; color: #ffffff;
        font: bold 9pt "DejaVu Sans"; padding: 3px 8px; border-radius: 3px }
.copy img { width: 14px; height: 14px; vertical-align: middle; margin-right: 3px }
</style></head><body>
<h2>Installing the tools</h2>
<p>Each step below shows the command to run; the button beside it copies the command.</p>
<div class="note"><b>Note:</b> the commands need a shell with the rights to install packages,
and a network connection to the package mirror.</div>
<div class="code"><span class="copy"><img src="mark.png">COPY</span><pre>sudo apt-get update
sudo apt-get install --no-install-recommends build-essential cmake ninja-build</pre></div>
<p>When the packages are in place, configure the build in a folder of its own.</p>
<div class="code"><span class="copy"><img src="mark.png">COPY</span><pre>cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --parallel 4</pre></div>
<div class="tip"><b>Tip:</b> a second build in another folder keeps a debug build beside the
release build without any clash between them.</div>
<div class="code"><span class="copy"><img src="mark.png">COPY</span><pre>ctest --test-dir build --output-on-failure</pre></div>
</body></html>
HTML
wkhtmltopdf -q --enable-local-file-access --page-size A5 "$work/notes.html" \
    "$here/notes_code.pdf"

# A slide: a title band, three coloured panels with white text in them, and a caption frame
# laid over the middle panel (drawn after it).
cat > "$work/panels.fodp" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 xmlns:presentation="urn:oasis:names:tc:opendocument:xmlns:presentation:1.0"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.presentation">
 <office:automatic-styles>
  <style:page-layout style:name="PM1"><style:page-layout-properties fo:margin-top="0cm"
   fo:margin-bottom="0cm" fo:margin-left="0cm" fo:margin-right="0cm" fo:page-width="28cm"
   fo:page-height="15.75cm" style:print-orientation="landscape"/></style:page-layout>
  <style:style style:name="dp1" style:family="drawing-page"/>
  <style:style style:name="band" style:family="graphic"><style:graphic-properties
   draw:fill="solid" draw:fill-color="#1f3b57" draw:stroke="none" draw:auto-grow-height="false" draw:textarea-vertical-align="middle"
   fo:padding-left="0.6cm"/></style:style>
  <style:style style:name="blue" style:family="graphic"><style:graphic-properties
   draw:fill="solid" draw:fill-color="#2a6f97" draw:stroke="none" draw:auto-grow-height="false" draw:textarea-vertical-align="top"
   fo:padding-top="0.5cm" fo:padding-left="0.4cm" fo:padding-right="0.4cm"/></style:style>
  <style:style style:name="green" style:family="graphic"><style:graphic-properties
   draw:fill="solid" draw:fill-color="#2d7d46" draw:stroke="none" draw:auto-grow-height="false" draw:textarea-vertical-align="top"
   fo:padding-top="0.5cm" fo:padding-left="0.4cm" fo:padding-right="0.4cm"/></style:style>
  <style:style style:name="red" style:family="graphic"><style:graphic-properties
   draw:fill="solid" draw:fill-color="#a63d40" draw:stroke="none" draw:auto-grow-height="false" draw:textarea-vertical-align="top"
   fo:padding-top="0.5cm" fo:padding-left="0.4cm" fo:padding-right="0.4cm"/></style:style>
  <style:style style:name="frame" style:family="graphic"><style:graphic-properties
   draw:fill="none" draw:stroke="none"/></style:style>
  <style:style style:name="title" style:family="paragraph"><style:text-properties
   fo:font-size="26pt" fo:font-weight="bold" fo:color="#ffffff" style:font-name="Liberation Sans"
   fo:font-family="'Liberation Sans'"/></style:style>
  <style:style style:name="body" style:family="paragraph"><style:paragraph-properties
   fo:text-align="start"/><style:text-properties fo:font-size="16pt" fo:color="#ffffff"
   fo:font-family="'Liberation Sans'"/></style:style>
  <style:style style:name="caption" style:family="paragraph"><style:text-properties
   fo:font-size="14pt" fo:font-style="italic" fo:color="#ffe08a"
   fo:font-family="'Liberation Sans'"/></style:style>
 </office:automatic-styles>
 <office:master-styles>
  <style:master-page style:name="Plain" style:page-layout-name="PM1" draw:style-name="dp1"/>
 </office:master-styles>
 <office:body><office:presentation>
  <draw:page draw:name="Plans" draw:master-page-name="Plain">
   <draw:custom-shape draw:style-name="band" svg:x="0cm" svg:y="0cm" svg:width="28cm" svg:height="2.8cm">
    <text:p text:style-name="title">Plans for the next release</text:p>
    <draw:enhanced-geometry svg:viewBox="0 0 21600 21600" draw:type="rectangle"/>
   </draw:custom-shape>
   <draw:custom-shape draw:style-name="blue" svg:x="1cm" svg:y="4cm" svg:width="8cm" svg:height="10.5cm">
    <text:p text:style-name="body">Reading</text:p>
    <text:p text:style-name="body">Faster page loads for long documents and fewer passes over
     every page of a book.</text:p>
    <draw:enhanced-geometry svg:viewBox="0 0 21600 21600" draw:type="rectangle"/>
   </draw:custom-shape>
   <draw:custom-shape draw:style-name="green" svg:x="10cm" svg:y="4cm" svg:width="8cm" svg:height="10.5cm">
    <text:p text:style-name="body">Writing</text:p>
    <text:p text:style-name="body">Tables keep their shading and pictures stay inside their
     cells.</text:p>
    <draw:enhanced-geometry svg:viewBox="0 0 21600 21600" draw:type="rectangle"/>
   </draw:custom-shape>
   <draw:custom-shape draw:style-name="red" svg:x="19cm" svg:y="4cm" svg:width="8cm" svg:height="10.5cm">
    <text:p text:style-name="body">Checking</text:p>
    <text:p text:style-name="body">Every output is opened by its reader and looked at as a
     reader sees it.</text:p>
    <draw:enhanced-geometry svg:viewBox="0 0 21600 21600" draw:type="rectangle"/>
   </draw:custom-shape>
   <draw:frame draw:style-name="frame" svg:x="10.4cm" svg:y="11.2cm" svg:width="7.2cm" svg:height="2.5cm">
    <draw:text-box><text:p text:style-name="caption">Due in the spring, with the new
     checks in place.</text:p></draw:text-box>
   </draw:frame>
  </draw:page>
 </office:presentation></office:body>
</office:document>
XML
profile=$(mktemp -d)
soffice "-env:UserInstallation=file://$profile" --headless --convert-to pdf --outdir "$work" \
    "$work/panels.fodp" >/dev/null 2>&1
rm -rf "$profile"
cp "$work/panels.pdf" "$here/panels_slide.pdf"

# A table tinted under its text and under pictures beside it.
cp "$work/mark.png" "$work/mark2.png"
cat > "$work/table.html" <<'HTML'
<!DOCTYPE html><html><head><meta charset="utf-8"><style>
@page { size: A5 landscape; margin: 12mm }
body { font: 10pt "DejaVu Sans" }
table { border-collapse: collapse; width: 100% }
th { background: #1f3b57; color: #ffffff; padding: 6pt; text-align: left }
td { padding: 6pt; border: 1px solid #9aa9b8; vertical-align: middle }
tr.odd td { background: #dbe7f3 }
tr.even td { background: #f6e7c8 }
img { width: 28pt; height: 28pt }
</style></head><body>
<p>Products and their marks. Every row is tinted, and the mark of each product stands in its
tinted cell.</p>
<table>
<tr><th>Mark</th><th>Product</th><th>What it does</th></tr>
<tr class="odd"><td><img src="mark.png"></td><td>Reader</td><td>Opens documents of many kinds and shows every page.</td></tr>
<tr class="even"><td><img src="mark2.png"></td><td>Writer</td><td>Turns pages into files that other programs edit.</td></tr>
<tr class="odd"><td><img src="mark.png"></td><td>Checker</td><td>Opens every output in its reader and compares it with the page.</td></tr>
</table>
<p>Below the table the page goes on without any tint.</p>
</body></html>
HTML
weasyprint -q -u "$work/" "$work/table.html" "$here/filled_table.pdf"

# A graph with filled clusters; arrows run into them and across them.
cat > "$work/clusters.dot" <<'DOT'
digraph pipeline {
  graph [fontname="DejaVu Sans"];
  node [fontname="DejaVu Sans"];
  subgraph cluster_read {
    style=filled; color=lightgrey; node [style=filled, color=white];
    open -> parse -> layout -> tables; label="reading";
  }
  subgraph cluster_write {
    node [style=filled]; color=blue;
    runs -> shapes -> pictures -> pack; label="writing";
  }
  start -> open; start -> runs;
  parse -> pictures; tables -> runs; pack -> open;
  tables -> finish; pack -> finish;
  start [shape=Mdiamond]; finish [shape=Msquare];
}
DOT
dot -Tsvg "$work/clusters.dot" > "$work/clusters.svg"
rsvg-convert -f pdf -o "$here/cluster_diagram.pdf" "$work/clusters.svg"
