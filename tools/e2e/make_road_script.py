#!/usr/bin/env python3
"""Writes tests/e2e/road.txt: the whole road of the game as an input script, touching the
places where the shipped scene draws things. The places are read from the scene the scene
generator wrote (scenes/main.json), found by object id; spots on a girl are canvas pixels of her
picture (tools/layout.py).

Positions are UI units (1920 x 1080, origin at the centre, y up)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "tools"))
import layout as L  # noqa: E402
import spa_content  # noqa: E402
from scene_places import Places, Script, fmt, options, read_scene  # noqa: E402

OPTS = options(__doc__)


P = Places(read_scene(OPTS.scene))


def on_spa_girl(cx, cy):
    """A canvas pixel of the spa girl, in UI units."""
    return L.on_screen(P.at("spaCharacter"), P.scale("spaCharacter"), cx, cy)


# ---- The script ----------------------------------------------------------------------------------
S = Script(OPTS.out)
say, tap, shot = S.say, S.tap, S.shot

def rub(tool_id, tip_points, seconds, finger=None, reach=None):
    """Press a tool where it lies (or at `finger` on it) and move it so that its working end
    visits tip_points; `reach` (from the finger to the working end) is read from the scene."""
    tool_at, tip = P.tip(tool_id)
    finger = finger or tool_at
    reach = reach or (tool_at[0] + tip[0] - finger[0], tool_at[1] + tip[1] - finger[1])
    path = [finger] + [(x - reach[0], y - reach[1]) for x, y in tip_points]
    say("drag", " ".join(fmt(p) for p in path), "over", seconds)

def zigzag(centre, half, rows, passes):
    pts = []
    for k in range(passes):
        for dy in rows:
            pts += [(centre[0] - half, centre[1] + dy), (centre[0] + half, centre[1] + dy)]
    return pts

SPA = spa_content.load_or_exit()
BUTTONS = {s["id"]: s["button"] for s in SPA.steps}  # each step's button

def tool_button(name):
    tap(P.at(BUTTONS[name]))


# The road holds the shower by its head and aims 300 below it. Its water counts along a box from
# 90 below the head (the scene's contact shape), so the water works 210 above where the road aims;
# the rows of the rub still cross the zones that tile her. The aim stays, so that the road's
# script and its screenshots, which other runs are compared with, stay put.
SHOWER_HEAD_REACH = (0, -300)


def rub_on_her(tool_id, passes=None, rows=None, seconds=None, reach=None):
    """A tool worked on her the way the spa's content says a child rubs it (its `rub`): to and
    fro across her rows of it, or, for a tool that works at one touch, that touch."""
    r = SPA.tool(tool_id)["rub"]
    if r["half"] is None:
        rub(tool_id, [on_spa_girl(*r["at"])], r["seconds"], reach=reach)
    else:
        rub(tool_id, zigzag(on_spa_girl(*r["at"]), r["half"], rows or r["rows"], passes or r["passes"]),
            seconds or r["seconds"], reach=reach)


def second_pass(reach=None):
    """The touches that start the second pass of the tool of two passes."""
    t = next(t for t in SPA.tools if t["kind"] == "two_passes")
    rub(t["id"], [on_spa_girl(*p) for p in t["rub"]["second_pass"]], t["rub"]["second_seconds"], reach=reach)


def play_spa(words=None):
    """The spa's steps in the content's order, as the road plays them; `words` gives the road's
    line before a step and the screenshots after its tool's first part and after the step."""
    for i, step in enumerate(SPA.steps):
        line, midway, after = (words or {}).get(step["id"], (None, None, None))
        if words is not None:
            say("# " + (line or step["id"]))
        tool_button(step["id"]); say("wait 1" if i == 0 else "wait 1.2")
        t = SPA.tool(step["tool"])
        reach = SHOWER_HEAD_REACH if t["kind"] == "two_passes" else None
        if step["second_pass"]:
            second_pass(reach=reach)
            say("wait 7")
        elif step["then_tool"]:
            rub_on_her(t["id"], reach=reach)
            say("wait 2.5")
            if midway:
                shot(midway)
            rub_on_her(step["then_tool"])
            say("wait 1.5")
        else:
            rub_on_her(t["id"], reach=reach)
            say("wait 4.5" if t["kind"] == "two_passes" else "wait 1.5")
        if after:
            shot(after)

