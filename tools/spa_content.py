#!/usr/bin/env python3
"""The spa's treatments (content/spa_steps.json): read and checked for the scene generator, the
road generator and the tests; run as a script it writes the C++ table of them,
spa/spa_steps_table.h and spa/spa_steps_table.cpp.

A bad file stops with one line naming the file and the place in it."""
import argparse
import json
import math
import os
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import layout as L  # noqa: E402

MAX_BYTES = 1 << 20
KINDS = ("rubbing", "wipe", "two_passes", "pour")
CUE_WHEN = ("every", "counted", "never")
BAR_MODES = ("stands", "slides_in")
PRAISE = "PlayRandomVoices"  # the game manager's: one of the praise voices


class ContentError(Exception):
    pass


def _f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def strokes_to_fill(stroke):
    """Strokes of `stroke` that take a layer from 0 to full, summed as the game sums them (32-bit
    floats, held within [0, 1])."""
    alpha, n = 0.0, 0
    while alpha < 1 and n < 10000:
        alpha, n = min(1.0, _f32(alpha + _f32(stroke))), n + 1
    return n


def strokes_to_wipe(stroke, down_to=0.1):
    """Strokes that take a full layer down to `down_to` or below."""
    alpha, n = 1.0, 0
    while alpha > _f32(down_to) and n < 10000:
        alpha, n = max(0.0, _f32(alpha - _f32(stroke))), n + 1
    return n


