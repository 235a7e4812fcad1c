#!/usr/bin/env python3
"""Writes the game's scene files (scenes/main.json) from this description.

The scene is data: objects, components and their fields, references between objects and the
bindings of buttons and tween ends to handler names. This script only saves us from typing the
same button twenty times; the JSON it writes is what the game loads.

Layout: the UI is 1920 x 1080, origin at the centre, y up. Character pictures are 600 x 1000
canvases with the same geometry for every girl (see docs/assets.md). Where things stand is in
tools/layout.py, shared with the input scripts' generator; the girls, the wardrobe and the sound
clips are content (content/, read through tools/content.py; --content DIR reads another root).
"""
import argparse
import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import content  # noqa: E402

CONTENT = content.use_from_argv(sys.argv)  # --content DIR: another content root (tools/content.py)
GIRLS = CONTENT.girls
T = CONTENT.label  # a label's words by its name (content/texts.json): the catalogues' keys
import layout as L  # noqa: E402
import spa_content  # noqa: E402
SPA = spa_content.load_or_exit(CONTENT.root)  # the spa's treatments (content/spa_steps.json)
TEX = os.path.join(ROOT, "assets", "textures")  # --assets DIR reads DIR/textures instead

PRIVACY_URL = "file://docs/privacy.html"          # the copy installed with the game's assets
ANDROID_BUNDLE_ID = "com.littlestudio.princessspa"
IOS_BUNDLE_ID = "com.littlestudio.princessspa"
WP8_APP_ID = "littlestudio-princessspa"
FENWYCK_BUNDLE_ID = "com.littlestudio.fenwyck"

GRAY = [0.5, 0.5, 0.5, 1]
WHITE = [1, 1, 1, 1]


def size(path):
    """Pixel size of a picture, read from its SVG like the game does (a missing picture stops the
    script once the scene is made, naming its object)."""
    f = os.path.join(TEX, path + ".svg")
    try:
        head = open(f, encoding="utf-8").read(4096)
    except OSError:
        return (100, 100)
    m = re.search(r'<svg[^>]*\swidth="([0-9.]+)"[^>]*\sheight="([0-9.]+)"', head)
    return (float(m.group(1)), float(m.group(2))) if m else (100, 100)


def ref(i):
    return "@" + i


def bind(target, method, arg=None):
    b = {"target": ref(target), "method": method}
    if arg:
        b["arg"] = ref(arg)
    return b


def comp(cls, enabled=True, **fields):
    c = {"class": cls}
    if not enabled:
        c["enabled"] = False
    if fields:
        c["fields"] = fields
    return c


def obj(name, id=None, pos=None, scale=None, rot=None, active=True, tag=None, comps=(), children=()):
    o = {"name": name}
    if id:
        o["id"] = id
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if pos is not None:
        o["position"] = list(pos)
    if rot is not None:
        o["rotation"] = [0, 0, rot]
    if scale is not None:
        o["scale"] = scale if isinstance(scale, list) else [scale, scale, 1]
    if comps:
        o["components"] = list(comps)
    if children:
        o["children"] = list(children)
    return o


def tex(path, depth=0, color=None, size_=None, pivot=None, enabled=True):
    f = {"texture": path, "depth": depth}
    if size_:
        f["size"] = list(size_)
    else:
        f["fitToPicture"] = True
    if color:
        f["color"] = color
    if pivot:
        f["pivot"] = pivot
    return comp("TextureWidget", enabled=enabled, **f)


def label(text, font=40, depth=5, color="#7a3b69", width=1400):
    """A text; in a longer language it is drawn smaller so as to stay inside `width` units."""
    return comp("Label", text=text, fontSize=font, depth=depth, color=color, size=[width, font * 1.6])


def picture(name, path, pos=(0, 0), depth=0, id=None, scale=None, active=True, comps=(), children=(), color=None):
    return obj(name, id=id, pos=pos, scale=scale, active=active,
               comps=[tex(path, depth, color=color)] + list(comps), children=children)


def button(name, path, target, method, pos, depth=5, id=None, arg=None, active=True, extra=(), children=(),
           sprite=False, color=None, collider=True, scale=None):
    w, h = size(("sprites/" + path) if sprite else path)
    widget = (comp("SpriteWidget", sprite=path, fitToPicture=True, depth=depth, **({"color": color} if color else {}))
              if sprite else tex(path, depth, color=color))
    comps = [widget]
    if collider:
        comps.append(comp("BoxShape", size=[w * 0.92, h * 0.92]))
    comps.append(comp("Button", whenTapped=[bind(target, method, arg)] if method else []))
    comps.append(comp("PressSqueeze", pressedScale=0.9))
    return obj(name, id=id, pos=pos, active=active, scale=scale, comps=comps + list(extra), children=children)


def with_bob(o, dy=14, dur=0.6):
    x, y = (o.get("position") or [0, 0])[:2]
    o.setdefault("components", []).extend([
        comp("PositionTween", enabled=False, duration=dur, easing="EaseInOut", **{"from": [x, y, 0], "to": [x, y + dy, 0]}),
        comp("TweenJumpContinous", INTERVAL=dur)])
    return o


def rock(o, deg=10, dur=0.7):
    o.setdefault("components", []).extend([
        comp("RotationTween", enabled=False, duration=dur, easing="EaseInOut", **{"from": [0, 0, -deg], "to": [0, 0, deg]}),
        comp("TweenRotationContinous", INTERVAL=dur)])
    return o


def pulse(o, amount=1.07, dur=0.8):
    o.setdefault("components", []).append(
        comp("ScaleTween", duration=dur, style="BackAndForth", easing="EaseInOut",
             **{"from": [1, 1, 1], "to": [amount, amount, 1]}))
    return o


def dim(id_prefix):
    # Darkens what is underneath and swallows touches meant for it. The panels shrink away with
    # their scale tween (to 0.05) before they are popped: the collider is big enough to cover
    # the whole window even then, so nothing under a closing panel can be pressed.
    return obj("Dim", id=id_prefix + "Dim", comps=[
        tex("ui/white", 0, color=[0.25, 0.1, 0.3, 0.45], size_=list(L.UI)),
        comp("BoxShape", size=[L.UI[0] * 25, L.UI[1] * 25])])


def with_touch_shield(menu):
    """A screen takes no press for a moment after it is shown (the second tap of a double tap)."""
    sid = menu["id"] + "Shield"
    menu["children"].append(obj("TouchShield", id=sid, comps=[
        comp("Panel", depth=95),
        tex("ui/white", 0, color=[1, 1, 1, 0], size_=list(L.UI)),
        comp("BoxShape", size=[L.UI[0] * 2, L.UI[1] * 2])]))
    menu["components"].append(comp("TouchShield", shield=ref(sid)))
    return menu


def own_hair(girl, part):
    """The girl's own hair (a style in a colour of the wardrobe), its part under or over her
    dress-up picture."""
    return "InGameItemsDressup/%s/hair_%d_%d_%s" % (CONTENT.kind("Hair")["folder"], girl["hair"]["style"],
                                                     girl["hair"]["colour"], part)


