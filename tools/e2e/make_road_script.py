#!/usr/bin/env python3
"""Writes tests/e2e/road.txt: the whole road of the game as an input script, touching the
places where the shipped scene draws things (see tools/scenes/make_scenes.py for the layout).

Positions are UI units (1920 x 1080, origin at the centre, y up)."""
import argparse
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
_args = argparse.ArgumentParser(description=__doc__.splitlines()[0])
_args.add_argument("--out", default=ROOT, help="write tests/e2e/ under this folder (default: the source tree)")
OUT = _args.parse_args().out
SHOTS = "@SHOTS@"  # replaced by the test with its output folder

# The spa girl stands at (20, 0) at scale 0.85; her picture is a 600 x 1000 canvas.
def at(cx, cy):
    return (20 + (cx - 300) * 0.85, (500 - cy) * 0.85)

lines = []
def say(*parts):
    lines.append(" ".join(str(p) for p in parts))

def fmt(p):
    return "%d %d" % (round(p[0]), round(p[1]))

def rub(tool_at, tip_offset, tip_points, seconds):
    """Press a tool where it is drawn and move it so that its working end visits tip_points."""
    path = [tool_at] + [(x - tip_offset[0], y - tip_offset[1]) for x, y in tip_points]
    say("drag", " ".join(fmt(p) for p in path), "over", seconds)

def zigzag(centre, half, rows, passes):
    pts = []
    for k in range(passes):
        for dy in rows:
            pts += [(centre[0] - half, centre[1] + dy), (centre[0] + half, centre[1] + dy)]
    return pts

def shot(name):
    say("screenshot", SHOTS + "/" + name + ".png")

BUTTONS = {"soap": (-420, -440), "shower": (-210, -440), "mask": (0, -440), "towel": (210, -440), "shampoo": (420, -440)}

say("# The road of one game, then a second girl, the menu bar, the rate panel and the quit question;")
say("# on the way the grown-up's gate of two links out, and a photo of the look.")
say("# Written by tools/e2e/make_road_script.py.")
say("wait 1")
say("expect-log Game state: MainMenuPanel")
shot("01_main_menu_consent")
say("tap 170 -170")            # consent OK
say("wait 0.5")
shot("02_main_menu")
say("# The privacy page is for grown-ups: its gate comes up, and its close button takes it away.")
say("tap -830 -440")           # the shield
say("wait 0.6")
shot("02a_grown_ups_gate")
say("tap 500 330")             # the gate's close button
say("wait 0.6")
say("tap 0 -110")              # Play
say("wait 1")
say("expect-log Game state: CharacterSelectionPanel")
shot("03_character_selection")
say("tap 0 -40")               # the second girl
say("wait 1.5")
say("expect-log Game state: Spa")
shot("04_spa")

say("# Soap: rub the tummy.")
say("tap", fmt(BUTTONS["soap"])); say("wait 1")
rub((430, -80), (0, 0), zigzag(at(287, 610), 115, [45, 0, -45], 5), 9)
say("wait 1.5")
shot("05_spa_soaped")

say("# Shower, first pass: rub her all over.")
say("tap", fmt(BUTTONS["shower"])); say("wait 1.2")
rub((394, 0), (0, -300), zigzag(at(287, 500), 125, [200, 70, -70, -200], 4), 10)
say("wait 4.5")
shot("06_spa_showered")

say("# Face mask with the brush.")
say("tap", fmt(BUTTONS["mask"])); say("wait 1.2")
rub((440, -40), (0, -120), zigzag(at(287, 340), 75, [30, 0, -30], 6), 9)
say("wait 1.5")
shot("07_spa_mask")

say("# Towel: wipe the mask off.")
say("tap", fmt(BUTTONS["towel"])); say("wait 1.2")
rub((430, -80), (0, 0), zigzag(at(287, 500), 125, [200, 70, -70, -200], 3), 8)
say("wait 1.5")

