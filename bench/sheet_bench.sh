#!/usr/bin/env bash
# Spreadsheet benchmark: a LibreOffice-printed PDF with one borderless table per page,
# converted by pgconvert (one conversion thread) to XLSX, CSV and DOCX, and by
# `pdftotext -layout` for scale; prints pages per second and peak memory of each, then the
# peak memory of XLSX and CSV at four times the pages (the one-sheet mode keeps every page to
# the end; a page of its own sheet is freed once written). The same tables printed with rules
# go through the border-mode writers (table method 1) to XLSX and CSV in the same run.
#
# Usage: bench/sheet_bench.sh [PGCONVERT] [PAGES]   (defaults: build/release/tools/pgconvert, 100)
# Build pgconvert with the release preset first; the benchmark's PDFs go to a temporary folder.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
pgconvert=${1:-$here/../build/release/tools/pgconvert}
pages=${2:-100}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

# Runs a command under /usr/bin/time; prints "name pages/s peak-MB" (or the failure).
measure() {
    local name=$1 count=$2
    shift 2
    local out="$work/out_$name"
    mkdir -p "$out"
    if /usr/bin/time -f "%e %M" -o "$work/time" "$@" >"$work/log" 2>&1; then
        read -r seconds kilobytes <"$work/time"
        awk -v n="$name" -v p="$count" -v s="$seconds" -v k="$kilobytes" \
            'BEGIN { printf "%-10s %5d pages %8.1f pages/s %8.1f MB peak\n", n, p, (s > 0 ? p / s : 0), k / 1024 }'
    else
        printf "%-10s failed: %s\n" "$name" "$(tail -1 "$work/log")"
    fi
}

for count in "$pages" $((pages * 4)); do
    python3 "$here/make_sheet_bench_pdf.py" "$count" "$work/bench$count.pdf" >/dev/null
done
python3 "$here/make_sheet_bench_pdf.py" --ruled "$pages" "$work/ruled$pages.pdf" >/dev/null

pdf="$work/bench$pages.pdf"
measure xlsx "$pages" "$pgconvert" --format xlsx "$pdf" "$work/out_xlsx"
measure csv "$pages" "$pgconvert" --format csv "$pdf" "$work/out_csv"
measure xlsx-one "$pages" "$pgconvert" --format xlsx --one-sheet "$pdf" "$work/out_xlsx-one"
measure docx "$pages" "$pgconvert" --format docx "$pdf" "$work/out_docx"
ruled="$work/ruled$pages.pdf"
measure xlsx-rule "$pages" "$pgconvert" --format xlsx --table-method 1 --keep-formatting "$ruled" \
    "$work/out_xlsx-rule"
measure csv-rule "$pages" "$pgconvert" --format csv --table-method 1 "$ruled" "$work/out_csv-rule"
measure pdftotext "$pages" pdftotext -layout "$pdf" "$work/out_pdftotext/out.txt"

big="$work/bench$((pages * 4)).pdf"
measure xlsx "$((pages * 4))" "$pgconvert" --format xlsx "$big" "$work/out_xlsx"
measure csv "$((pages * 4))" "$pgconvert" --format csv "$big" "$work/out_csv"
measure xlsx-one "$((pages * 4))" "$pgconvert" --format xlsx --one-sheet "$big" "$work/out_xlsx-one"