def girl_picture(prefix, girl, kind, pos, scale, blink_time, outfit=None, clickable=None):
    """A girl with blinking eyes. outfit: list of in-game item paths drawn over her."""
    kids = [obj("Blink", id=prefix + "Blink", pos=L.BLINK_ON_PICTURE, active=False,
                comps=[tex(girl["pictures"]["blink"], 9)])]
    if kind == "dressup":
        # her dress-up picture has no hair: her own is laid under and over it
        kids += [picture("HairBack", own_hair(girl, "back"), depth=1),
                 picture("BaseOutfit", girl["pictures"]["everyday"], depth=2)]
    for i, item in enumerate(outfit or []):
        kids.append(picture("Outfit%d" % i, item, depth=3 + i))
    if kind == "dressup":
        kids.append(picture("HairFront", own_hair(girl, "front"), depth=3 + len(outfit or [])))
        # the crown stays on top of the hair
        if outfit:
            kids[-1], kids[-2] = kids[-2], kids[-1]
            kids[-1]["components"][0]["fields"]["depth"], kids[-2]["components"][0]["fields"]["depth"] = \
                kids[-2]["components"][0]["fields"]["depth"], kids[-1]["components"][0]["fields"]["depth"]
    comps = [tex(girl["pictures"][kind], 2 if kind == "dressup" else 1),
             comp("BlinkAction", blinkEye=ref(prefix + "Blink"), blinkTime=blink_time)]
    if clickable:
        target, method = clickable
        comps += [comp("BoxShape", size=[460, 900], offset=[0, -20]),
                  comp("Button", whenTapped=[bind(target, method)]), comp("PressSqueeze", pressedScale=0.95)]
    return obj(girl["object"], id=prefix, pos=pos, scale=scale, comps=comps, children=kids)


def menu_bar(p, depth=40):
    """The in-game bar: a menu button that slides out home, sound and replay."""
    home, snd, rep, cor = p + "Home", p + "Sound", p + "Replay", p + "Corner"
    mx, my = L.MENU_BAR_BUTTON
    row = []
    # The last of the row leads to the grown-ups' corner (through the gate).
    for i, (bid, sprite, target, method) in enumerate([(home, "button_home", p + "MenuBar", "OnHomeButtonPressed"),
                                                       (snd, "button_sound", p + "MenuBar", "OnSoundButtonPressed"),
                                                       (rep, "button_replay", p + "MenuBar", "OnReplayButtonPressed"),
                                                       (cor, "button_corner", "corner", "AskToOpen")]):
        out = [mx + L.MENU_BAR_STEP * (i + 1), my, 0]
        row.append(obj(bid, id=bid, pos=(mx, my), comps=[
            comp("SpriteWidget", sprite=sprite, fitToPicture=True, depth=1),
            comp("BoxShape", enabled=False, size=[130, 130]),
            comp("Button", whenTapped=[bind(target, method)]),
            comp("PressSqueeze", pressedScale=0.9),
            comp("PositionTween", enabled=False, duration=0.3, easing="BackOut", **{"from": [mx, my, 0], "to": out})]))
    menu = obj("MenuButton", pos=(mx, my), comps=[
        comp("SpriteWidget", sprite="button_menu", fitToPicture=True, depth=3),
        comp("BoxShape", size=[130, 130]), comp("Button", whenTapped=[bind(p + "MenuBar", "OnMenuButtonPressed")]),
        comp("PressSqueeze", pressedScale=0.9)])
    return obj("MenuBar", id=p + "MenuBar", comps=[comp("Panel", depth=depth), comp("Menus", buttons=[ref(home), ref(snd), ref(rep), ref(cor)])],
               children=row + [menu])


# ---------------------------------------------------------------------------------------------
def main_menu():
    m = "mainMenu"
    clouds = obj("Clouds", id="clouds", comps=[comp("CloudMovementGimic", cloud_1=ref("cloud1"), cloud_2=ref("cloud2"))],
                 children=[
                     obj("Cloud1", id="cloud1", pos=(-760, 400), comps=[tex("ui/cloud_1", 1), comp(
                         "PositionTween", enabled=False, duration=20, easing="EaseInOut",
                         **{"from": [-760, 400, 0], "to": [760, 400, 0]})]),
                     obj("Cloud2", id="cloud2", pos=(700, 300), comps=[tex("ui/cloud_2", 1), comp(
                         "PositionTween", enabled=False, duration=20, easing="EaseInOut",
                         **{"from": [700, 300, 0], "to": [-700, 300, 0]})])])
    title = obj("Title", id="title", pos=(0, 300), comps=[
        tex("ui/title", 4),
        comp("ScaleTween", duration=0.7, easing="BackOut", calmJump=True, **{"from": [0.2, 0.2, 1], "to": [1, 1, 1]},
             whenFinished=[bind("clouds", "PlayForwardMovement")])])
    play = pulse(button("PlayButton", "ui/button_play", m, "OnPlayButtonClicked", L.PLAY_BUTTON, depth=6, id="playButton"))
    rate = button("RateButton", "ui/button_rate", m, "OnFeedbackButtonClicked", L.RATE_BUTTON, depth=6)
    policy = button("PolicyButton", "ui/button_policy", m, "PolicyClicked", L.POLICY_BUTTON, depth=6)
    corner = button("CornerButton", "ui/button_corner", "corner", "AskToOpen", L.CORNER_BUTTON, depth=6, id="cornerButton")
    album_button = button("AlbumButton", "ui/button_album", "album", "OnAlbumButtonClicked", L.ALBUM_BUTTON, depth=6,
                          id="albumButton")
    deco = [rock(picture("Star1", "ui/deco_star", (-420, 330), 3)),
            rock(picture("Star2", "ui/deco_star", (430, 360), 3), deg=14, dur=0.9),
            with_bob(picture("Heart1", "ui/deco_heart", (-320, -380), 3)),
            with_bob(picture("Flower1", "ui/deco_flower", (330, -400), 3), dy=10, dur=0.8)]
    girls = [girl_picture("mmGirl%d" % n, g, "dressup", tuple(mm["at"]), mm["scale"], mm["blinkSeconds"], mm["outfit"])
             for n, g in enumerate(GIRLS, 1) for mm in [g["screens"].get("mainMenu")] if mm]
    consent = obj("ConsentPopup", id="consent", active=False, comps=[comp("Panel", depth=60)], children=[
        dim("consent"),
        picture("Board", "ui/panel", (0, 0), 1, scale=1.15),
        obj("Hello", pos=(0, 230), comps=[label(T("consentHello"), 56, 3, width=860)]),
        *consent_lines(),
        button("OkButton", "ui/button_ok", m, "onOkayClicked", L.CONSENT_OK, depth=4, id="consentOk"),
        button("PolicyLink", "ui/button_policy", m, "PolicyClicked", L.CONSENT_POLICY, depth=4, id="consentPolicy"),
        # Inside the board's dashed border, under its button.
        obj("PolicyText", pos=(L.CONSENT_POLICY[0], L.CONSENT_POLICY[1] - 112), comps=[label(T("consentPolicy"), 30, 4, width=280)])])
    return obj("MainMenu", id=m, active=False, comps=[
        comp("Panel", depth=0),
        comp("MainMenuPanel", state="MainMenuPanel", gdprPopup=ref("consent"), privacyPolicyUrl=PRIVACY_URL,
             playButton=ref("playButton"))],
        children=[picture("Background", "bg/main_menu", depth=0), clouds] + girls + deco + [title, play, rate, policy, corner,
                                                                                       album_button, consent])


