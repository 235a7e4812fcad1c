"""Buttons, icons, frames, decorations and the title art."""
import math

from svg import (Svg, OUT, W_BIG, W_MID, W_FINE, PAL, smooth, lighten, heart, rounded_star,
                 bumpy_circle, save, f)
import characters as C
import wardrobe as WD
import hair as H
import geometry as G


# ------------------------------------------------------------- building blocks
def round_button(s, cx, cy, r, col, dark=None):
    dark = dark or lighten(col, -0.22)
    s.circle(cx, cy + r * 0.07, r, dark, None)                       # soft drop
    s.circle(cx, cy, r, s.lin([(0, lighten(col, 0.35)), (1, col)]), OUT, W_BIG)
    s.path("M%s,%s A%s,%s 0 0 1 %s,%s" % (f(cx - r * 0.62), f(cy - r * 0.42), f(r * 0.75), f(r * 0.75),
                                          f(cx + r * 0.05), f(cy - r * 0.74)), None, "#ffffff", max(4, r * 0.08),
           opacity=0.75)


def tick(s, cx, cy, k, col="#ffffff"):
    d = "M%s,%s L%s,%s L%s,%s" % (f(cx - 34 * k), f(cy + 2 * k), f(cx - 10 * k), f(cy + 26 * k),
                                  f(cx + 36 * k), f(cy - 26 * k))
    s.path(d, None, OUT, 30 * k)
    s.path(d, None, col, 18 * k)


def cross(s, cx, cy, k, col="#ffffff"):
    d = "M%s,%s L%s,%s M%s,%s L%s,%s" % (f(cx - 26 * k), f(cy - 26 * k), f(cx + 26 * k), f(cy + 26 * k),
                                         f(cx + 26 * k), f(cy - 26 * k), f(cx - 26 * k), f(cy + 26 * k))
    s.path(d, None, OUT, 30 * k)
    s.path(d, None, col, 18 * k)


def circ_arrow(s, cx, cy, r, col="#ffffff", w=None):
    """Replay: an almost full circle with an arrow head."""
    w = w or r * 0.34
    a0, a1 = math.radians(-60), math.radians(220)
    x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
    x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
    d = "M%s,%s A%s,%s 0 1 1 %s,%s" % (f(x0), f(y0), f(r), f(r), f(x1), f(y1))
    s.path(d, None, OUT, w + 2 * W_MID)
    # arrow head at the start, pointing clockwise-forward (up-right)
    hx, hy = x0, y0
    tdir = a0 - math.pi / 2  # tangent pointing backwards along the sweep
    ux, uy = math.cos(tdir), math.sin(tdir)   # head direction
    px, py = -uy, ux
    L, Wd = w * 1.5, w * 1.35
    head = [(hx + ux * L, hy + uy * L), (hx + px * Wd, hy + py * Wd), (hx - px * Wd, hy - py * Wd)]
    s.poly(head, OUT, OUT, 2 * W_MID)
    s.path(d, None, col, w)
    s.poly(head, col, None)


def speaker(s, cx, cy, k, col="#ffffff"):
    d = "M%s,%s L%s,%s L%s,%s L%s,%s L%s,%s L%s,%s Z" % (
        f(cx - 40 * k), f(cy - 14 * k), f(cx - 20 * k), f(cy - 14 * k), f(cx + 6 * k), f(cy - 36 * k),
        f(cx + 6 * k), f(cy + 36 * k), f(cx - 20 * k), f(cy + 14 * k), f(cx - 40 * k), f(cy + 14 * k))
    s.path(d, col, OUT, W_MID)


def house(s, cx, cy, k, col="#ffffff", door=PAL["pink"]):
    d = "M%s,%s L%s,%s L%s,%s L%s,%s L%s,%s L%s,%s L%s,%s Z" % (
        f(cx), f(cy - 44 * k), f(cx + 48 * k), f(cy - 2 * k), f(cx + 34 * k), f(cy - 2 * k), f(cx + 34 * k),
        f(cy + 40 * k), f(cx - 34 * k), f(cy + 40 * k), f(cx - 34 * k), f(cy - 2 * k), f(cx - 48 * k), f(cy - 2 * k))
    s.path(d, col, OUT, W_MID)
    s.path("M%s,%s L%s,%s Q%s,%s %s,%s L%s,%s Z" % (
        f(cx - 12 * k), f(cy + 40 * k), f(cx - 12 * k), f(cy + 14 * k), f(cx), f(cy + 2 * k), f(cx + 12 * k),
        f(cy + 14 * k), f(cx + 12 * k), f(cy + 40 * k)), door, OUT, W_FINE)


