#!/bin/sh
# Copies two pages of the DBLaTeX manual (dblatex-doc, dvipdfm) into dblatex_pages.pdf:
# - page 44: four small tables in a row, each drawn apart from its text, then a code box in
#   grey running to the page's foot: a Word file breaks its sections between them;
# - page 67: code boxes in grey whose lines, set in TeX's monospaced font, are a little
#   narrower than Courier New's and end before LaTeX commands ("\setlength").
# dblatex-doc must be installed.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
gunzip -c /usr/share/doc/dblatex/manual.pdf.gz > "$work/manual.pdf"
qpdf --remove-unreferenced-resources=yes "$work/manual.pdf" --pages "$work/manual.pdf" 44,67 -- \
    "$here/dblatex_pages.pdf"
