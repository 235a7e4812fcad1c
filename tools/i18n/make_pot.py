#!/usr/bin/env python3
"""Writes po/princess-spa.pot, the template of every text the game and its desktop files show:
the scene's labels (from scenes/main.json), the words the code shows, the gate's number words,
the voice lines (content/texts.json, each with its clip's name as context), the privacy page's
texts and the browser page's words (tools/i18n/pages.py) and, through xgettext, the
launcher (.desktop) and the AppStream metainfo. Translators' tools read it; each language's
po/LANG.po must hold exactly its entries (tools/i18n/check_catalogs.py).

usage: make_pot.py [--out DIR]   (writes DIR/po/princess-spa.pot; DIR defaults to the source tree)"""
import json
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pages  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import content  # noqa: E402

TEXTS = content.use_from_argv(sys.argv)
NUMBER_WORDS = TEXTS.numbers
# The words the game's code puts on labels are TEXTS.words (screens/grown_ups_corner.cpp: a
# setting's value, how full the album is); what a translator should know of one with numbers
# filled in (%1, %2), by its key.
ABOUT_WORDS = {"albumCount": "the grown-ups' corner: how many of the child's looks the album keeps (%1) of how many "
                             "it can (%2)"}
HEADER = '''# The texts of Princess Spa & Dress Up: the game's words, its voice lines and its desktop files.
# Written by tools/i18n/make_pot.py: run it again after changing a text.
msgid ""
msgstr ""
"Project-Id-Version: princess-spa\\n"
"Content-Type: text/plain; charset=UTF-8\\n"
"Content-Transfer-Encoding: 8bit\\n"
'''


def quote(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '"'


def entry(msgid, ctx=None, comment=None):
    out = ""
    if comment:
        out += "#. %s\n" % comment
    if ctx:
        out += "msgctxt %s\n" % quote(ctx)
    return out + "msgid %s\nmsgstr \"\"\n" % quote(msgid)


def scene_labels():
    text = open(os.path.join(ROOT, "scenes", "main.json"), encoding="utf-8").read()
    text = "\n".join(l for l in text.splitlines() if not l.lstrip().startswith("//"))
    found = []

    def walk(o):
        if isinstance(o, dict):
            if o.get("class") == "Label":
                t = o.get("fields", {}).get("text", "")
                # Digits are the same in every language the game speaks.
                if t and not t.isdigit() and t not in found:
                    found.append(t)
            for v in o.values():
                walk(v)
        elif isinstance(o, list):
            for v in o:
                walk(v)
    walk(json.loads(text))
    return found


def voice_lines():
    return [(v["clip"], v["text"]) for v in TEXTS.voices]


def xgettext(path, its=None):
    with tempfile.TemporaryDirectory() as tmp:
        src = path
        if its:  # xgettext tells the XML rules by the file's name
            src = os.path.join(tmp, "x.metainfo.xml")
            with open(path, encoding="utf-8") as f, open(src, "w", encoding="utf-8") as o:
                o.write(f.read())
        args = ["xgettext", "--from-code=UTF-8", "--no-location", "--omit-header", "-o", "-"]
        if its:
            args.append("--its=" + its)
        body = subprocess.run(args + [src], capture_output=True, text=True, check=True).stdout
    return body.strip() + "\n" if body.strip() else ""


def main(argv):
    base = argv[argv.index("--out") + 1] if "--out" in argv else ROOT
    os.makedirs(os.path.join(base, "po"), exist_ok=True)
    out = os.path.join(base, "po", "princess-spa.pot")
    parts = [HEADER]
    for t in scene_labels():
        parts.append(entry(t))
    for key, w in TEXTS.words.items():
        if w not in scene_labels():
            parts.append(entry(w, None, ABOUT_WORDS.get(key, "a setting's value in the grown-ups' corner")))
    for i, w in enumerate(NUMBER_WORDS, 1):
        parts.append(entry(w, "number", "the gate's task: the number %d as a word" % i))
    for name, text in voice_lines():
        parts.append(entry(text, name, "spoken to the child: short, warm, easy words"))
    privacy = open(os.path.join(ROOT, "assets", "docs", "privacy.html"), encoding="utf-8").read()
    for t in pages.privacy_texts(privacy):
        parts.append(entry(t, pages.PRIVACY_CONTEXT, "the privacy page for parents (HTML: keep its tags as they are)"))
    for name, text in pages.PAGE_WORDS:
        parts.append(entry(text, pages.PAGE_CONTEXT, "the browser page's own words, shown outside the game (%s)" % name))
    parts.append(xgettext(os.path.join(ROOT, "packaging", "com.littlestudio.PrincessSpa.desktop")))
    its = next((p for p in ("/usr/share/gettext/its/metainfo.its", "/usr/share/gettext-0.21/its/metainfo.its")
                if os.path.exists(p)), None)
    if its is None:
        sys.exit("make_pot: the AppStream rules for xgettext (metainfo.its) are missing")
    meta = xgettext(os.path.join(ROOT, "packaging", "com.littlestudio.PrincessSpa.metainfo.xml.in"), its)
    # An entry already there (the summary is the launcher's comment) is not repeated.
    seen = set(re.findall(r'^msgid (".*")$', "".join(parts[1:]), re.M))
    for block in meta.strip().split("\n\n"):
        first = re.search(r'^msgid (".*")$', block, re.M)
        if first and first.group(1) in seen and "\n\"" not in block:
            continue
        parts.append(block + "\n")
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(parts))
    print("wrote po/princess-spa.pot")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
