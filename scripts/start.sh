#!/usr/bin/env bash
# Builds the program (optimised) and starts it: on the user's display when there is one,
# otherwise headless (offscreen) until Ctrl+C.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target paginor
if [[ -z "${QT_QPA_PLATFORM:-}" && -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  export QT_QPA_PLATFORM=offscreen
  echo "No display found: Paginor runs headless until you press Ctrl+C."
fi
exec build/release/src/app/paginor "$@"
