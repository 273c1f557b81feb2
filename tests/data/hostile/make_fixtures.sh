#!/usr/bin/env bash
# Makes the hostile-page fixtures: copies of the converter's base PDF whose page boxes are
# absurd, not numbers, empty, turned inside out or far too large. Single-page files change
# page 1; box_wide_every_page.pdf changes every page of the five.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

qpdf --qdf --static-id --object-streams=disable ../converter_base.pdf "$work/all.qdf"
qpdf --qdf --static-id --object-streams=disable ../converter_base.pdf --pages ../converter_base.pdf 1 -- \
  "$work/one.qdf"

# make NAME SOURCE 'x0 y0 x1 y1': every page box of SOURCE becomes the given one.
make() {
  perl -0pe "s#/MediaBox \[\s*0\s+0\s+595\s+842\s*\]#/MediaBox [ $3 ]#g" "$work/$2.qdf" \
    > "$work/$1.qdf"
  # Kept in qpdf's readable form: qpdf itself refuses to rewrite some of these numbers.
  fix-qdf "$work/$1.qdf" > "$1.pdf"
}

make box_2pow31 one '0 0 2147483648 2147483648'
make box_40000 one '0 0 40000 40000'
make box_14400 one '0 0 14400 14400'
# 1e20 x 5, written out: PDF numbers have no exponent.
make box_1e20x5 one '0 0 100000000000000000000 5'
make box_nan one '0 0 nan 792'
make box_negative one '0 0 -595 -842'
make box_inverted one '595 842 0 0'
make box_wide_every_page all '0 0 14400000 1'