def character_selection():
    m = "charSelect"
    kids = [picture("Background", "bg/character_select", depth=0)]
    for n, girl in enumerate(GIRLS, 1):
        x = girl["screens"]["choice"]["x"]
        kids.append(picture("Pedestal%d" % n, "ui/pedestal", (x, L.PEDESTAL_Y), 1))
        g = girl_picture("csGirl%d" % n, girl, "dressup", (x, L.CHOICE_GIRL_Y), L.CHOICE_GIRL_SCALE, 0.4 + 0.6 * n,
                         girl["screens"]["choice"]["outfit"], clickable=(m, girl["choose"]))
        # A slow, gentle sway: each step of a whole pixel redraws a whole girl (her dress and
        # crown too), so a smaller, slower bob is far fewer redraws while she still looks alive.
        kids.append(with_bob(g, dy=7, dur=1.2 + 0.2 * n))
    kids.append(button("BackButton", "ui/button_back", m, "OnBackButtonPressed", L.BACK_BUTTON, depth=6))
    kids += [rock(picture("Star1", "ui/deco_star", (-280, 400), 3)), rock(picture("Star2", "ui/deco_star", (280, 400), 3), 14, 0.9)]
    return obj("CharacterSelection", id=m, active=False, comps=[
        comp("Panel", depth=0), comp("CharacterSelectionPanel", state="CharacterSelectionPanel"),
        # Left alone, only the girls' slow sway and the rocking stars move here.
        comp("CalmPace")], children=kids)


def zones(prefix, tag, left, top, right, bottom, nx, ny, origin=(0, 0)):
    """Contact zones that tile the part of her a tool treats (canvas coordinates, y down) with
    nx x ny cells, edge against edge: a rub anywhere on that part enters a cell, and every cell
    the tool enters is a stroke. Few cells, so a treatment still takes a few seconds of rubbing."""
    w, h = (right - left) / nx, (bottom - top) / ny
    out = []
    for j in range(ny):
        for i in range(nx):
            cx, cy = left + (i + 0.5) * w, top + (j + 0.5) * h
            out.append(obj("%sZone%d" % (prefix, j * nx + i), tag=tag,
                           pos=tuple(round(v, 1) for v in L.on_picture(cx, cy, origin)),
                           comps=[comp("BoxShape", isSensor=True, size=[round(w, 1), round(h, 1)])]))
    return out


def tool(t, controller, closing, extra_comps=(), children=(), then_say=None):
    """A spa tool of the spa's content (`t`): grabbed by its picture, working with its tip (a
    circle, or a box where the tool works along a length, like the shower's water). A tool with a
    spot on her (its hint hand shows the way there) lies in the tray, which keeps the tools from
    hiding one another."""
    id, pos, contact_offset, picture_path, depth = t["id"], t["lies_at"], t["tip"], t["picture"], t["depth"]
    w, h = size(picture_path)
    contact = (comp("BoxShape", size=list(t["box"]), offset=list(contact_offset), touchable=False) if t["box"]
               else comp("CircleShape", radius=t["radius"], offset=list(contact_offset), touchable=False))
    spot = spot_id(t) if t["spot"] else None
    # The hint hand goes while the tool is held and comes back when it lies unused a while.
    comps = [tex(picture_path, depth),
             # Never smaller than 44 CSS px on a phone held sideways (130 units), however slim the tool.
             comp("BoxShape", size=[max(w * 0.9, 130), max(h * 0.9, 130)], collides=False),
             contact,
             comp("UIDragDropItemCustom"),
             controller,
             comp("IdleHint", hand=ref(t["hand"]["id"]), idleSeconds=3, **({"towards": ref(spot)} if spot else {})),
             comp("TouchBindings", whenPressed=[bind(id, "HideIndicator"), bind(id, "OnToolPressed")],
                  whenReleased=[bind(id, "OnToolReleased")] + ([bind("spaTools", "OnToolReleased", id)] if spot else []))]
    if closing:
        comps.append(comp("ScaleTween", enabled=False, duration=0.35, easing="EaseIn",
                          **{"from": [1, 1, 1], "to": [0, 0, 1]},
                          whenFinished=[bind("spa", closing)] + ([bind("soundManager", then_say)] if then_say else [])))
    return obj(t["object"], id=id, pos=tuple(pos), active=False, comps=comps + list(extra_comps), children=children)


def hint_hand(id, pos, to, active=True, seconds=0.5, rot=None, depth=8):
    """A hand that moves from `pos` to `to` and back (`seconds` each way); turned by `rot` (180:
    pointing down)."""
    return obj("HintHand", id=id, pos=pos, active=active, rot=rot, comps=[
        tex("ui/hand", depth),
        comp("HandIndicator", handIndicator=ref(id), **({"interval": seconds} if seconds != 0.5 else {})),
        comp("PositionTween", enabled=False, duration=seconds, easing="EaseInOut",
             **{"from": [pos[0], pos[1], 0], "to": [to[0], to[1], 0]})])


# A tool's hint hand points at the tool and moves the way the tool has to go, to its spot on her.
TOOL_HAND_SECONDS = 0.9


def tool_hand(t):
    """The hint hand of a tool of the spa's content: from beside the tool to the same place beside
    its spot on her (or, for a tool without a spot, the way the content gives)."""
    hand = t["hand"]
    at_tool = tuple(hand["at"])
    if hand["to"] is not None:
        return hint_hand(hand["id"], at_tool, tuple(hand["to"]), active=hand["shown"])
    tx, ty = t["lies_at"]
    sx, sy = L.on_screen(L.SPA_GIRL, L.SPA_GIRL_SCALE, *t["spot"])
    to = (round(at_tool[0] + sx - tx, 1), round(at_tool[1] + sy - ty, 1))
    return hint_hand(hand["id"], at_tool, to, active=hand["shown"], seconds=TOOL_HAND_SECONDS)


def spot_id(t):
    return "spaSpot" + t["place"].capitalize()


def spa_layer(tag, first):
    """A zone layer on her picture, from the spa's content: its pictures (a girl's own one is the
    first girl's until one is chosen), then the zones of its tag, seen from the layer."""
    z = SPA.zones[tag]
    pictures = []
    for p in z["pictures"]:
        path = first[p["girls"]] if p["girls"] else p["picture"]
        if p["id"]:
            pictures.append(obj(p["name"], id=p["id"], comps=[tex(path, p["depth"])]))
        else:
            pictures.append(picture(p["name"], path, tuple(p["at"]), p["depth"]))
    comps = [comp("Panel", depth=z["depth"], alpha=0)]
    if z["fades"] is not None:
        comps.append(comp("AlphaTween", enabled=False, duration=z["fades"], **{"from": 1, "to": 0}))
    at = tuple(z["at"])
    return obj(z["object"], id=z["layer"], pos=at if at != (0, 0) else None, comps=comps,
               children=pictures + zones(z["prefix"], tag, *z["box"], *z["grid"], origin=at))


