#!/usr/bin/env python3
"""quizorium-tool links: the zones of word-processor PDFs, and the check of a bank's questions."""
import os
import sqlite3
import subprocess
import sys
import tempfile

tool, fixtures = sys.argv[1], sys.argv[2]
failures = []


def check(what, got, want):
    if got != want:
        failures.append(f"{what}: got {got!r}, want {want!r}")


def zones_pdf(names):
    """A one-page PDF whose links are URI actions with these targets, written as raw UTF-8."""
    annots = [f"<< /Type /Annot /Subtype /Link /Rect [100 {700 - 40 * i} 124 {724 - 40 * i}] /Border [0 0 0] "
              f"/A << /S /URI /URI ({name}) >> >>" for i, name in enumerate(names)]
    objects = ["<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
               "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Annots ["
               + " ".join(f"{5 + i} 0 R" for i in range(len(annots))) + "] >>",
               "<< /Length 0 >>\nstream\n\nendstream"] + annots
    out = bytearray(b"%PDF-1.4\n")
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += f"{number} 0 obj\n{body}\nendobj\n".encode("utf-8")
    xref = len(out)
    out += f"xref\n0 {len(objects) + 1}\n0000000000 65535 f \n".encode()
    out += "".join(f"{o:010d} 00000 n \n" for o in offsets).encode()
    out += f"trailer\n<< /Size {len(objects) + 1} /Root 1 0 R >>\nstartxref\n{xref}\n%%EOF\n".encode()
    return bytes(out)


def run(*args):
    return subprocess.run([tool, "links", *args], capture_output=True, text=True)


r = run(os.path.join(fixtures, "absolute-links.pdf"))
check("file exit", r.returncode, 0)
rows = [line.split("\t") for line in r.stdout.splitlines()]
check("header", rows[0][:2] + rows[0][9:], ["page", "left_pt", "kind", "name", "target"])
zones = sorted((row[9], row[10]) for row in rows[1:])
check("zones", zones, [("answer A", "chckbox_a"), ("answer B", "chckbox_b"), ("answer C", "chckbox_c"),
                       ("document", "Методичка по теме.pdf"), ("media", "Запись [2] часть.wav")])
for row in rows[1:]:
    # Pixels at 144 dpi are twice the points.
    check("pixels " + row[10], [round(float(p) / 2, 1) for p in row[5:9]], [round(float(p), 1) for p in row[1:5]])
    check("raw target kept " + row[10], row[11].startswith(("./", "../")), True)
check("page 1", run(os.path.join(fixtures, "absolute-links.pdf"), "--page", "1").stdout, r.stdout)
check("no page 2", run(os.path.join(fixtures, "absolute-links.pdf"), "--page", "2").returncode, 2)
r = run(os.path.join(fixtures, "relative-links.fodt"))
check("not a PDF", (r.returncode, r.stderr.count("\n")), (1, 1))  # one line, no engine noise
check("no file", run(os.path.join(fixtures, "nothing.pdf")).returncode, 1)
check("usage", run().returncode, 2)