def cloud_path(x, y, w, h):
    """Flat-bottomed puffy cloud inside the box (x, y, w, h)."""
    b = y + h
    return ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s "
            "C%s,%s %s,%s %s,%s Q%s,%s %s,%s Z") % (
        f(x + w * 0.12), f(b),
        f(x - w * 0.04), f(b), f(x - w * 0.02), f(y + h * 0.45), f(x + w * 0.2), f(y + h * 0.5),
        f(x + w * 0.2), f(y + h * 0.05), f(x + w * 0.52), f(y - h * 0.1), f(x + w * 0.58), f(y + h * 0.3),
        f(x + w * 0.7), f(y + h * 0.1), f(x + w * 0.95), f(y + h * 0.25), f(x + w * 0.86), f(y + h * 0.55),
        f(x + w * 1.04), f(y + h * 0.6), f(x + w * 1.02), f(b), f(x + w * 0.88), f(b),
        f(x + w * 0.5), f(b + h * 0.04), f(x + w * 0.12), f(b))


def cloud(s, x, y, w, h, col="#ffffff", op=1.0, outline=True):
    s.path(cloud_path(x, y, w, h), col, OUT if outline else None, W_MID, opacity=op)
    if outline:
        s.path("M%s,%s Q%s,%s %s,%s" % (f(x + w * 0.26), f(y + h * 0.62), f(x + w * 0.3), f(y + h * 0.3),
                                        f(x + w * 0.46), f(y + h * 0.24)), None, "#ffffff", 6, opacity=0.9)
        s.path("M%s,%s Q%s,%s %s,%s" % (f(x + w * 0.2), f(y + h * 0.9), f(x + w * 0.5), f(y + h * 0.98),
                                        f(x + w * 0.86), f(y + h * 0.88)), None, "#d8e8f8", 6)


# ------------------------------------------------------------- pictures
def button(kind):
    big = kind in ("play", "replay_big")
    n = 280 if big else 200
    s = Svg(n, n, "b" + kind)
    c = n / 2
    r = n / 2 - 12
    col = {"play": PAL["green"], "ok": PAL["green"], "yes": PAL["green"], "no": PAL["coral"],
           "later": PAL["sky"], "rate": PAL["lemon"], "policy": PAL["lav"], "back": PAL["sky"],
           "replay_big": PAL["pink"]}[kind]
    round_button(s, c, c - 4, r, col)
    k = n / 200.0
    if kind == "play":
        d = "M%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z" % (
            f(c - 30 * k), f(c - 56 * k), f(c - 30 * k), f(c - 68 * k), f(c - 18 * k), f(c - 62 * k),
            f(c + 58 * k), f(c - 14 * k), f(c + 70 * k), f(c - 4 * k), f(c + 58 * k), f(c + 6 * k),
            f(c - 18 * k), f(c + 54 * k), f(c - 30 * k), f(c + 60 * k), f(c - 30 * k), f(c + 48 * k))
        s.path(d, "#ffffff", OUT, W_BIG)
    elif kind in ("ok", "yes"):
        tick(s, c, c - 2, 1.1 * k)
    elif kind == "no":
        cross(s, c, c - 4, 1.15 * k)
    elif kind == "later":
        s.circle(c, c - 4, 50 * k, "#ffffff", OUT, W_BIG)
        for i in range(12):
            a = math.radians(i * 30)
            rr = 40 if i % 3 else 36
            s.line(c + rr * k * math.cos(a), c - 4 + rr * k * math.sin(a), c + 44 * k * math.cos(a),
                   c - 4 + 44 * k * math.sin(a), OUT, W_FINE)
        s.line(c, c - 4, c, c - 36 * k, OUT, 8)
        s.line(c, c - 4, c + 24 * k, c + 8, OUT, 8)
        s.circle(c, c - 4, 7, PAL["pink"], OUT, W_FINE)
    elif kind == "rate":
        s.path(rounded_star(c, c, 62 * k, 28 * k), s.lin([(0, "#ffffff"), (1, PAL["gold"])]), OUT, W_BIG)
        s.circle(c - 16 * k, c - 14 * k, 6, "#ffffff", None)
    elif kind == "policy":
        d = "M%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z" % (
            f(c), f(c - 62 * k), f(c + 26 * k), f(c - 44 * k), f(c + 52 * k), f(c - 44 * k),
            f(c + 52 * k), f(c + 4 * k), f(c + 48 * k), f(c + 44 * k), f(c), f(c + 62 * k),
            f(c - 48 * k), f(c + 44 * k), f(c - 52 * k), f(c + 4 * k), f(c - 52 * k), f(c - 44 * k),
            f(c - 26 * k), f(c - 44 * k), f(c), f(c - 62 * k))
        s.path(d, "#ffffff", OUT, W_BIG)
        s.rect(c - 24 * k, c - 30 * k, 48 * k, 60 * k, 6, PAL["lav_l"], OUT, W_FINE)
        for i in range(3):
            s.line(c - 14 * k, c - 16 * k + i * 16 * k, c + 14 * k, c - 16 * k + i * 16 * k, OUT, W_FINE)
    elif kind == "back":
        d = "M%s,%s L%s,%s Q%s,%s %s,%s Q%s,%s %s,%s" % (
            f(c - 36 * k), f(c - 20 * k), f(c + 10 * k), f(c - 20 * k), f(c + 48 * k), f(c - 20 * k),
            f(c + 48 * k), f(c + 14 * k), f(c + 48 * k), f(c + 46 * k), f(c + 6 * k), f(c + 46 * k))
        s.path(d, None, OUT, 30 * k)
        head = [(c - 60 * k, c - 20 * k), (c - 24 * k, c - 50 * k), (c - 24 * k, c + 10 * k)]
        s.poly(head, OUT, OUT, 2 * W_MID)
        s.path(d, None, "#ffffff", 18 * k)
        s.poly(head, "#ffffff", None)
    elif kind == "replay_big":
        circ_arrow(s, c, c - 4, 56 * k)
    return s