# What she wears at the end of the road: the third item of each kind, then the fifth pair of
# shoes, the fourth hairstyle and the fifth colour (the grid's places tapped below).
ROAD_LOOK = "character_2 dress_3 crown_3 earing_3 necklace_3 shoes_5 hairstyle_4 haircolour_5"

say("# The road of one game, then a second girl, the menu bar, the rate panel and the quit question;")
say("# on the way the grown-up's gate of two links out, and a photo of the look.")
say("# Written by tools/e2e/make_road_script.py.")
say("wait 1")
say("expect-log Game state: MainMenuPanel")
shot("01_main_menu_consent")
tap(P.at("consentOk"))
say("wait 0.5")
shot("02_main_menu")
say("# The privacy page is for grown-ups: its gate comes up, and its close button takes it away.")
tap(P.at("mainMenu", "PolicyButton"))
say("wait 0.6")
shot("02a_grown_ups_gate")
tap(P.at("gateCard", "Close"))
say("wait 0.6")
tap(P.at("playButton"))
say("wait 1")
say("expect-log Game state: CharacterSelectionPanel")
shot("03_character_selection")
tap(P.at("csGirl2"))
say("wait 1.5")
say("expect-log Game state: Spa")
shot("04_spa")

# The road's line before each step, and its screenshots midway and after.
play_spa({"soap": ("Soap: rub the tummy.", None, "05_spa_soaped"),
          "shower": ("Shower, first pass: rub her all over.", None, "06_spa_showered"),
          "mask": ("Face mask with the brush.", None, "07_spa_mask"),
          "towel": ("Towel: wipe the mask off.", None, None),
          "shampoo": ("Shampoo: the bottle pours on her head, then the drop is rubbed in.", "08_spa_shampoo_drop",
                      "09_spa_lather"),
          "shower_again": ("Shower again: one touch and it rinses by itself.", None, "10_spa_done")})

say("# Free play: every tool again, in another order, each put back where it lies after use.")
def play_with(step, tool_id, reach=None):
    tool_button(step); say("wait 1")
    tool_at, tip = P.tip(tool_id)
    r = SPA.tool(tool_id)["rub"]
    rub(tool_id, zigzag(on_spa_girl(*r["at"]), r["half"], r["rows"], r["passes"]) + [(tool_at[0] + tip[0], tool_at[1] + tip[1])],
        r["seconds"], reach=reach)
    say("wait 1")
play_with("mask", "brushTool")
shot("10a_free_play_mask")
play_with("soap", "soapTool")
shot("10b_free_play_soap")
tool_button("shampoo"); say("wait 1.2")
rub_on_her("shampooTool")
say("wait 2.5")
rub_on_her("dropTool")
say("wait 1.5")
shot("10c_free_play_shampoo")
play_with("shower", "showerTool", reach=SHOWER_HEAD_REACH)
shot("10d_free_play_shower")
play_with("towel", "towelTool")
shot("10e_free_play_towel")
say("# Soap once more, and the way on with the soap still on her: nothing stays on her.")
tool_button("soap"); say("wait 1")
rub_on_her("soapTool", passes=1, rows=SPA.tool("soapTool")["rub"]["rows"][:2], seconds=2)
say("wait 0.5")
shot("10f_free_play_soap_left_on_her")
tap(P.at("spaRightArrow"))
say("wait 1.2")
say("expect-log Game state: Dressup")
shot("11_dressup")
say("# Every category, one item of each.")
for kind in ["dress", "crown", "earing", "necklace", "shoes"]:
    tap(P.at("dressNav", "Cat_" + kind)); say("wait 1.5")
    tap(P.grid_cell("dressGrid", 2)); say("wait 0.6")
