#!/bin/sh
# Copies pages of a sample exam from auto-multiple-choice-doc-pdf (a LaTeX multiple-choice
# package): questions with a square box before each answer, answers in one column, in a grid of
# three columns or in one row, and a grey outline "DRAFT" set at 45 degrees across the page:
# - exam_sheet.pdf: pages 2 and 5 of sample-amc.pdf (page 2: a 2x3 grid of answers, a row of
#   four answers and the watermark; page 5: a row of five answers and one of four).
# The package is fetched with apt-get download into a scratch folder and unpacked there.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
apt-get download auto-multiple-choice-doc-pdf
for deb in ./*.deb; do dpkg-deb -x "$deb" unpacked; done
exam=unpacked/usr/share/doc/auto-multiple-choice/latex/sample-amc.pdf
qpdf --remove-unreferenced-resources=yes "$exam" --pages "$exam" 2,5 -- "$here/exam_sheet.pdf"
