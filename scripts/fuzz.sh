#!/usr/bin/env bash
# Runs every libFuzzer target for SECONDS each (default 60), starting from fuzz/corpus/.
# A crash stops the script; libFuzzer leaves the input as crash-* in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
targets=(credentials scale topics detail zones update_info)

scripts/install-deps.sh
missing=()
for p in clang libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIZ_ALLOW_DEFAULT_PASSPHRASE=ON -DQUIZ_FUZZ=ON >/dev/null
cmake --build build-fuzz --parallel --target "${targets[@]/#/fuzz_}"
for t in "${targets[@]}"; do
  corpus=build-fuzz/corpus/$t
  mkdir -p "$corpus"
  cp -n fuzz/corpus/$t/* "$corpus/" 2>/dev/null || true
  echo "== fuzz_$t for ${seconds}s"
  (cd build-fuzz && ASAN_OPTIONS=detect_leaks=0 bin/fuzz_$t -max_total_time="$seconds" -print_final_stats=1 \
      "corpus/$t" 2>&1 | tail -n 3)
done
echo "every target ran ${seconds}s without a crash"
