#!/usr/bin/env bash
# Builds the program (optimised), converts the sample PDF to DOCX with the real worker (pgconvert)
# while the window cannot convert yet, and starts the program: on the user's display when there
# is one, otherwise headless (offscreen) until Ctrl+C.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target paginor pgconvert
sample=tests/data/capture/office_styles.pdf
out=$(mktemp -d)
if QT_QPA_PLATFORM=offscreen build/release/tools/pgconvert --format docx "$sample" "$out"; then
  echo "Converted $sample into $out/office_styles.docx"
else
  echo "pgconvert could not convert $sample (see above)."
fi
if [[ -z "${QT_QPA_PLATFORM:-}" && -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  export QT_QPA_PLATFORM=offscreen
  echo "No display found: Paginor runs headless until you press Ctrl+C."
fi
exec build/release/src/app/paginor "$@"
