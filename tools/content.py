#!/usr/bin/env python3
"""The game's content, named once: the girls (content/girls.json), the wardrobe
(content/wardrobe.json), the sound clips and their cues (content/sounds.json) and the words the
code and the voices say (content/texts.json). The generators read it through this module, the
C++ through the tables it writes (core/content_tables.cpp), the tests through either.

A content root is a folder holding any of those files; a file it lacks is read from content/,
so a test's content set holds only what it changes (tests/content/fourth_girl/ adds a girl).

    import content
    c = content.load(root=None)          # content/ when root is None; raises content.ContentError
    c.girls                              # list of dicts, as in girls.json, each checked
    c.girl("character_2")                # one of them by key (KeyError when there is none)
    c.kinds, c.kind("Hair")              # the wardrobe's kinds, in category order
    c.layers, c.grid_opens_on            # the girl's layers bottom to top; the kind the grid opens on
    c.sounds, c.sound("faceMask")        # every clip; c.manager_clips(): the sound manager's fields
    c.voices, c.numbers, c.words         # the texts
    c.label("gateAsk")                   # the words of one of the scene's labels, by its name
    c.languages                          # the languages, English first (the others: po/LINGUAS's)
    c.path("spa_steps.json")             # where a file of the content root is (its own, or content/'s)
    content.read_json(path, limit)       # a bounded read of one more file of a content root
    content.root_from_argv(argv)         # takes "--content DIR" out of argv (None when absent)

A generator chooses its content once, before it imports tools/layout.py (which places the girls):
    content.use_from_argv(sys.argv)      # takes "--content DIR" out; a bad file: its line, exit 1
    content.current()                    # what was chosen (content/ when nothing was)

A bad file is one ContentError whose text is a single line naming the file and the place in it
("content/girls.json: girls[2].pictures.spa: must be a non-empty text"). Nothing is read past
MAX_BYTES.

usage: content.py [--content DIR] [--out DIR]
  writes DIR/core/content_tables.cpp (DIR: the source tree) and prints "wrote core/content_tables.cpp";
  a bad content file prints its one line and exits 1.
usage: content.py [--content DIR] --limits
  prints "clip<TAB>seconds" for each clip with a longest length (tools/audio/make_audio.sh).
usage: content.py [--content DIR] --espeak
  prints "code<TAB>voice" for each language spoken by espeak-ng (tools/audio/make_audio.sh)."""
import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SHIPPED = os.path.join(ROOT, "content")
MAX_BYTES = 1 << 20  # a content file is a few KiB; anything near this is not one of ours
FILES = ("girls.json", "wardrobe.json", "sounds.json", "texts.json", "languages.json")
TABLES = "core/content_tables.cpp"
HEADER = "// Written by tools/content.py from the content files (content/): edit those, then run it."


class ContentError(Exception):
    """One line: the file, the place in it, what is wrong."""


def _shown(path):
    rel = os.path.relpath(path, ROOT)
    return path if rel.startswith("..") else rel


def read_json(path, limit=MAX_BYTES):
    """The JSON value of `path`, read no further than `limit` bytes."""
    shown = _shown(path)
    try:
        with open(path, "rb") as f:
            data = f.read(limit + 1)
    except OSError as e:
        raise ContentError("%s: cannot be read (%s)" % (shown, e.strerror or e))
    if len(data) > limit:
        raise ContentError("%s: is larger than %d bytes" % (shown, limit))
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as e:
        raise ContentError("%s: byte %d: is not UTF-8" % (shown, e.start))
    try:
        return json.loads(text)
    except json.JSONDecodeError as e:
        raise ContentError("%s: line %d, column %d: %s" % (shown, e.lineno, e.colno, e.msg))


