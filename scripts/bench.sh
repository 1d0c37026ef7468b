#!/usr/bin/env bash
# Builds and runs the benchmarks, then prints one line per figure: the client's time against a
# reference measured in the same run, with the goal.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${QUIZ_CMAKE_ARGS:-} >/dev/null
cmake --build build --parallel --target quizorium-bench
out=$(mktemp)
QT_QPA_PLATFORM=offscreen build/bench/quizorium-bench --benchmark_format=json --benchmark_out="$out" \
    --benchmark_out_format=json --benchmark_repetitions=3 --benchmark_report_aggregates_only=true >/dev/null
python3 - "$out" <<'PY'
import json, sys
runs = {b["run_name"]: b["real_time"] for b in json.load(open(sys.argv[1]))["benchmarks"] if b.get("aggregate_name") == "median"}
def t(name): return runs[name]
rows = [
    ("question switch vs bare Poppler load+render", t("QuestionSwitch/client:1"), t("QuestionSwitch/client:0"), 1.15),
    ("eligibility batch vs sqlite3 alone", t("Eligibility/client:1"), t("Eligibility/client:0"), 1.2),
    ("candidate query vs sqlite3 alone", t("Candidates/client:1"), t("Candidates/client:0"), 1.2),
    ("history query vs sqlite3 alone", t("History/client:1"), t("History/client:0"), 1.2),
    ("draw 50 of 10,000 by subject vs loading them", t("Draw/kind:1"), t("Draw/kind:0"), 0.1),
    ("draw 50 of 10,000 by topics vs loading them", t("Draw/kind:2"), t("Draw/kind:0"), 0.1),
    ("save a 100-question result vs the bare insert", t("Save/client:1"), t("Save/client:0"), 1.5),
]
for name, client, ref, goal in rows:
    ratio = client / ref
    print(f"{name}: {ratio:.2f} (goal <= {goal}; client {client:.2f} ms, reference {ref:.2f} ms) {'ok' if ratio <= goal else 'MISSED'}")
PY
