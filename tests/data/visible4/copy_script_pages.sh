#!/bin/sh
# Copies three pages whose lines hold raised and stacked scripts into script_pages.pdf: pages 9
# and 28 of the nauty user guide (nauty-doc), a line "v^γ_1 v^γ_2 ... v^γ_n" and a γ^(k-1) over
# t_(k-1) beside lines of text, page 14 of the AASTeX sample article (texlive-publishers-doc),
# a fraction whose denominator holds d^(P(1+d_2))_1 under its bar, and page 16 of the Spanish
# GNU MathProg manual (glpk-doc), min and max with their limits set under them before a formula.
# A word processor sets each such line with its script stacked under it as a line of its own,
# squeezed below its text's height. Usage: copy_script_pages.sh [nug28.pdf] [sample631.pdf]
# [gmpl_es.pdf] (default: the installed packages').
set -eu
here=$(cd "$(dirname "$0")" && pwd)
guide=${1:-/usr/share/doc/nauty/nug28.pdf}
article=${2:-/usr/share/doc/texlive-doc/latex/aastex/sample631.pdf}
mathprog=${3:-/usr/share/doc/glpk-doc/gmpl_es.pdf}
qpdf --remove-unreferenced-resources=yes --empty --pages "$guide" 9,28 "$article" 14 \
    "$mathprog" 16 -- \
    "$here/script_pages.pdf"
