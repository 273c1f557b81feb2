#!/usr/bin/env bash
# Builds the program and its tools (optimised) and starts it. Until the main window exists,
# "starting" means converting the sample PDF with the command-line converter.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
if [ -x build/release/tools/pgconvert ]; then
  out=$(mktemp -d)
  build/release/tools/pgconvert --format txt tests/data/sample.pdf "$out"
  echo "Converted tests/data/sample.pdf into $out"
else
  echo "Built the core libraries; no runnable program yet."
fi