class Spa:
    def __init__(self, path, data):
        self.path = path
        where = lambda *p: "%s: %s" % (path, "/".join(str(x) for x in p))  # noqa: E731

        def need(obj, key, kind, *place, optional=False, default=None):
            if not isinstance(obj, dict):
                raise ContentError(where(*place) + ": expected an object")
            if key not in obj:
                if optional:
                    return default
                raise ContentError(where(*place, key) + ": missing")
            v = obj[key]
            ok = {"str": lambda: isinstance(v, str) and v != "",
                  "num": lambda: isinstance(v, (int, float)) and not isinstance(v, bool) and math.isfinite(v),
                  "bool": lambda: isinstance(v, bool),
                  "list": lambda: isinstance(v, list),
                  "dict": lambda: isinstance(v, dict),
                  "vec3": lambda: isinstance(v, list) and len(v) == 3 and all(
                      isinstance(x, (int, float)) and not isinstance(x, bool) for x in v),
                  "vec2": lambda: isinstance(v, list) and len(v) == 2 and all(
                      isinstance(x, (int, float)) and not isinstance(x, bool) for x in v)}[kind]()
            if not ok:
                raise ContentError(where(*place, key) + ": expected " + {"str": "a non-empty text", "num": "a number",
                                                                         "bool": "true or false", "list": "a list",
                                                                         "dict": "an object",
                                                                         "vec3": "three numbers",
                                                                         "vec2": "two numbers"}[kind])
            return v

        bar = need(data, "bar", "dict")
        self.bar = {k: need(bar, k, "vec3", "bar") for k in ("rest", "entrance", "exit")}

        self.buttons, self.button_index = [], {}
        for i, b in enumerate(need(data, "buttons", "list")):
            button = {k: need(b, k, "str", "buttons", i) for k in ("id", "picture", "field", "handler")}
            if button["id"] in self.button_index:
                raise ContentError(where("buttons", i, "id") + ": '%s' named twice" % button["id"])
            self.button_index[button["id"]] = i
            self.buttons.append(button)

        self.tools, self.tool_index = [], {}
        for i, t in enumerate(need(data, "tools", "list")):
            tool = {k: need(t, k, "str", "tools", i) for k in ("id", "field", "controller", "kind", "zone", "appear_cue")}
            if tool["kind"] not in KINDS:
                raise ContentError(where("tools", i, "kind") + ": '%s' is none of %s" % (tool["kind"], ", ".join(KINDS)))
            if tool["id"] in self.tool_index:
                raise ContentError(where("tools", i, "id") + ": '%s' named twice" % tool["id"])
            tool["stroke"] = need(t, "stroke", "num", "tools", i, optional=tool["kind"] == "pour", default=0)
            if tool["kind"] != "pour" and not 0 < tool["stroke"] <= 1:
                raise ContentError(where("tools", i, "stroke") + ": a stroke lies in (0, 1]")
            tool["rub_cue"] = need(t, "rub_cue", "str", "tools", i, optional=True, default="")
            tool["rub_cue_when"] = need(t, "rub_cue_when", "str", "tools", i, optional=True, default="never")
            if tool["rub_cue_when"] not in CUE_WHEN:
                raise ContentError(where("tools", i, "rub_cue_when") + ": none of " + ", ".join(CUE_WHEN))
            tool["reverses_bar"] = need(t, "reverses_bar", "bool", "tools", i, optional=True, default=False)
            tool["fades_out"] = need(t, "fades_out", "bool", "tools", i, optional=True, default=False)
            for key in ("rest", "below", "pours_to"):
                tool[key] = need(t, key, "vec3", "tools", i, optional=True)
            if tool["kind"] == "two_passes" and (tool["rest"] is None or tool["below"] is None):
                raise ContentError(where("tools", i) + ": a tool of two passes needs 'rest' and 'below'")
            if tool["kind"] == "pour" and tool["pours_to"] is None:
                raise ContentError(where("tools", i, "pours_to") + ": missing")
            # Its object in the scene: where it lies, its picture, its working end, its hint hand.
            for key in ("object", "place", "picture"):
                tool[key] = need(t, key, "str", "tools", i)
            tool["lies_at"] = need(t, "lies_at", "vec2", "tools", i)
            tool["tip"] = need(t, "tip", "vec2", "tools", i)
            tool["box"] = need(t, "box", "vec2", "tools", i, optional=True)
            tool["radius"] = need(t, "radius", "num", "tools", i, optional=tool["box"] is not None, default=0)
            tool["depth"] = need(t, "depth", "num", "tools", i, optional=True, default=2)
            tool["spot"] = need(t, "spot", "vec2", "tools", i, optional=True)
            hand = need(t, "hand", "dict", "tools", i)
            tool["hand"] = {"id": need(hand, "id", "str", "tools", i, "hand"), "at": need(hand, "at", "vec2", "tools", i, "hand"),
                            "to": need(hand, "to", "vec2", "tools", i, "hand", optional=True),
                            "shown": need(hand, "shown", "bool", "tools", i, "hand", optional=True, default=True)}
            if tool["hand"]["to"] is None and tool["spot"] is None:
                raise ContentError(where("tools", i, "hand", "to") + ": a hand with no spot to show the way to needs 'to'")
            rub = need(t, "rub", "dict", "tools", i)
            place = ("tools", i, "rub")
            tool["rub"] = {"at": need(rub, "at", "vec2", *place), "seconds": need(rub, "seconds", "num", *place),
                           "half": need(rub, "half", "num", *place, optional=True)}
            if tool["rub"]["half"] is not None:
                tool["rub"]["rows"] = need(rub, "rows", "list", *place)
                tool["rub"]["passes"] = need(rub, "passes", "num", *place)
            if tool["kind"] == "two_passes":
                tool["rub"]["second_pass"] = need(rub, "second_pass", "list", *place)
                tool["rub"]["second_seconds"] = need(rub, "second_seconds", "num", *place)
            tool["children"] = []
            for j, ch in enumerate(need(t, "children", "list", "tools", i, optional=True, default=[])):
                tool["children"].append({"name": need(ch, "name", "str", "tools", i, "children", j),
                                         "picture": need(ch, "picture", "str", "tools", i, "children", j, optional=True),
                                         "at": need(ch, "at", "vec2", "tools", i, "children", j),
                                         "depth": need(ch, "depth", "num", "tools", i, "children", j, optional=True, default=1)})
            for key, kinds in (("washes_off", ("two_passes",)), ("rinses_off", ("two_passes",)), ("wipes_off", ("wipe",)),
                               ("pour_cue", ("pour",))):
                tool[key] = need(t, key, "str", "tools", i, optional=tool["kind"] not in kinds)
            if tool["kind"] == "wipe":
                tool["strokes"] = strokes_to_wipe(tool["stroke"])
            elif tool["kind"] != "pour":
                tool["strokes"] = strokes_to_fill(tool["stroke"])
            self.tool_index[tool["id"]] = i
            self.tools.append(tool)

        zones = need(data, "zones", "dict")
        # One picture stands for every girl on the spa screen (the screen swaps its texture), so
        # the zones are those of every girl's canvas.
        for girl in zones:
            if girl != "*":
                raise ContentError(where("zones", girl) + ": the spa's zones are every girl's ('*')")
        self.zones = {}
        for tag, z in need(zones, "*", "dict", "zones").items():
            box = need(z, "box", "list", "zones", "*", tag)
            grid = need(z, "grid", "list", "zones", "*", tag)
            if len(box) != 4 or not all(isinstance(v, (int, float)) for v in box) or box[0] >= box[2] or box[1] >= box[3]:
                raise ContentError(where("zones", "*", tag, "box") + ": expected left, top, right, bottom")
            if len(grid) != 2 or not all(isinstance(v, int) and 1 <= v <= 8 for v in grid):
                raise ContentError(where("zones", "*", tag, "grid") + ": expected columns and rows, 1 to 8")
            zone = {"layer": need(z, "layer", "str", "zones", "*", tag), "box": box, "grid": grid}
            # Its layer on her picture: the pictures that a stroke fades in (or out).
            for key in ("object", "prefix"):
                zone[key] = need(z, key, "str", "zones", "*", tag)
            zone["depth"] = need(z, "depth", "num", "zones", "*", tag)
            zone["at"] = need(z, "at", "vec2", "zones", "*", tag, optional=True, default=[0, 0])
            zone["fades"] = need(z, "fades", "num", "zones", "*", tag, optional=True)
            zone["pictures"] = []
            for j, pic in enumerate(need(z, "pictures", "list", "zones", "*", tag)):
                place = ("zones", "*", tag, "pictures", j)
                entry = {"name": need(pic, "name", "str", *place), "id": need(pic, "id", "str", *place, optional=True),
                         "at": need(pic, "at", "vec2", *place, optional=True, default=[0, 0]),
                         "depth": need(pic, "depth", "num", *place),
                         "picture": need(pic, "picture", "str", *place, optional="girls" in pic),
                         "girls": need(pic, "girls", "str", *place, optional=True)}
                zone["pictures"].append(entry)
            self.zones[tag] = zone
        for i, tool in enumerate(self.tools):
            for key in ("zone", "washes_off", "rinses_off", "wipes_off"):
                if tool.get(key) and tool[key] not in self.zones:
                    raise ContentError(where("tools", i, key) + ": no zone tagged '%s'" % tool[key])
        self.mask = need(data, "mask", "str")
        if self.mask not in self.zones:
            raise ContentError(where("mask") + ": no zone tagged '%s'" % self.mask)

        self.steps, self.step_index = [], {}
        for i, s in enumerate(need(data, "steps", "list")):
            step = {k: need(s, k, "str", "steps", i) for k in ("id", "flag", "button", "tool", "bar", "voice")}
            if step["id"] in self.step_index:
                raise ContentError(where("steps", i, "id") + ": '%s' named twice" % step["id"])
            if step["button"] not in self.button_index:
                raise ContentError(where("steps", i, "button") + ": no button '%s'" % step["button"])
            for key in ("tool", "then_tool"):
                v = step[key] if key == "tool" else need(s, key, "str", "steps", i, optional=True)
                if v is not None and v not in self.tool_index:
                    raise ContentError(where("steps", i, key) + ": no tool '%s'" % v)
                step[key] = v
            if step["bar"] not in BAR_MODES:
                raise ContentError(where("steps", i, "bar") + ": none of " + ", ".join(BAR_MODES))
            step["after"] = []
            for j, a in enumerate(need(s, "after", "list", "steps", i)):
                if a not in self.step_index:
                    raise ContentError(where("steps", i, "after", j) + ": '%s' is not a step before this one" % a)
                step["after"].append(a)
            for key in ("press_cue", "accept_cue", "done", "done_cue", "then_say", "puts_away"):
                step[key] = need(s, key, "str", "steps", i, optional=True, default="")
            if step["puts_away"] and step["puts_away"] not in self.step_index:
                raise ContentError(where("steps", i, "puts_away") + ": '%s' is not a step before this one" % step["puts_away"])
            step["second_pass"] = need(s, "second_pass", "bool", "steps", i, optional=True, default=False)
            if step["second_pass"]:
                if self.tools[self.tool_index[step["tool"]]]["kind"] != "two_passes":
                    raise ContentError(where("steps", i, "second_pass") + ": its tool has one pass")
                step["seconds"] = need(s, "seconds", "num", "steps", i)
            elif not step["done"]:
                raise ContentError(where("steps", i, "done") + ": missing (the handler its treatment's end calls)")
            self.step_index[step["id"]] = i
            self.steps.append(step)
        if not self.steps:
            raise ContentError(where("steps") + ": no steps")
        if not self.steps[-1]["second_pass"]:
            raise ContentError(where("steps", len(self.steps) - 1) + ": the last step is the shower's second pass")
        # Every cue is one the content's sounds name (or the game manager's praise voice).
        for i, t in enumerate(self.tools):
            for key in ("rub_cue", "appear_cue", "pour_cue"):
                self._check_cue(where("tools", i, key), t[key])
        for i, st in enumerate(self.steps):
            for key in ("press_cue", "accept_cue", "voice", "done_cue", "then_say"):
                self._check_cue(where("steps", i, key), st[key])

    cues = None  # the sound manager's cues, from content/sounds.json

    def _check_cue(self, place, cue):
        if cue and cue != PRAISE and self.cues is not None and cue not in self.cues:
            raise ContentError(place + ": no sound's cue is '%s' (content/sounds.json)" % cue)

    def tool(self, tool_id):
        return self.tools[self.tool_index[tool_id]]

    def button(self, button_id):
        return self.buttons[self.button_index[button_id]]

    def step(self, step_id):
        return self.steps[self.step_index[step_id]]

    def strokes(self, step_id):
        """Counted strokes that end the step's treatment (none for a pour or a second pass)."""
        s = self.step(step_id)
        return None if s["second_pass"] else self.tool(s["tool"]).get("strokes")


