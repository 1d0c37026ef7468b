#!/usr/bin/env bash
# Sets up, builds and runs every test. Exits non-zero on any failure.
#   scripts/test.sh             the ordinary build in build/
#   scripts/test.sh --sanitize  AddressSanitizer and UndefinedBehaviorSanitizer, in build-sanitize/
set -euo pipefail
cd "$(dirname "$0")/.."

dir=build
args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-sanitize
  args=(-DCMAKE_BUILD_TYPE=Debug -DQUIZ_SANITIZE=ON)
  # Every program of this build keeps the modules it loads until it ends (cmake/keep_modules_loaded.c),
  # so a leak report names its library; only the named run-time-loaded libraries' own leaks are
  # suppressed, and the client's own leaks still fail the run (tests/sanitizer).
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:suppressions=$PWD/scripts/asan.supp"
  export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fi

scripts/install-deps.sh
cmake -S . -B "$dir" -G Ninja "${args[@]}" ${QUIZ_CMAKE_ARGS:-}
cmake --build "$dir" --parallel
cd "$dir"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
