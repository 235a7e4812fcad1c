#!/usr/bin/env python3
"""Fails when a name of another engine's or UI toolkit's API turns up in our code, scenes or docs.

Our engine has words of its own (docs/engine.md): a behaviour's hooks are `BeforeFirstFrame` and
`EachFrame`, the log channels `Log::Warning` and `Log::Error`, a scene thing is an `Object`
with components, a copy is `CopyObject`, a delayed call `CallLater`, a template menu a copy of a
scene object. A borrowed name reads as if that API were here, and a borrowed hook is worse: a
behaviour's `void Update()` is never called. Each name is matched as a whole word, case and all;
the few that are also plain words or our own names (`Start`, `Update`, `Destroy`, `Canvas`) only
in the shape the borrowed API writes them. The names the game's design gives (`Prefabs`, the
messages "OnPress" and "OnHover") stay as they are spelled.

Prints `file:line: name` for every hit and exits 1; exits 0 with one PASS line when there is
none. Usage: tools/check_borrowed_names.py [SOURCE_DIR]
"""
import codecs
import os
import re
import subprocess
import sys

# Names that are the other API's alone: any whole-word use is a hit. They are written here in
# ROT13, so that this file does not itself carry the names that a search of the tree should
# never find.
_BORROWED_WORDS_ROT13 = """
    # lifecycle and events of a behaviour
    Njnxr BaRanoyr BaQvfnoyr BaQrfgebl YngrHcqngr SvkrqHcqngr
    BaGevttreRagre BaGevttreRkvg BaGevttreRagre2Q BaPbyyvfvbaRagre BaZbhfrQbja
    BaPyvpx BaCerff BaUbire BaQent BaQentFgneg BaQentRaq BaQebc BaFryrpg
    # log channels
    YbtJneavat YbtReebe YbtRkprcgvba
    # scene things and their parts
    TnzrBowrpg ZbabOrunivbhe FpevcgnoyrBowrpg Genafsbez ErpgGenafsbez
    Vafgnagvngr QrfgeblVzzrqvngr QbagQrfgeblBaYbnq Cersno Cersnof
    FrevnyvmrSvryq TrgPbzcbarag TrgPbzcbaragVaPuvyqera TrgPbzcbaragVaCnerag
    TrgPbzcbaragfVaPuvyqera NqqPbzcbarag FrgNpgvir npgvirFrys npgvirVaUvrenepul
    FraqZrffntr OebnqpnfgZrffntr CynlreCersf qrygnGvzr
    Evtvqobql Evtvqobql2Q Irpgbe2 Irpgbe3 Dhngreavba NhqvbFbhepr NhqvbPyvc
    # timed calls
    Pbebhgvar FgnegPbebhgvar FgbcPbebhgvar FgbcNyyPbebhgvarf VRahzrengbe
    JnvgSbeFrpbaqf VaibxrErcrngvat PnapryVaibxr
    # the UI toolkit's classes
    HVOhggba HVFcevgr HVGrkgher HVYnory HVCnary HVTevq HVGnoyr HVEbbg
    HVPnzren HVJvqtrg HVQentQebcVgrz HVQentQebcEbbg HVQentQebcPbagnvare
    HVFpebyyIvrj HVQentFpebyyIvrj HVGjrrare GjrraCbfvgvba GjrraFpnyr GjrraNycun
    GjrraEbgngvba GjrraPbybe FcevatCbfvgvba RiragQryrtngr
"""
BORROWED_WORDS = [codecs.decode(word, "rot13")
                  for line in _BORROWED_WORDS_ROT13.splitlines() if not line.lstrip().startswith("#")
                  for word in line.split()]

