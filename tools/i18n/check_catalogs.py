#!/usr/bin/env python3
"""Checks the catalogues against their template before they are compiled: every language in
po/LINGUAS has po/LANG.po holding a translation of each entry of po/princess-spa.pot and no
entry the template lacks; with a voice folder, each language (and English) has one clip a
voice line in VOICES/LANG/, and no other file. Each fault is one line naming the file, the line
and the text; the exit status is 1 when there is any.

usage: check_catalogs.py PO_DIR [VOICES_DIR]"""
import os
import sys


def unquote(s):
    s = s.strip()
    if len(s) < 2 or s[0] != '"' or s[-1] != '"':
        raise ValueError("not a quoted string: " + s)
    out, i, s = [], 0, s[1:-1]
    while i < len(s):
        c = s[i]
        if c == "\\" and i + 1 < len(s):
            i += 1
            out.append({"n": "\n", "t": "\t", '"': '"', "\\": "\\"}.get(s[i], "\\" + s[i]))
        else:
            out.append(c)
        i += 1
    return "".join(out)


def read_po(path):
    """[(context, msgid, msgstr, line)] of a catalogue, the header left out."""
    entries, cur, field = [], {}, None

    def close():
        if "msgid" in cur:
            entries.append((cur.get("msgctxt"), cur["msgid"], cur.get("msgstr", ""), cur["line"]))
        cur.clear()
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                if not line.strip() and "msgstr" in cur:
                    close()
                continue
            key, _, rest = line.partition(" ")
            if key in ("msgctxt", "msgid", "msgstr"):
                if key in ("msgctxt", "msgid") and "msgstr" in cur:
                    close()
                if key == "msgctxt" or (key == "msgid" and "msgctxt" not in cur):
                    cur["line"] = n
                cur[key] = unquote(rest)
                field = key
            elif line.startswith('"') and field:
                cur[field] += unquote(line)
            else:
                raise ValueError("%s:%d: cannot read this line" % (path, n))
    close()
    return [e for e in entries if not (e[0] is None and e[1] == "")]


def show(ctx, msgid):
    return ("[%s] " % ctx if ctx else "") + '"' + msgid.replace("\n", " ") + '"'


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__)
        return 2
    po_dir = argv[1]
    faults = []
    pot_path = os.path.join(po_dir, "princess-spa.pot")
    template = read_po(pot_path)
    wanted = {(c, m) for c, m, _, _ in template}
    langs = [l.strip() for l in open(os.path.join(po_dir, "LINGUAS"), encoding="utf-8")
             if l.strip() and not l.startswith("#")]
    for lang in langs:
        path = os.path.join(po_dir, lang + ".po")
        if not os.path.exists(path):
            faults.append("%s: missing: the catalogue of %s (listed in LINGUAS)" % (path, lang))
            continue
        try:
            entries = read_po(path)
        except ValueError as e:
            faults.append(str(e))
            continue
        have = {}
        for c, m, s, n in entries:
            if (c, m) not in wanted:
                faults.append("%s:%d: extra line, not in the template: %s" % (path, n, show(c, m)))
            elif (c, m) in have:
                faults.append("%s:%d: the same line twice: %s" % (path, n, show(c, m)))
            elif not s.strip():
                faults.append("%s:%d: not translated: %s" % (path, n, show(c, m)))
            have[(c, m)] = s
        for c, m, _, _ in template:
            if (c, m) not in have:
                faults.append("%s: missing line: %s" % (path, show(c, m)))
    if len(argv) == 3:
        voices = sorted(c for c, _, _, _ in template if c and c.startswith("voice"))
        for lang in ["en"] + langs:
            folder = os.path.join(argv[2], lang)
            files = sorted(os.listdir(folder)) if os.path.isdir(folder) else []
            names = {os.path.splitext(f)[0]: f for f in files}
            for v in voices:
                if v not in names:
                    faults.append("%s: missing voice: %s.ogg" % (folder, v))
            for n, f in names.items():
                if n not in voices or not f.endswith(".ogg"):
                    faults.append("%s: extra file: %s" % (folder, f))
    for f in faults:
        print(f, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
