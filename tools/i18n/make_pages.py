#!/usr/bin/env python3
"""Writes the pages beside the game in every language of po/LINGUAS, from the catalogues:
- assets/docs/LANG/privacy.html: the privacy page (assets/docs/privacy.html, the English one)
  in LANG, its desktop and web parts marked as in the English page, so that the desktop game
  opens it as it is and the browser build makes its own from it;
- platform/web/page/words.html: the browser page's own words in every language (a script
  table, and the no-JavaScript message), which the web build puts into index.html.
A translation whose tags differ from the English text's stops it, naming the catalogue's line.

usage: make_pages.py [--out DIR]   (writes under DIR; DIR defaults to the source tree)"""
import html
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pages  # noqa: E402
from check_catalogs import read_po  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def languages():
    return [l.strip() for l in open(os.path.join(ROOT, "po", "LINGUAS"), encoding="utf-8")
            if l.strip() and not l.startswith("#")]


def catalogue(lang):
    path = os.path.join(ROOT, "po", lang + ".po")
    return path, read_po(path)


def write(base, rel, text, written):
    path = os.path.join(base, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    written.append(rel)


def privacy_page(source, lang, faults):
    path, entries = catalogue(lang)
    table = {}
    for c, m, s, n in entries:
        if c != pages.PRIVACY_CONTEXT:
            continue
        if pages.tags(m) != pages.tags(s):
            faults.append("%s:%d: the translation's tags are not the English text's (%s): %s"
                          % (path, n, " ".join(pages.tags(m)), m[:60]))
        table[m] = s if s.strip() else m
    missing = [t for t in pages.privacy_texts(source) if t not in table]
    if missing:
        faults.append("%s: missing line: [%s] \"%s\"" % (path, pages.PRIVACY_CONTEXT, missing[0]))
        return None
    page = pages.translate_privacy(source, table, lang)
    note = ("<!-- Written by tools/i18n/make_pages.py from assets/docs/privacy.html and po/%s.po: "
            "change those, then run it. -->" % lang)
    return re.sub(r"<!-- .*?-->", lambda _: note, page, count=1, flags=re.S)


def page_words(faults):
    words = {"en": dict(pages.PAGE_WORDS)}
    for lang in languages():
        path, entries = catalogue(lang)
        table = {m: s for c, m, s, _ in entries if c == pages.PAGE_CONTEXT and s.strip()}
        words[lang] = {}
        for name, english in pages.PAGE_WORDS:
            if english not in table:
                faults.append("%s: missing line: [%s] \"%s\"" % (path, pages.PAGE_CONTEXT, english))
            words[lang][name] = table.get(english, english)
    # Without JavaScript the page cannot tell the browser's language: it says it in all of them.
    lines = "\n".join('<p lang="%s">%s</p>' % (lang.replace("_", "-"), html.escape(w["javascript"], quote=False))
                      for lang, w in words.items())
    table = json.dumps(words, ensure_ascii=False, indent=1, sort_keys=False).replace("</", "<\\/")
    return ("<!-- Written by tools/i18n/make_pages.py from po/LANG.po (the browser page's words). -->\n"
            '<noscript><style>#bar { display: none; }</style><div id="message-noscript">\n'
            + lines + "\n</div></noscript>\n<script>\nconst kPageWords = " + table + ";\n</script>\n")


def main(argv):
    base = argv[argv.index("--out") + 1] if "--out" in argv else ROOT
    source = open(os.path.join(ROOT, "assets", "docs", "privacy.html"), encoding="utf-8").read()
    faults, written = [], []
    for lang in languages():
        page = privacy_page(source, lang, faults)
        if page is not None:
            write(base, os.path.join("assets", "docs", lang, "privacy.html"), page, written)
    words = page_words(faults)
    if faults:
        for f in faults:
            print(f, file=sys.stderr)
        return 1
    write(base, os.path.join("platform", "web", "page", "words.html"), words, written)
    for rel in written:
        print("wrote " + rel)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
