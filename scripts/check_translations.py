#!/usr/bin/env python3
"""Fails when the interface's translations fall behind the sources.

usage: check_translations.py LUPDATE SOURCE_DIR GLOSSARY TS...

Each .ts is copied to a temporary folder and brought up to date with the sources by lupdate
(the build's own options), so that a tr() text added without its translation shows as
unfinished. A text fails when it is unfinished or empty, when its translation equals the Russian
source and the glossary does not list it under "Stays the same", or when the translation drops or
adds a %1, %2 ... of its source.
"""
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

LUPDATE_OPTIONS = ["-tr-function-alias", "translate+=QUIZ_TEXT", "-source-language", "ru", "-locations", "none",
                   "-no-obsolete", "-silent"]


def staying(glossary: Path) -> set:
    """The texts under the glossary's heading "Stays the same", one a line as - `text`."""
    texts, inside = set(), False
    for line in glossary.read_text(encoding="utf-8").splitlines():
        if line.startswith("#"):
            inside = line.lstrip("#").strip().lower().startswith("stays the same")
        elif inside:
            m = re.match(r"\s*[-*]\s+`(.+)`", line)
            if m:
                texts.add(m.group(1))
    return texts


def placeholders(text: str) -> list:
    return sorted(set(re.findall(r"%(\d+)", text)))


def problems(ts: Path, stays: set) -> list:
    found = []
    for context in ET.parse(ts).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            translation = message.find("translation")
            kind = translation.get("type", "") if translation is not None else "unfinished"
            if kind in ("vanished", "obsolete"):
                continue
            text = (translation.text or "") if translation is not None else ""
            where = f"{ts.name}: {name}: {source!r}"
            if kind == "unfinished" or not text:
                found.append(f"{where}: not translated")
            elif text == source and source not in stays:
                found.append(f"{where}: reads as its Russian (list it in GLOSSARY.md under \"Stays the same\" if it is a name)")
            elif placeholders(text) != placeholders(source):
                found.append(f"{where}: keeps {placeholders(text)} of {placeholders(source)}")
    return found


def main() -> int:
    if len(sys.argv) < 5:
        print(__doc__, file=sys.stderr)
        return 2
    lupdate, sources, glossary, files = sys.argv[1], sys.argv[2], Path(sys.argv[3]), [Path(p) for p in sys.argv[4:]]
    stays = staying(glossary)
    found = []
    with tempfile.TemporaryDirectory() as folder:
        for ts in files:
            copy = Path(folder) / ts.name
            shutil.copyfile(ts, copy)
            run = subprocess.run([lupdate, *LUPDATE_OPTIONS, sources, "-ts", str(copy)], capture_output=True, text=True)
            if run.returncode != 0:
                found.append(f"{ts.name}: lupdate failed: {run.stderr.strip()}")
                continue
            found += problems(copy, stays)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} text(s) to translate: open the .ts in linguist, translate, save, rebuild", file=sys.stderr)
        return 1
    print(f"{len(files)} translation(s) complete")
    return 0


if __name__ == "__main__":
    sys.exit(main())