say("# Shampoo: the bottle pours on her head, then the drop is rubbed in.")
say("tap", fmt(BUTTONS["shampoo"])); say("wait 1.2")
rub((440, -20), (0, 130), [at(287, 225)], 1.5)
say("wait 2.5")
shot("08_spa_shampoo_drop")
rub((30, 250), (0, 0), zigzag(at(287, 225), 85, [25, 0, -25], 6), 9)
say("wait 1.5")
shot("09_spa_lather")

say("# Shower again: one touch and it rinses by itself.")
say("tap", fmt(BUTTONS["shower"])); say("wait 1.2")
rub((394, 0), (0, -300), [at(287, 500), at(200, 500), at(380, 500)], 1.5)
say("wait 7")
shot("10_spa_done")
say("tap 800 -380")            # the right arrow
say("wait 1.2")
say("expect-log Game state: Dressup")
shot("11_dressup")

say("# Every category, one item of each.")
for name, x in [("dress", 140), ("crown", 360), ("earing", 580), ("necklace", 800)]:
    say("tap", x, 330); say("wait 1.5")
    say("tap 580 20"); say("wait 0.6")
shot("12_dressup_dressed")
say("tap 830 -420")            # next
say("wait 1.5")
shot("13_end_panel")
say("# A photo of the look: the flash, then the print shrinks into the corner.")
say("tap 770 -120")            # the camera
say("wait 0.1")
shot("13a_photo_flash")
say("wait 0.7")
shot("13b_photo_print")
say("wait 2")
say("tap 450 -120")            # play again
say("wait 1.2")

say("# A second game with the third girl.")
say("tap 560 -40")
say("wait 1.5")
shot("14_spa_second_girl")

say("# The menu bar: sound off and on, then home.")
say("tap -860 455"); say("wait 0.5")
say("tap -560 455"); say("wait 0.3")
shot("15_menu_bar_sound_off")
say("tap -560 455"); say("wait 0.3")
say("tap -710 455"); say("wait 1")
say("expect-log Game state: Feedback")
shot("16_rate_panel")
say("tap -180 -170")           # the star: the store page, behind the grown-up's gate
say("wait 0.6")
shot("16a_store_gate")
say("tap 500 330")             # closed again
say("wait 0.6")
say("tap 180 -170")            # later
say("wait 1.5")
say("back")
say("wait 0.8")
say("expect-log Game state: Quit")
shot("17_quit_question")
say("tap 180 -170")            # no
say("wait 1.5")
say("tap 0 -110")              # play still works
say("wait 1")
say("quit")

out = os.path.join(OUT, "tests", "e2e", "road.txt")
os.makedirs(os.path.dirname(out), exist_ok=True)
with open(out, "w") as f:
    f.write("\n".join(lines) + "\n")
print("wrote", os.path.relpath(out, OUT))


# ---- What young children do: tests/e2e/child/*.txt ---------------------------------------------
# Each script plays the real binary (tests/e2e/child_test.sh); its "# screens:" line lists the
# screen changes the log must show, in order and nothing else, and its expect-log lines must hold.
# A "# window:" line gives the window size to play in.

def child_script(name, about, screens, body, window=None):
    global lines
    lines = []
    say("# " + about)
    say("# Written by tools/e2e/make_road_script.py.")
    say("# screens: " + " ".join(screens))
    if window:
        say("# window: " + window)
    body()
    path = os.path.join(OUT, "tests", "e2e", "child", name + ".txt")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    print("wrote", os.path.relpath(path, OUT))


def to_the_spa():
    say("wait 1"); say("tap 170 -170"); say("wait 0.6")   # consent OK
    say("tap 0 -110"); say("wait 1")                       # Play
    say("tap 0 -40"); say("wait 1.5")                      # the second girl


def soap_her():
    say("tap", fmt(BUTTONS["soap"])); say("wait 1")
    rub((430, -80), (0, 0), zigzag(at(287, 610), 115, [45, 0, -45], 5), 9)
    say("wait 1.5")


# The shower grabbed at (310, 60), left of its head at (394, 0): its water works at the head
# + (0, -90), so at the finger + (84, -150).
SHOWER_GRAB = (84, -150)