def spa_step_of(tool_id):
    """The first step that brings the tool out (None for a tool another one leads to)."""
    return next((s for s in SPA.steps if s["tool"] == tool_id), None)


def spa():
    m = "spa"
    G = L.SPA_GIRL
    S = L.SPA_GIRL_SCALE
    fill = "spaFill"
    first = GIRLS[0]["pictures"]  # the spa's scene pictures, until a girl is chosen
    character = obj("Character", id="spaCharacter", pos=G, scale=S, comps=[tex(first["spa"], 1)], children=[
        obj("Blink", id="spaBlink", pos=L.BLINK_ON_PICTURE, active=False, comps=[tex(first["blink"], 9)])]
        + [spa_layer(tag, first) for tag in SPA.zones]
        # Where each tool is brought (its centre), for the hint hands.
        + [obj("Spot" + t["place"].capitalize(), id=spot_id(t), pos=L.on_picture(*t["spot"])) for t in SPA.tools if t["spot"]])

    def layer_of(tag):
        return ref(SPA.zones[tag]["layer"])

    def controller(t, **extra):
        return comp(t["controller"], handIndicator=ref(t["hand"]["id"]), pbFill=ref(fill), **extra)

    def kind_of(t):
        """What a tool's kind adds to the tool: its controller, the end its closing tells the
        screen, its own tweens."""
        step = spa_step_of(t["id"])
        if t["kind"] == "two_passes":
            # No buttonBg: the tool buttons stay when the spa is done, for free play. The screen
            # only plays the shower's end; a voice tells a child who cannot read what is next.
            return dict(controller=controller(t, facePanel=layer_of(t["washes_off"]), rightArrow=ref("spaRightArrow"),
                                              shampooOnHead=layer_of(t["rinses_off"])),
                        closing=step["done"], then_say=step["then_say"] or None)
        if t["kind"] == "wipe":
            # A smaller step than the default so that wiping the mask off takes a few seconds too.
            return dict(controller=comp(t["controller"], handIndicator=ref(t["hand"]["id"]), pbFill=ref(fill),
                                        maskPanel=layer_of(t["wipes_off"]), VALUE=t["stroke"],
                                        onStroke=[bind("soundManager", t["rub_cue"])]), closing=step["done"])
        if t["kind"] == "pour":
            then = SPA.tool(step["then_tool"])
            return dict(controller=controller(t), closing=None, extra_comps=[
                comp("RotationTween", enabled=False, duration=0.8, easing="EaseInOut",
                     **{"from": [0, 0, 0], "to": [0, 0, 115]},
                     whenFinished=[bind(m, "OnShampooDropActivated"), bind(m, "ActivateIndicatorToRubDrop", then["hand"]["id"]),
                                   bind("soundManager", t["pour_cue"])]),
                comp("ScaleTween", enabled=False, duration=0.4, easing="EaseIn", **{"from": [1, 1, 1], "to": [0, 0, 1]})])
        if t["fades_out"]:
            # Brought by the step whose first tool leads to it; its fade's end ends that step.
            led_by = next(s for s in SPA.steps if s["then_tool"] == t["id"])
            return dict(controller=controller(t), closing=None, extra_comps=[
                comp("AlphaTween", enabled=False, duration=0.2, **{"from": 1, "to": 0},
                     whenFinished=[bind(m, led_by["done"])])])
        return dict(controller=controller(t), closing=step["done"])

    def spa_tool(t):
        children = [picture(c["name"], c["picture"], tuple(c["at"]), c["depth"]) if c["picture"]
                    else obj(c["name"], pos=tuple(c["at"])) for c in t["children"]]
        return tool(t, children=children + [tool_hand(t)], **kind_of(t))

    trayed = [t["id"] for t in SPA.tools if t["spot"]]
    tools = obj("Tools", id="spaTools", comps=[comp("Panel", depth=20), comp("ToolTray", tools=[ref(t) for t in trayed])],
                children=[spa_tool(t) for t in SPA.tools])

    bar_rest, bar_entrance = SPA.bar["rest"][:2], SPA.bar["entrance"][:2]
    bar = obj("ProgressBar", id="spaBar", pos=tuple(bar_rest), active=False, comps=[
        comp("Panel", depth=30),
        tex("spa/progress_frame", 2),
        comp("PositionTween", enabled=False, duration=0.5, **{"from": [*bar_entrance, 0], "to": [*bar_rest, 0]})], children=[
        obj("FillHolder", pos=(0, -240), children=[
            # The fill shows inside the tube: over the tube's back, under its rim and marks.
            obj("Fill", id=fill, scale=[1, 0, 1], comps=[tex("spa/progress_fill", 3, pivot=[0.5, 0])])]),
        picture("Glass", "spa/progress_glass", depth=4)])

    btns = []
    for i, b in enumerate(SPA.buttons):
        btns.append(button(b["picture"], b["picture"], m, b["handler"], (L.tool_button_x(i), 0), depth=6, id=b["id"],
                           sprite=True, color=WHITE))
    # A hand shows a child who cannot read which button is next: it points down at the button of
    # the next step (the screen moves it there), from above, where all of it is on the screen.
    x0 = L.tool_button_x(0)
    button_hand = hint_hand("spaButtonHand", (x0, 170), (x0, 135), rot=180, depth=9)
    buttons = obj("ToolButtons", id="spaButtons", pos=L.TOOL_BUTTONS_ROW, comps=[tex("spa/buttons_bg", 5)],
                  children=btns + [button_hand])
    # When the spa is done a hand points at the way on, over the arrow's pulse.
    arrow = pulse(button("RightArrow", "ui/arrow_right", m, "OnNextButtonPressed", L.SPA_NEXT_ARROW, depth=8,
                         id="spaRightArrow", active=False, children=[
                             hint_hand("spaArrowHand", (0, 175), (0, 140), rot=180, depth=9)]))
    # The shower shows the arrow when the spa is done; its fading in tells the screen.
    arrow["components"].append(comp("AlphaTween", duration=0.4, **{"from": 0, "to": 1},
                                    whenFinished=[bind(m, "OnSpaFinished")]))
    # Over the tools: a tool let go on the arrow does not take the tap meant for the way back.
    back = button("BackButton", "ui/arrow_left", m, "OnBackButtonPressed", L.BACK_ARROW, depth=8,
                  extra=[comp("Panel", depth=25)])
    cheer = obj("Celebration", id="spaCelebration", pos=(G[0], 120), active=False, comps=[
        comp("Panel", depth=35),
        tex("spa/celebration", 1),
        comp("ScaleTween", duration=0.6, easing="BackOut", **{"from": [0.3, 0.3, 1], "to": [1.1, 1.1, 1]}),
        comp("AlphaTween", duration=0.8, delay=1.4, **{"from": 1, "to": 0})])
    return obj("Spa", id=m, active=False, comps=[
        comp("Panel", depth=0),
        comp("SpaPanel", state="Spa",
             **{t["field"]: ref(t["id"]) for t in SPA.tools}, **{b["field"]: ref(b["id"]) for b in SPA.buttons},
             progressBar=ref("spaBar"), character=ref("spaCharacter"), soapBubble=ref("spaBubble"),
             mask=ref(SPA.zones[SPA.mask]["layer"]),
             celebration=ref("spaCelebration"), buttonHand=ref("spaButtonHand")),
        # Tap instead of drag (a grown-ups' setting): a tap picks a tool up, a tap on her applies it.
        comp("TapToApply", tools=[ref(t["id"]) for t in SPA.tools], character=ref("spaCharacter")),
        # Say it again: her face, or a hint hand, repeats the last instruction.
        comp("SayItAgain", character=ref("spaCharacter"), faceCentre=list(L.on_picture(*L.FACE)), faceHalf=[100, 125],
             hands=[ref(h) for h in ["spaButtonHand", "spaArrowHand"] + [t["hand"]["id"] for t in SPA.tools]])],
        children=[picture("Background", "bg/spa", depth=0), character, buttons, tools, bar, cheer, arrow, back,
                  menu_bar("spa")])


