#!/usr/bin/env bash
# One text string of 2,000,000 characters on one page (tests/data/bounded/long_string.pdf):
# pgconvert's time to plain text as a ratio to `pdftotext` on the same file, in one run. Every
# step of a conversion is linear in the length of a word and a line, so the ratio stays small;
# the run fails when it is above 3.
#
# Usage: bench/long_string_bench.sh [PGCONVERT] [FORMAT]
#        (defaults: build/release/tools/pgconvert, txt)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
pgconvert=${1:-$here/../build/release/tools/pgconvert}
format=${2:-txt}
pdf=$here/../tests/data/bounded/long_string.pdf
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

# Wall-clock seconds of a command.
seconds() {
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s.%N)
    echo "$end - $start" | bc -l
}

ours=$(seconds "$pgconvert" --format "$format" "$pdf" "$work")
theirs=$(seconds pdftotext "$pdf" "$work/pdftotext.txt")
ratio=$(echo "$ours / $theirs" | bc -l)
printf "pgconvert %s %.2f s, pdftotext %.2f s, ratio %.2f (at most 3)\n" "$format" "$ours" \
    "$theirs" "$ratio"
echo "$ratio <= 3" | bc -l | grep -q 1
