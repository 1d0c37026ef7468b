#!/usr/bin/env bash
# Builds and runs the benchmarks, then prints one line per figure: the client's time against a
# reference measured in the same run, with the goal. Under a virtual X display, so that start-up
# is measured to a window a person could see.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh xvfb xauth
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIZ_ALLOW_DEFAULT_PASSPHRASE=ON -DQUIZ_BENCH=ON ${QUIZ_CMAKE_ARGS:-} >/dev/null
cmake --build build --parallel --target quizorium-bench
out=$(mktemp) memory=$(mktemp)
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
display=(xvfb-run -a -s '-screen 0 1366x900x24' env QT_QPA_PLATFORM=xcb)
"${display[@]}" build/bench/quizorium-bench --benchmark_format=json --benchmark_out="$out" \
    --benchmark_out_format=json --benchmark_repetitions=3 --benchmark_report_aggregates_only=true >/dev/null
"${display[@]}" build/bench/bench-memory >"$memory" 2>/dev/null
viewer_one=$("${display[@]}" build/bench/bench-viewer 1 2>/dev/null)
viewer_long=$("${display[@]}" build/bench/bench-viewer 300 2>/dev/null)
paging=$("${display[@]}" build/bench/bench-paging 2>/dev/null)
wire=$("${display[@]}" build/bench/bench-wire 2>/dev/null)
room=$(build/bench/bench-room 2>/dev/null)
python3 - "$out" "$memory" "$viewer_one" "$viewer_long" "$paging" "$wire" "$room" <<'PY'
import json, sys
runs = {b["run_name"]: b["real_time"] for b in json.load(open(sys.argv[1]))["benchmarks"] if b.get("aggregate_name") == "median"}
def t(name): return runs[name]
rows = [
    ("start-up to the visible main window vs a bare Qt main window", t("Startup/client:1/manual_time"), t("Startup/client:0/manual_time"), 1.3),
    ("question switch vs bare Poppler load+render", t("QuestionSwitch/client:1"), t("QuestionSwitch/client:0"), 1.15),
    ("eligibility batch vs sqlite3 alone", t("Eligibility/client:1"), t("Eligibility/client:0"), 1.2),
    ("candidate query vs sqlite3 alone", t("Candidates/client:1"), t("Candidates/client:0"), 1.2),
    ("history query vs sqlite3 alone", t("History/client:1"), t("History/client:0"), 1.2),
    ("draw 50 of 10,000 by subject vs loading them", t("Draw/kind:1/iterations:300"), t("Draw/kind:0/iterations:300"), 0.1),
    ("draw 50 of 10,000 by topics vs loading them", t("Draw/kind:2/iterations:300"), t("Draw/kind:0/iterations:300"), 0.1),
    ("save a 100-question result vs the bare insert", t("Save/client:1"), t("Save/client:0"), 1.5),
]
for name, client, ref, goal in rows:
    ratio = client / ref
    print(f"{name}: {ratio:.2f} (goal <= {goal}; client {client:.2f} ms, reference {ref:.2f} ms) {'ok' if ratio <= goal else 'MISSED'}")
m = json.load(open(sys.argv[2]))
growth = (m["peak_kb"] - m["before_kb"]) * 1024
print(f"peak memory of a 100-question test, every page viewed, vs its PDF sizes: {growth / m['pdf_bytes']:.2f} "
      f"(growth {growth / 2**20:.1f} MiB over {m['before_kb'] / 1024:.1f} MiB before the test; PDFs {m['pdf_bytes'] / 2**20:.2f} MiB)")
one, long = json.loads(sys.argv[3]), json.loads(sys.argv[4])
print(f"viewer, 300-page document vs 1 page: time to the first page {long['first_page_ms'] / one['first_page_ms']:.2f} "
      f"({long['first_page_ms']:.1f} vs {one['first_page_ms']:.1f} ms), peak memory scrolled through and at 400 % "
      f"{long['peak_kb'] / one['peak_kb']:.2f} ({long['peak_kb'] / 1024:.1f} vs {one['peak_kb'] / 1024:.1f} MiB)")
paging = json.loads(sys.argv[5])
for kind, label in (("heavy", "scanned 300 dpi page"), ("light", "demo's light page")):
    p = paging[kind]
    for key, what, goal in (("prepared_ms", "switch to the next question after reading", 0.3),
                            ("unprepared_ms", "switch to a question not prepared", 1.1)):
        ratio = p[key] / p["reference_ms"]
        print(f"{what}, {label}, vs bare Poppler load+render: {ratio:.2f} (goal <= {goal}; client {p[key]:.2f} ms, "
              f"reference {p['reference_ms']:.2f} ms) {'ok' if ratio <= goal else 'MISSED'}")
    print(f"pages kept prepared at once, {label}: {p['most_kept']} (goal <= 3 page images) {'ok' if p['most_kept'] <= 3 else 'MISSED'}")
w = json.loads(sys.argv[6])
delays = ("0", "200", "1000")
own = [w["longest_own_gap_ms"][d] / 1000 for d in delays]
wall = [w["longest_gap_ms"][d] / 1000 for d in delays]
print(f"the longest the window does not answer over one student's whole road to SQL Server, at 0, 0.2 and 1 s a round trip: "
      + ", ".join(f"{g:.3f}" for g in own) + " s (goal <= 0.1 s each; by the wall clock "
      + ", ".join(f"{g:.3f}" for g in wall) + f" s, which counts the time a busy machine held the window up) "
      + ('ok' if max(own) <= 0.1 else 'MISSED'))
logins_ok = w["logins"] <= 6 and w["logins_over_views"] == 0
print(f"the wire to SQL Server, one student's whole road (connect, sign in, chooser, start, {w['views']} question views, save): "
      f"{w['logins']} logins (goal <= 6, none for a question view: {w['logins_over_views']} over the views) "
      f"{'ok' if logins_ok else 'MISSED'}, {w['round_trips']} round trips, {w['bytes_to_server'] / 1024:.1f} KiB to the server, "
      f"{w['bytes_from_server'] / 1024:.1f} KiB from it; statements: "
      + ", ".join(f"{name} {count}" for name, count in sorted(w["statements"].items())))
students, seconds = 300, 60
sent = students * w["bytes_from_server"] / 2**20
print(f"{students} students starting within one minute, from one road's counts: "
      f"{students * w['logins_to_start'] / seconds:.1f} logins a second up to the start, and the server sends {sent:.1f} MiB "
      f"({sent / seconds:.2f} MiB/s) should each whole road's answers, every question document among them, fall in that minute")
r = json.loads(sys.argv[7])
ok = r["board_p99_ms"] <= 1000 and r["board_p99_ms"] <= 1.5 * r["bare_p99_ms"]
print(f"the room at {r['seats']} seats, a change every 2 s each: publish to the board's model median {r['board_median_ms']:.1f} ms, "
      f"p99 {r['board_p99_ms']:.0f} ms vs a bare libmosquitto subscriber's {r['bare_median_ms']:.1f} / {r['bare_p99_ms']:.0f} ms "
      f"(goal p99 <= 1000 ms and <= 1.5x bare; {r['rows']} seats on the board, board memory {r['board_kib'] / 1024:.1f} MiB) "
      f"{'ok' if ok else 'MISSED'}")
PY