class _Checker:
    """Reads values out of one file's JSON, naming the place of anything wrong."""

    def __init__(self, shown):
        self.shown = shown

    def fail(self, where, what):
        raise ContentError("%s: %s: %s" % (self.shown, where, what))

    def obj(self, v, where, required=(), optional=()):
        if not isinstance(v, dict):
            self.fail(where, "must be an object")
        for k in required:
            if k not in v:
                self.fail(where, "lacks \"%s\"" % k)
        for k in v:
            if k not in required and k not in optional:
                self.fail(where, "has an unknown key \"%s\"" % k)
        return v

    def list(self, v, where, min_len=1):
        if not isinstance(v, list) or len(v) < min_len:
            self.fail(where, "must be a list of at least %d" % min_len)
        return v

    def text(self, v, where, pattern=None):
        if not isinstance(v, str) or not v:
            self.fail(where, "must be a non-empty text")
        if pattern and not re.fullmatch(pattern, v):
            self.fail(where, "\"%s\" is not of the form %s" % (v, pattern))
        return v

    def number(self, v, where, lo=None, hi=None, integer=False):
        ok = isinstance(v, int) if integer else isinstance(v, (int, float))
        if isinstance(v, bool) or not ok:
            self.fail(where, "must be a%s number" % (" whole" if integer else ""))
        if (lo is not None and v < lo) or (hi is not None and v > hi):
            self.fail(where, "%s is outside %s..%s" % (v, lo, hi))
        return v

    def boolean(self, v, where):
        if not isinstance(v, bool):
            self.fail(where, "must be true or false")
        return v

    def point(self, v, where, lo=-4000, hi=4000):
        if not isinstance(v, list) or len(v) != 2:
            self.fail(where, "must be a pair of numbers")
        for i, x in enumerate(v):
            self.number(x, "%s[%d]" % (where, i), lo, hi)
        return tuple(v)

    def unique(self, items, key, where):
        seen = set()
        for i, it in enumerate(items):
            if it[key] in seen:
                self.fail("%s[%d].%s" % (where, i, key), "\"%s\" is named twice" % it[key])
            seen.add(it[key])


IDENT = r"[A-Za-z_][A-Za-z0-9_]*"
PICTURE = r"[A-Za-z0-9_]+(/[A-Za-z0-9_]+)*"  # a resource path under assets/textures/, no extension
COLOUR = r"#[0-9a-f]{6}|[a-z_]+"  # a colour, or a name of the art's palette


def _check_girls(c, data, kinds):
    c.obj(data, "the file", ["girls"], ["about"])
    girls = c.list(data["girls"], "girls")
    hair = next(k for k in kinds if k["kind"] == "Hair")
    for i, g in enumerate(girls):
        w = "girls[%d]" % i
        c.obj(g, w, ["key", "object", "choose", "pictures", "geometry", "spaPlacesBlinkAndMask", "hair", "screens"],
              ["art"])
        c.text(g["key"], w + ".key", IDENT)
        c.text(g["object"], w + ".object", IDENT)
        c.text(g["choose"], w + ".choose", IDENT)
        p = c.obj(g["pictures"], w + ".pictures", ["spa", "dressup", "blink", "everyday", "soapBubble"])
        for k in p:
            c.text(p[k], "%s.pictures.%s" % (w, k), PICTURE)
        geo = c.obj(g["geometry"], w + ".geometry", ["canvas", "eyes", "face"])
        for k in geo:
            c.point(geo[k], "%s.geometry.%s" % (w, k), 0, 4000)
        c.boolean(g["spaPlacesBlinkAndMask"], w + ".spaPlacesBlinkAndMask")
        h = c.obj(g["hair"], w + ".hair", ["style", "colour"])
        c.number(h["style"], w + ".hair.style", 1, hair["styles"], integer=True)
        c.number(h["colour"], w + ".hair.colour", 1, len(hair["colours"]), integer=True)
        if "art" in g:
            a = c.obj(g["art"], w + ".art", ["colours", "everyday"])
            cols = c.obj(a["colours"], w + ".art.colours",
                         ["skin", "skin_d", "hair", "hair_d", "hair_l", "iris", "iris_d", "brow", "lips", "towel",
                          "towel_d", "shoe"])
            for k in cols:
                c.text(cols[k], "%s.art.colours.%s" % (w, k), COLOUR)
            e = c.obj(a["everyday"], w + ".art.everyday", ["tee", "tee_d", "shorts", "motif"])
            for k in ("tee", "tee_d", "shorts"):
                c.text(e[k], "%s.art.everyday.%s" % (w, k), COLOUR)
            if e["motif"] not in ("heart", "star", "flower"):
                c.fail(w + ".art.everyday.motif", "must be heart, star or flower")
        s = c.obj(g["screens"], w + ".screens", ["choice"], ["mainMenu"])
        ch = c.obj(s["choice"], w + ".screens.choice", ["x", "outfit"])
        c.number(ch["x"], w + ".screens.choice.x", -960, 960)
        for j, item in enumerate(c.list(ch["outfit"], w + ".screens.choice.outfit", 0)):
            c.text(item, "%s.screens.choice.outfit[%d]" % (w, j), PICTURE)
        if "mainMenu" in s:
            mm = c.obj(s["mainMenu"], w + ".screens.mainMenu", ["at", "scale", "blinkSeconds", "outfit"])
            c.point(mm["at"], w + ".screens.mainMenu.at", -960, 960)
            c.number(mm["scale"], w + ".screens.mainMenu.scale", 0.05, 4)
            c.number(mm["blinkSeconds"], w + ".screens.mainMenu.blinkSeconds", 0, 60)
            for j, item in enumerate(c.list(mm["outfit"], w + ".screens.mainMenu.outfit", 0)):
                c.text(item, "%s.screens.mainMenu.outfit[%d]" % (w, j), PICTURE)
        # The screens lay one set of layers (blink, suds, mask, clothes) over whichever girl is
        # chosen, so every girl's picture has the first one's geometry.
        if g["geometry"] != girls[0]["geometry"]:
            c.fail(w + ".geometry", "differs from girls[0]'s (every girl's picture shares one geometry)")
    for key in ("key", "object", "choose"):
        c.unique(girls, key, "girls")
    return girls


