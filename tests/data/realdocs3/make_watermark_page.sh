#!/bin/sh
# Writes a page of questions with "DRAFT" drawn over it at 45 degrees in grey, as exam and proof
# sheets mark drafts: watermark_outline.pdf in outline letters (text render mode 1, stroked only),
# watermark_filled.pdf in filled letters (mode 0).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
page=$(mktemp)
trap 'rm -f "$page"' EXIT

# write_page NAME MODE PAINT: the page with the watermark in text render mode MODE, painted by
# the colour operators PAINT.
write_page() {
  {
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
    echo "q $3 1.5 w"
    echo "BT /F2 110 Tf $2 Tr 0.7071 0.7071 -0.7071 0.7071 150 230 Tm (DRAFT) Tj ET"
    echo "Q"
  } > "$page"
  mutool create -o "$here/$1" "$page"
}

write_page watermark_outline.pdf 1 "0.6 G"
write_page watermark_filled.pdf 0 "0.6 g"