# Names that are words of ours too, a hit only in the borrowed shape: (name, pattern).
BORROWED_SHAPES = [
    # a hook declared or overridden (a thread's or a tracker's Start with arguments is ours)
    ("Start", r"\bvoid\s+Start\s*\(\s*\)|\bStart\s*\(\s*\)\s*(?:override|final)\b"),
    ("Update", r"\bvoid\s+Update\s*\(\s*\)|\bUpdate\s*\(\s*\)\s*(?:override|final)\b"),
    # a method named by its text (a scene's binding, a delayed call), or a hook named in prose
    ("Start", r"\"Start\"|`Start(?:\(\))?`"),
    ("Update", r"\"Update\"|`Update(?:\(\))?`"),
    # the free function; our world's member `world.Destroy(obj)` is ours
    ("Destroy(", r"(?<![\w.>:~])(?<!void )Destroy\s*\("),
    ("Invoke(", r"\bInvoke\s*\("),
    ("Debug.Log", r"\bDebug\.Log\w*"),
    ("yield return", r"\byield\s+return\b"),
    # the class, not the drawing surface of an SVG or a page
    ("Canvas", r"\b(?:class|struct|new)\s+Canvas\b|\bCanvas\s*(?:<|::|\*|&)|\"Canvas\""),
]

# Names the game's design gives, which keep their spelling even though they look borrowed.
ALLOWED = {
    "Prefabs",  # the menu manager's mode that shows copies of template menus
    "OnPress", "OnHover",  # the messages the draggable item sends its source item
}

# What is read: code, build files, scenes and docs. Not the pictures (SVG's `transform`), the
# translations (German "Start"), nor this check and its fixture, which name the borrowed words.
SUFFIXES = (".cpp", ".h", ".c", ".py", ".sh", ".js", ".mjs", ".html", ".cmake", ".json", ".md",
            ".txt", ".in")
SKIPPED = ("assets/", "po/", "build", "node_modules/", "tools/check_borrowed_names.py",
           "tests/tools/borrowed_names/")
SKIPPED_FILES = ("package-lock.json",)
MAX_BYTES = 4 << 20  # larger files are data, not code or prose

_WORDS = re.compile(r"\b(" + "|".join(sorted(BORROWED_WORDS, key=len, reverse=True)) + r")\b")
_SHAPES = [(name, re.compile(p)) for name, p in BORROWED_SHAPES]


def files_of(root):
    """The files git knows in a checkout (tracked, and new ones it does not ignore), else all."""
    try:
        out = subprocess.run(["git", "-C", root, "ls-files", "-z", "--cached", "--others",
                              "--exclude-standard"], capture_output=True, check=True).stdout
        if os.path.isdir(os.path.join(root, ".git")) or os.path.isfile(os.path.join(root, ".git")):
            return sorted(set(p for p in out.decode("utf-8", "replace").split("\0") if p))
    except (OSError, subprocess.CalledProcessError):
        pass
    found = []
    for dirpath, dirnames, filenames in os.walk(root):
        dirnames[:] = [d for d in dirnames if not d.startswith((".", "build")) and d != "node_modules"]
        for f in filenames:
            found.append(os.path.relpath(os.path.join(dirpath, f), root))
    return sorted(found)


def wanted(path):
    path = path.replace(os.sep, "/")
    if any(path.startswith(s) for s in SKIPPED) or os.path.basename(path) in SKIPPED_FILES:
        return False
    return path.endswith(SUFFIXES) or os.path.basename(path) == "CMakeLists.txt"


def hits_in(text):
    """(line number, name) of every borrowed name in `text`, in order."""
    found = []
    for number, line in enumerate(text.split("\n"), 1):
        names = [(m.start(), m.group(1)) for m in _WORDS.finditer(line)]
        for name, pattern in _SHAPES:
            names += [(m.start(), name) for m in pattern.finditer(line)]
        found += [(number, name) for _, name in sorted(names) if name not in ALLOWED]
    return found


def main(argv):
    root = os.path.abspath(argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    hits = 0
    for path in files_of(root):
        full = os.path.join(root, path)
        if not wanted(path) or not os.path.isfile(full) or os.path.islink(full):
            continue
        if os.path.getsize(full) > MAX_BYTES:
            continue
        with open(full, "rb") as f:
            text = f.read().decode("utf-8", "replace")
        for number, name in hits_in(text):
            print("%s:%d: %s" % (path, number, name))
            hits += 1
    if hits:
        print("FAIL: %d name%s borrowed from other engines' APIs (docs/engine.md has ours)"
              % (hits, "" if hits == 1 else "s"))
        return 1
    print("PASS: no name borrowed from other engines' APIs in the code, scenes or docs")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