def _check_wardrobe(c, data):
    """The kinds, and the layers of the girl they are laid on. Each kind names its class (`kind`), its
    button's and its refill's methods and its layers, the first the one whose child 0 sparkles; a
    second layer of an item kind shows the same picture (both ears). The hair (the one kind with a
    class of its own) names its layer under her picture, then the one over her face."""
    c.obj(data, "the file", ["gridOpensOn", "layers", "kinds"], ["about"])
    layers = c.list(data["layers"], "layers")
    for i, l in enumerate(layers):
        w = "layers[%d]" % i
        c.obj(l, w, ["field", "object", "id", "depth"], ["sparkle", "at"])
        for k in ("field", "object", "id"):
            c.text(l[k], "%s.%s" % (w, k), IDENT)
        c.number(l["depth"], w + ".depth", -9, 9, integer=True)
        for k in ("sparkle", "at"):
            if k in l:
                c.point(l[k], "%s.%s" % (w, k), -1000, 1000)
    for key in ("field", "object", "id"):
        c.unique(layers, key, "layers")
    fields = [l["field"] for l in layers]
    kinds = c.list(data["kinds"], "kinds")
    used = {}
    for i, k in enumerate(kinds):
        w = "kinds[%d]" % i
        hair = isinstance(k, dict) and k.get("kind") == "Hair"
        named = ["kind", "category", "word", "folder", "press", "refill", "layers"]
        if hair:
            c.obj(k, w, named + ["styles", "styleThumbColour", "colours"])
            c.number(k["styles"], w + ".styles", 1, 99, integer=True)
            cols = c.list(k["colours"], w + ".colours")
            for j, col in enumerate(cols):
                c.obj(col, "%s.colours[%d]" % (w, j), ["name", "hair", "shade", "light"])
                for part in ("hair", "shade", "light"):
                    c.text(col[part], "%s.colours[%d].%s" % (w, j, part), r"#[0-9a-f]{6}")
            c.number(k["styleThumbColour"], w + ".styleThumbColour", 1, len(cols), integer=True)
        else:
            c.obj(k, w, named + ["items"], ["locked", "replacesEveryday"])
            c.number(k["items"], w + ".items", 1, 99, integer=True)
            c.boolean(k.get("locked", False), w + ".locked")
            c.boolean(k.get("replacesEveryday", False), w + ".replacesEveryday")
        for key in ("kind", "folder", "press", "refill"):
            c.text(k[key], "%s.%s" % (w, key), IDENT)
        c.text(k["word"], w + ".word", r"[a-z]+")
        own = c.list(k["layers"], w + ".layers")
        if len(own) > 2 or (hair and len(own) != 2):
            c.fail(w + ".layers", "must name %s" % ("two layers (under her picture, over her face)" if hair
                                                   else "one layer, or two showing the same picture"))
        for j, f in enumerate(own):
            where = "%s.layers[%d]" % (w, j)
            if f not in fields:
                c.fail(where, "\"%s\" is none of the layers' fields" % f)
            if f in used:
                c.fail(where, "\"%s\" is %s's layer already" % (f, used[f]))
            used[f] = k["kind"]
        if k["category"] != i + 1 or isinstance(k["category"], bool):
            c.fail(w + ".category", "must be %d (the kinds stand in category order, from 1)" % (i + 1))
    for key in ("kind", "word", "press", "refill"):
        c.unique(kinds, key, "kinds")
    if not any(k["kind"] == "Hair" for k in kinds):
        c.fail("kinds", "lacks the Hair kind (each girl's own hair is one of its styles)")
    if data["gridOpensOn"] not in [k["kind"] for k in kinds if k["kind"] != "Hair"]:
        c.fail("gridOpensOn", "must be the kind of an item kind")
    for l in layers:
        if l["field"] not in used:
            c.fail("layers", "\"%s\" is no kind's layer" % l["field"])
    return kinds, layers, data["gridOpensOn"]


