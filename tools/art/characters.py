"""The girls (content/girls.json): dress-up base, everyday clothes, spa towel version, blink
patch, for each girl the content gives colours to draw her in ("art")."""
import math
import os
import sys

from svg import Svg, OUT, W_BIG, W_MID, W_FINE, PAL, smooth, sym, lighten, heart, rounded_star, bumpy_circle, save
import geometry as G

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import content  # noqa: E402

# The girls the art draws, by their place in the list (1, 2, ..): their colours, their own hair
# style (the spa picture's messy hair) and everyday clothes, and where their pictures go.
_DRAWN = [(n, g) for n, g in enumerate(content.current().girls, 1) if "art" in g]
GIRLS = {n: dict(g["art"]["colours"]) for n, g in _DRAWN}
HAIR_STYLE = {n: g["hair"]["style"] for n, g in _DRAWN}
EVERYDAY = {n: g["art"]["everyday"] for n, g in _DRAWN}
PICTURES = {n: g["pictures"] for n, g in _DRAWN}


def colour(name):
    """A colour of the content: "#rrggbb" or a name of the palette."""
    return name if name.startswith("#") else PAL[name]


# ---------------------------------------------------------------- helpers
def scallop(points, bump, closed=False):
    """Path segments through points with each span bulging by `bump` (px) to the left."""
    d = []
    for i in range(len(points) - 1 + (1 if closed else 0)):
        p1 = points[i]
        p2 = points[(i + 1) % len(points)]
        mx, my = (p1[0] + p2[0]) / 2, (p1[1] + p2[1]) / 2
        dx, dy = p2[0] - p1[0], p2[1] - p1[1]
        ln = math.hypot(dx, dy) or 1
        nx, ny = dy / ln, -dx / ln
        d.append("Q%.1f,%.1f %.1f,%.1f" % (mx + nx * bump, my + ny * bump, p2[0], p2[1]))
    return " ".join(d)


def arc_points(cx, cy, rx, ry, a0, a1, n):
    out = []
    for i in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        out.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return out


def body_silhouette(s, c, with_legs=True, with_arms=True, with_torso=True):
    """Legs, arms and torso with one merged outline (outline pass then fill pass)."""
    o = W_MID * 2
    skin = c["skin"]
    if with_legs:
        for leg in (G.LEG_L, G.LEG_R):
            s.path(leg, None, OUT, G.LEG_W + o)
    if with_arms:
        for arm in (G.ARM_L, G.ARM_R):
            s.path(arm, None, OUT, G.ARM_W + o)
        for hx, hy in (G.HAND_L, G.HAND_R):
            s.circle(hx, hy, 19 + o / 2, OUT, None)
    if with_torso:
        s.path(G.TORSO, OUT, OUT, o)
    if with_legs:
        for leg in (G.LEG_L, G.LEG_R):
            s.path(leg, None, skin, G.LEG_W)
    if with_arms:
        for arm in (G.ARM_L, G.ARM_R):
            s.path(arm, None, skin, G.ARM_W)
        for hx, hy in (G.HAND_L, G.HAND_R):
            s.circle(hx, hy, 19, skin, None)
    if with_torso:
        s.path(G.TORSO, skin, None)
        # soft collar-bone shading under the chin
        s.path("M268,440 Q287,462 306,440 L306,452 Q287,470 268,452 Z", c["skin_d"], None, opacity=0.6)
    if with_arms:
        # little thumbs
        s.path("M182,684 Q192,690 186,702", None, OUT, W_FINE)
        s.path("M392,684 Q382,690 388,702", None, OUT, W_FINE)


