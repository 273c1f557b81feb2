#!/usr/bin/env bash
# Dense-page benchmark of the structure-mode spreadsheet (table method 2): one page of 10,000
# and one of 40,000 number cells converted to CSV; prints the CPU seconds (user + system) of
# each, best of RUNS. Give a second pgconvert to compare two builds.
#
# Usage: bench/dense_sheet_bench.sh [PGCONVERT [OTHER_PGCONVERT]] [RUNS]
#        (default build/release/tools/pgconvert, 3 runs)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
builds=()
runs=3
for arg in "$@"; do
    if [[ $arg =~ ^[0-9]+$ ]]; then runs=$arg; else builds+=("$arg"); fi
done
[[ ${#builds[@]} -gt 0 ]] || builds=("$here/../build/release/tools/pgconvert")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

python3 "$here/make_dense_page_pdf.py" 100 100 "$work/cells10000.pdf"
python3 "$here/make_dense_page_pdf.py" 200 200 "$work/cells40000.pdf"
for build in "${builds[@]}"; do
    for size in 10000 40000; do
        best=""
        for ((k = 0; k < runs; k++)); do
            rm -rf "$work/out" && mkdir "$work/out"
            /usr/bin/time -f "%U %S" -o "$work/time" "$build" --format csv --table-method 2 \
                "$work/cells$size.pdf" "$work/out" >/dev/null 2>&1 || { echo "$build failed"; exit 1; }
            cpu=$(awk '{ printf "%.2f", $1 + $2 }' "$work/time")
            if [[ -z $best ]] || awk -v a="$cpu" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$cpu; fi
        done
        printf "%-60s %6d cells %8s s CPU\n" "$build" "$size" "$best"
    done
done
