#!/usr/bin/env bash
# Builds the program and its tools (optimised) and starts it. Until the main window exists,
# "starting" means running the command-line tools on a sample PDF.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
sample=tests/data/capture/office_styles.pdf
out=$(mktemp -d)
build/release/tools/pgdump "$sample" > "$out/office_styles.json"
echo "Page model of $sample written to $out/office_styles.json"
if build/release/tools/pgconvert --format docx "$sample" "$out"; then
  echo "Converted $sample into $out/office_styles.docx"
else
  echo "pgconvert could not convert $sample (see above)."
fi
