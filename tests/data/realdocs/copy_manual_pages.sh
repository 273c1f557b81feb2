#!/bin/sh
# Copies two tightly justified pages of Debian's DocBook XSL reference manual (pdfTeX-like word
# gaps, no blank characters, lines filled to the right margin, text down to the page's foot)
# into manual_pages.pdf. A reader's layout that sets these lines even slightly wider than the
# source wraps a word and spills onto an extra page.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
manual=/usr/share/doc/docbook-xsl-doc-pdf/doc/reference.pdf.gz
if [ ! -e "$manual" ]; then
    apt-get install -y docbook-xsl-doc-pdf
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
gzip -dc "$manual" >"$work/reference.pdf"
qpdf "$work/reference.pdf" --pages "$work/reference.pdf" 22,42 -- "$here/manual_pages.pdf"
