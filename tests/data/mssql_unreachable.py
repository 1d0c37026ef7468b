#!/usr/bin/env python3
"""tst_mssql pointed at a server it cannot reach: each case fails cleanly with the driver's line,
never a crash."""
import os
import re
import socket
import subprocess
import sys
import tempfile

test, tool = sys.argv[1], sys.argv[2]
failures = []


def check(what, got, want):
    if got != want:
        failures.append(f"{what}: got {got!r}, want {want!r}")


def closed_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


for case, server, port in [("unknown host", "nosuchhost.invalid", 1433), ("closed port", "127.0.0.1", closed_port())]:
    with tempfile.TemporaryDirectory() as folder:
        cert = os.path.join(folder, "Student.cert")
        r = subprocess.run([tool, "cert", "write", cert, "--server", server, "--port", str(port),
                            "--database", "Quorvanta", "--login", "quizlogin"], input="pw\n", capture_output=True,
                           text=True)
        check(case + ": cert write", r.returncode, 0)
        env = dict(os.environ, QUIZ_TEST_MSSQL_CERT=cert, QT_QPA_PLATFORM="offscreen")
        r = subprocess.run([test], capture_output=True, text=True, env=env, timeout=120)
        check(case + ": a failure, not a crash", r.returncode, 1)
        fail = [line for line in r.stdout.splitlines() if line.startswith("FAIL!")]
        said = re.compile(r"FAIL!  : TestMsSql::initTestCase\(\) the server of " + re.escape(cert) + r": -?\d+: \S")
        check(case + ": the failure names the server and the driver's line", [bool(said.match(line)) for line in fail],
              [True])

for failure in failures:
    print("FAIL", failure)
print(f"{0 if failures else 1} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
