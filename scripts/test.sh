#!/usr/bin/env bash
# Builds everything under the sanitizers and runs the unit tests and a few whole jobs there, then
# the end-to-end tests (label `optimised`) in an optimised build.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
# Compiler outputs are kept between runs where ccache is installed: a later run, also from
# another clone of the same sources, compiles only what changed.
if command -v ccache >/dev/null 2>&1; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
  export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
fi
cmake --preset asan >/dev/null
# The build lists each test binary's tests by running it: no leak check at those exits, which
# would take half of each listing.
ASAN_OPTIONS=detect_leaks=0 cmake --build --preset asan -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build/asan --output-on-failure -j "$jobs" -LE optimised "$@"

# Whole conversions whose point is their output, a bounded time or what a signal leaves, and the
# jobs under an address-space or process limit (the sanitizers' run-times reserve far more than
# such a limit), through pgconvert and pgdump built without sanitizers.
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target paginor_optimised_tests
ctest --test-dir build/release --output-on-failure -j "$jobs" -L optimised

# The worker's threads, a job beside a preview build, the main window core's shutdown, its
# conversion batch, the preview's render thread and the update's transfers once more under
# ThreadSanitizer (core only: these tests run no Qt event loop, whose locks that sanitizer cannot
# see).
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs" --target worker_tests converter_tests seams_tests engine_lock_tests \
  app_core_thread_tests app_batch_core_tests preview_thread_tests detect_runner_tests \
  update_thread_tests converter_threads_tests
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  ctest --test-dir build/tsan --output-on-failure -j "$jobs" -L "worker|seams|threads"

# The page-conversion fuzzer for a short fixed run over the test PDFs and the committed crash
# inputs (clang; a few seconds).
scripts/fuzz.sh