SOUND_KINDS = ("effect", "rubbing", "instruction", "praise", "music")


def _check_sounds(c, data):
    c.obj(data, "the file", ["sounds"], ["about"])
    sounds = c.list(data["sounds"], "sounds")
    for i, s in enumerate(sounds):
        w = "sounds[%d]" % i
        c.obj(s, w, ["clip", "kind", "file", "cue"], ["volume", "level", "maxSeconds"])
        c.text(s["clip"], w + ".clip", IDENT)
        if s["kind"] not in SOUND_KINDS:
            c.fail(w + ".kind", "must be one of " + ", ".join(SOUND_KINDS))
        c.text(s["file"], w + ".file", r"[A-Za-z0-9_/{}]+\.(wav|ogg)")
        base = s["file"].rsplit("/", 1)[-1].rsplit(".", 1)[0]
        if base != s["clip"]:
            c.fail(w + ".file", "\"%s\" is not named after its clip \"%s\"" % (s["file"], s["clip"]))
        if s["cue"] is not None:
            c.text(s["cue"], w + ".cue", IDENT)
        c.number(s.get("volume", 1), w + ".volume", 0, 1)
        if "level" in s:
            c.number(s["level"], w + ".level", -40, 0)
        if "maxSeconds" in s:
            c.number(s["maxSeconds"], w + ".maxSeconds", 0.01, 600)
    c.unique(sounds, "clip", "sounds")
    c.unique([s for s in sounds if s["cue"]], "cue", "sounds (their cues)")
    return sounds


def _check_texts(c, data, sounds):
    c.obj(data, "the file", ["voices", "numbers", "words", "labels"], ["about"])
    voices = c.list(data["voices"], "voices")
    clips = {s["clip"]: s for s in sounds}
    for i, v in enumerate(voices):
        w = "voices[%d]" % i
        c.obj(v, w, ["clip", "text"])
        c.text(v["clip"], w + ".clip", IDENT)
        c.text(v["text"], w + ".text")
        if clips.get(v["clip"], {}).get("kind") not in ("instruction", "praise"):
            c.fail(w + ".clip", "\"%s\" is not a voice clip of sounds.json" % v["clip"])
    c.unique(voices, "clip", "voices")
    numbers = c.list(data["numbers"], "numbers", 9)
    if len(numbers) != 9:
        c.fail("numbers", "must name the digits 1 to 9")
    for i, n in enumerate(numbers):
        c.text(n, "numbers[%d]" % i)
    words = c.obj(data["words"], "words", ["on", "off", "asTheDevice", "albumCount"])
    for k in words:
        c.text(words[k], "words." + k)
    labels = c.obj(data["labels"], "labels", optional=data["labels"].keys() if isinstance(data["labels"], dict) else ())
    for k in labels:
        c.text(k, "labels", IDENT)
        c.text(labels[k], "labels." + k)
    return voices, numbers, words, labels


def _linguas():
    """The languages of the catalogues (po/LINGUAS), in its order."""
    path = os.path.join(ROOT, "po", "LINGUAS")
    with open(path, encoding="utf-8") as f:
        return [l.strip() for l in f.read(MAX_BYTES).splitlines() if l.strip() and not l.startswith("#")]


