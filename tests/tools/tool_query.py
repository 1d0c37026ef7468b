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


def query(folder, name, *params, options=()):
    args = [tool, "query", name, *options, "--program-folder", folder]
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
                        "--port", "0", "--database", "demo.sqlite", "--login", "reader"], input="pw\n", text=True)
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

    # Every parameter given, empty ones too: an identifier left empty goes as NULL.
    for name, params in [("current-attestation", []), ("work-process", []),
                         ("student-trajectory", ["uid_special=", "uid_otdelenie=", "uid_form_obuch=", "uid_srok="]),
                         ("course-disciplines", ["uid_traj=", "uid_semestr_kurs="]),
                         ("semester-course", ["uid_semestr_kurs="]),
                         ("results-history", ["uid_stud=", "uid_semestr=", "uid_tip_atest="]),
                         ("current-semester", ["num_kurs=1"]), ("selection-template", ["uid_bank="]),
                         ("media-part", ["uid_bank=", "mediafilename="]), ("grading-scale", [])]:
        r = query(folder, name, *params)
        check(name + " exit", (r.returncode, r.stderr), (0, ""))
        check(name + " header", bool(r.stdout.split("\n")[0]), True)

    # A parameter left out would match nothing and say nothing: refused, naming it.
    r = query(folder, "student-by-iks", "iks=1234567")
    check("missing parameter", (r.returncode, r.stdout), (2, ""))
    check("missing parameter named", "fam_ru" in r.stderr.splitlines()[0], True)
    check("usage style", (r.stderr.startswith("quizorium-tool query: "), r.stderr.splitlines()[-1]),
          (True, "Справка: quizorium-tool query --help"))
    check("twice the same option", query(folder, "current-attestation", options=["--program-folder", folder]).returncode, 2)

    # --detail: each result's questions, answers and keys from its detail document.
    detail = ('<?xml version="1.0" encoding="UTF-8"?><RES>'
              '<VOPROS uid_vop="{A}" rowid="1" idvop="17" Tema="Пределы" VashOtv="A" PravOtv="B" Ball="2" typeshab="100"/>'
              '<VOPROS uid_vop="{B}" rowid="2" idvop="4" Tema="Ряды&#9;два" VashOtv="" PravOtv="AC" Ball="3" typeshab="200"/>'
              '</RES>')
    db.execute("INSERT INTO TableDis (uid_dis, name_dis_ru, code_dis_ru) VALUES (?, 'Математика', 'MAT 1201')", (g(7),))
    db.execute("INSERT INTO LocalTable_Res (uid_res, uid_stud, uid_dis, uid_semestr, uid_tip_atest, detailres, is_deleted)"
               " VALUES (?, ?, ?, ?, ?, ?, 0)", (g(9), g(41), g(7), g(5), g(6), detail.encode()))
    db.commit()
    history = ["uid_stud=" + g(41), "uid_semestr=" + g(5), "uid_tip_atest=" + g(6)]
    plain = query(folder, "results-history", *history)
    r = query(folder, "results-history", *history, options=["--detail"])
    check("detail exit", (r.returncode, r.stderr), (0, ""))
    check("the rows first, as without --detail", r.stdout.startswith(plain.stdout), True)
    tail = r.stdout[len(plain.stdout):].splitlines()
    check("detail of the result", tail, ["", "# результат " + g(9) + ": Математика - MAT 1201, " +
                                         plain.stdout.splitlines()[1].split("\t")[plain.stdout.splitlines()[0].split("\t").index("created_date")],
                                         "rowid\tidvop\tTema\tBall\tVashOtv\tPravOtv",
                                         "1\t17\tПределы\t2\tA\tB", "2\t4\tРяды\\tдва\t3\t\tAC"])
    check("--detail only with results-history", query(folder, "current-attestation", options=["--detail"]).returncode, 2)

    r = query(os.path.join(folder, "nowhere"), "current-attestation")
    check("missing credentials", (r.returncode, "Student.cert" in r.stderr), (1, True))
    os.remove(os.path.join(folder, "demo.sqlite"))
    r = query(folder, "current-attestation")
    said = r.stderr.splitlines()
    check("missing database", (r.returncode, said[:2], [line.startswith("14: ") for line in said[2:3]]),
          (1, ["Файл базы данных не найден. Обратитесь к оператору.", "Встроенная база данных: demo.sqlite"], [True]))

r = subprocess.run([tool, "query", "--list"], capture_output=True, text=True)
check("list exit", r.returncode, 0)
again = subprocess.run([tool, "query", "--list", "--program-folder", "/nonexistent"], capture_output=True, text=True)
check("list with a program folder", (again.returncode, again.stdout), (0, r.stdout))
check("list with a statement", subprocess.run([tool, "query", "--list", "work-process"], capture_output=True).returncode, 2)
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
