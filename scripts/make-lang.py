#!/usr/bin/env python3
"""Builds data/lang/lang_<code>.kxl from the UTF-8 table scripts/lang/texts.txt.

The program reads language files as Windows-1252 with CR LF line ends, so the
table is encoded strictly: a character the code page lacks stops the build.
With --check nothing is written; the exit status says whether the shipped
files match the table.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
TABLE = ROOT / "scripts" / "lang" / "texts.txt"
OUT = ROOT / "data" / "lang"
CODES = ("esp", "cat", "eng")
ENTRY = re.compile(r"^([^.=\s]+)\.([a-z]{3})\s*=\s*(.*)$")


def fail(msg):
    sys.exit(f"make-lang: {msg}")


def read_table():
    sections = []  # [(name, [(key, {code: text})])]
    for no, raw in enumerate(TABLE.read_text(encoding="utf-8").splitlines(), 1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        if line.startswith("[") and line.endswith("]"):
            name = line[1:-1].strip()
            if any(s[0].lower() == name.lower() for s in sections):
                fail(f"line {no}: section [{name}] appears twice")
            sections.append((name, []))
            continue
        m = ENTRY.match(line)
        if not m or not sections:
            fail(f"line {no}: expected 'key.code = text' inside a section")
        key, code, text = m.groups()
        if code not in CODES:
            fail(f"line {no}: unknown language code {code!r}")
        if not text:
            fail(f"line {no}: empty text")
        keys = sections[-1][1]
        entry = next((e for e in keys if e[0].lower() == key.lower()), None)
        if entry is None:
            entry = (key, {})
            keys.append(entry)
        if code in entry[1]:
            fail(f"line {no}: {key}.{code} given twice")
        entry[1][code] = text
    for name, keys in sections:
        for key, texts in keys:
            missing = [c for c in CODES if c not in texts]
            if missing:
                fail(f"[{name}] {key}: no text for {', '.join(missing)}")
    return sections


def render(sections, code):
    lines = [f"; Kestrix language file: {sections_text(sections, 'FileInfo', 'langname', code)}"]
    for name, keys in sections:
        lines.append("")
        lines.append(f"[{name}]")
        lines.extend(f"{key}={texts[code]}" for key, texts in keys)
    text = "\r\n".join(lines) + "\r\n"
    try:
        return text.encode("cp1252")
    except UnicodeEncodeError as e:
        fail(f"lang_{code}.kxl: {text[e.start:e.end]!r} has no Windows-1252 byte")


def sections_text(sections, section, key, code):
    for name, keys in sections:
        if name == section:
            for k, texts in keys:
                if k == key:
                    return texts[code]
    return ""


def main():
    check = "--check" in sys.argv[1:]
    sections = read_table()
    stale = []
    OUT.mkdir(parents=True, exist_ok=True)
    for code in CODES:
        path = OUT / f"lang_{code}.kxl"
        data = render(sections, code)
        if check:
            if not path.exists() or path.read_bytes() != data:
                stale.append(path.name)
        else:
            path.write_bytes(data)
            print(f"wrote {path.relative_to(ROOT)}")
    if stale:
        fail("out of date, run scripts/make-lang.py: " + ", ".join(stale))


if __name__ == "__main__":
    main()