shot("12_dressup_dressed")
say("# A tap on what she wears takes it off; another pair goes on.")
tap(P.grid_cell("dressGrid", 2)); say("wait 0.4")
say("expect-log Taken off: shoes_3")
shot("12a_dressup_shoes_off")
tap(P.grid_cell("dressGrid", 4)); say("wait 0.6")
say("# A hairstyle (the pigtails), then a hair colour (pink): the grid's styles come first.")
tap(P.at("dressNav", "Cat_hair")); say("wait 1.5")
tap(P.grid_cell("dressGrid", 3)); say("wait 0.6")
tap(P.grid_cell("dressGrid", 9)); say("wait 0.6")
shot("12b_dressup_hair")
# These steps take two of her blinks (2.7 s each, ambient/ambient.cpp), so that the photo on the
# end panel is taken at the same moment of her blinking as without them, between two blinks.
say("wait 1.7")
tap(P.at("dressRightArrow"))
say("wait 1.5")
shot("13_end_panel")
say("# A photo of the look: the flash, then the print shrinks into the corner.")
tap(P.at("endButtons", "CameraButton"))
say("wait 0.1")
say("expect-log Look kept in the album: " + ROAD_LOOK)
shot("13a_photo_flash")
say("wait 0.7")
shot("13b_photo_print")
say("wait 2")
say("# The album: the look just photographed is there, drawn again; a tap opens it in the dress-up.")
tap(P.at("endButtons", "AlbumButton"))
say("wait 0.6")
say("expect-log Album opened: 1 looks")
shot("13c_album")
tap(P.at("albumCard1"))
say("wait 1.5")
say("expect-log Look reopened from the album: " + ROAD_LOOK)
shot("13d_album_look_reopened")
say("# On to the end screen again, and a new game from there.")
tap(P.at("dressRightArrow"))
say("wait 1.5")
tap(P.at("endButtons", "PlayAgain"))
say("wait 1.2")

say("# A second game with the third girl.")
tap(P.at("csGirl3"))
say("wait 1.5")
shot("14_spa_second_girl")

say("# The menu bar: sound off and on, then home.")
tap(P.at("spaMenuBar", "MenuButton")); say("wait 0.5")
tap(P.slid_to("spaSound")); say("wait 0.3")
shot("15_menu_bar_sound_off")
tap(P.slid_to("spaSound")); say("wait 0.3")
tap(P.slid_to("spaHome")); say("wait 1")
say("expect-log Game state: Feedback")
shot("16_rate_panel")
tap(P.at("feedback", "Yes"))  # the star: the store page, behind the grown-up's gate
say("wait 0.6")
shot("16a_store_gate")
tap(P.at("gateCard", "Close"))
say("wait 0.6")
tap(P.at("feedback", "Later"))
say("wait 1.5")
say("back")
say("wait 0.8")
say("expect-log Game state: Quit")
shot("17_quit_question")
tap(P.at("quit", "No"))
say("wait 1.5")
say("# The album from the main menu; the back key closes it (and asks nothing).")
tap(P.at("albumButton"))
say("wait 0.6")
shot("22_album_from_menu")
say("wait 0.2")  # the screenshot is of the frame the back key would close it in
say("back")
say("wait 0.6")
say("expect-log Album closed")
tap(P.at("playButton"))  # play still works
say("wait 1")
say("quit")

S.write(os.path.join("tests", "e2e", "road.txt"))


# ---- What young children do: tests/e2e/child/*.txt ---------------------------------------------
# Each script plays the real binary (tests/e2e/child_test.sh); its "# screens:" line lists the
# screen changes the log must show, in order and nothing else, and its expect-log lines must hold.
# A "# window:" line gives the window size to play in, an "# options:" line more options.

def child_script(name, about, screens, body, window=None, options=None):
    say("# " + about)
    say("# Written by tools/e2e/make_road_script.py.")
    say("# screens: " + " ".join(screens))
    if window:
        say("# window: " + window)
    if options:
        say("# options: " + options)
    body()
    S.write(os.path.join("tests", "e2e", "child", name + ".txt"))