def wardrobe_layers(girl, depth, prefix=None):
    """The girl's layers that the wardrobe lays its items on (content/wardrobe.json), bottom to top,
    `depth` being her picture's. The dress-up's (no `prefix`) carry their ids, the sparkle of a
    kind's first layer and her own hair; on the album's girls (`prefix`) the album lays a look."""
    hair = CONTENT.kind("Hair")
    under, over = hair["layers"]
    out = []
    for l in CONTENT.layers:
        d = depth + l["depth"]
        if prefix is not None:
            out.append(obj(l["object"], pos=l.get("at"), comps=[comp("TextureWidget", enabled=False, depth=d)]))
            continue
        widget = comp("TextureWidget", enabled=False, depth=d)
        if l["field"] in (under, over):
            widget = tex(own_hair(girl, "back" if l["field"] == under else "front"), d)
        kids = []
        if "sparkle" in l:
            kids = [obj("Sparkle", pos=tuple(l["sparkle"]), active=False, comps=[
                tex("ui/sparkle", 10),
                comp("AlphaTween", duration=1.4, easing="EaseIn", **{"from": 1, "to": 0}),
                comp("ScaleTween", duration=1.4, easing="EaseOut", **{"from": [0.4, 0.4, 1], "to": [1.4, 1.4, 1]})])]
        out.append(obj(l["object"], id=l["id"], pos=tuple(l.get("at", (0, 0))) if "sparkle" in l or "at" in l else None,
                       comps=[widget], children=kids))
    return out


def dressup():
    m = "dressup"
    C = L.DRESS_GIRL
    S = L.DRESS_GIRL_SCALE

    first = GIRLS[0]  # the dress-up's scene pictures, until a girl is chosen
    character = obj("Character", id="dressCharacter", pos=C, scale=S, comps=[tex(first["pictures"]["dressup"], 2)], children=[
        obj("Blink", id="dressBlink", pos=L.BLINK_ON_PICTURE, active=False, comps=[tex(first["pictures"]["blink"], 9)]),
        picture("BaseOutfit", first["pictures"]["everyday"], depth=2)] + wardrobe_layers(first, 2))
    # BlinkAction sits on the character so the eyes blink over every outfit.
    character["components"].append(comp("BlinkAction", blinkEye=ref("dressBlink"), blinkTime=0.8))

    cells = []
    opens = CONTENT.kind(CONTENT.grid_opens_on)  # the kind the grid shows first
    for k in range(1, L.GRID_CELLS + 1):
        cid = "cell%d" % k
        # the cells past its items stay hidden until a longer list fills them
        cells.append(obj("Cell%d" % k, id=cid, active=k <= opens["items"], comps=[
            tex("GridItemsDressup/%s/%s_%d_grid" % (opens["folder"], opens["word"], min(k, opens["items"])), 4),
            comp("BoxShape", size=[L.GRID_CELL - 30, L.GRID_CELL - 30]),
            comp("Button", whenTapped=[bind(m, "OnGridButtonClicked", cid)]),
            comp("PressSqueeze", pressedScale=0.9)], children=[
                picture("Card", "ui/cell", depth=3),
                # shown while she wears the cell's item (a tap on it takes it off)
                obj("Worn", id=cid + "Worn", active=False, comps=[tex("ui/cell_worn", 5)])]))
    grid_pos = L.GRID
    # Anything she puts on leads on (it shows the right arrow): left alone, the wardrobe gently
    # calls for a child until she wears something.
    grid = obj("Grid", id="dressGrid", pos=grid_pos, comps=[
        comp("Grid", cellWidth=L.GRID_CELL, cellHeight=L.GRID_CELL, perRow=L.GRID_PER_ROW),
        comp("ScaleTween", enabled=False, duration=0.5, style="BackAndForth", easing="EaseInOut",
             **{"from": [1, 1, 1], "to": [1.04, 1.04, 1]}),
        comp("AttentionCall", idleSeconds=5, until=ref("dressRightArrow"), hand=ref("dressWardrobeHand")),
        comp("PositionTween", enabled=False, duration=0.35, easing="EaseOut",
             **{"from": [grid_pos[0], -1000, 0], "to": [grid_pos[0], grid_pos[1], 0]})], children=cells)

    cats = []
    # One button a kind of the wardrobe, in category order; each calls its kind's `press` method.
    for i, k in enumerate(CONTENT.kinds):
        kind, method = k["word"], k["press"]
        cats.append(button("Cat_" + kind, "ui/cat_" + kind, m, method, L.category_button(i), depth=6,
                           scale=L.CATEGORY_SCALE))
    # the wardrobe's call shows a hand pointing at its first cell from below
    fx, fy = grid_pos[0] - L.GRID_CELL * (L.GRID_PER_ROW - 1) / 2, grid_pos[1] + L.GRID_CELL * (L.GRID_ROWS - 1) / 2
    wardrobe_hand = hint_hand("dressWardrobeHand", (fx + 25, fy - 210), (fx + 10, fy - 180), active=False)
    nav = obj("Navigation", id="dressNav", children=cats + [wardrobe_hand,
        button("BackArrow", "ui/arrow_left", m, "OnBackButtonPressed", L.BACK_ARROW, depth=8),
        button("ReplayButton", "button_replay", m, "OnReplayButtonClicked", L.DRESS_REPLAY, depth=8, sprite=True),
        pulse(button("RightArrow", "ui/arrow_right", m, "OnNextButtonPressed", L.DRESS_NEXT_ARROW, depth=8,
                     id="dressRightArrow", active=False))])

    end = obj("EndGamePanel", id="endPanel", active=False, comps=[
        comp("Panel", depth=50),
        comp("EndGameDecorationPanel", navigationArrows=ref("dressNav"), frame=ref("endFrame"))], children=[
        obj("Frame", id="endFrame", pos=(C[0], C[1] + 10), active=False, comps=[
            tex("ui/end_frame", 2),
            comp("AlphaTween", enabled=False, duration=0.8, **{"from": 0, "to": 1})]),
        rock(picture("Star1", "ui/deco_star", (-700, 430), 4)),
        rock(picture("Star2", "ui/deco_star", (-60, 430), 4), 14, 0.9),
        with_bob(picture("Heart", "ui/deco_heart", (-700, -440), 4)),
        picture("Stars", "ui/stars", (450, 200), 4),
        pulse(button("PlayAgain", "ui/button_replay_big", "endPanel", "OnEatButtonClicked", L.PLAY_AGAIN, depth=6))])

    add_photo_of_the_look(end)
    return obj("Dressup", id=m, active=False, comps=[
        comp("Panel", depth=0),
        comp("DressupPanel", state="Dressup",
             **{f: ref(CONTENT.layer(f)["id"]) for k in CONTENT.kinds for f in k["layers"]}, grid=ref("dressGrid"),
             character=ref("dressCharacter"), rightArrow=ref("dressRightArrow"), endGamePanel=ref("endPanel"),
             fenwyckBundleID=FENWYCK_BUNDLE_ID)],
        # The bar stays above the end frame, so its row can be seen and pressed there too.
        children=[picture("Background", "bg/dressup", depth=0), character, grid, nav, end, menu_bar("dress", depth=55)])


