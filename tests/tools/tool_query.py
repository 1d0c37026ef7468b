#!/usr/bin/env python3
"""quizorium-tool query against a database built from schema.sql: every reading statement
runs, values print as tab-separated text, and the results insert is refused."""
import os
import sqlite3
import subprocess
import sys
import tempfile

tool, schema = sys.argv[1], sys.argv[2]
failures = []


def check(what, got, want):
    if got != want:
        failures.append(f"{what}: got {got!r}, want {want!r}")


def g(n):
    return "{00000000-0000-0000-0000-%012d}" % n


def query(folder, name, *params):
    args = [tool, "query", name, "--program-folder", folder]
    for p in params:
        args += ["--param", p]
    return subprocess.run(args, capture_output=True, text=True)


with tempfile.TemporaryDirectory() as folder:
    db = sqlite3.connect(os.path.join(folder, "demo.sqlite"))
    db.executescript(open(schema, encoding="utf-8").read())
    db.execute("INSERT INTO TableStudent (uid_stud, id_stud, iks, fam_ru, ima_ru, otch_ru) VALUES (?,?,?,?,?,?)",
               (g(41).lower(), 5, "1234567", "Иванов", "Пётр\tс табом", None))
    db.execute("INSERT INTO LocalTable_DocumentPart (uid_bank, uid_vop, idvop, Tema, PDFStream) VALUES (?,?,?,?,?)",
               (g(1), g(2), 1, "строка\nвторая", b"%PDF" + bytes(296)))
    db.commit()
    r = subprocess.run([tool, "cert", "write", os.path.join(folder, "Student.cert"), "--server", "sqlite",
                        "--port", "0", "--database", "demo.sqlite", "--login", "demo"], input="pw\n", text=True)
    check("cert write", r.returncode, 0)

    r = query(folder, "student-by-iks", "iks=1234567", "fam_ru=Иванов")
    lines = r.stdout.split("\n")
    check("student exit", r.returncode, 0)
    header = lines[0].split("\t")
    row = lines[1].split("\t")
    check("student header", header[:3], ["uid_stud", "id_stud", "iks"])
    check("guid upper", row[0], g(41))
    check("escaped tab", row[header.index("ima_ru")], "Пётр\\tс табом")
    check("NULL empty", row[header.index("otch_ru")], "")
    check("full name", row[header.index("FIO_ru")], "Иванов Пётр\\tс табом")

    r = query(folder, "bank-questions", "uid_bank=" + g(1))
    row = r.stdout.split("\n")[1].split("\t")
    check("escaped line break", row[2], "строка\\nвторая")
    check("size", row[-1], "300")
    r = query(folder, "question-document", "uid_bank=" + g(1), "uid_vop=" + g(2))
    check("blob as size", r.stdout.split("\n")[:2], ["PDFStream", "300"])

    r = query(folder, "disciplines-today", "IKS=1234567", "lcheck_control_date=true", "num_kurs=2",
              "uid_traj=" + g(3), "uid_stud=" + g(41))
    check("batch exit", (r.returncode, r.stderr), (0, ""))
    out = r.stdout.split("\n")
    check("batch header width", len(out[0].split("\t")), 41)
    check("batch output parameter", out[-2], "@nerror=0")

    for name in ["current-attestation", "work-process", "student-trajectory",
                 "course-disciplines", "semester-course", "results-history",
                 "current-semester", "selection-template", "media-part", "grading-scale"]:
        r = query(folder, name)
        check(name + " exit", (r.returncode, r.stderr), (0, ""))
        check(name + " header", bool(r.stdout.split("\n")[0]), True)

    check("insert refused", query(folder, "insert-result").returncode, 2)
    check("bad integer", query(folder, "current-semester", "num_kurs=two").returncode, 2)
    check("unknown parameter", query(folder, "current-attestation", "x=1").returncode, 2)
    check("unknown statement", query(folder, "DROP").returncode, 2)
    r = query(os.path.join(folder, "nowhere"), "current-attestation")
    check("missing credentials", (r.returncode, "Student.cert" in r.stderr), (1, True))
    os.remove(os.path.join(folder, "demo.sqlite"))
    r = query(folder, "current-attestation")
    check("missing database", (r.returncode, r.stderr.startswith("14: ")), (1, True))

r = subprocess.run([tool, "query", "--list"], capture_output=True, text=True)
check("list exit", r.returncode, 0)
check("list names", [line.split("\t")[0] for line in r.stdout.splitlines()],
      ["current-attestation", "work-process", "student-by-iks", "student-trajectory", "course-disciplines",
       "semester-course", "results-history", "current-semester", "disciplines-today", "selection-template",
       "bank-questions", "question-document", "media-part", "grading-scale", "insert-result", "student-surname",
       "discipline-banks"])
check("list descriptions", all(len(line.split("\t")) == 2 and line.split("\t")[1] for line in r.stdout.splitlines()), True)

for failure in failures:
    print("FAIL", failure)
print(f"{0 if failures else 1} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