SHIPPED = os.path.join(ROOT, "content")


def load(root=None):
    """The spa of a content folder (the shipped one, or a fixture's; a fixture without its own
    spa_steps.json has the shipped steps, as tools/content.py does with its files)."""
    own = os.path.join(root or SHIPPED, "spa_steps.json")
    path = own if os.path.exists(own) else os.path.join(SHIPPED, "spa_steps.json")
    try:
        with open(path, "rb") as f:
            raw = f.read(MAX_BYTES + 1)
    except OSError as e:
        raise ContentError("%s: cannot be read (%s)" % (path, e.strerror))
    if len(raw) > MAX_BYTES:
        raise ContentError("%s: larger than %d bytes" % (path, MAX_BYTES))
    try:
        data = json.loads(raw.decode("utf-8"))
    except (UnicodeDecodeError, json.JSONDecodeError) as e:
        raise ContentError("%s: not JSON (%s)" % (path, e))
    Spa.cues = _sound_cues(root)
    return Spa(path, data)


def _sound_cues(root):
    """The cues of content/sounds.json (the content folder's, else the shipped one); none to check
    against when it cannot be read (tools/content.py reports that file itself)."""
    own = os.path.join(root or SHIPPED, "sounds.json")
    path = own if os.path.exists(own) else os.path.join(SHIPPED, "sounds.json")
    try:
        with open(path, "rb") as f:
            sounds = json.loads(f.read(MAX_BYTES).decode("utf-8")).get("sounds", [])
        return {s["cue"] for s in sounds if isinstance(s, dict) and isinstance(s.get("cue"), str)}
    except (OSError, ValueError, AttributeError):
        return None