def shoes(s, c):
    col = c["shoe"]
    for x, dx in ((257, -1), (317, 1)):
        pts = [(x - 20 * dx, 950), (x + 8 * dx, 946), (x + 28 * dx, 958), (x + 32 * dx, 974),
               (x + 16 * dx, 985), (x - 12 * dx, 985), (x - 24 * dx, 974)]
        s.path(smooth(pts), col, OUT, W_MID)
        s.path("M%d,952 Q%d,948 %d,956" % (x - 14 * dx, x, x + 14 * dx), None, lighten(col, 0.55), W_FINE)
        s.ellipse(x + 14 * dx, 968, 7, 4, "#ffffff", None, opacity=0.55)


def ears(s, c):
    for (x, y), side in ((G.EAR_L, -1), (G.EAR_R, 1)):
        s.ellipse(x + 1 * side, y - 24, 15, 25, c["skin"], OUT, W_MID)
        s.path("M%d,%d Q%d,%d %d,%d" % (x + 3 * side, y - 40, x + 12 * side, y - 26, x + 3 * side, y - 12),
               None, c["skin_d"], W_FINE + 1)


def eye(s, cx, cy, c, side):
    s.ellipse(cx, cy, 21, 24, "#ffffff", OUT, W_FINE)
    g = s.rad([(0, lighten(c["iris"], 0.35)), (0.7, c["iris"]), (1, c["iris_d"])], 0.5, 0.75, 0.65)
    s.ellipse(cx, cy + 3, 16, 19, g, None)
    s.ellipse(cx, cy + 4, 8, 10, "#2b1630", None)
    s.circle(cx - 6, cy - 5, 6, "#ffffff", None)
    s.circle(cx + 6, cy + 11, 3, "#ffffff", None)
    # upper lid line and lashes (kept within the blink patch's lids)
    s.path("M%d,%d C%d,%d %d,%d %d,%d" % (cx - 22, cy - 3, cx - 16, cy - 31, cx + 16, cy - 31, cx + 22, cy - 3),
           None, OUT, 5)
    o = side  # -1 = outer corner on the left
    s.path("M%d,%d L%d,%d" % (cx + 20 * o, cy - 9, cx + 27 * o, cy - 13), None, OUT, 4)
    s.path("M%d,%d L%d,%d" % (cx + 13 * o, cy - 15, cx + 18 * o, cy - 20), None, OUT, 4)


def face(s, c, mood="smile"):
    s.path(G.FACE, c["skin"], OUT, W_BIG)
    # chin shadow on the neck is in body; cheeks
    for x in (224, 350):
        s.ellipse(x, 386, 18, 10, "#ff8fb1", None, opacity=0.45)
    eye(s, G.EYE_L[0], G.EYE_L[1], c, -1)
    eye(s, G.EYE_R[0], G.EYE_R[1], c, 1)
    # brows
    s.path("M228,304 Q246,294 264,302", None, c["brow"], 5)
    s.path("M310,302 Q328,294 346,304", None, c["brow"], 5)
    # nose
    s.path("M282,374 Q287,379 292,374", None, c["skin_d"], 4)
    # mouth
    s.path("M268,390 Q287,412 306,390 Q287,396 268,390 Z", c["lips"], OUT, W_FINE)
    s.path("M278,400 Q287,406 296,400", None, "#ffc2d1", 2.5)


def neck(s, c):
    s.rect(269, 400, 36, 60, 0, c["skin"], None)
    s.path("M269,412 Q287,430 305,412 L305,400 L269,400 Z", c["skin_d"], None, opacity=0.7)