def dead_end():
    to_the_spa()
    soap_her()
    say("# Every other button before using any tool, the shower twice.")
    for b in ("shower", "mask", "towel", "shampoo", "shower"):
        say("tap", fmt(BUTTONS[b])); say("wait 0.3")
    say("wait 1")
    say("# The shower's first pass; it is grabbed where no other tool of the pile lies.")
    rub((310, 60), SHOWER_GRAB, zigzag(at(287, 500), 125, [200, 70, -70, -200], 4), 10)
    say("wait 4.5")
    say("# The second pass must still be there.")
    say("tap", fmt(BUTTONS["shower"])); say("wait 1.2")
    rub((310, 60), SHOWER_GRAB, [at(287, 500), at(200, 500), at(380, 500)], 1.5)
    say("wait 7")
    shot("dead_end_spa_done")
    say("tap 800 -380")            # the right arrow
    say("wait 1.2")
    say("expect-log Game state: Dressup")


def double_taps():
    say("wait 1"); say("tap 170 -170"); say("wait 0.6")
    say("# A double tap on Play: the second tap must not choose a girl.")
    say("tap 0 -110"); say("wait 0.1"); say("tap 0 -110"); say("wait 1")
    shot("double_tap_character_selection")
    say("tap -840 440"); say("wait 1")                     # back: the rate panel asks
    say("tap 180 -170"); say("wait 1.5")                   # later
    say("# A double tap on a girl: the second tap lands on the fresh spa and does nothing there.")
    say("tap 0 -110"); say("wait 1")
    say("tap 0 -40"); say("wait 0.1"); say("tap 0 -40"); say("wait 1")
    say("expect-log Game state: Spa")


def closing_panel():
    say("wait 1"); say("tap 170 -170"); say("wait 0.6")
    say("tap 0 -110"); say("wait 1")
    say("tap -840 440"); say("wait 1")                     # back: the second start asks for a rating
    say("expect-log Game state: Feedback")
    say("tap 180 -170"); say("wait 0.3")                   # Later: the panel shrinks for a second
    say("# Play under the closing panel must not be pressed.")
    say("tap 0 -110"); say("wait 0.2"); say("tap 0 -110"); say("wait 1.5")
    shot("closing_panel_after")
    say("tap 0 -110"); say("wait 1")                       # now Play works


def lost_tool():
    to_the_spa()
    say("tap", fmt(BUTTONS["soap"])); say("wait 1")
    say("# Let go of the soap on the bar below the picture, then beyond the window's right edge.")
    say("drag 430 -80 430 -300 430 -700 over 0.6")
    say("wait 1")
    say("drag 430 -80 900 -80 1400 -80 over 0.6")
    say("wait 1")
    shot("lost_tool_soap_back")
    say("# It flew back to its place: it can be taken from there and rubbed on her.")
    rub((430, -80), (0, 0), zigzag(at(287, 610), 115, [45, 0, -45], 2), 4)
    say("wait 0.5")
    say("expect-log Item is SoapZone0")


child_script("dead_end", "Every button pressed before any tool is used: the spa can still be finished.",
             ["MainMenuPanel", "CharacterSelectionPanel", "Spa", "Dressup"], dead_end)
child_script("double_taps", "Double taps open one screen, never two.",
             ["MainMenuPanel", "CharacterSelectionPanel", "MainMenuPanel", "Feedback", "MainMenuPanel",
              "CharacterSelectionPanel", "Spa"], double_taps)
child_script("closing_panel", "Nothing under a closing panel can be pressed.",
             ["MainMenuPanel", "CharacterSelectionPanel", "MainMenuPanel", "Feedback", "MainMenuPanel",
              "CharacterSelectionPanel"], closing_panel)
child_script("lost_tool", "A tool let go where it cannot be seen comes back (a 4:3 window).",
             ["MainMenuPanel", "CharacterSelectionPanel", "Spa"], lost_tool, window="1024x768")
