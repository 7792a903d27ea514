#!/usr/bin/env python3
"""Fills and checks the interface catalogues (resources/translations/*.ts).

  translations.py apply CATALOGUE.ts TEXTS...   puts the translations of the TEXTS files in
  translations.py check CATALOGUE.ts            lists every entry still without a translation

A TEXTS file holds one text per line, tab-separated: "Context<TAB>English<TAB>Translation", or
"English<TAB>Translation" for that English text in every context. "\\n" and "\\t" stand for a
line break and a tab; lines without a tab (headings, notes) are skipped. An entry that the
catalogue does not hold yet is reported: refresh the catalogue first
(cmake --build build/test --target skarnel_update_translations).
"""
import subprocess
import sys
import xml.etree.ElementTree as ET

LCONVERT = "/usr/lib/qt5/bin/lconvert"


def unescape(text):
    out, i = [], 0
    while i < len(text):
        if text[i] == "\\" and i + 1 < len(text):
            out.append({"n": "\n", "t": "\t", "\\": "\\"}.get(text[i + 1], text[i:i + 2]))
            i += 2
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def read_texts(paths):
    entries = []
    for path in paths:
        with open(path, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                fields = line.rstrip("\n").split("\t")
                if len(fields) == 2:
                    entries.append((None, unescape(fields[0]), unescape(fields[1]), path, number))
                elif len(fields) == 3:
                    entries.append((fields[0].strip(), unescape(fields[1]), unescape(fields[2]),
                                    path, number))
    return entries


def messages(root):
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            yield name, message


def apply(catalogue, paths):
    tree = ET.parse(catalogue)
    root = tree.getroot()
    index = {}
    for name, message in messages(root):
        index.setdefault((name, message.findtext("source")), []).append(message)
        index.setdefault((None, message.findtext("source")), []).append(message)
    missing = 0
    for context, source, translation, path, number in read_texts(paths):
        found = index.get((context, source))
        if not found:
            print(f"{path}:{number}: not in the catalogue: {context or '*'} / {source!r}")
            missing += 1
            continue
        for message in found:
            element = message.find("translation")
            element.text = translation
            element.attrib.pop("type", None)
    with open(catalogue, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n')
        f.write(ET.tostring(root, encoding="unicode"))
        f.write("\n")
    # lconvert writes the file back in the layout lupdate uses, so later diffs stay small.
    subprocess.run([LCONVERT, "-i", catalogue, "-o", catalogue], check=True)
    return 1 if missing else 0


def check(catalogue):
    root = ET.parse(catalogue).getroot()
    open_entries = 0
    for name, message in messages(root):
        translation = message.find("translation")
        if translation.get("type") == "unfinished" or not (translation.text or
                                                           translation.findall("numerusform")):
            print(f"{name}\t{message.findtext('source')!r}")
            open_entries += 1
    print(f"{open_entries} entries without a translation", file=sys.stderr)
    return 1 if open_entries else 0


def main(argv):
    if len(argv) >= 3 and argv[1] == "apply":
        return apply(argv[2], argv[3:])
    if len(argv) == 3 and argv[1] == "check":
        return check(argv[2])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