def _check_languages(c, data):
    c.obj(data, "the file", ["languages"], ["about"])
    langs = c.list(data["languages"], "languages")
    for i, l in enumerate(langs):
        w = "languages[%d]" % i
        c.obj(l, w, ["code", "name"], ["espeak"])
        c.text(l["code"], w + ".code", r"[a-z]{2,3}(_[A-Z]{2})?")
        c.text(l["name"], w + ".name")
        if i > 0:
            c.text(l.get("espeak"), w + ".espeak", r"[a-z-]+")
    c.unique(langs, "code", "languages")
    if langs[0]["code"] != "en":
        c.fail("languages[0].code", "must be en (English comes first, and plays when nothing else does)")
    codes, linguas = [l["code"] for l in langs[1:]], _linguas()
    if codes != linguas:
        c.fail("languages", "the languages after English (%s) are not po/LINGUAS's (%s)" % (
            " ".join(codes), " ".join(linguas)))
    return langs


class Content:
    def __init__(self, root=None):
        self.root = os.path.abspath(root) if root else SHIPPED
        if not os.path.isdir(self.root):  # a mistyped root must not quietly be the shipped content
            raise ContentError("%s: is not a folder of content" % _shown(self.root))
        read = {}
        for name in FILES:
            path = self.path(name)
            read[name] = (_Checker(_shown(path)), read_json(path))
        self.kinds, self.layers, self.grid_opens_on = _check_wardrobe(*read["wardrobe.json"])
        self.girls = _check_girls(*read["girls.json"], self.kinds)
        self.sounds = _check_sounds(*read["sounds.json"])
        self.voices, self.numbers, self.words, self.labels = _check_texts(*read["texts.json"], self.sounds)
        self.languages = _check_languages(*read["languages.json"])

    def path(self, name):
        own = os.path.join(self.root, name)
        return own if os.path.exists(own) else os.path.join(SHIPPED, name)

    def girl(self, key):
        for g in self.girls:
            if g["key"] == key:
                return g
        raise KeyError(key)

    def kind(self, name):
        for k in self.kinds:
            if k["kind"] == name:
                return k
        raise KeyError(name)

    def layer(self, field):
        for l in self.layers:
            if l["field"] == field:
                return l
        raise KeyError(field)

    def label(self, name):
        """The English words of the scene's label of that name; a ContentError naming texts.json
        when it has none."""
        if name not in self.labels:
            raise ContentError("%s: labels: lacks \"%s\" (a label of the scene)" % (_shown(self.path("texts.json")), name))
        return self.labels[name]

    def sound(self, clip):
        for s in self.sounds:
            if s["clip"] == clip:
                return s
        raise KeyError(clip)

    def manager_clips(self):
        """The sound manager's clip fields, in the order of sounds.json: every clip it has a cue for."""
        return [s["clip"] for s in self.sounds if s["cue"]]


def load(root=None):
    return Content(root)


_current = None


def use(root=None):
    global _current
    _current = load(root)
    return _current


def current():
    return _current or use(None)


def use_from_argv(argv):
    try:
        return use(root_from_argv(argv))
    except ContentError as e:
        print(e, file=sys.stderr)
        sys.exit(1)


def root_from_argv(argv):
    """Takes "--content DIR" out of argv (in place) and returns DIR, or None."""
    if "--content" not in argv:
        return None
    i = argv.index("--content")
    if i + 1 >= len(argv):
        raise ContentError("--content needs a folder")
    root = argv[i + 1]
    del argv[i:i + 2]
    return root


# ---- The C++ tables ----------------------------------------------------------------------------
def _c(s):
    return json.dumps(s, ensure_ascii=False)


def _f(v):
    return ("%.6g" % v) + ("" if "." in ("%.6g" % v) else ".0") + "f"


CUE_KINDS = {"effect": "Effect", "rubbing": "Rubbing", "instruction": "Instruction", "praise": "Praise",
             "music": "Music"}