# ----------------------------------------------------------------- hair
def hair_back(s, c, style, messy):
    h, hd, hl = c["hair"], c["hair_d"], c["hair_l"]
    if style == 1:
        if messy:
            pts = [(287, 166), (352, 172), (400, 210), (418, 280), (420, 360), (432, 430), (446, 500),
                   (430, 560), (408, 546), (392, 580), (368, 540), (350, 470), (287, 450)]
        else:
            pts = [(287, 166), (352, 172), (398, 212), (414, 280), (414, 360), (420, 440), (432, 520),
                   (420, 592), (396, 574), (376, 604), (354, 560), (346, 470), (287, 450)]
        full = pts + [(2 * 287 - x, y) for x, y in reversed(pts[1:-1])]
        s.path(smooth(full), h, OUT, W_BIG)
        for sx in (1, -1):
            for (a, b, cc) in (((400, 300), (412, 420), (418, 520)), ((380, 420), (392, 500), (396, 560))):
                s.path("M%d,%d Q%d,%d %d,%d" % (287 + sx * (a[0] - 287), a[1], 287 + sx * (b[0] - 287), b[1],
                                                287 + sx * (cc[0] - 287), cc[1]), None, hd, W_FINE)
    elif style == 2:
        if messy:
            s.path(bumpy_circle(287, 262, 140, 120, 15, 0.14), h, OUT, W_BIG)
            _curl_marks(s, 287, 262, 128, 108, hl)
    elif style == 3:
        if messy:
            pts = [(287, 166), (350, 172), (398, 208), (414, 270), (418, 340), (426, 410), (440, 470),
                   (420, 500), (404, 488), (388, 510), (372, 470), (352, 440), (287, 432)]
            full = pts + [(2 * 287 - x, y) for x, y in reversed(pts[1:-1])]
            s.path(smooth(full), h, OUT, W_BIG)
            for sx in (1, -1):
                s.path("M%d,330 Q%d,410 %d,480" % (287 + sx * 118, 287 + sx * 128, 287 + sx * 140), None, hd, W_FINE)
        else:
            # bob behind the face
            pts = [(287, 166), (350, 172), (396, 210), (410, 268), (410, 330), (402, 392), (372, 404), (287, 404)]
            full = pts + [(2 * 287 - x, y) for x, y in reversed(pts[1:-1])]
            s.path(smooth(full), h, OUT, W_BIG)
            # braids hanging behind the shoulders
            for sx in (-1, 1):
                bx = 287 + sx * 108
                for i in range(6):
                    y = 396 + i * 30
                    x = bx + sx * (i * 4)
                    s.ellipse(x, y, 22 - i * 1.2, 20, h, OUT, W_MID)
                    s.path("M%d,%d Q%d,%d %d,%d" % (x - 12, y - 6, x, y + 6, x + 12, y - 6), None, hd, W_FINE)
                ty = 396 + 6 * 30 - 8
                tx = bx + sx * 24
                # tuft and ribbon
                s.path(smooth([(tx - 14, ty + 4), (tx, ty - 4), (tx + 14, ty + 4), (tx + 10, ty + 30),
                               (tx, ty + 38), (tx - 10, ty + 30)]), h, OUT, W_MID)
                s.path(heart(tx, ty - 4, 12).replace("M", "M", 1), PAL["mint"], OUT, W_FINE)


def _curl_marks(s, cx, cy, rx, ry, col, n=12, seed=0):
    for i in range(n):
        a = 2 * math.pi * (i + 0.3 * (i % 3)) / n + seed
        r = 0.55 + 0.35 * ((i * 7) % 5) / 4
        x, y = cx + rx * r * math.cos(a), cy + ry * r * math.sin(a)
        s.path("M%.1f,%.1f q7,-9 14,0" % (x - 7, y), None, col, W_FINE, opacity=0.85)