def popup_menu(name, id, cls, state, children, **fields):
    return obj(name, id=id, active=False, comps=[
        comp("Panel", depth=70),
        comp(cls, state=state, isPopup=True, **fields),
        comp("ScaleTween", duration=0.35, easing="BackOut", calmJump=True, **{"from": [0.05, 0.05, 1], "to": [1, 1, 1]})],
        children=[dim(id), picture("Board", "ui/panel", (0, 0), 1)] + children)


def yes_no_panel(name, id, cls, state):
    """A question answered with a tick or a cross."""
    return popup_menu(name, id, cls, state, [
        picture("Door", "ui/quit_door", (0, 90), 3),
        button("Yes", "ui/button_yes", id, "OnYesButtonClicked", L.ANSWER_YES, depth=4),
        button("No", "ui/button_no", id, "OnNoButtonClicked", L.ANSWER_NO, depth=4)])


def quit_panel():
    return yes_no_panel("QuitPanel", "quit", "QuitPanel", "Quit")


def feedback_panel():
    return popup_menu("FeedbackPanel", "feedback", "FeedbackPanel", "Feedback", [
        picture("Stars", "ui/stars", (0, 110), 3),
        obj("Ask", pos=(0, 215), comps=[label(T("feedbackAsk"), 40, 4, width=820)]),  # inside the border
        button("Yes", "ui/button_rate", "feedback", "OnYesButtonClicked", L.ANSWER_YES, depth=4,
               extra=[comp("StoreLink")]),
        button("Later", "ui/button_later", "feedback", "OnLaterButtonClicked", L.ANSWER_NO, depth=4)],
        AndroidBundleID=ANDROID_BUNDLE_ID, IOSBundleID=IOS_BUNDLE_ID, WP8AppID=WP8_APP_ID)


def yes_no_popup():
    # A yes/no question over a gameplay screen; no screen of this game asks it yet.
    return yes_no_panel("YesNoPopup", "yesNo", "PopupPanel", "Settings")


# ---- For grown-ups: the consent's words, the gate before links out, the photo of the look ------
def consent_lines():
    """What the game does, exactly, on the desktop and in a browser alike: it sends nothing."""
    lines = [T(k) for k in ("consentNoData", "consentNoAds", "consentPrivacyPage", "consentHandOver")]
    return [obj("Line%d" % (i + 1), pos=(0, 150 - 52 * i), comps=[label(t, 32, 3, width=860)]) for i, t in enumerate(lines)]


def grown_up_gate():
    """Shown over any screen before a link out: three number words to tap in order on a keypad."""
    g = "gate"
    keys = []
    for d in range(1, 10):
        kid = "gateKey%d" % d
        keys.append(button("Key%d" % d, "ui/gate_key", g, "OnKeyPressed", L.gate_key(d), depth=4,
                           id=kid, arg=kid, children=[obj("Digit", comps=[label(str(d), 72, 6, color="#5b3556")])]))
    card = obj("Card", id="gateCard", comps=[
        comp("ScaleTween", enabled=False, duration=0.35, easing="BackOut", calmJump=True,
             **{"from": [0.05, 0.05, 1], "to": [1, 1, 1]})],
        children=[
            picture("Board", "ui/panel", (0, 0), 1, scale=1.15),
            picture("Lock", "ui/gate_lock", (-280, 175), 3),
            obj("Ask", pos=(-255, -15), comps=[label(T("gateAsk"), 48, 3, width=400)]),  # inside the border
            obj("HowTo", pos=(-270, -95), comps=[label(T("gateHowTo"), 32, 3, width=400)]),
            obj("Task", id="gateTask", pos=(-262, -170), comps=[label("", 40, 3, color="#d9539b", width=400)]),
            button("Close", "ui/button_no", g, "OnCloseButtonClicked", L.GATE_CLOSE, depth=5, scale=0.8)] + keys)
    board = obj("Board", id="gateBoard", active=False, comps=[comp("Panel", depth=90)], children=[dim(g), card])
    return obj("GrownUpGate", id=g, comps=[
        comp("GrownUpGate", board=ref("gateBoard"), card=ref("gateCard"), taskLabel=ref("gateTask"),
             keys=[ref("gateKey%d" % d) for d in range(1, 10)], askVoice="voiceAskGrownUp")], children=[board])


CORNER_ROWS = [
    # (column, row, setting key): its words are the labels corner_<key> and, for what it does,
    # corner_<key>_about, when content/texts.json has that
    (0, 0, "music_volume"),
    (0, 1, "voices_volume"),
    (0, 2, "effects_volume"),
    (0, 3, "tap_to_apply"),
    (0, 4, "one_switch"),
    (1, 0, "switch_pace_ms"),
    (1, 1, "calm_motion"),
    (1, 2, "play_limit_minutes"),
    (1, 3, "photos"),
]


