#!/usr/bin/env python3
"""Writes tests/e2e/access/*.txt: the whole road of one game played with taps only (tap instead of
drag) and with one key only (one-switch play), as input scripts for tests/e2e/access_test.sh. The
places are read from the scene the scene generator wrote (scenes/main.json), by object id. A
script's "# settings:" line lists the settings file's keys the run starts with.

Positions are UI units (1920 x 1080, origin at the centre, y up)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "tools"))
import layout as L  # noqa: E402
import spa_content  # noqa: E402
from scene_places import Places, Script, options, read_scene  # noqa: E402

OPTS = options(__doc__)


P = Places(read_scene(OPTS.scene))
S = Script(OPTS.out)
say, tap, shot = S.say, S.tap, S.shot


def on_spa_girl(cx, cy):
    return L.on_screen(P.at("spaCharacter"), P.scale("spaCharacter"), cx, cy)


ROAD = ["MainMenuPanel", "CharacterSelectionPanel", "Spa", "Dressup"]


def write(name, about, settings, screens=ROAD):
    """A script; its "# settings:" keys start the run ("ago:S" is the wall clock S seconds before
    the run), its "# screens:" line the screen changes the log must show."""
    S.write(os.path.join("tests", "e2e", "access", name + ".txt"),
            ["# " + about, "# Written by tools/e2e/make_access_scripts.py.", "# settings: " + " ".join(settings),
             "# screens: " + " ".join(screens)])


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
        say("expect-log Tap to apply: %s picked up" % P.name_of(tool))
        tap(HER); say("wait", seconds)
        say("expect-log Tap to apply: %s done" % P.name_of(tool))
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
    choose(P.name_of("consentOk"))
    choose(P.name_of("playButton"))
    say("expect-log Game state: CharacterSelectionPanel")
    choose(P.name_of("csGirl2"))
    say("expect-log Game state: Spa")
    for button, tool, seconds in STEPS:
        if button:
            choose(P.name_of(button))
        choose(P.name_of(tool))
        say("wait-log Tap to apply: %s done" % P.name_of(tool))
    shot("switch_spa_done")
    choose(P.name_of("spaRightArrow"))
    say("expect-log Game state: Dressup")
    grid = P.find("dressGrid")["children"]
    for kind in ["dress", "crown", "earing", "necklace"]:
        choose("Cat_" + kind)
        say("wait 0.8")  # the grid comes up
        choose(grid[2]["name"])
    choose(P.name_of("dressRightArrow"))
    say("wait 1.5")
    say("expect-log The look is framed")
    shot("switch_end_panel")
    say("quit")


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


rest_after_restart()
write("rest", "The play-time limit outlives a restart within the hour.",
      ["GDPRInit=1", "play_limit_minutes=10", "play_started_at=ago:660"], ["MainMenuPanel"])