def hair_front(s, c, style, messy):
    h, hd, hl = c["hair"], c["hair_d"], c["hair_l"]
    if style == 1:
        d = ("M196,330 C178,250 210,172 287,168 C364,172 398,250 380,330 "
             "C376,302 368,278 354,260 C348,276 338,286 322,292 C332,276 330,258 320,242 "
             "C300,276 258,298 206,302 Q200,314 196,330 Z")
        s.path(d, h, OUT, W_BIG)
        s.path("M232,206 Q262,190 296,190", None, hl, 7, opacity=0.9)
        s.path("M318,214 Q334,236 338,262", None, hd, W_FINE)
        s.path("M300,226 Q282,262 246,282", None, hd, W_FINE)
        if messy:
            for d2 in ("M262,176 Q254,158 268,148", "M300,172 Q312,154 302,142", "M344,186 Q362,174 360,160"):
                s.path(d2, None, OUT, W_MID + 4)
                s.path(d2, None, h, W_MID)
        else:
            # heart hair clip
            s.path(heart(360, 226, 15), PAL["rose"], OUT, W_FINE)
    elif style == 2:
        if not messy:
            for px in (194, 380):
                s.path(bumpy_circle(px, 206, 50, 46, 9, 0.16), h, OUT, W_BIG)
                _curl_marks(s, px, 206, 36, 32, hl, 5, px)
                # hair tie
            for px, sx in ((238, 1), (336, -1)):
                s.ellipse(px, 226, 12, 16, PAL["pink"], OUT, W_FINE)
        # cap with curly hairline
        line = arc_points(287, 330, 98, 104, 180, 360, 10)  # left -> right along top of face
        inner = [(380, 318), (372, 286), (352, 266), (322, 258), (287, 262), (252, 258), (222, 266),
                 (202, 286), (194, 318)]
        d = "M194,330 C178,250 212,176 287,174 C362,176 396,250 380,330 "
        hairline = "Q388,318 380,318 " + scallop(inner, 9) + " Q186,318 194,330"
        if messy:
            # Loose curls lie all round the cap: an outline of its edge would run through them
            # like the outline of a face; only the hairline over her forehead is drawn.
            s.path(d + hairline + " Z", h, None)
            s.path("M380,330 " + hairline, None, OUT, W_BIG)
        else:
            s.path(d + hairline + " Z", h, OUT, W_BIG)
        _curl_marks(s, 287, 218, 70, 28, hl, 7, 0.5)
        if messy:
            for x, y in ((200, 260), (372, 262), (250, 190), (326, 188)):
                s.circle(x, y, 5, hl, None, opacity=0.8)
    elif style == 3:
        # straight fringe with rounded corners, a tiny side part
        d = ("M196,332 C178,250 210,172 287,168 C364,172 396,250 378,332 "
             "C372,312 370,292 366,276 Q356,286 340,282 Q320,288 304,280 Q287,290 270,280 "
             "Q254,288 234,282 Q218,286 208,276 C204,292 202,312 196,332 Z")
        s.path(d, h, OUT, W_BIG)
        s.path("M236,206 Q262,190 290,190", None, hl, 7, opacity=0.9)
        for x in (248, 287, 326):
            s.path("M%d,214 Q%d,246 %d,274" % (x, x + 3, x), None, hd, W_FINE)
        if messy:
            for d2 in ("M252,180 Q242,162 256,152", "M312,174 Q326,158 316,146"):
                s.path(d2, None, OUT, W_MID + 4)
                s.path(d2, None, h, W_MID)
        else:
            s.path(rounded_star(218, 232, 15, 7), PAL["lemon"], OUT, W_FINE)


# ---------------------------------------------------------------- pictures
def base_body(s, c, style, messy=False, spa=False, hair=True):
    if hair:
        hair_back(s, c, style, messy)
    if spa:
        body_silhouette(s, c, with_arms=False)
    else:
        body_silhouette(s, c)
    shoes(s, c) if not spa else bare_feet(s, c)
    return s


def bare_feet(s, c):
    for x, dx in ((257, -1), (317, 1)):
        pts = [(x - 16 * dx, 950), (x + 10 * dx, 948), (x + 26 * dx, 962), (x + 28 * dx, 978),
               (x + 10 * dx, 986), (x - 12 * dx, 984), (x - 20 * dx, 970)]
        s.path(smooth(pts), c["skin"], OUT, W_MID)
        for i in range(3):
            s.circle(x + (12 + i * 6) * dx, 976 - i * 4, 2.2, c["skin_d"], None)