def grown_ups_corner():
    """Behind the gate: the grown-ups' settings, big and simple, and what classroom mode does."""
    c = "corner"
    kids = [obj("Back", comps=[tex("ui/white", 0, color=[1, 0.97, 0.94, 1], size_=list(L.UI)),
                                comp("BoxShape", size=[L.UI[0] * 2, L.UI[1] * 2])]),
            obj("Title", pos=L.CORNER_TITLE, comps=[label(T("cornerTitle"), 64, 3, width=760)]),
            button("Close", "ui/button_no", c, "OnCloseButtonClicked", L.CORNER_CLOSE, depth=5, scale=0.75)]

    def value_button(name, at, method, arg=None, text="", extra=()):
        return button(name, "ui/corner_value", c, method, at, depth=4, arg=arg, id=arg, extra=extra,
                      children=[obj("Value", comps=[label(text, 44, 6, color="#5b3556", width=260)])])

    for column, row, key in CORNER_ROWS:
        text, about = T("corner_" + key), CONTENT.labels.get("corner_%s_about" % key)
        (lx, ly), at = L.corner_row(column, row)
        width = L.CORNER_LABEL_WIDTHS[column]
        kids.append(obj("Label_" + key, pos=(lx, ly + (18 if about else 0)), comps=[label(text, 44, 3, width=width)]))
        if about:
            kids.append(obj("About_" + key, pos=(lx, ly - 34), comps=[label(about, 24, 3, color="#8a5a7f", width=width)]))
        kids.append(value_button("Set_" + key, at, "OnSettingPressed", arg="corner_" + key,
                                 extra=[comp("CornerSetting", key=key)]))
        if key == "photos":
            # how full the child's album is (written by the corner when it opens)
            kids.append(obj("AlbumCount", id="cornerAlbumCount", pos=(lx, ly - 62),
                            comps=[label("", 24, 3, color="#8a5a7f", width=width)]))
    # The language, beside the title: its value is each language's name in that language.
    (lx, ly), at = L.CORNER_LANGUAGE
    kids.append(obj("Label_language", pos=(lx, ly + 18), comps=[label(T("corner_language"), 44, 3, width=300)]))
    kids.append(obj("About_language", pos=(lx, ly - 34), comps=[label(T("corner_language_about"), 24, 3, color="#8a5a7f", width=300)]))
    kids.append(value_button("Set_language", at, "OnSettingPressed", arg="corner_language",
                             extra=[comp("CornerSetting", key="language")]))
    (lx, ly), at = L.corner_row(1, 4)
    kids.append(obj("Label_privacy", pos=(lx, ly), comps=[label(T("cornerPrivacy"), 44, 3, width=L.CORNER_LABEL_WIDTHS[1])]))
    kids.append(value_button("Privacy", at, "OnPrivacyPressed", text=T("cornerPrivacyOpen")))
    for i, line in enumerate([T("cornerKiosk1"), T("cornerKiosk2")]):
        kids.append(obj("Kiosk%d" % (i + 1), pos=(0, -430 - 42 * i), comps=[label(line, 28, 3, color="#8a5a7f", width=1800)]))
    board = obj("Board", id="cornerBoard", active=False, comps=[comp("Panel", depth=92)], children=kids)
    return obj("GrownUpsCorner", id=c, comps=[comp("GrownUpsCorner", board=ref("cornerBoard"), privacyUrl=PRIVACY_URL)],
               children=[board])


def look_girl(prefix, depth):
    """A girl built like the dress-up screen's (the same layer names, in the same order), on
    which the album lays a kept look; `depth` is her picture's."""
    return obj("Girl", id=prefix + "Girl", pos=L.ALBUM_GIRL_ON_CARD, scale=L.ALBUM_GIRL_SCALE,
               comps=[tex("character_1_dressup", depth)], children=[
                   obj("Blink", active=False, pos=L.BLINK_ON_PICTURE, comps=[tex("character_1_blink", depth + 7)]),
                   picture("BaseOutfit", "dressup/base_outfit_1", depth=depth)] + wardrobe_layers(None, depth, prefix))


def album():
    """The child's album: her kept looks, three to a page, each a card to tap; over any screen."""
    a = "album"
    cards = []
    for i, x in enumerate(L.ALBUM_CARD_XS):
        cid = "albumCard%d" % (i + 1)
        w, h = size("ui/album_card")
        cards.append(obj("Card%d" % (i + 1), id=cid, pos=(x, L.ALBUM_CARD_Y), active=False, comps=[
            comp("Panel", depth=87),
            tex("ui/album_card", 1),
            comp("BoxShape", size=[w * 0.92, h * 0.92]),
            comp("Button", whenTapped=[bind(a, "OnLookPressed", cid)]),
            comp("PressSqueeze", pressedScale=0.95)], children=[
                look_girl(cid, 4),
                button("Delete", "ui/button_delete", a, "OnDeletePressed", L.ALBUM_DELETE_ON_CARD, depth=10,
                       id=cid + "Delete", arg=cid)]))
    (px, py), (nx, ny) = L.ALBUM_PAGES
    kids = [obj("Back", comps=[tex("ui/white", 0, color=[1, 0.95, 0.98, 1], size_=[L.UI[0] + 16, L.UI[1] + 16]),
                                comp("BoxShape", size=[L.UI[0] * 25, L.UI[1] * 25])]),
            rock(picture("Star1", "ui/deco_star", (-330, 455), 3)),
            rock(picture("Star2", "ui/deco_star", (330, 455), 3), deg=14, dur=0.9),
            obj("Title", pos=L.ALBUM_TITLE, comps=[label(T("albumTitle"), 64, 3, width=520)]),
            button("BackButton", "ui/button_back", a, "OnCloseButtonClicked", L.ALBUM_BACK, depth=5, scale=0.8),
            button("PreviousPage", "ui/arrow_left", a, "OnPreviousPagePressed", (px, py), depth=5, id="albumPrevious",
                   active=False),
            button("NextPage", "ui/arrow_right", a, "OnNextPagePressed", (nx, ny), depth=5, id="albumNext", active=False),
            obj("Page", id="albumPage", pos=L.ALBUM_PAGE_LABEL, comps=[label("", 40, 3, width=300)]),
            obj("Empty", id="albumEmpty", active=False, children=[
                picture("Sign", "ui/album_empty", (0, 60), 2),
                obj("Words", pos=(0, -250), comps=[label(T("albumEmpty"), 48, 3, width=1500)]),
                # With photos off there is no camera at the end: the sign says so instead.
                obj("PhotosOffWords", pos=(0, -250), active=False, comps=[
                    label(T("albumEmptyPhotosOff"), 48, 3, width=1500)])])] + cards
    board = obj("Board", id="albumBoard", active=False, comps=[comp("Panel", depth=86)], children=kids)
    return obj("Album", id=a, comps=[comp("AlbumPanel", board=ref("albumBoard"), cards=[ref(c["id"]) for c in cards],
                                          previousPage=ref("albumPrevious"), nextPage=ref("albumNext"),
                                          emptySign=ref("albumEmpty"), pageLabel=ref("albumPage"))],
               children=[board])


def play_time_limit():
    """When the play time is up: a sleepy moon over everything, and a way on for grown-ups only."""
    board = obj("Board", id="restBoard", active=False, comps=[comp("Panel", depth=88)], children=[
        obj("Dim", comps=[tex("ui/white", 0, color=[0.2, 0.15, 0.4, 0.85], size_=list(L.UI)),
                          comp("BoxShape", size=[L.UI[0] * 25, L.UI[1] * 25])]),
        picture("Moon", "ui/rest", (0, 60), 2),
        obj("Words", pos=(0, -300), comps=[label(T("restWords"), 64, 3, color="#ffffff")]),
        button("GrownUps", "ui/button_corner", "playTimeLimit", "OnGrownUpPressed", L.REST_GROWN_UPS, depth=4, scale=0.8)])
    return obj("PlayTimeLimit", id="playTimeLimit", comps=[comp("PlayTimeLimit", board=ref("restBoard"),
                                                                 restVoice="voiceTimeToRest")], children=[board])