def to_the_spa():
    say("wait 1"); tap(P.at("consentOk")); say("wait 0.6")
    tap(P.at("playButton")); say("wait 1")
    tap(P.at("csGirl2")); say("wait 1.5")


def soap_her():
    tool_button("soap"); say("wait 1")
    rub_on_her("soapTool")
    say("wait 1.5")


def dead_end():
    to_the_spa()
    soap_her()
    say("# Every other button before using any tool, the shower twice.")
    for b in ("shower", "mask", "towel", "shampoo", "shower"):
        tool_button(b); say("wait 0.3")
    say("wait 1")
    say("# The shower's first pass; it is grabbed where it shows.")
    rub_on_her("showerTool")
    say("wait 4.5")
    say("# The second pass must still be there.")
    tool_button("shower"); say("wait 1.2")
    second_pass()
    say("wait 7")
    shot("dead_end_spa_done")
    tap(P.at("spaRightArrow"))
    say("wait 1.2")
    say("expect-log Game state: Dressup")


def buried_shower():
    to_the_spa()
    soap_her()
    tool_button("shower"); say("wait 1.2")
    rub_on_her("showerTool")
    say("wait 4.5")
    say("# Tapping ahead: the brush, the towel and the bottle come out; all three are left where")
    say("# the shower lies, one on another.")
    for b in ("mask", "towel", "shampoo"):
        tool_button(b); say("wait 0.3")
    say("wait 1")
    shower_place = P.at("showerTool")
    for t in ("brushTool", "towelTool", "shampooTool"):
        say("drag", fmt(P.at(t)), fmt(shower_place), "over 0.6"); say("wait 0.8")
    shot("buried_shower_pile")
    say("# The shower comes back for its second pass, on top at its place: grabbed where it shows,")
    say("# it starts the pass, and the spa ends.")
    tool_button("shower"); say("wait 1.2")
    shot("buried_shower_back")
    second_pass()
    say("wait 7")
    shot("buried_shower_done")
    tap(P.at("spaRightArrow")); say("wait 1.2")
    say("expect-log Game state: Dressup")


def double_taps():
    say("wait 1"); tap(P.at("consentOk")); say("wait 0.6")
    say("# A double tap on Play: the second tap must not choose a girl.")
    tap(P.at("playButton")); say("wait 0.1"); tap(P.at("playButton")); say("wait 1")
    shot("double_tap_character_selection")
    tap(P.at("charSelect", "BackButton")); say("wait 1")     # back: the rate panel asks
    tap(P.at("feedback", "Later")); say("wait 1.5")
    say("# A double tap on a girl: the second tap lands on the fresh spa and does nothing there.")
    tap(P.at("playButton")); say("wait 1")
    tap(P.at("csGirl2")); say("wait 0.1"); tap(P.at("csGirl2")); say("wait 1")
    say("expect-log Game state: Spa")


def closing_panel():
    say("wait 1"); tap(P.at("consentOk")); say("wait 0.6")
    tap(P.at("playButton")); say("wait 1")
    tap(P.at("charSelect", "BackButton")); say("wait 1")     # back: the second start asks for a rating
    say("expect-log Game state: Feedback")
    tap(P.at("feedback", "Later")); say("wait 0.3")          # the panel shrinks for a second
    say("# Play under the closing panel must not be pressed.")
    tap(P.at("playButton")); say("wait 0.2"); tap(P.at("playButton")); say("wait 1.5")
    shot("closing_panel_after")
    tap(P.at("playButton")); say("wait 1")                   # now Play works


