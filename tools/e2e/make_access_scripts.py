#!/usr/bin/env python3
"""Writes tests/e2e/access/*.txt: the whole road of one game played with taps only (tap instead of
drag) and with one key only (one-switch play), as input scripts for tests/e2e/access_test.sh. The
places are read from the scene the scene generator wrote (scenes/main.json), by object id. A
script's "# settings:" line lists the settings file's keys the run starts with.

Positions are UI units (1920 x 1080, origin at the centre, y up)."""
import argparse
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import layout as L  # noqa: E402
import spa_content  # noqa: E402

_args = argparse.ArgumentParser(description=__doc__.splitlines()[0])
_args.add_argument("--out", default=ROOT, help="write tests/e2e/ under this folder (default: the source tree)")
_args.add_argument("--scene", default=os.path.join(ROOT, "scenes", "main.json"), help="the scene to read places from")
OPTS = _args.parse_args()
SHOTS = "@SHOTS@"


def read_scene(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if text.startswith("//"):
        text = text.split("\n", 1)[1] if "\n" in text else ""
    return json.loads(text)


class Places:
    """Where the scene puts its objects, found by id (then by the name of an object below it)."""

    def __init__(self, scene):
        self.by_id, self.frames = {}, {}
        for o in scene["objects"]:
            self._visit(o, (0, 0, 1, 1))

    def _visit(self, o, parent):
        x, y = (o.get("position") or [0, 0])[:2]
        sx, sy = (o.get("scale") or [1, 1])[:2]
        mine = (parent[0] + x * parent[2], parent[1] + y * parent[3], parent[2] * sx, parent[3] * sy)
        self.frames[id(o)] = mine
        if o.get("id"):
            self.by_id[o["id"]] = o
        for child in o.get("children", []):
            self._visit(child, mine)

    def find(self, id_, name=None):
        o = self.by_id.get(id_)
        if o is None:
            sys.exit("make_access_scripts.py: the scene has no object with the id '%s'" % id_)
        if name:
            level = o.get("children", [])
            while level and not any(c["name"] == name for c in level):
                level = [g for c in level for g in c.get("children", [])]
            o = next((c for c in level if c["name"] == name), None)
            if o is None:
                sys.exit("make_access_scripts.py: '%s' has nothing named %s below it" % (id_, name))
        return o

    def at(self, id_, name=None):
        f = self.frames[id(self.find(id_, name))]
        return (f[0], f[1])

    def scale(self, id_):
        return self.frames[id(self.find(id_))][2]

    def grid_cell(self, id_, k):
        """Where the grid lays out its k-th cell (0 first), as Grid::Arrange does."""
        o = self.find(id_)
        g = next(c.get("fields", {}) for c in o.get("components", []) if c["class"] == "Grid")
        n = len(o.get("children", []))
        per_line = g.get("perRow") or n
        cols, rows = min(per_line, n), (n + per_line - 1) // per_line
        w, h = g.get("cellWidth", 200), g.get("cellHeight", 200)
        x = -0.5 * (cols - 1) * w + (k % per_line) * w
        y = 0.5 * (rows - 1) * h - (k // per_line) * h
        f = self.frames[id(o)]
        return (f[0] + x * f[2], f[1] + y * f[3])

    def tool_name(self, id_):
        return self.find(id_)["name"]


P = Places(read_scene(OPTS.scene))
lines = []


def say(*parts):
    lines.append(" ".join(str(p) for p in parts))


def fmt(p):
    return "%d %d" % (round(p[0]), round(p[1]))


def tap(p):
    say("tap", fmt(p))


def shot(name):
    say("screenshot", SHOTS + "/" + name + ".png")


def on_spa_girl(cx, cy):
    return L.on_screen(P.at("spaCharacter"), P.scale("spaCharacter"), cx, cy)


ROAD = ["MainMenuPanel", "CharacterSelectionPanel", "Spa", "Dressup"]


def write(name, about, settings, screens=ROAD):
    """A script; its "# settings:" keys start the run ("ago:S" is the wall clock S seconds before
    the run), its "# screens:" line the screen changes the log must show."""
    path = os.path.join(OPTS.out, "tests", "e2e", "access", name + ".txt")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    head = ["# " + about, "# Written by tools/e2e/make_access_scripts.py.", "# settings: " + " ".join(settings),
            "# screens: " + " ".join(screens)]
    with open(path, "w") as f:
        f.write("\n".join(head + lines) + "\n")
    print("wrote", os.path.relpath(path, OPTS.out))


# ---- Taps only -----------------------------------------------------------------------------------
# Each treatment: its button, a tap on the tool (it is picked up), a tap on her (it goes to work by
# itself); the log says when the tool has done its step.
# How long a tool may work by itself (a second pass is over sooner; the bottle only pours).
SECONDS = {"shampooTool": 4, "showerTool": 14}
STEPS = []
for _s in spa_content.load_or_exit().steps:
    STEPS.append((_s["button"], _s["tool"], 8 if _s["second_pass"] else SECONDS.get(_s["tool"], 12)))
    if _s["then_tool"]:
        STEPS.append((None, _s["then_tool"], 12))
HER = on_spa_girl(287, 640)  # her tummy: clear of every tool where it lies, and of the drop on her hair


def taps_only():
    say("wait 1")
    tap(P.at("consentOk")); say("wait 0.6")
    tap(P.at("playButton")); say("wait 1")
    say("expect-log Game state: CharacterSelectionPanel")
    tap(P.at("csGirl2")); say("wait 1.5")
    say("expect-log Game state: Spa")
    for button, tool, seconds in STEPS:
        if button:
            tap(P.at(button)); say("wait 1.2")
        else:
            say("wait 1.5")  # the drop comes after the pour
        tap(P.at(tool)); say("wait 0.3")
        say("expect-log Tap to apply: %s picked up" % P.tool_name(tool))
        tap(HER); say("wait", seconds)
        say("expect-log Tap to apply: %s done" % P.tool_name(tool))
    shot("taps_spa_done")
    tap(P.at("spaRightArrow")); say("wait 1.2")
    say("expect-log Game state: Dressup")
    for kind in ["dress", "crown", "earing", "necklace"]:
        tap(P.at("dressNav", "Cat_" + kind)); say("wait 1.5")
        tap(P.grid_cell("dressGrid", 2)); say("wait 0.6")
    tap(P.at("dressRightArrow")); say("wait 1.5")
    say("expect-log The look is framed")
    shot("taps_end_panel")
    say("quit")


lines = []
taps_only()
write("taps", "The whole road of one game with taps only: tap instead of drag is on.", ["tap_to_apply=1"])


# ---- One key only --------------------------------------------------------------------------------
# The highlight moves by itself; the script waits, as a child watches, until it rests on what is
# wanted, and presses the one key. In the spa a press on a tool applies it.
def choose(name):
    say("wait-log Switch: " + name)
    say("key space")
    say("wait 0.2")


def one_key():
    say("wait 0.5")
    choose(P.tool_name("consentOk"))
    choose(P.tool_name("playButton"))
    say("expect-log Game state: CharacterSelectionPanel")
    choose(P.tool_name("csGirl2"))
    say("expect-log Game state: Spa")
    for button, tool, seconds in STEPS:
        if button:
            choose(P.tool_name(button))
        choose(P.tool_name(tool))
        say("wait-log Tap to apply: %s done" % P.tool_name(tool))
    shot("switch_spa_done")
    choose(P.tool_name("spaRightArrow"))
    say("expect-log Game state: Dressup")
    grid = P.find("dressGrid")["children"]
    for kind in ["dress", "crown", "earing", "necklace"]:
        choose("Cat_" + kind)
        say("wait 0.8")  # the grid comes up
        choose(grid[2]["name"])
    choose(P.tool_name("dressRightArrow"))
    say("wait 1.5")
    say("expect-log The look is framed")
    shot("switch_end_panel")
    say("quit")


lines = []
one_key()
write("switch", "The whole road of one game with one key only: one-switch play is on, at its quickest pace.",
      ["one_switch=1", "switch_pace_ms=1000"])


# ---- The play-time limit, over a restart ---------------------------------------------------------
# Ten minutes of play began eleven minutes before this run: the rest is there at once, and the
# Play button under it opens nothing.
def rest_after_restart():
    say("wait 1")
    say("expect-log Time for a rest")
    shot("rest")
    tap(P.at("playButton")); say("wait 1")
    say("back"); say("wait 1")
    say("quit")


lines = []
rest_after_restart()
write("rest", "The play-time limit outlives a restart within the hour.",
      ["GDPRInit=1", "play_limit_minutes=10", "play_started_at=ago:660"], ["MainMenuPanel"])
