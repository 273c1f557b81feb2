#!/bin/sh
# Writes pages of questions with "DRAFT" drawn over them at 45 degrees in grey, as exam and proof
# sheets mark drafts: watermark_outline.pdf in outline letters (text render mode 1, stroked only),
# watermark_filled.pdf in filled letters (mode 0), watermark_pages.pdf two pages of filled ones.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
first=$(mktemp)
second=$(mktemp)
trap 'rm -f "$first" "$second"' EXIT

# page_text MODE PAINT: the page with the watermark in text render mode MODE, painted by the
# colour operators PAINT.
page_text() {
  echo "%%MediaBox 0 0 595 842"
  echo "%%Font F1 Times-Roman"
  echo "%%Font F2 Helvetica"
  y=780
  for n in 1 2 3 4 5 6 7 8; do
    echo "BT /F1 12 Tf 72 $y Td (Question $n: What is the capital of the country named in this line?) Tj ET"
    y=$((y - 18))
    for answer in Accra Bangkok Cairo Dublin; do
      echo "BT /F1 11 Tf 96 $y Td ($answer is the answer that this line offers for question $n.) Tj ET"
      y=$((y - 16))
    done
    y=$((y - 8))
  done
  echo "q $2 1.5 w"
  echo "BT /F2 110 Tf $1 Tr 0.7071 0.7071 -0.7071 0.7071 150 230 Tm (DRAFT) Tj ET"
  echo "Q"
}

page_text 1 "0.6 G" > "$first"
mutool create -o "$here/watermark_outline.pdf" "$first"
page_text 0 "0.6 g" > "$second"
mutool create -o "$here/watermark_filled.pdf" "$second"
mutool create -o "$here/watermark_pages.pdf" "$second" "$second"
