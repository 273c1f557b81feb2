#!/bin/sh
# Cuts pages of two kinds of real documents out of Debian's documentation packages:
# - guide_contents.pdf: the first page of the Erlang reference manual's user's guide
#   (erlang-doc's HTML) printed by WeasyPrint: a guide's contents as nested lists of links,
#   each item a bullet and its text;
# - toc_pages.pdf: two table of contents pages of dblatex's own manual (dblatex-doc, made by
#   DBLaTeX): dotted leaders and page numbers at the right margin;
# - rules_page.pdf: a page of program listings of the same manual, each listing's shading made
#   of many filled rectangles and the page's head and foot rules stroked lines, and
#   rules_page_bare.pdf, the same page with those rules taken out of its content stream.
# The packages are fetched with apt-get download into a scratch folder and unpacked there;
# WeasyPrint (apt-get install weasyprint) and qpdf's fix-qdf must be installed.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
apt-get download erlang-doc dblatex-doc
for deb in ./*.deb; do dpkg-deb -x "$deb" unpacked; done

guide=unpacked/usr/share/doc/erlang-doc/doc/reference_manual/users_guide.html
weasyprint "$guide" guide.pdf
qpdf --remove-unreferenced-resources=yes guide.pdf --pages guide.pdf 1 -- \
    "$here/guide_contents.pdf"

gunzip unpacked/usr/share/doc/dblatex/manual.pdf.gz
manual=unpacked/usr/share/doc/dblatex/manual.pdf
qpdf --remove-unreferenced-resources=yes "$manual" --pages "$manual" 6,11 -- "$here/toc_pages.pdf"
qpdf --remove-unreferenced-resources=yes "$manual" --pages "$manual" 45 -- "$here/rules_page.pdf"
# pdfTeX fills or strokes each rule as one "re f" or "m ... l S" line of the uncompressed stream.
qpdf --qdf --object-streams=disable "$here/rules_page.pdf" rules_qdf.pdf
sed -E -e 's/^\[\]0 d 0 J [0-9.]+ w 0 0 m [0-9.]+ [0-9.]+ l S$//' \
    -e 's/^0 0 [0-9.]+ [0-9.]+ re f$//' rules_qdf.pdf >bare_qdf.pdf
fix-qdf bare_qdf.pdf >bare_fixed.pdf
qpdf --compress-streams=y --object-streams=generate bare_fixed.pdf "$here/rules_page_bare.pdf"
