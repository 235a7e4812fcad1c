#!/usr/bin/env python3
"""The content loader (tools/content.py) on bad content roots: each is content/ with one file
changed, and each must stop the loader and the generators with one line naming the file and the
place. Then what a root does not hold comes from content/, the tables are never written over a
file that is not theirs, and every sound file the shipped content names is there.

usage: content_test.py SOURCE_DIR"""
import json
import os
import subprocess
import sys
import tempfile

SRC = os.path.abspath(sys.argv[1])
sys.path.insert(0, os.path.join(SRC, "tools"))
import content  # noqa: E402

failed = []


def shipped(name):
    with open(os.path.join(SRC, "content", name), encoding="utf-8") as f:
        return json.load(f)


def girls_with(change):
    d = shipped("girls.json")
    change(d["girls"])
    return "girls.json", json.dumps(d)


def sounds_with(change):
    d = shipped("sounds.json")
    change(d["sounds"])
    return "sounds.json", json.dumps(d)


def wardrobe_with(change):
    d = shipped("wardrobe.json")
    change(d)
    return "wardrobe.json", json.dumps(d)


def set_in(path, value):
    def change(items):
        target = items
        for k in path[:-1]:
            target = target[k]
        target[path[-1]] = value
    return change


# case, (file name, its text), the line the loader must give (the root's folder stands as ROOT)
CASES = [
    ("not JSON", ("girls.json", '{"girls": [\n  {"key": }\n]}'),
     "ROOT/girls.json: line 2, column 11: Expecting value"),
    ("a girl without her key", girls_with(lambda g: g[0].pop("key")), "ROOT/girls.json: girls[0]: lacks \"key\""),
    ("two girls of one key", girls_with(set_in([2, "key"], "character_1")),
     "ROOT/girls.json: girls[2].key: \"character_1\" is named twice"),
    ("two girls calling one method", girls_with(set_in([1, "choose"], "OnCharacter_1_Clicked")),
     "ROOT/girls.json: girls[1].choose: \"OnCharacter_1_Clicked\" is named twice"),
    ("a picture path out of the assets", girls_with(set_in([1, "pictures", "spa"], "../../etc/passwd")),
     "ROOT/girls.json: girls[1].pictures.spa: \"../../etc/passwd\" is not of the form"),
    ("a girl of another geometry", girls_with(set_in([2, "geometry", "eyes"], [280, 343])),
     "ROOT/girls.json: girls[2].geometry: differs from girls[0]'s"),
    ("hair the wardrobe has not", girls_with(set_in([0, "hair", "style"], 6)),
     "ROOT/girls.json: girls[0].hair.style: 6 is outside 1..5"),
    ("an unknown key", girls_with(set_in([0, "colour"], "pink")), "ROOT/girls.json: girls[0]: has an unknown key \"colour\""),
    ("a clip in another's file", sounds_with(set_in([2, "file"], "faceMask.wav")),
     "ROOT/sounds.json: sounds[2].file: \"faceMask.wav\" is not named after its clip \"clickSound\""),
    ("a volume over full", sounds_with(set_in([5, "volume"], 3)), "ROOT/sounds.json: sounds[5].volume: 3 is outside 0..1"),
    ("a voice line of no voice clip", ("texts.json", json.dumps(dict(shipped("texts.json"), voices=[
        {"clip": "clickSound", "text": "Click!"}]))),
     "ROOT/texts.json: voices[0].clip: \"clickSound\" is not a voice clip of sounds.json"),
    ("a language the catalogues have not", ("languages.json", json.dumps(dict(languages=shipped("languages.json")[
        "languages"] + [{"code": "sv", "name": "Svenska", "espeak": "sv"}]))),
     "ROOT/languages.json: languages: the languages after English (es fr de it pt_BR ru sv) are not po/LINGUAS's"),
    ("a kind on a layer there is not", wardrobe_with(set_in(["kinds", 1, "layers", 0], "capeOnCharacter")),
     "ROOT/wardrobe.json: kinds[1].layers[0]: \"capeOnCharacter\" is none of the layers' fields"),
    ("two kinds on one layer", wardrobe_with(set_in(["kinds", 4, "layers"], ["dressOnCharacter"])),
     "ROOT/wardrobe.json: kinds[4].layers[0]: \"dressOnCharacter\" is Dress's layer already"),
    ("two kinds behind one button", wardrobe_with(set_in(["kinds", 3, "press"], "OnCrownButtonClicked")),
     "ROOT/wardrobe.json: kinds[3].press: \"OnCrownButtonClicked\" is named twice"),
    ("hair on one layer", wardrobe_with(set_in(["kinds", 5, "layers"], ["hairBackOnCharacter"])),
     "ROOT/wardrobe.json: kinds[5].layers: must name two layers"),
    ("a grid opening on no kind", wardrobe_with(set_in(["gridOpensOn"], "Cape")),
     "ROOT/wardrobe.json: gridOpensOn: must be the kind of an item kind"),
    ("a label of no words", ("texts.json", json.dumps(dict(shipped("texts.json"), labels={"gateAsk": ""}))),
     "ROOT/texts.json: labels.gateAsk: must be a non-empty text"),
    ("a file far too large", ("wardrobe.json", " " * (content.MAX_BYTES + 1)),
     "ROOT/wardrobe.json: is larger than %d bytes" % content.MAX_BYTES),
]