def stars():
    s = Svg(640, 140, "stars")
    for i in range(5):
        cx = 68 + i * 126
        s.path(rounded_star(cx, 74, 58, 26), PAL["gold_d"], None, transform="translate(0,5)")
        s.path(rounded_star(cx, 72, 58, 26), s.lin([(0, PAL["gold_l"]), (1, PAL["gold"])]), OUT, W_BIG)
        s.circle(cx - 14, 58, 6, "#ffffff", None, opacity=0.9)
    return s


def quit_door():
    s = Svg(180, 200, "door")
    s.rect(30, 16, 120, 176, 16, PAL["lav_l"], OUT, W_BIG)
    s.path("M44,186 L44,44 Q44,30 58,30 L122,30 Q136,30 136,44 L136,186", PAL["pink"], OUT, W_MID)
    s.rect(58, 48, 64, 52, 8, PAL["pink_l"], OUT, W_FINE)
    s.rect(58, 114, 64, 56, 8, PAL["pink_l"], OUT, W_FINE)
    s.circle(120, 112, 8, PAL["gold"], OUT, W_FINE)
    s.path(heart(90, 74, 12), "#ffffff", None)
    return s


def cell():
    s = Svg(200, 200, "cell")
    s.rect(8, 14, 184, 180, 34, "#e8d8f4", None)
    s.rect(8, 8, 184, 180, 34, "#ffffff", OUT, W_MID)
    s.rect(18, 18, 164, 160, 26, None, "#f0e4fa", W_FINE)
    return s


def cell_worn():
    """Laid over a cell whose item she wears: a pink ring round the card and a tick badge."""
    s = Svg(200, 200, "cellworn")
    s.rect(8, 8, 184, 180, 34, None, PAL["pink_d"], 9)
    s.circle(168, 34, 24, PAL["pink_d"], OUT, W_MID)
    tick(s, 168, 35, 0.36)
    return s


def category(kind):
    s = Svg(170, 170, "cat" + kind)
    col = {"dress": PAL["pink"], "crown": PAL["lemon"], "earing": PAL["sky"], "necklace": PAL["mint"],
           "shoes": PAL["lav"], "hair": PAL["peach"]}[kind]
    round_button(s, 85, 82, 72, col)
    s.circle(85, 82, 56, "#ffffff", None, opacity=0.75)
    if kind == "dress":
        bbox, draw = (108, 452, 466, 876), lambda: WD.dress(s, 1, False)
    elif kind == "crown":
        bbox, draw = (212, 100, 362, 214), lambda: WD.crown(s, 1)
    elif kind == "earing":
        bbox, draw = (172, 364, 212, 424), lambda: WD.earring(s, 2)
    elif kind == "hair":
        bbox, draw = (150, 150, 424, 610), H.style_thumb_drawing(4)
        draw = (lambda d=draw: d(s))
    elif kind == "shoes":
        bbox, draw = (214, 930, 360, 996), lambda: WD.shoes(s, 1)
    else:
        bbox, draw = (240, 444, 334, 540), lambda: WD.necklace(s, 2)
    x0, y0, x1, y1 = bbox
    sc = min(92.0 / (x1 - x0), 92.0 / (y1 - y0))
    s.g("translate(85,82) scale(%s) translate(%s,%s)" % (f(sc), f(-(x0 + x1) / 2), f(-(y0 + y1) / 2)))
    draw()
    s.end()
    return s