def load_or_exit(root=None):
    try:
        return load(root)
    except ContentError as e:
        sys.exit(str(e))


# ---- The C++ table ---------------------------------------------------------------------------------
def _vec(v):
    return "{%s}" % ", ".join("%g" % x for x in v)


def _float(x):
    text = "%g" % x
    return text + ("f" if "." in text or "e" in text else ".0f")


def _text(s):
    return json.dumps(s)


def cpp_table(spa):
    """The table's header (the same for every content folder: a fixture's table links in place of
    the shipped one) and its rows."""
    h = """// Written by tools/spa_content.py; do not edit. The rows are in spa/spa_steps_table.cpp,
// written from content/spa_steps.json and tools/layout.py.
// The spa's treatments in their order, their tools and buttons, and the places the spa's code
// moves things to. Nothing here depends on the content: a test's content folder links its own
// rows in place of the shipped ones.
#pragma once
#include <cstddef>
#include <span>

#include "platform/runtime/math.h"

namespace spa::table {

enum class Kind { kRubbing, kWipe, kTwoPasses, kPour };
enum class CueWhen { kEvery, kCounted, kNever };

struct Tool {
  const char* id;          // its object in the scene
  const char* field;       // the spa screen's field that holds it
  const char* controller;  // its contact controller's class
  Kind kind;
  const char* zone;        // the tag of the zones it works on
  float stroke;            // one counted stroke
  int strokes;             // counted strokes that end its treatment (0: one touch or timed)
  const char* rubCue;      // heard on contact ("" none)
  CueWhen rubCueWhen;
  const char* appearCue;   // heard as it comes out
  bool reversesBar;        // its end slides the bar back with the bar's tween
  bool fadesOut;           // done, it fades out and goes instead of closing
};

struct Step {
  const char* id;
  const char* flag;         // the spa screen's field that records its press was taken
  int button;               // index into Buttons()
  int tool;                 // index into Tools()
  int thenTool;             // the tool its first one leads to (-1: none)
  int after[4];             // steps whose press must have been taken first (-1: none)
  bool barSlidesIn;         // the bar comes in empty from the left; else it stands where it is
  const char* pressCue;     // heard on every press of its button, taken or not
  const char* acceptCue;    // heard when the press is taken
  const char* voice;        // the line that asks for it
  const char* done;         // the screen's handler that the end of its treatment calls ("" none)
  const char* doneCue;      // heard when its treatment ends
  int putsAway;             // the step whose unused tool goes back when this one ends (-1: none)
  bool secondPass;          // the tool's second pass, which runs by itself
  float seconds;            // a second pass: from its start to its end
};

struct Button {
  const char* id;
  const char* field;        // the spa screen's field that holds it
  const char* handler;
};

extern const Tool kTools[];
extern const std::size_t kToolCount;
extern const Button kButtons[];
extern const std::size_t kButtonCount;
extern const Step kSteps[];
extern const std::size_t kStepCount;

inline std::span<const Tool> Tools() { return {kTools, kToolCount}; }
inline std::span<const Button> Buttons() { return {kButtons, kButtonCount}; }
inline std::span<const Step> Steps() { return {kSteps, kStepCount}; }

// Places, in UI units.
extern const eng::Vec3 kBarRest;
extern const eng::Vec3 kBarEntrance;  // off the left edge, where it slides in from
extern const eng::Vec3 kBarExit;      // where it leaves to at the end
extern const eng::Vec3 kShowerRest;
extern const eng::Vec3 kShowerBelow;  // below the screen, where its second pass rises from
extern const eng::Vec3 kPourAt;       // where the bottle tips over her head
// On the girl's picture (a child of the character).
extern const eng::Vec3 kBlinkOnPicture;
extern const eng::Vec3 kMaskOnPicture;

}  // namespace spa::table
"""
    kind = {"rubbing": "kRubbing", "wipe": "kWipe", "two_passes": "kTwoPasses", "pour": "kPour"}
    when = {"every": "kEvery", "counted": "kCounted", "never": "kNever"}
    b = lambda v: "true" if v else "false"  # noqa: E731
    c = ["// Written by tools/spa_content.py from content/spa_steps.json and tools/layout.py; do not edit.\n",
         '#include "spa/spa_steps_table.h"\n\nnamespace spa::table {\n\nconst Tool kTools[] = {\n']
    for t in spa.tools:
        c.append("    {%s, %s, %s, Kind::%s, %s, %s, %d, %s, CueWhen::%s, %s, %s, %s},\n" % (
            _text(t["id"]), _text(t["field"]), _text(t["controller"]), kind[t["kind"]], _text(t["zone"]), _float(t["stroke"]),
            t.get("strokes", 0), _text(t["rub_cue"]), when[t["rub_cue_when"]], _text(t["appear_cue"]),
            b(t["reverses_bar"]), b(t["fades_out"])))
    c.append("};\nconst std::size_t kToolCount = %d;\n\nconst Button kButtons[] = {\n" % len(spa.tools))
    for bt in spa.buttons:
        c.append("    {%s, %s, %s},\n" % (_text(bt["id"]), _text(bt["field"]), _text(bt["handler"])))
    c.append("};\nconst std::size_t kButtonCount = %d;\n\nconst Step kSteps[] = {\n" % len(spa.buttons))
    for s in spa.steps:
        after = [spa.step_index[a] for a in s["after"]] + [-1] * (4 - len(s["after"]))
        c.append("    {%s, %s, %d, %d, %d, {%s}, %s, %s, %s, %s, %s, %s, %d, %s, %s},\n" % (
            _text(s["id"]), _text(s["flag"]), spa.button_index[s["button"]], spa.tool_index[s["tool"]],
            spa.tool_index[s["then_tool"]] if s["then_tool"] else -1, ", ".join(str(a) for a in after),
            b(s["bar"] == "slides_in"), _text(s["press_cue"]), _text(s["accept_cue"]),
            _text(s["voice"]), _text(s["done"]), _text(s["done_cue"]),
            spa.step_index[s["puts_away"]] if s["puts_away"] else -1, b(s["second_pass"]), _float(s.get("seconds", 0))))
    c.append("};\nconst std::size_t kStepCount = %d;\n\n" % len(spa.steps))
    shower = next(t for t in spa.tools if t["kind"] == "two_passes")
    pour = next((t for t in spa.tools if t["kind"] == "pour"), None)
    for name, v in (("kBarRest", spa.bar["rest"]), ("kBarEntrance", spa.bar["entrance"]), ("kBarExit", spa.bar["exit"]),
                    ("kShowerRest", shower["rest"]), ("kShowerBelow", shower["below"]),
                    ("kPourAt", pour["pours_to"] if pour else [0, 0, 0]),
                    ("kBlinkOnPicture", list(L.BLINK_ON_PICTURE) + [0]),
                    ("kMaskOnPicture", list(spa.zones[spa.mask]["at"]) + [0])):
        c.append("const eng::Vec3 %s%s;\n" % (name, _vec(v)))
    c.append("\n}  // namespace spa::table\n")
    return h, "".join(c)


def main():
    args = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    args.add_argument("--out", default=ROOT, help="write spa/ under this folder (default: the source tree)")
    args.add_argument("--content", default=None, help="a content folder (default: the shipped content/)")
    opts = args.parse_args()
    spa = load_or_exit(opts.content)
    if any(len(s["after"]) > 4 for s in spa.steps):
        sys.exit("%s: a step waits for at most four others" % spa.path)
    h, cpp = cpp_table(spa)
    os.makedirs(os.path.join(opts.out, "spa"), exist_ok=True)
    for name, text in (("spa/spa_steps_table.h", h), ("spa/spa_steps_table.cpp", cpp)):
        with open(os.path.join(opts.out, name), "w", encoding="utf-8") as f:
            f.write(text)
        print("wrote " + name)


if __name__ == "__main__":
    main()
