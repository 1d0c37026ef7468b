#!/usr/bin/env python3
"""Every command of quizorium-tool explains itself in readable Russian: no help text reaches the
terminal as UTF-8 taken for Latin-1."""
import subprocess
import sys

tool = sys.argv[1]
failures = []
commands = ["cert", "query", "draw", "links", "demo", "journal", "update", "sql", "workstation", "config"]
for command in [None] + commands:
    args = [tool] + ([command] if command else []) + ["--help"]
    r = subprocess.run(args, capture_output=True)
    text = r.stdout.decode("utf-8", errors="replace")
    if r.returncode != 0:
        failures.append(f"{command}: --help exits {r.returncode}")
    # Cyrillic read as Latin-1 shows as "Ð"/"Ñ" followed by another Latin-1 letter.
    if "Ð" in text or "Ñ" in text or "\ufffd" in text:
        failures.append(f"{command}: garbled help: {text[:80]!r}")
    if not any("\u0400" <= c <= "\u04ff" for c in text):
        failures.append(f"{command}: help in no Russian: {text[:80]!r}")
for f in failures:
    print("FAIL", f)
print(f"{len(failures)} failed")
sys.exit(1 if failures else 0)
