#!/bin/sh
# Copies two pages of the DBLaTeX manual (dblatex-doc) into edge_pages.pdf: on page 99 a line
# of parameter names and on page 140 a line ending in "autowidth.none." run past the page's
# right edge, which cuts a letter in half; each line holds words in two fonts set tighter than
# their natural width. Usage: copy_dblatex_pages.sh [manual.pdf.gz] (default: the installed
# package's).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
source=${1:-/usr/share/doc/dblatex/manual.pdf.gz}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
gunzip -c "$source" > "$work/manual.pdf"
qpdf --remove-unreferenced-resources=yes "$work/manual.pdf" --pages "$work/manual.pdf" 99,140 -- \
    "$here/edge_pages.pdf"
