#!/bin/sh
# Copies page 7 of the elsarticle class manual (texlive-publishers-doc) into boxed_page.pdf: a
# framed excerpt, its 1-point frame crossed by thin rules, becomes a table whose borders a word
# processor sets beyond its rows' exact heights, and the page's footer ends its last line about
# three points above the foot. Usage: copy_boxed_page.sh [elsdoc.pdf] (default: the installed
# package's).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
source=${1:-/usr/share/doc/texlive-doc/latex/elsarticle/elsdoc.pdf}
qpdf --deterministic-id --remove-unreferenced-resources=yes --empty --pages "$source" 7 -- \
    "$here/boxed_page.pdf"
