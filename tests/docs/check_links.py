#!/usr/bin/env python3
"""README.md and docs/*.md: every relative link reaches an existing file (and heading), and every
page of docs/ is linked from README, so nothing moved there is lost from sight."""
import os
import re
import sys
import urllib.parse

root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
failures = []

FENCE = re.compile(r"^\s*(```|~~~)")
INLINE_CODE = re.compile(r"`+[^`]*`+")
LINK = re.compile(r"!?\[(?:[^\]\\]|\\.)*\]\(\s*<?([^)\s>]+)>?(?:\s+\"[^\"]*\")?\s*\)")
HEADING = re.compile(r"^(#{1,6})\s+(.*?)\s*#*\s*$")


def prose_lines(path):
    """The lines of a Markdown file outside fenced code."""
    fenced = False
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if FENCE.match(line):
                fenced = not fenced
                continue
            if not fenced:
                yield number, line


def slug(text):
    # The anchor a Markdown renderer gives a heading: lower case, punctuation dropped, spaces as hyphens.
    text = re.sub(r"\[([^\]]*)\]\([^)]*\)", r"\1", text).replace("`", "")
    return re.sub(r"[^\w\- ]", "", text.lower()).replace(" ", "-")


def anchors(path):
    seen = {}
    for _, line in prose_lines(path):
        m = HEADING.match(line)
        if m:
            base = slug(m.group(2))
            count = seen.get(base, 0)
            seen[base] = count + 1
            yield base if count == 0 else f"{base}-{count}"


def links(path):
    for number, line in prose_lines(path):
        for m in LINK.finditer(INLINE_CODE.sub("", line)):
            yield number, m.group(1)


readme = os.path.join(root, "README.md")
docs = os.path.join(root, "docs")
pages = sorted(os.path.join(docs, n) for n in os.listdir(docs) if n.endswith(".md")) if os.path.isdir(docs) else []
linked_from_readme = set()

for page in [readme] + pages:
    where = os.path.relpath(page, root)
    for number, target in links(page):
        if re.match(r"^[a-z][a-z0-9+.-]*:", target, re.I):
            continue  # another site: not ours to check here
        file_part, _, anchor = target.partition("#")
        file_part = urllib.parse.unquote(file_part)
        resolved = os.path.normpath(os.path.join(os.path.dirname(page), file_part)) if file_part else page
        if page == readme:
            linked_from_readme.add(resolved)
        if not os.path.exists(resolved):
            failures.append(f"{where}:{number}: {target}: no file {os.path.relpath(resolved, root)}")
            continue
        if anchor and resolved.endswith(".md") and urllib.parse.unquote(anchor) not in set(anchors(resolved)):
            failures.append(f"{where}:{number}: {target}: no heading #{anchor} in {os.path.relpath(resolved, root)}")

for page in pages:
    if page not in linked_from_readme:
        failures.append(f"{os.path.relpath(page, root)}: not linked from README.md")

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