def pedestal():
    s = Svg(440, 150, "pedestal")
    s.ellipse(220, 84, 204, 56, PAL["lav_d"], OUT, W_BIG)
    s.ellipse(220, 70, 204, 56, s.lin([(0, PAL["pink_l"]), (1, PAL["pink"])]), OUT, W_BIG)
    s.ellipse(220, 70, 170, 40, None, "#ffffff", W_FINE, opacity=0.8)
    for i in range(9):
        a = math.radians(180 + i * 22.5 - 90)
        s.circle(220 + 188 * math.cos(math.radians(i * 20 + 10)), 88 + 46 * math.sin(math.radians(i * 20 + 10)),
                 5, PAL["gold"], OUT, 2)
    for x, y, r in ((70, 30, 12), (370, 26, 14), (300, 60, 8)):
        s.sparkle(x, y, r, "#ffffff", OUT, 2)
    return s


def sprite(kind):
    s = Svg(140, 140, "sp" + kind)
    col = {"menu": PAL["lav"], "home": PAL["sky"], "replay": PAL["mint"], "sound": PAL["pink"],
           "sound_off": PAL["pink"]}[kind]
    round_button(s, 70, 66, 58, col)
    if kind == "menu":
        for y in (44, 64, 84):
            s.line(44, y, 96, y, OUT, 18)
            s.line(44, y, 96, y, "#ffffff", 9)
    elif kind == "home":
        house(s, 70, 68, 0.78)
    elif kind == "replay":
        circ_arrow(s, 70, 66, 28)
    elif kind in ("sound", "sound_off"):
        speaker(s, 68, 66, 0.78)
        if kind == "sound":
            for r in (16, 30):
                d = "M%s,%s A%s,%s 0 0 1 %s,%s" % (f(80 + r * 0.5), f(66 - r * 0.87), f(r), f(r),
                                                   f(80 + r * 0.5), f(66 + r * 0.87))
                s.path(d, None, OUT, 13)
                s.path(d, None, "#ffffff", 6)
        else:
            d = "M86,50 L112,80 M112,50 L86,80"
            s.path(d, None, OUT, 16)
            s.path(d, None, PAL["coral_d"], 8)
    return s


def icon():
    s = Svg(256, 256, "icon")
    s.rect(8, 8, 240, 240, 56, s.lin([(0, PAL["pink_l"]), (1, PAL["pink"])]), OUT, W_BIG)
    for x, y, r in ((40, 50, 10), (214, 60, 12), (220, 200, 8), (36, 196, 8)):
        s.sparkle(x, y, r, "#ffffff")
    s.g("translate(128,150) scale(0.62) translate(-287,-290)")
    c = C.GIRLS[2]
    C.neck(s, c)
    C.ears(s, c)
    C.face(s, c)
    C.hair_front(s, c, 2, False)
    WD.crown(s, 5)
    s.end()
    return s


def title():
    s = Svg(1000, 360, "title")
    # sparkles and bubbles around
    for x, y, r in ((70, 80, 22), (930, 90, 26), (120, 290, 14), (880, 300, 16), (500, 20, 12)):
        s.sparkle(x, y, r, PAL["lemon"], OUT, W_FINE)
    for x, y, r in ((40, 190, 18), (960, 200, 20), (200, 40, 12), (800, 40, 14)):
        s.bubble(x, y, r)
    # ribbon tails
    for sx in (1, -1):
        cx = 500
        d = "M%s,160 L%s,160 L%s,200 L%s,280 L%s,280 L%s,200 Z" % tuple(
            f(cx + sx * v) for v in (330, 470, 440, 470, 330, 300))
        s.path(d, PAL["pink_d"], OUT, W_BIG)
    # main banner
    s.path("M150,130 Q500,80 850,130 L850,270 Q500,220 150,270 Z", s.lin([(0, PAL["pink_l"]), (1, PAL["pink"])]),
           OUT, W_BIG)
    s.path("M170,150 Q500,102 830,150", None, "#ffffff", 6, opacity=0.8)
    s.path("M170,250 Q500,202 830,250", None, PAL["pink_d"], 5, opacity=0.6, stroke_dasharray="14 12")
    # crown on top
    s.g("translate(500,96) scale(1.2) translate(-287,-170)")
    WD.crown(s, 1)
    s.end()
    for x, y in ((200, 200), (800, 200)):
        s.path(heart(x, y, 18), PAL["rose"], OUT, W_FINE)
    return s


