#!/bin/sh
# Copies two pages whose one-line rows the page sets closer than their text into rows_pages.pdf:
# page 10 of the elsarticle manual (texlive-publishers-doc), a remark whose line holds h over λ
# in small type, the numerator flat in the line and the denominator a row of its own 3 points
# under it, and page 23 of the ctex manual (texlive-lang-chinese), code lines in a 9-point
# monospaced face holding CJK words whose boxes reach far over the code's. A word processor sets
# such a row past its room only where it labels the line after it.
# Usage: copy_rows_pages.sh [elsdoc.pdf] [ctex.pdf] (default: the installed packages').
set -eu
here=$(cd "$(dirname "$0")" && pwd)
manual=${1:-/usr/share/doc/texlive-doc/latex/elsarticle/elsdoc.pdf}
ctex=${2:-/usr/share/doc/texlive-doc/latex/ctex/ctex.pdf}
qpdf --remove-unreferenced-resources=yes --empty --pages "$manual" 10 "$ctex" 23 -- \
    "$here/rows_pages.pdf"
