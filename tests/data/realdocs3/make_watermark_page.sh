#!/bin/sh
# Writes watermark_outline.pdf: a page of questions with "DRAFT" drawn over it at 45 degrees in
# grey outline letters (text render mode 1, stroked only), as exam and proof sheets mark drafts.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
page=$(mktemp)
trap 'rm -f "$page"' EXIT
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
  echo "q 0.6 G 1.5 w"
  echo "BT /F2 110 Tf 1 Tr 0.7071 0.7071 -0.7071 0.7071 150 230 Tm (DRAFT) Tj ET"
  echo "Q"
} > "$page"
mutool create -o "$here/watermark_outline.pdf" "$page"