def end_frame():
    s = Svg(760, 1000, "frame")
    outer = "M40,20 L720,20 Q740,20 740,40 L740,960 Q740,980 720,980 L40,980 Q20,980 20,960 L20,40 Q20,20 40,20 Z"
    inner = "M92,92 L668,92 L668,908 L92,908 Z"
    g_ = s.lin([(0, PAL["gold_l"]), (0.5, PAL["gold"]), (1, PAL["gold_d"])], 0, 0, 1, 1)
    s.path(outer + " " + inner, g_, OUT, W_BIG, fill_rule="evenodd")
    s.rect(50, 50, 660, 900, 20, None, "#ffffff", 4, opacity=0.6)
    s.rect(80, 80, 600, 840, 6, None, PAL["gold_d"], W_MID)
    # bead trim
    for i in range(20):
        s.circle(92 + i * 30.3, 56, 5, PAL["pink"], OUT, 2)
        s.circle(92 + i * 30.3, 944, 5, PAL["pink"], OUT, 2)
    for i in range(27):
        s.circle(56, 110 + i * 30.5, 5, PAL["pink"], OUT, 2)
        s.circle(704, 110 + i * 30.5, 5, PAL["pink"], OUT, 2)
    for x, y in ((50, 50), (710, 50), (50, 950), (710, 950)):
        s.path(heart(x, y, 30), PAL["rose"], OUT, W_MID)
        s.circle(x - 10, y - 8, 5, "#ffffff", None, opacity=0.8)
    s.g("translate(380,40) scale(0.9) translate(-287,-170)")
    WD.crown(s, 5)
    s.end()
    bow = WD.bow
    bow(s, 380, 962, 22, PAL["pink"])
    return s


def panel():
    s = Svg(900, 620, "panel")
    s.rect(20, 34, 860, 576, 60, PAL["lav_d"], None)
    s.rect(20, 20, 860, 576, 60, s.lin([(0, "#ffffff"), (1, PAL["pink_l"])]), OUT, W_BIG)
    s.rect(44, 44, 812, 528, 44, None, PAL["pink"], W_MID, stroke_dasharray="18 14")
    for x, y in ((60, 60), (840, 60), (60, 556), (840, 556)):
        s.circle(x, y, 10, PAL["pink"], OUT, W_FINE)
    return s


def deco(kind):
    s = Svg(120, 120, "deco" + kind)
    if kind == "star":
        s.path(rounded_star(60, 62, 54, 24), s.lin([(0, PAL["gold_l"]), (1, PAL["gold"])]), OUT, W_MID)
        s.circle(46, 48, 6, "#ffffff", None)
    elif kind == "heart":
        s.path(heart(60, 60, 50), s.lin([(0, PAL["pink_l"]), (1, PAL["rose"])]), OUT, W_MID)
        s.ellipse(40, 40, 10, 7, "#ffffff", None, opacity=0.85, transform="rotate(-30 40 40)")
    else:
        WD.flower(s, 60, 60, 54, PAL["lav"], PAL["lemon"], 5, W_MID)
        s.circle(52, 52, 5, "#ffffff", None)
    return s


def cloud_pic(n):
    w, h = (360, 200) if n == 1 else (280, 150)
    s = Svg(w, h, "cloud%d" % n)
    cloud(s, 12, 16, w - 24, h - 34)
    return s


def build(root):
    for k in ("play", "ok", "yes", "no", "later", "rate", "policy", "back", "replay_big"):
        save(button(k), root, "ui/button_" + k)
    save(stars(), root, "ui/stars")
    save(quit_door(), root, "ui/quit_door")
    save(cell(), root, "ui/cell")
    save(cell_worn(), root, "ui/cell_worn")
    for k in ("dress", "crown", "earing", "necklace", "shoes", "hair"):
        save(category(k), root, "ui/cat_" + k)
    save(pedestal(), root, "ui/pedestal")
    for k in ("menu", "home", "replay", "sound", "sound_off"):
        save(sprite(k), root, "sprites/button_" + k)
    save(icon(), root, "ui/icon")
    save(title(), root, "ui/title")
    save(end_frame(), root, "ui/end_frame")
    save(panel(), root, "ui/panel")
    for k in ("star", "heart", "flower"):
        save(deco(k), root, "ui/deco_" + k)
    save(cloud_pic(1), root, "ui/cloud_1")
    save(cloud_pic(2), root, "ui/cloud_2")
