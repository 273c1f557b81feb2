#!/usr/bin/env bash
# Builds the page-conversion fuzzer with clang, replays the inputs that once failed
# (tests/data/fuzz/crashes) and every test PDF under 512 KB whole, then runs it over the test
# PDFs with the PDF dictionary. The fuzz target converts a few pages of an input and runs no
# writer: whole conversions through the writers run under the sanitizers in pgconvert_tests.
#   scripts/fuzz.sh            a short fixed run, as CI does (a few seconds)
#   scripts/fuzz.sh RUNS [SECONDS]   a longer run: RUNS inputs (-1: no limit), at most SECONDS
# New failing inputs land in build/fuzz/artifacts; copy them to tests/data/fuzz/crashes once
# fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-300}
seconds=${2:-120}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target page_conversion_fuzzer util_sanitizer_build_tests
# clang names its sanitizers only through __has_feature: the guards must see them here too.
build/fuzz/tests/util/util_sanitizer_build_tests
work=build/fuzz/corpus-$runs
rm -rf "$work"
mkdir -p "$work" build/fuzz/artifacts
# The pages that ask for unbounded work or impossible memory are left out: each runs up to the
# page budget by design (their own tests cover it), and their mutants only spend the run's time
# there.
# Each seed is named after its path: fixtures of different folders may share a file name.
find tests/data -name '*.pdf' -size -512k -not -path '*/bounded/*' -not -path '*/lost_objects/*' -print0 |
  while IFS= read -r -d '' pdf; do
    rel=${pdf#tests/data/}
    cp "$pdf" "$work/${rel//\//_}"
  done
export ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=64
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
crashes=(tests/data/fuzz/crashes/*)
if [ -e "${crashes[0]}" ]; then
  # Every committed crash input must now pass.
  find tests/data/fuzz/crashes -type f ! -name .keep -print0 |
    xargs -0 -r build/fuzz/tests/conversion/page_conversion_fuzzer -rss_limit_mb=2048
fi
# Every seed once at its whole length: the mutation run below cuts its inputs at 64 KB.
# An input's time limit allows for a machine whose every core is busy.
find "$work" -type f -print0 |
  xargs -0 -r build/fuzz/tests/conversion/page_conversion_fuzzer -rss_limit_mb=2048 -timeout=90
build/fuzz/tests/conversion/page_conversion_fuzzer "$work" \
  -dict=tests/data/fuzz/pdf.dict -runs="$runs" -max_total_time="$seconds" -max_len=65536 \
  -timeout=90 -rss_limit_mb=2048 -artifact_prefix=build/fuzz/artifacts/ -seed=1
