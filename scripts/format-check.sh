#!/usr/bin/env bash
# Exits non-zero when a C++ file of the project differs from what clang-format (.clang-format)
# makes of it, naming each place that differs. Changes nothing.
set -euo pipefail
cd "$(dirname "$0")/.."

# One version of clang-format for everyone: another version formats some constructs otherwise.
scripts/install-deps.sh clang-format-14

mapfile -d '' files < <(find src tools tests bench fuzz -type f \
    \( -name '*.c' -o -name '*.cc' -o -name '*.cpp' -o -name '*.cxx' -o -name '*.h' -o -name '*.hpp' \) -print0 | sort -z)
((${#files[@]})) || { echo "no C++ files found" >&2; exit 1; }
clang-format-14 --dry-run --Werror "${files[@]}"
echo "${#files[@]} files formatted as .clang-format says"