def turn_me():
    """Held upright: a tablet turning on its side asks to be turned, over everything."""
    board = obj("Board", id="turnBoard", active=False, comps=[comp("Panel", depth=97)], children=[
        # A little larger than the layout, so that no row of the screen beneath shows at its edge.
        obj("Back", comps=[tex("ui/white", 0, color=[1, 0.92, 0.96, 1], size_=[L.UI[0] + 16, L.UI[1] + 16]),
                           comp("BoxShape", size=[L.UI[0] * 25, L.UI[1] * 25])]),
        picture("Tablet", "ui/turn_me", (0, 80), 2, scale=1.3),
        obj("Words", pos=(0, -330), comps=[label(T("turnMe"), 64, 3)])])
    return obj("TurnMe", id="turnMe", comps=[comp("TurnMe", board=ref("turnBoard"))], children=[board])


def switch_scan():
    """One-switch play: a golden ring that moves over what can be chosen, over every screen."""
    return obj("SwitchScan", id="switchScan", comps=[comp("Panel", depth=99), comp("SwitchScan", highlight=ref("switchRing"))],
               children=[obj("Ring", id="switchRing", active=False, comps=[tex("ui/switch_ring", 1)])])


def add_photo_of_the_look(end):
    """The end screen's camera: its buttons go into one holder that the photo leaves out."""
    kids = end["children"]
    again = next(k for k in kids if k["name"] == "PlayAgain")
    kids.remove(again)
    camera = button("CameraButton", "ui/button_camera", "endPanel", "OnCameraButtonClicked", L.CAMERA_BUTTON, depth=6,
                    id="cameraButton")
    holders = [obj("GirlCopy", id="printGirl", comps=[comp("Panel", depth=81)]),
               obj("FrameCopy", id="printFrame", comps=[comp("Panel", depth=82)])]
    album_button = button("AlbumButton", "ui/button_album", "album", "OnAlbumButtonClicked", L.END_ALBUM_BUTTON, depth=6,
                          id="endAlbumButton")
    kids += [
        # A grown-up may switch photos off in the grown-ups' corner.
        obj("EndButtons", id="endButtons", comps=[comp("Panel", depth=51),
                                                  comp("ShownBySetting", key="photos", target=ref("cameraButton"))],
            children=[again, camera, album_button]),
        obj("Print", id="photoPrint", active=False, comps=[comp("Panel", depth=80)],
            children=[picture("Card", "ui/photo_print", L.DRESS_GIRL, 0)] + holders),
        obj("NotSaved", id="photoFailed", pos=(700, 290), active=False, comps=[comp("Panel", depth=85)],
            children=[picture("Sign", "ui/photo_failed", depth=1)]),
        obj("Flash", id="photoFlash", active=False, comps=[
            comp("Panel", depth=95), tex("ui/white", 0, color=[1, 1, 1, 1], size_=list(L.UI))])]
    end["components"].append(comp(
        "PhotoOfTheLook", leaveOut=[ref("endButtons"), ref("dressMenuBar")],
        subjects=[ref("dressCharacter"), ref("endFrame")], holders=[ref("printGirl"), ref("printFrame")],
        print=ref("photoPrint"), flash=ref("photoFlash"), failedSign=ref("photoFailed"),
        shutterSound="cameraShutter", printCorner=[800, 290, 0], printScale=0.24))


CLIPS = CONTENT.manager_clips()  # the sound manager's clip fields, each given the clip of its name


def main_scene():
    menus = [with_touch_shield(m) for m in
             [main_menu(), character_selection(), spa(), dressup(), quit_panel(), feedback_panel(), yes_no_popup()]]
    return {
        "comment": "Written by tools/scenes/make_scenes.py; edit that script and run it again.",
        "objects": [
            obj("GameManager", id="gameManager", tag="GameManager",
                comps=[comp("GameManagerVellin", initialState="MainMenuPanel")]),
            obj("SoundManager", id="soundManager", comps=[
                comp("SoundSource", loop=True, volume=0.9),
                comp("SoundManager", isSound=True, **{c: c for c in CLIPS})]),
            obj("Analytics", comps=[comp("UniversalAnalytics")]),
            obj("UI", id="uiRoot", comps=[comp("LayoutRoot")], children=[
                obj("Camera", id="camera", tag="Camera"),
                obj("MenuManager", comps=[comp("MenuManagerVellin", menus=[ref(x["id"]) for x in menus], mode="Prefabs")]),
                obj("MenuTemplates", children=menus),
                grown_up_gate(),
                grown_ups_corner(),
                album(),
                play_time_limit(),
                turn_me(),
                switch_scan()])]}


def picture_file(path):
    """The file the game would load for a picture path, or None (the loader tries .svg, then .png)."""
    for ext in (".svg", ".png"):
        f = os.path.join(TEX, path + ext)
        if os.path.isfile(f):
            return f
    return None


def missing_pictures(objects, parent=""):
    """(object path, picture) for every picture a widget names that is not under assets/textures."""
    out = []
    for o in objects:
        where = parent + "/" + o["name"] if parent else o["name"]
        for c in o.get("components", []):
            fields = c.get("fields", {})
            if c["class"] == "TextureWidget" and fields.get("texture"):
                path = fields["texture"]
            elif c["class"] == "SpriteWidget" and fields.get("sprite"):
                path = "sprites/" + fields["sprite"]
            else:
                continue
            if not picture_file(path):
                out.append((where, path))
        out += missing_pictures(o.get("children", []), where)
    return out


def main():
    global TEX
    args = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    args.add_argument("--out", default=ROOT, help="write scenes/ under this folder (default: the source tree)")
    args.add_argument("--assets", default=os.path.join(ROOT, "assets"), help="the assets folder whose pictures are used")
    opts = args.parse_args()
    TEX = os.path.join(opts.assets, "textures")
    try:
        scene = main_scene()
    except content.ContentError as e:  # a label the texts do not name
        print(e, file=sys.stderr)
        return 1
    missing = missing_pictures(scene["objects"])
    folder = os.path.relpath(TEX, ROOT) if TEX.startswith(ROOT + os.sep) else TEX
    for where, path in missing:
        print("make_scenes.py: the object %s shows the picture %s, which is not in %s/" % (where, path, folder),
              file=sys.stderr)
    if missing:
        return 1
    out = os.path.join(opts.out, "scenes", "main.json")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w", encoding="utf-8") as f:
        f.write("// The game's main scene. Written by tools/scenes/make_scenes.py: edit that script, not this file.\n")
        json.dump(scene, f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(out, opts.out))


if __name__ == "__main__":
    sys.exit(main())