def lost_tool():
    to_the_spa()
    tool_button("soap"); say("wait 1")
    say("# Let go of the soap on the bar below the picture, then beyond the window's right edge.")
    x, y = P.at("soapTool")
    say("drag", fmt((x, y)), fmt((x, -300)), fmt((x, -700)), "over 0.6")
    say("wait 1")
    say("drag", fmt((x, y)), fmt((900, y)), fmt((1400, y)), "over 0.6")
    say("wait 1")
    say("# Then in the corner, where a sliver of it would show, and on the back arrow, which would hide it.")
    say("drag", fmt((x, y)), "930 -500", "over 0.6")
    say("wait 1")
    say("drag", fmt((x, y)), fmt(P.at("spa", "BackButton")), "over 0.6")
    say("wait 1")
    shot("lost_tool_soap_back")
    say("# It flew back to its place: it can be taken from there and rubbed on her.")
    rub_on_her("soapTool", passes=2, seconds=4)
    say("wait 0.5")
    say("expect-log Item is SoapZone0")


def quit_closed_by_back():
    say("wait 1"); tap(P.at("consentOk")); say("wait 0.6")
    say("# The quit question closed by the back key, then by No and the back key at once.")
    say("back"); say("wait 0.8")
    say("expect-log Game state: Quit")
    say("back"); say("wait 1")
    say("back"); say("wait 0.8")
    tap(P.at("quit", "No")); say("wait 0.1")
    say("back"); say("wait 1.5")
    shot("quit_closed_by_back")
    say("# The main menu is alive: Play leads on.")
    tap(P.at("playButton")); say("wait 1")
    say("expect-log Game state: CharacterSelectionPanel")


def kiosk_back():
    say("wait 1"); tap(P.at("consentOk")); say("wait 0.6")
    say("# In a classroom's kiosk the back key on the main menu asks nothing; Play leads on.")
    say("back"); say("wait 1")
    say("back"); say("wait 1")
    tap(P.at("playButton")); say("wait 1")
    say("expect-log Game state: CharacterSelectionPanel")


def other_buttons():
    say("wait 1")
    say("# Right and middle clicks press nothing: not the consent's OK, not Play.")
    for b in (-2, -3):
        say("tap", fmt(P.at("consentOk")), "id", b); say("wait 0.6")
    tap(P.at("consentOk")); say("wait 0.6")
    for b in (-2, -3):
        say("tap", fmt(P.at("playButton")), "id", b); say("wait 1")
    shot("other_buttons_main_menu")
    tap(P.at("playButton")); say("wait 1")
    say("expect-log Game state: CharacterSelectionPanel")


def gate_in_the_spa():
    to_the_spa()
    say("wait 3")
    say("# The grown-ups' corner from the menu bar: its gate asks for a grown-up, and is closed at")
    say("# once, before its voice has had its turn.")
    tap(P.at("spaMenuBar", "MenuButton")); say("wait 0.6")
    tap(P.slid_to("spaCorner")); say("wait 0.1")
    say("back"); say("wait 1.5")
    say("expect-log Grown-up's gate opened: tap 1 6 9")
    say("expect-log Grown-up's gate closed")
    say("# A tap on her face says the spa's instruction again, not the gate's.")
    tap(on_spa_girl(287, 330))
    say("wait-log Voice: voices/en/voiceUseSoap.ogg")


child_script("dead_end", "Every button pressed before any tool is used: the spa can still be finished.",
             ["MainMenuPanel", "CharacterSelectionPanel", "Spa", "Dressup"], dead_end)
child_script("double_taps", "Double taps open one screen, never two.",
             ["MainMenuPanel", "CharacterSelectionPanel", "MainMenuPanel", "Feedback", "MainMenuPanel",
              "CharacterSelectionPanel", "Spa"], double_taps)
child_script("closing_panel", "Nothing under a closing panel can be pressed.",
             ["MainMenuPanel", "CharacterSelectionPanel", "MainMenuPanel", "Feedback", "MainMenuPanel",
              "CharacterSelectionPanel"], closing_panel)
child_script("lost_tool", "A tool let go where it cannot be taken again comes back (a 4:3 window).",
             ["MainMenuPanel", "CharacterSelectionPanel", "Spa"], lost_tool, window="1024x768")
child_script("quit_closed_by_back", "However the quit question closes, the main menu works again.",
             ["MainMenuPanel", "Quit", "MainMenuPanel", "Quit", "MainMenuPanel", "CharacterSelectionPanel"],
             quit_closed_by_back)