def head(s, c, style, messy=False, hair=True):
    neck(s, c)
    ears(s, c)
    face(s, c)
    if hair:
        hair_front(s, c, style, messy)


def vest_and_slip(s):
    slip = "M230,598 L344,598 L362,704 Q343,714 324,704 Q305,714 287,704 Q269,714 250,704 Q231,714 212,704 Z"
    s.path(slip, "#ffffff", OUT, W_MID)
    s.path("M226,690 Q287,698 348,690", None, "#e4dcf2", W_FINE)
    vest = ("M242,464 L254,464 L257,488 Q287,506 317,488 L320,464 L332,464 L336,490 "
            "Q352,498 352,522 L348,614 L226,614 L222,522 Q222,498 238,490 Z")
    s.path(vest, "#ffffff", OUT, W_MID)
    s.path("M272,500 Q287,510 302,500", None, PAL["pink"], W_FINE)
    s.circle(287, 514, 5, PAL["pink"], None)


def character_dressup(girl):
    """Without her hair: it is a layer of its own in the dress-up (hair.py), her own style and
    colour being style N in colour N, and the other screens lay that over her too."""
    c = GIRLS[girl]
    s = Svg(G.CW, G.CH, "cd%d" % girl)
    base_body(s, c, HAIR_STYLE[girl], hair=False)
    vest_and_slip(s)
    head(s, c, HAIR_STYLE[girl], hair=False)
    return s


def towel(s, c):
    col, dk = c["towel"], c["towel_d"]
    d = ("M222,492 Q287,506 352,492 L366,660 L380,828 Q287,846 194,828 L208,660 Z")
    s.path(d, col, OUT, W_MID)
    # stripes near the hem
    s.path("M199,790 Q287,806 375,790 L377,808 Q287,824 197,808 Z", dk, None)
    # tucked corner and folds
    s.path("M340,500 L350,560 L322,548 Z", lighten(col, 0.3), OUT, W_FINE)
    for x in (250, 300):
        s.path("M%d,560 Q%d,660 %d,770" % (x, x - 6, x + 2), None, dk, W_FINE, opacity=0.7)
    s.path("M224,500 Q287,516 350,500", None, "#ffffff", 5, opacity=0.6)


def character_spa(girl):
    c = GIRLS[girl]
    s = Svg(G.CW, G.CH, "cs%d" % girl)
    base_body(s, c, HAIR_STYLE[girl], messy=True, spa=True)
    towel(s, c)
    # arms over the towel
    o = W_MID * 2
    for arm in (G.ARM_L, G.ARM_R):
        s.path(arm, None, OUT, G.ARM_W + o)
    for hx, hy in (G.HAND_L, G.HAND_R):
        s.circle(hx, hy, 19 + o / 2, OUT, None)
    for arm in (G.ARM_L, G.ARM_R):
        s.path(arm, None, c["skin"], G.ARM_W)
    for hx, hy in (G.HAND_L, G.HAND_R):
        s.circle(hx, hy, 19, c["skin"], None)
    # shoulders above the towel hide the arm roots
    s.path("M226,500 C222,480 246,462 268,458 L306,458 C328,462 352,480 348,500 Q287,512 226,500 Z",
           c["skin"], None)
    s.path("M222,496 C224,474 246,462 268,458", None, OUT, W_MID)
    s.path("M352,496 C350,474 328,462 306,458", None, OUT, W_MID)
    s.path("M182,684 Q192,690 186,702", None, OUT, W_FINE)
    s.path("M392,684 Q382,690 388,702", None, OUT, W_FINE)
    s.path("M222,492 Q287,506 352,492", None, OUT, W_MID)
    s.path("M226,500 Q287,514 348,500", None, "#ffffff", 5, opacity=0.6)
    head(s, c, HAIR_STYLE[girl], messy=True)
    return s