def check(name, ok, detail=""):
    print(("PASS " if ok else "FAIL ") + name + ("" if ok else ": " + detail))
    if not ok:
        failed.append(name)


with tempfile.TemporaryDirectory() as tmp:
    for name, (file_name, text), want in CASES:
        root = os.path.join(tmp, name.replace(" ", "_"))
        os.makedirs(root)
        with open(os.path.join(root, file_name), "w", encoding="utf-8") as f:
            f.write(text)
        want = want.replace("ROOT", root)
        try:
            content.load(root)
            check(name, False, "the loader took it")
            continue
        except content.ContentError as e:
            got = str(e)
        if not got.startswith(want) or "\n" in got:
            check(name, False, "the line is %r, not %r..." % (got, want))
            continue
        # The scene generator stops with that line alone, writing nothing.
        run = subprocess.run([sys.executable, os.path.join(SRC, "tools", "scenes", "make_scenes.py"),
                              "--content", root, "--out", os.path.join(tmp, "out")], capture_output=True, text=True)
        check(name, run.returncode == 1 and run.stderr.strip() == got and not os.path.exists(os.path.join(tmp, "out")),
              "make_scenes.py exited %d with %r" % (run.returncode, run.stderr[-300:]))

    # A label the scene shows that the texts do not name stops the scene generator with its line.
    root = os.path.join(tmp, "no_label")
    os.makedirs(root)
    with open(os.path.join(root, "texts.json"), "w", encoding="utf-8") as f:
        json.dump(dict(shipped("texts.json"), labels={k: v for k, v in shipped("texts.json")["labels"].items()
                                                      if k != "turnMe"}), f)
    run = subprocess.run([sys.executable, os.path.join(SRC, "tools", "scenes", "make_scenes.py"),
                          "--content", root, "--out", os.path.join(tmp, "out")], capture_output=True, text=True)
    want = os.path.join(root, "texts.json") + ": labels: lacks \"turnMe\" (a label of the scene)"
    check("a label the texts lack", run.returncode == 1 and run.stderr.strip() == want and
          not os.path.exists(os.path.join(tmp, "out")), "exit %d, %r" % (run.returncode, run.stderr[-300:]))

    # A root that is not there is refused, not taken for the shipped content.
    try:
        content.load(os.path.join(tmp, "no_such_root"))
        check("a root that is not there", False, "the loader took it")
    except content.ContentError as e:
        check("a root that is not there", str(e) == os.path.join(tmp, "no_such_root") + ": is not a folder of content",
              str(e))

    # A root holds only what it changes: the rest is the shipped content's.
    root = os.path.join(tmp, "one_file")
    os.makedirs(root)
    d = shipped("girls.json")
    d["girls"] = d["girls"][:1]
    with open(os.path.join(root, "girls.json"), "w", encoding="utf-8") as f:
        json.dump(d, f)
    c = content.load(root)
    check("a root of one file", [g["key"] for g in c.girls] == ["character_1"] and
          c.sounds == content.load().sounds and c.path("texts.json") == os.path.join(SRC, "content", "texts.json"),
          "girls %s, texts from %s" % ([g["key"] for g in c.girls], c.path("texts.json")))

    # The tables are written over their own file only.
    out = os.path.join(tmp, "tables")
    os.makedirs(os.path.join(out, "core"))
    mine = os.path.join(out, "core", "content_tables.cpp")
    with open(mine, "w") as f:
        f.write("// someone's own file\n")
    run = subprocess.run([sys.executable, os.path.join(SRC, "tools", "content.py"), "--out", out],
                         capture_output=True, text=True)
    with open(mine) as f:
        kept = f.read() == "// someone's own file\n"
    check("a file that is not the tables'", run.returncode == 1 and kept and "not written over" in run.stderr,
          "exit %d, kept %s, %r" % (run.returncode, kept, run.stderr))

# The shipped content's sound files are there: each clip's file, a voice's in every language.
shipped_content = content.load()
missing = []
for s in shipped_content.sounds:
    for lang in [l["code"] for l in shipped_content.languages] if "{language}" in s["file"] else [None]:
        rel = s["file"].replace("{language}", lang or "")
        if not os.path.isfile(os.path.join(SRC, "assets", "audio", rel)):
            missing.append(rel)
check("every clip's file is there", not missing, "missing: " + " ".join(missing))

sys.exit(1 if failed else 0)
