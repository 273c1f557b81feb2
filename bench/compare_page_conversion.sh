#!/usr/bin/env bash
# Page conversion of two builds in one run. The office fixtures under tests/data are joined
# ten times over into one long PDF; pgdump of each build (it converts every page as a job of
# the format would) converts it in several formats, the builds taking turns round by round.
# Prints each round and the ratio after / before of the median rounds. Use release builds.
#   bench/compare_page_conversion.sh BEFORE/pgdump AFTER/pgdump [rounds]
set -euo pipefail
before=${1:?usage: compare_page_conversion.sh BEFORE-pgdump AFTER-pgdump [rounds]}
after=${2:?usage: compare_page_conversion.sh BEFORE-pgdump AFTER-pgdump [rounds]}
rounds=${3:-7}
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mapfile -t fixtures < <(ls tests/data/capture/office_*.pdf tests/data/layout/*.pdf \
                            tests/data/tables/*.pdf tests/data/graphics/*.pdf)
pages=()
for _ in 1 2 3 4 5 6 7 8 9 10; do pages+=("${fixtures[@]}"); done
qpdf --empty --pages "${pages[@]}" -- "$work/long.pdf"

# Seconds one build takes to convert the long PDF in every format of the round.
run_once() {
  local tool=$1 start end
  start=$(date +%s.%N)
  for format in docx pptx xlsx epub txt; do
    "$tool" "$work/long.pdf" --format "$format" >/dev/null 2>&1
  done
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$work/before" && : >"$work/after"
# The ratio holds for the machine as loaded while it ran.
echo "load at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
for ((round = 1; round <= rounds; ++round)); do
  b=$(run_once "$before")
  a=$(run_once "$after")
  echo "round $round: before ${b}s, after ${a}s"
  echo "$b" >>"$work/before"
  echo "$a" >>"$work/after"
done
mb=$(median <"$work/before")
ma=$(median <"$work/after")
echo "load at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "median: before ${mb}s, after ${ma}s"
echo "ratio (after / before): $(awk -v a="$ma" -v b="$mb" 'BEGIN { printf "%.3f", a / b }')"