def base_outfit(girl):
    c = GIRLS[girl]
    s = Svg(G.CW, G.CH, "bo%d" % girl)
    e = EVERYDAY[girl]
    tee, tee_d, shorts, motif = colour(e["tee"]), colour(e["tee_d"]), colour(e["shorts"]), e["motif"]
    # shorts
    d = "M224,612 L350,612 L366,716 L298,720 L287,680 L276,720 L208,716 Z"
    s.path(d, shorts, OUT, W_MID)
    s.path("M212,700 L276,704 M298,704 L362,700", None, lighten(shorts, 0.45), W_FINE)
    # sleeves (around the top of each arm)
    for side, sx in (("L", -1), ("R", 1)):
        a0 = G.arm_point(side, 0.0)
        a1 = G.arm_point(side, 0.36)
        dx, dy = a1[0] - a0[0], a1[1] - a0[1]
        ln = math.hypot(dx, dy)
        nx, ny = -dy / ln, dx / ln
        w = 24
        p = [(a0[0] + nx * w, a0[1] + ny * w - 14), (a1[0] + nx * w, a1[1] + ny * w),
             (a1[0] - nx * w, a1[1] - ny * w), (a0[0] - nx * w, a0[1] - ny * w - 14)]
        s.path("M%.1f,%.1f L%.1f,%.1f Q%.1f,%.1f %.1f,%.1f L%.1f,%.1f Z" % (
            p[0][0], p[0][1], p[1][0], p[1][1], (a1[0] + dx / ln * 8), (a1[1] + dy / ln * 8),
            p[2][0], p[2][1], p[3][0], p[3][1]), tee, OUT, W_MID)
    body = ("M266,456 Q287,476 308,456 C330,460 350,470 356,496 L352,640 Q287,652 222,640 "
            "L218,496 C224,470 244,460 266,456 Z")
    s.path(body, tee, OUT, W_MID)
    s.path("M264,458 Q287,484 310,458", None, tee_d, W_MID)
    if motif == "heart":
        s.path(heart(287, 552, 26), "#ffffff", OUT, W_FINE)
    elif motif == "star":
        s.path(rounded_star(287, 552, 30, 14), "#ffffff", OUT, W_FINE)
    else:
        for i in range(5):
            a = math.radians(i * 72 - 90)
            s.circle(287 + 16 * math.cos(a), 552 + 16 * math.sin(a), 12, "#ffffff", OUT, W_FINE)
        s.circle(287, 552, 9, PAL["lemon"], OUT, W_FINE)
    s.path("M230,628 Q287,638 344,628", None, tee_d, W_FINE)
    return s


def blink(girl):
    c = GIRLS[girl]
    s = Svg(200, 60, "bl%d" % girl)
    for cx, side in ((60, -1), (140, 1)):
        s.ellipse(cx, 30, 34, 30, c["skin"], None)
        s.path("M%d,%d Q%d,%d %d,%d" % (cx - 21, 30, cx, 46, cx + 21, 30), None, OUT, 5)
        o = side
        s.path("M%d,%d L%d,%d" % (cx + 19 * o, 33, cx + 26 * o, 38), None, OUT, 4)
        s.path("M%d,%d L%d,%d" % (cx + 11 * o, 39, cx + 14 * o, 46), None, OUT, 4)
    return s


# The spa picture's messy hair is drawn for these styles (hair.py draws the others tidy only).
MESSY_STYLES = (1, 2, 3)


def build(root):
    for n in GIRLS:
        if HAIR_STYLE[n] not in MESSY_STYLES:
            sys.exit("content/girls.json: girls[%d].hair.style: a girl drawn here (\"art\") wears a style of %s"
                     % (n - 1, ", ".join(map(str, MESSY_STYLES))))
    for n in GIRLS:
        save(character_dressup(n), root, PICTURES[n]["dressup"])
        save(character_spa(n), root, PICTURES[n]["spa"])
        save(base_outfit(n), root, PICTURES[n]["everyday"])
        save(blink(n), root, PICTURES[n]["blink"])
