#!/usr/bin/env bash
# Compares the outputs of two pgconvert builds on every PDF under tests/, in every output format
# and both table methods: a change that must not touch outputs leaves every file byte for byte
# as it was. ZIP packages are compared entry by entry, stored bytes included, without the entry
# times (output_digest.py), and EPUB's random book id is masked.
#   tests/tools/compare_pgconvert.sh BEFORE/pgconvert AFTER/pgconvert [JOBS [FOLDER]]
# FORMATS="xlsx pptx" in the environment limits the formats.
# Exits 0 when every output (and exit code) is identical, 1 otherwise.
set -uo pipefail
before=${1:?usage: compare_pgconvert.sh BEFORE-pgconvert AFTER-pgconvert [JOBS]}
after=${2:?usage: compare_pgconvert.sh BEFORE-pgconvert AFTER-pgconvert [JOBS]}
jobs=${3:-2}
folder=${4:-tests}
cd "$(dirname "$0")/../.."
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

one() {
  local pdf=$1 format=$2 mode=$3 n=$4
  [ -n "$n" ] || return 1
  local d="$work/run$n"
  mkdir -p "$d/b" "$d/a"
  # shellcheck disable=SC2086
  "$before" --format "$format" $mode "$pdf" "$d/b" >/dev/null 2>&1
  local b=$?
  # shellcheck disable=SC2086
  "$after" --format "$format" $mode "$pdf" "$d/a" >/dev/null 2>&1
  local a=$?
  if [ "$a" != "$b" ] || ! cmp -s <(tests/tools/output_digest.py "$d/b") \
                                   <(tests/tools/output_digest.py "$d/a"); then
    echo "differs: $pdf --format $format $mode (exit $b, $a)"
  else
    echo "same"
  fi
  rm -rf "$d"
}
export -f one
export before after work

n=0
while IFS= read -r pdf; do
  for format in ${FORMATS:-docx pptx xlsx csv txt epub html image rtf doc}; do
    for mode in "" "--table-method 1"; do
      n=$((n + 1))
      printf '%s|%s|%s|%s\n' "$pdf" "$format" "${mode:--}" "$n"
    done
  done
done < <(find "$folder" -name '*.pdf' | sort) >"$work/list"

# One run a line: pdf|format|mode ("-" for none)|number.
xargs -P "$jobs" -L 1 -d '\n' bash -c 'IFS="|" read -r p f m n <<<"$0"; [ "$m" = - ] && m=; one "$p" "$f" "$m" "$n"' \
  <"$work/list" >"$work/results"
runs=$(wc -l <"$work/results")
differ=$(grep -c '^differs' "$work/results")
grep '^differs' "$work/results"
echo "$runs runs, $differ differ"
[ "$differ" -eq 0 ]
