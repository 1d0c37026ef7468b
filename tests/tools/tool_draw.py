#!/usr/bin/env python3
"""quizorium-tool draw on the demo institution: the client's own draw, its reasons, its counts."""
import os
import re
import sqlite3
import subprocess
import sys
import tempfile

tool = sys.argv[1]
failures = []


def check(what, got, want):
    if got != want:
        failures.append(f"{what}: got {got!r}, want {want!r}")


def run(*args):
    return subprocess.run([tool, *args], capture_output=True, text=True)


with tempfile.TemporaryDirectory() as folder:
    check("demo", run("demo", folder).returncode, 0)
    banks = [line.split("\t") for line in run("query", "discipline-banks", "--program-folder", folder).stdout.splitlines()[1:]]
    uid = {b[4]: b[0] for b in banks}

    r = run("draw", "--all", "--program-folder", folder)
    lines = r.stdout.splitlines()
    check("one line a bank", len(lines), len(banks))
    check("a bank without a template fails the check", r.returncode, 1)
    for line in lines:
        want = "не создана выборка" if line.startswith("PHY ") else "тест составляется"
        check("--all " + line, want in line, True)

    args = ["draw", "--discipline", uid["MAT 1201"], "--seed", "42", "--program-folder", folder]
    first, again = run(*args), run(*args)
    check("draw exit", first.returncode, 0)
    # One table per bank of the discipline (one a language), each under its title line.
    sections = first.stdout.split("# ")[1:]
    check("every bank drawn", [s.splitlines()[0].split(",")[1].strip() for s in sections], ["русский", "казахский", "английский"])
    rows = [line.split("\t") for line in sections[0].splitlines()[1:]]
    check("header", rows[0], ["rowid", "idvop", "Tema", "Ball"])
    check("numbered in order", [int(r[0]) for r in rows[1:]], list(range(1, len(rows))))
    check("no question twice", len({r[1] for r in rows[1:]}), len(rows) - 1)
    check("a seed draws the same test", again.stdout, first.stdout)
    other = run("draw", "--discipline", uid["MAT 1201"], "--seed", "43", "--program-folder", folder)
    check("another seed another test", other.stdout != first.stdout, True)

    # The student's own list decides: a discipline taken on another day is refused with its status.
    r = run("draw", "--discipline", uid["ECO 1205"], "--student", "2610001", "--program-folder", folder)
    check("not today exit", r.returncode, 1)
    check("not today reason", r.stderr.startswith("сдаётся "), True)
    r = run("draw", "--discipline", uid["MAT 1201"], "--student", "2610001", "--seed", "42", "--program-folder", folder)
    check("student draw exit", r.returncode, 0)
    check("the student's own bank, drawn alike", r.stdout.splitlines(), [row for row in sections[0].splitlines()[1:]])
    r = run("draw", "--discipline", uid["MAT 1201"], "--student", "2610004", "--program-folder", folder)
    check("a student without disciplines of the course", (r.returncode, r.stderr.strip()), (1, "Не найдены дисциплины для вашего курса!"))
    r = run("draw", "--discipline", uid["MAT 1201"], "--student", "0000000", "--program-folder", folder)
    check("unknown student", (r.returncode, "нет в базе данных" in r.stderr), (1, True))

    # Counts per level: every draw takes the template's number of questions of each level.
    times = 50
    r = run("draw", "--discipline", uid["MAT 1201"], "--times", str(times), "--seed", "1", "--program-folder", folder)
    check("times exit", r.returncode, 0)
    per_level, drawn = {}, {}
    for b in rows[1:]:
        per_level[b[3]] = per_level.get(b[3], 0) + 1
    for line in r.stdout.split("# ")[1].splitlines()[2:]:
        ball, _, _, count = line.split("\t")
        n, total = count.split("/")
        check("out of", total, str(times))
        drawn[ball] = drawn.get(ball, 0) + int(n)
    check("per level", drawn, {k: v * times for k, v in per_level.items()})

    mat = uid["MAT 1201"]
    for bad in (["--all", "--discipline", mat], [], ["--discipline", mat, "--times", "many"], ["--discipline", mat, "--times", "0"],
                ["--discipline", mat, "--seed", "1", "--seed", "2"]):
        check("usage " + " ".join(bad), run("draw", *bad, "--program-folder", folder).returncode, 2)
    check("no bank", run("draw", "--discipline", "{00000000-0000-0000-0000-00000000FFFF}", "--program-folder", folder).returncode, 1)
    r = run("draw", "--discipline", "{nothing}", "--program-folder", folder)
    check("not an identifier", (r.returncode, "не идентификатор" in r.stderr), (2, True))

    # A by-topics template whose topic list the draw cannot use is named as such, not as a short bank.
    with sqlite3.connect(os.path.join(folder, "demo.sqlite")) as db:
        damaged = db.execute(
            "SELECT b.id_bank, v.uid_viborka, v.DetailViborka FROM LocalTable_Vib v JOIN TableViborka t ON t.uid_vib = v.uid_vib "
            "JOIN LocalTable_BankDis b ON b.uid_bank = v.uid_bank WHERE t.nameviborka_ru = 'по темам' ORDER BY b.id_bank").fetchone()
    topics = damaged[2]
    for case, detail, why in (
            ("truncated", topics[:len(topics) // 2], "его список тем (DetailViborka) не читается"),
            ("no topic", "<VIBORKA/>", "его список тем (DetailViborka) не содержит ни одной темы"),
            ("every count 0", re.sub(r'( b\d=")\d+"', r'\g<1>0"', topics),
             "в его списке тем (DetailViborka) вопросов по 1 баллу меньше, чем шаблон берёт в тест (0 из 3)")):
        with sqlite3.connect(os.path.join(folder, "demo.sqlite")) as db:
            db.execute("UPDATE LocalTable_Vib SET DetailViborka = ? WHERE uid_viborka = ?", (detail, damaged[1]))
        r = run("draw", "--all", "--program-folder", folder)
        for line in r.stdout.splitlines():
            if line.split(": ")[0].endswith(f"(банк {damaged[0]})"):
                check(f"--all {case} " + line, line.split(": ", 1)[1],
                      f"Шаблон выборки этой дисциплины повреждён: {why}. Тест не сформирован; обратитесь к администратору.")
            else:
                check(f"--all {case} undamaged " + line, "повреждён" in line, False)
        check(f"--all {case} names the damaged bank", any(f"(банк {damaged[0]})" in line for line in r.stdout.splitlines()), True)

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("tool draw: all checks passed")
