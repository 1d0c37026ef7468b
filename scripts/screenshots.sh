#!/usr/bin/env bash
# Walks the road of a test on a demo folder under a virtual display and writes a picture of
# each window into docs/screenshots/.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh xvfb xauth
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIZ_ALLOW_DEFAULT_PASSPHRASE=ON ${QUIZ_CMAKE_ARGS:-} >/dev/null
cmake --build build --parallel --target quizorium-screenshots quizorium-tool
xvfb-run -a -s '-screen 0 1366x900x24' build/tests/quizorium-screenshots docs/screenshots
