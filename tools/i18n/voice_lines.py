#!/usr/bin/env python3
"""Prints the voice lines of one language, "name<TAB>text" a line, for the voice build: English
from content/texts.json, any other language from its catalogue po/LANG.po (the entry whose
context is the clip's name). Exits 1 naming the line when one is missing or untranslated.

usage: voice_lines.py LANG"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_catalogs import read_po  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
import content  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def main(argv):
    if len(argv) != 2:
        print(__doc__)
        return 2
    try:
        english = [(v["clip"], v["text"]) for v in content.load().voices]
    except content.ContentError as e:
        print(e, file=sys.stderr)
        return 1
    if argv[1] == "en":
        lines = english
    else:
        path = os.path.join(ROOT, "po", argv[1] + ".po")
        table = {(c, m): s for c, m, s, _ in read_po(path)}
        lines = []
        for name, text in english:
            said = table.get((name, text), "").strip()
            if not said:
                print("%s: no voice line for %s (\"%s\")" % (path, name, text), file=sys.stderr)
                return 1
            lines.append((name, said))
    for name, text in lines:
        print("%s\t%s" % (name, text))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
