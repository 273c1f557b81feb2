#!/bin/sh
# Copies pages of two Debian documents whose lines LibreOffice set wider than measured (a one-
# character run, a blank or a lone Arabic letter, takes none of a line's narrowing there), so
# that a wrapped line pushed the foot of each page onto a page of its own:
# - arabic_sheet.pdf: pages 2, 3 and 5 of Alkalami-features.pdf from fonts-sil-alkalami (a font
#   sheet printed by a Windows print-to-PDF driver: Arabic letters, many of them glyphs without
#   Unicode, at the right end of tabbed lines);
# - arabic_columns.pdf: page 7 of Alkalami-typesample.pdf from the same package (headings and
#   Arabic samples, and a right-hand column of widely spaced lines beside them);
# - japanese_manual.pdf: pages 11, 71 and 72 of the Japanese developers-reference.pdf from
#   developers-reference-ja (justified lines under a header of Latin and Japanese).
# The packages are fetched with apt-get download into a scratch folder and unpacked there.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
apt-get download fonts-sil-alkalami developers-reference-ja
for deb in ./*.deb; do dpkg-deb -x "$deb" unpacked; done
unzipped() {
  found=$(find unpacked -name "$1*" | head -n 1)
  case "$found" in *.gz) gunzip "$found"; found=${found%.gz} ;; esac
  echo "$found"
}
sheet=$(unzipped Alkalami-features.pdf)
sample=$(unzipped Alkalami-typesample.pdf)
manual=unpacked/usr/share/developers-reference/ja/developers-reference.pdf
qpdf --remove-unreferenced-resources=yes "$sheet" --pages "$sheet" 2,3,5 -- \
    "$here/arabic_sheet.pdf"
qpdf --remove-unreferenced-resources=yes "$sample" --pages "$sample" 7 -- \
    "$here/arabic_columns.pdf"
qpdf --remove-unreferenced-resources=yes "$manual" --pages "$manual" 11,71-72 -- \
    "$here/japanese_manual.pdf"
