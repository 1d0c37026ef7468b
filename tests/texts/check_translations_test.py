#!/usr/bin/env python3
"""The translations check on a source of one text and its translation: what it lets through.

usage: check_translations_test.py CHECK_TRANSLATIONS LUPDATE
"""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SOURCE = "Пакет %1 из %2"
CASES = [
    # translation, passes, what the check says
    ("Package %1 of %2", True, "1 translation(s) complete"),
    ("%2: package %1", True, "1 translation(s) complete"),
    ("Package of %2", False, "keeps ['2'] of ['1', '2']"),
    ("Package", False, "keeps [] of ['1', '2']"),
    ("Package %1 of %2 (%3)", False, "keeps ['1', '2', '3'] of ['1', '2']"),
    ("", False, "not translated"),
    (SOURCE, False, "reads as its Russian"),
]


class CheckTranslations(unittest.TestCase):
    check = lupdate = ""

    def run_check(self, translation: str) -> subprocess.CompletedProcess:
        with tempfile.TemporaryDirectory() as folder:
            root = Path(folder)
            (root / "src").mkdir()
            (root / "src" / "text.cpp").write_text(
                f'#include <QCoreApplication>\nQString text() {{ return QCoreApplication::translate("Texts", "{SOURCE}"); }}\n',
                encoding="utf-8")
            (root / "GLOSSARY.md").write_text("# Stays the same\n\n- `OK`\n", encoding="utf-8")
            (root / "test_en.ts").write_text(
                '<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n'
                '<TS version="2.1" language="en" sourcelanguage="ru">\n'
                f'<context><name>Texts</name><message><source>{SOURCE}</source>'
                f'<translation>{translation}</translation></message></context>\n</TS>\n', encoding="utf-8")
            return subprocess.run([sys.executable, self.check, self.lupdate, str(root / "src"), str(root / "GLOSSARY.md"),
                                   str(root / "test_en.ts")], capture_output=True, text=True)

    def test_placeholders(self):
        for translation, passes, said in CASES:
            with self.subTest(translation=translation):
                run = self.run_check(translation)
                self.assertEqual(run.returncode == 0, passes, run.stdout + run.stderr)
                self.assertIn(said, run.stdout)


if __name__ == "__main__":
    CheckTranslations.check, CheckTranslations.lupdate = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1])