def cpp_tables(c):
    out = [HEADER,
           '#include "core/content_tables.h"', "", "namespace content {", ""]
    out.append("const Girl kGirls[] = {")
    for g in c.girls:
        p = g["pictures"]
        out.append("    {%s, %s, %s, %s, %s, %s, %s, %s, %s, %d, %d}," % (
            _c(g["key"]), _c(g["object"]), _c(g["choose"]), _c(p["spa"]), _c(p["dressup"]), _c(p["blink"]),
            _c(p["everyday"]), _c(p["soapBubble"]), "true" if g["spaPlacesBlinkAndMask"] else "false",
            g["hair"]["style"], g["hair"]["colour"]))
    out.append("};")
    out.append("const std::size_t kGirlCount = %d;" % len(c.girls))
    out.append("")
    out.append("const WardrobeLayer kWardrobeLayers[] = {")
    for l in c.layers:
        out.append("    {%s, %s}," % (_c(l["field"]), _c(l["object"])))
    out.append("};")
    out.append("const std::size_t kWardrobeLayerCount = %d;" % len(c.layers))
    fields = [l["field"] for l in c.layers]
    out.append("const WardrobeKind kWardrobe[] = {")
    for k in c.kinds:
        count = k["styles"] + len(k["colours"]) if k["kind"] == "Hair" else k["items"]
        own = [fields.index(f) for f in k["layers"]] + [-1]
        out.append("    {%d, %s, %s, %s, %d, %s, %s, %s, %d, %d, %s}," % (
            k["category"], _c(k["kind"]), _c(k["word"]), _c(k["folder"]), count, "true" if k.get("locked") else "false",
            _c(k["press"]), _c(k["refill"]), own[0], own[1], "true" if k.get("replacesEveryday") else "false"))
    out.append("};")
    out.append("const std::size_t kWardrobeKindCount = %d;" % len(c.kinds))
    out.append("const int32_t kGridOpensOn = %d;" % c.kind(c.grid_opens_on)["category"])
    hair = c.kind("Hair")
    out.append("const int kHairStyles = %d;" % hair["styles"])
    out.append("const int kHairColours = %d;" % len(hair["colours"]))
    out.append("")
    out.append("const SoundCue kSoundCues[] = {")
    for s in c.sounds:
        if s["cue"]:
            out.append("    {%s, %s, CueKind::%s, %s}," % (_c(s["cue"]), _c(s["clip"]), CUE_KINDS[s["kind"]],
                                                         _f(s.get("volume", 1))))
    out.append("};")
    out.append("const std::size_t kSoundCueCount = %d;" % len(c.manager_clips()))
    out.append("")
    out.append("const char* const kNumberWords[] = {%s};" % ", ".join(_c(n) for n in c.numbers))
    out.append("const char* const kWordOn = %s;" % _c(c.words["on"]))
    out.append("const char* const kWordOff = %s;" % _c(c.words["off"]))
    out.append("const char* const kWordAsTheDevice = %s;" % _c(c.words["asTheDevice"]))
    out.append("const char* const kWordAlbumCount = %s;" % _c(c.words["albumCount"]))
    out.append("")
    out.append("const Language kLanguages[] = {")
    for l in c.languages:
        out.append("    {%s, %s}," % (_c(l["code"]), _c(l["name"])))
    out.append("};")
    out.append("const std::size_t kLanguageCount = %d;" % len(c.languages))
    out.append("const char* const kLanguageCodes = %s;" % _c(", ".join(l["code"] for l in c.languages)))
    out += ["", "}  // namespace content", ""]
    return "\n".join(out)


def main(argv):
    argv = list(argv[1:])
    try:
        root = root_from_argv(argv)
        out_dir = ROOT
        if "--out" in argv:
            i = argv.index("--out")
            if i + 1 >= len(argv):
                raise ContentError("--out needs a folder")
            out_dir = argv[i + 1]
            del argv[i:i + 2]
        limits = "--limits" in argv
        if limits:
            argv.remove("--limits")
        espeak = "--espeak" in argv
        if espeak:
            argv.remove("--espeak")
        if argv:
            print(__doc__)
            return 2
        c = load(root)
    except ContentError as e:
        print(e, file=sys.stderr)
        return 1
    if espeak:
        for l in c.languages[1:]:
            print("%s\t%s" % (l["code"], l["espeak"]))
        return 0
    if limits:
        for s in c.sounds:
            if "maxSeconds" in s:
                print("%s\t%s" % (s["clip"], s["maxSeconds"]))
        return 0
    path = os.path.join(out_dir, TABLES)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = cpp_tables(c)
    old = None
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            old = f.read()
    if old is not None and not old.startswith(HEADER):
        print("%s: was not written by tools/content.py; not written over" % path, file=sys.stderr)
        return 1
    if old != text:  # an unchanged table keeps its time, so the build does not redo it
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    print("wrote " + TABLES)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