with tempfile.TemporaryDirectory() as folder:
    check("demo", subprocess.run([tool, "demo", folder], capture_output=True).returncode, 0)
    db = sqlite3.connect(os.path.join(folder, "demo.sqlite"))
    bank = db.execute("SELECT uid_bank FROM LocalTable_DocumentPart ORDER BY idvop LIMIT 1").fetchone()[0]
    r = run("--bank", bank, "--program-folder", folder)
    check("demo bank is sound", (r.returncode, r.stdout.startswith("Вопросов проверено: 30")), (0, True))

    # A teacher's question whose audio the bank lacks, and whose key names a letter it has no box for.
    pdf = open(os.path.join(fixtures, "relative-links.pdf"), "rb").read()
    db.execute("INSERT INTO LocalTable_DocumentPart (uid_bank, uid_vop, idvop, Tema, PravOtv, typeshab, Ball, PDFStream) "
               "VALUES (?, '{00000000-0000-0000-0000-0000000000AA}', 901, 'Тема', 'AD', 300, 1, ?)", (bank, pdf))
    db.execute("INSERT INTO LocalTable_MediaPart (uid_bank, mediafilename, mediadata) VALUES (?, 'Справка (1).txt', 'x')", (bank,))
    db.execute("INSERT INTO LocalTable_DocumentPart (uid_bank, uid_vop, idvop, Tema, PravOtv, typeshab, Ball, PDFStream) "
               "VALUES (?, '{00000000-0000-0000-0000-0000000000AB}', 902, 'Тема', 'A', 100, 1, ?)", (bank, b"%PDF-1.4 broken"))
    db.execute("INSERT INTO LocalTable_DocumentPart (uid_bank, uid_vop, idvop, Tema, PravOtv, typeshab, Ball, PDFStream) "
               "VALUES (?, '{00000000-0000-0000-0000-0000000000AC}', 903, 'Тема', 'b', 100, 1, ?)", (bank, pdf))
    db.commit()
    r = run("--bank", bank, "--program-folder", folder)
    check("problems exit", r.returncode, 1)
    lines = r.stdout.splitlines()
    check("problem lines", sorted(line.split(": ", 1)[1] for line in lines),
          sorted(["в банке нет файла Аудио задание.mp3", "для буквы D ключа «AD» нет зоны ответа",
                  "документ вопроса не открывается", "в банке нет файла Аудио задание.mp3",
                  "ключ «b» записан строчными буквами; ответ щелчком всегда будет заглавным"]))
    check("named questions", all(line.startswith(("вопрос 901 ", "вопрос 902 ", "вопрос 903 ")) for line in lines), True)
    db.execute("INSERT INTO LocalTable_MediaPart (uid_bank, mediafilename, mediadata) VALUES (?, 'Аудио задание.mp3', 'x')", (bank,))
    db.commit()
    check("the audio found", any("Аудио" in line for line in run("--bank", bank, "--program-folder", folder).stdout.splitlines()), False)
    # A bank whose answer zones are named with Cyrillic letters: shown and checked as those letters.
    cyrillic = zones_pdf(["chckbox_а", "chckbox_б", "chckbox_в", "chckbox_с"])
    with open(os.path.join(folder, "cyrillic.pdf"), "wb") as out:
        out.write(cyrillic)
    r = run(os.path.join(folder, "cyrillic.pdf"))
    check("Cyrillic zones", [(row[9], row[10]) for row in (line.split("\t") for line in r.stdout.splitlines()[1:])],
          [("answer А", "chckbox_а"), ("answer Б", "chckbox_б"), ("answer В", "chckbox_в"), ("answer С", "chckbox_с")])
    for idvop, key in ((904, "В"), (905, "Б"), (906, "B"), (907, "АC")):
        db.execute("INSERT INTO LocalTable_DocumentPart (uid_bank, uid_vop, idvop, Tema, PravOtv, typeshab, Ball, PDFStream) "
                   "VALUES (?, ?, ?, 'Тема', ?, ?, 1, ?)",
                   (bank, "{00000000-0000-0000-0000-000000000%03d}" % idvop, idvop, key, 300 if len(key) > 1 else 100,
                    cyrillic))
    db.commit()
    r = run("--bank", bank, "--program-folder", folder)
    check("Cyrillic zone problems", sorted(line.split(": ", 1)[1] for line in r.stdout.splitlines()
                                           if line.startswith(("вопрос 904 ", "вопрос 905 ", "вопрос 906 ", "вопрос 907 "))),
          ["буква B ключа «B» (латиница) только похожа на букву В зоны ответа (кириллица): ответ щелчком не совпадёт с ключом",
           "буква C ключа «АC» (латиница) только похожа на букву С зоны ответа (кириллица): ответ щелчком не совпадёт с ключом"])
    r = run("--bank", "{00000000-0000-0000-0000-00000000FFFF}", "--program-folder", folder)
    check("unknown bank", (r.returncode, r.stderr.strip()), (1, "В банке {00000000-0000-0000-0000-00000000FFFF} нет вопросов"))
    # A number is no bank's identifier: said so, not that the bank is empty.
    for bad in ("1", "{none}"):
        r = run("--bank", bad, "--program-folder", folder)
        check("not an identifier " + bad, (r.returncode, "не идентификатор" in r.stderr,
                                           r.stderr.splitlines()[-1]), (2, True, "Справка: quizorium-tool links --help"))

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("tool links: all checks passed")
