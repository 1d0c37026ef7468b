#!/usr/bin/env bash
# Sets up, builds and runs every test. Exits non-zero on any failure.
#   scripts/test.sh             the ordinary build in build/
#   scripts/test.sh --sanitize  AddressSanitizer and UndefinedBehaviorSanitizer, in build-sanitize/
#   scripts/test.sh --tsan      ThreadSanitizer, in build-tsan/: only the tests labelled tsan
#                               (those whose code runs on more than one thread) and what they need
set -euo pipefail
cd "$(dirname "$0")/.."
# Tests run some programs as another account, which must read the suppressions too, wherever the
# checkout is (a clone in /root is closed to other accounts).
suppressions=$(mktemp -d /tmp/quizorium-suppressions.XXXXXX)
trap 'rm -rf "$suppressions"' EXIT
cp scripts/asan.supp scripts/lsan.supp scripts/tsan.supp "$suppressions/"
chmod 755 "$suppressions"
chmod 644 "$suppressions"/*

dir=build
args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
targets=()
ctest_args=()
case "${1:-}" in
  "") ;;
  --sanitize)
    dir=build-sanitize
    args=(-DCMAKE_BUILD_TYPE=Debug -DQUIZ_SANITIZE=ON)
    # Every program of this build keeps the modules it loads until it ends (cmake/keep_modules_loaded.c),
    # so a leak report names its library; only the named run-time-loaded libraries' own leaks are
    # suppressed, and the client's own leaks still fail the run (tests/sanitizer).
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:suppressions=$suppressions/asan.supp"
    export LSAN_OPTIONS="suppressions=$suppressions/lsan.supp"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    ;;
  --tsan)
    dir=build-tsan
    args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIZ_TSAN=ON)
    targets=(--target quiz_tsan_tests)
    # A race shows only when the threads meet, so each test runs more than once.
    ctest_args=(-L tsan --no-tests=error --repeat until-fail:3)
    # die_after_fork=0: the SQL Server driver forks a child of its own while the client's threads
    # run (the engine's tests reach the TDS stand-in through it); the child is not ours to check.
    export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:die_after_fork=0:suppressions=$suppressions/tsan.supp"
    ;;
  *) echo "usage: $0 [--sanitize | --tsan]" >&2; exit 2 ;;
esac

scripts/install-deps.sh
# The tests write and read credentials files with the public default pass phrase.
cmake -S . -B "$dir" -G Ninja "${args[@]}" -DQUIZ_ALLOW_DEFAULT_PASSPHRASE=ON ${QUIZ_CMAKE_ARGS:-}
cmake --build "$dir" --parallel "${targets[@]}"
cd "$dir"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" "${ctest_args[@]}"
