#!/usr/bin/env bash
# Compares the output of two pgdump builds on every PDF under tests/, in every output format:
# a refactoring must leave each converted page byte for byte as it was.
#   tests/tools/compare_pgdump.sh BEFORE/pgdump AFTER/pgdump [PDF ...]
# Without PDFs it takes every PDF under tests/ (several runs over parts of the list can share the
# machine's cores).
# Exits 0 when every output (and exit code) is identical, 1 otherwise.
set -uo pipefail
before=${1:?usage: compare_pgdump.sh BEFORE-pgdump AFTER-pgdump}
after=${2:?usage: compare_pgdump.sh BEFORE-pgdump AFTER-pgdump}
shift 2
cd "$(dirname "$0")/../.."
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runs=0
differ=0
while IFS= read -r pdf; do
  for format in docx pptx xlsx csv txt epub html image rtf doc; do
    for mode in "" "--table-method 1"; do
      # shellcheck disable=SC2086
      "$before" "$pdf" --format "$format" $mode >"$work/before" 2>/dev/null
      b=$?
      # shellcheck disable=SC2086
      "$after" "$pdf" --format "$format" $mode >"$work/after" 2>/dev/null
      a=$?
      runs=$((runs + 1))
      if [ "$a" != "$b" ] || ! cmp -s "$work/before" "$work/after"; then
        differ=$((differ + 1))
        echo "differs: $pdf --format $format $mode (exit $b, $a)"
      fi
    done
  done
done < <(if [ $# -gt 0 ]; then printf '%s\n' "$@"; else find tests -name '*.pdf' | sort; fi)
echo "$runs runs, $differ differ"
[ "$differ" -eq 0 ]