child_script("other_buttons", "Only the left button and fingers press buttons.",
             ["MainMenuPanel", "CharacterSelectionPanel"], other_buttons)
child_script("buried_shower", "A tool brought back lies on top, where it can be grabbed: tools never bury one another.",
             ["MainMenuPanel", "CharacterSelectionPanel", "Spa", "Dressup"], buried_shower)
child_script("kiosk_back", "Kiosk mode: the back key on the main menu asks no question whose answer could not quit.",
             ["MainMenuPanel", "CharacterSelectionPanel"], kiosk_back, options="--kiosk")
child_script("gate_in_the_spa", "The gate's voice is not the spa's: closed, a tap on her says the spa's instruction again.",
             ["MainMenuPanel", "CharacterSelectionPanel", "Spa"], gate_in_the_spa, options="--seed 7")


# ---- The album over two runs: tests/e2e/album/*.txt ----------------------------------------------
# tests/e2e/album_test.sh plays keep.txt, then reopen.txt in a new run on the same data folder.
ALBUM_LOOK = "character_3 dress_1 crown_6 hairstyle_2 haircolour_3"


def album_script(name, about, body):
    say("# " + about)
    say("# Written by tools/e2e/make_road_script.py.")
    body()
    S.write(os.path.join("tests", "e2e", "album", name + ".txt"))


def whole_spa():
    """The spa's treatments, as the road gives them."""
    play_spa()
    tap(P.at("spaRightArrow")); say("wait 1.2")
    say("expect-log Game state: Dressup")


def wear(kind, cell):
    tap(P.at("dressNav", "Cat_" + kind)); say("wait 1.5")
    tap(P.grid_cell("dressGrid", cell)); say("wait 0.6")


def album_keep():
    say("wait 1"); tap(P.at("consentOk")); say("wait 0.6")
    tap(P.at("playButton")); say("wait 1")
    tap(P.at("csGirl3")); say("wait 1.5")
    whole_spa()
    wear("dress", 0)
    wear("hair", 1)   # the second hairstyle
    wear("crown", 5)
    say("wait 1")
    shot("album_keep_dressup")
    tap(P.at("dressRightArrow")); say("wait 1.5")
    tap(P.at("endButtons", "CameraButton")); say("wait 0.1")
    say("expect-log Look kept in the album: " + ALBUM_LOOK)
    say("wait 3")
    say("quit")


def album_reopen():
    say("wait 1")
    say("# The look of the last run is in the album, drawn again from her and her items.")
    tap(P.at("albumButton")); say("wait 0.6")
    say("expect-log Album opened: 1 looks")
    shot("album_after_restart")
    tap(P.at("albumCard1")); say("wait 1.5")
    say("expect-log Look reopened from the album: " + ALBUM_LOOK)
    shot("album_reopened_dressup")
    say("# Changed further (shoes on) and photographed again: a new look; the first one stays.")
    wear("shoes", 0)
    tap(P.at("dressRightArrow")); say("wait 1.5")
    tap(P.at("endButtons", "CameraButton")); say("wait 0.1")
    say("expect-log Look kept in the album: " + ALBUM_LOOK.replace(" hairstyle", " shoes_1 hairstyle"))
    say("wait 3")
    tap(P.at("endButtons", "AlbumButton")); say("wait 0.6")
    say("expect-log Album opened: 2 looks")
    shot("album_two_looks")
    tap(P.at("album", "BackButton")); say("wait 0.6")
    say("expect-log Album closed")
    say("quit")


def album_bad_file():
    say("wait 1")
    tap(P.at("albumButton")); say("wait 0.6")
    say("expect-log Album opened: 0 looks")
    shot("album_empty")
    say("quit")


album_script("keep", "A whole game with the third girl, her look photographed: the album keeps it.", album_keep)
album_script("reopen", "After a restart: the look in the album, reopened, changed and photographed again.", album_reopen)
album_script("bad_file", "An album file that is damaged or not the game's: the album opens empty.", album_bad_file)
