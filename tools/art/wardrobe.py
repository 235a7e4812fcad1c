"""Wardrobe: the dresses, crowns, earrings, necklaces and shoes of content/wardrobe.json (overlays +
grid thumbnails)."""
import math
import os
import sys

from svg import (Svg, OUT, W_BIG, W_MID, W_FINE, PAL, smooth, lighten, heart, rounded_star,
                 star_points, save, f)
import geometry as G

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import content  # noqa: E402

CX = G.CX


# ----------------------------------------------------------------- helpers
def curve_tail(points):
    """Catmull-Rom segments through points (open), without the leading M."""
    d = smooth(points, closed=False)
    return d[d.index("C"):]


def quad_pt(p0, c, p1, t):
    return ((1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * c[0] + t * t * p1[0],
            (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * c[1] + t * t * p1[1])


def hem(points, kind, depth=12):
    """Hem from left to right through points; returns path segments."""
    out = []
    for i in range(len(points) - 1):
        a, b = points[i], points[i + 1]
        mx, my = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
        if kind == "scallop":
            out.append("Q%s,%s %s,%s" % (f(mx), f(my + depth), f(b[0]), f(b[1])))
        elif kind == "zigzag":
            out.append("L%s,%s L%s,%s" % (f(mx), f(my + depth), f(b[0]), f(b[1])))
        else:
            out.append("L%s,%s" % (f(b[0]), f(b[1])))
    return " ".join(out)


def hem_points(y_side, y_mid, half, n):
    """n+1 points across a gently curved hem."""
    pts_ = []
    for i in range(n + 1):
        t = i / n
        x = CX - half + 2 * half * t
        y = y_side + (y_mid - y_side) * math.sin(math.pi * t)
        pts_.append((x, y))
    return pts_


def skirt_path(side, hem_kind, hem_n, hem_sag=10, depth=12):
    """side: left outline points from the waist down to the hem corner."""
    left = side
    right = [(2 * CX - x, y) for x, y in reversed(side)]
    half = CX - side[-1][0]
    hp = hem_points(side[-1][1], side[-1][1] + hem_sag, half, hem_n)
    d = "M%s,%s " % (f(left[0][0]), f(left[0][1])) + curve_tail(left) + " "
    d += hem(hp, hem_kind, depth) + " "
    d += curve_tail(right) + " Z"
    return d, hp


BODICE = ("M236,460 L258,460 Q287,492 316,460 L338,460 L342,488 Q358,496 358,522 "
          "L352,612 L222,612 L216,522 Q216,496 232,488 Z")
BODICE_SWEET = ("M236,470 L240,460 L258,460 L262,488 Q274,478 287,492 Q300,478 312,488 L316,460 L334,460 "
                "L338,470 L342,488 Q358,496 358,522 L352,612 L222,612 L216,522 Q216,496 232,488 Z")
BODICE_ROUND = ("M234,462 Q287,500 340,462 Q358,480 358,522 L352,612 L222,612 L216,522 Q216,480 234,462 Z")


def puff_sleeves(s, col, out=OUT):
    for x, sx in ((224, -1), (350, 1)):
        d = smooth([(x - 4 * sx, 470), (x + 22 * sx, 482), (x + 28 * sx, 508), (x + 14 * sx, 528),
                    (x - 10 * sx, 522), (x - 12 * sx, 492)])
        s.path(d, col, out, W_MID)
        s.path("M%d,%d Q%d,%d %d,%d" % (x + 2 * sx, 484, x + 14 * sx, 500, x + 8 * sx, 518), None,
               lighten(col, -0.12), W_FINE)


def gloves(s, col):
    """Opera gloves drawn over a wide skirt, so the hands stay in front of it."""
    o = W_MID * 2
    for side in ("L", "R"):
        if side == "L":
            p0, c, p1 = (230, 494), (200, 588), (172, 690)
            hand = G.HAND_L
        else:
            p0, c, p1 = (344, 494), (374, 588), (402, 690)
            hand = G.HAND_R
        pts_ = [quad_pt(p0, c, p1, 0.5 + 0.5 * i / 6) for i in range(7)]
        d = smooth(pts_, closed=False)
        s.path(d, None, OUT, G.ARM_W + o)
        s.circle(hand[0], hand[1], 19 + o / 2, OUT, None)
        s.path(d, None, col, G.ARM_W)
        s.circle(hand[0], hand[1], 19, col, None)
        # cuff
        a = pts_[0]
        s.ellipse(a[0], a[1] + 2, 19, 8, lighten(col, -0.08), OUT, W_FINE)
        sx = -1 if side == "L" else 1
        s.path("M%d,%d Q%d,%d %d,%d" % (hand[0] - 11 * sx, hand[1] - 10, hand[0] - 21 * sx, hand[1] - 4,
                                        hand[0] - 15 * sx, hand[1] + 8), None, OUT, W_FINE)


def bow(s, cx, cy, size, col):
    k = size
    s.path("M%s,%s C%s,%s %s,%s %s,%s Z" % (f(cx), f(cy), f(cx - k * 1.6), f(cy - k * 1.2),
                                            f(cx - k * 1.6), f(cy + k * 1.2), f(cx), f(cy)), col, OUT, W_FINE)
    s.path("M%s,%s C%s,%s %s,%s %s,%s Z" % (f(cx), f(cy), f(cx + k * 1.6), f(cy - k * 1.2),
                                            f(cx + k * 1.6), f(cy + k * 1.2), f(cx), f(cy)), col, OUT, W_FINE)
    s.path("M%s,%s L%s,%s L%s,%s Z" % (f(cx - 3), f(cy), f(cx - k * 0.9), f(cy + k * 1.7), f(cx - k * 0.2), f(cy + k * 1.5)),
           col, OUT, W_FINE)
    s.path("M%s,%s L%s,%s L%s,%s Z" % (f(cx + 3), f(cy), f(cx + k * 0.9), f(cy + k * 1.7), f(cx + k * 0.2), f(cy + k * 1.5)),
           col, OUT, W_FINE)
    s.circle(cx, cy, k * 0.42, lighten(col, -0.1), OUT, W_FINE)


def flower(s, cx, cy, r, petal, centre=None, n=5, sw=W_FINE):
    for i in range(n):
        a = math.radians(i * 360 / n - 90)
        s.circle(cx + r * 0.62 * math.cos(a), cy + r * 0.62 * math.sin(a), r * 0.48, petal, OUT, sw)
    s.circle(cx, cy, r * 0.38, centre or PAL["lemon"], OUT, sw)


def gem(s, cx, cy, r, col, shape="round"):
    if shape == "round":
        s.circle(cx, cy, r, col, OUT, W_FINE)
    elif shape == "drop":
        d = "M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
            f(cx), f(cy - r * 1.5), f(cx + r * 0.4), f(cy - r * 0.7), f(cx + r), f(cy - r * 0.2), f(cx + r), f(cy + r * 0.4),
            f(cx + r), f(cy + r * 1.3), f(cx - r), f(cy + r * 1.3), f(cx - r), f(cy + r * 0.4),
            f(cx - r), f(cy - r * 0.2), f(cx - r * 0.4), f(cy - r * 0.7), f(cx), f(cy - r * 1.5))
        s.path(d, col, OUT, W_FINE)
    elif shape == "diamond":
        s.poly([(cx, cy - r * 1.3), (cx + r, cy), (cx, cy + r * 1.3), (cx - r, cy)], col, OUT, W_FINE)
    s.circle(cx - r * 0.35, cy - r * 0.35, max(1.5, r * 0.28), "#ffffff", None, opacity=0.85)


# ----------------------------------------------------------------- dresses
DRESS_COLS = {
    1: (PAL["pink"], PAL["pink_l"], PAL["pink_d"]),
    2: (PAL["lav"], PAL["lav_l"], PAL["lav_d"]),
    3: (PAL["sky"], PAL["sky_l"], PAL["sky_d"]),
    4: (PAL["mint"], PAL["mint_l"], PAL["mint_d"]),
    5: (PAL["lemon"], PAL["lemon_l"], PAL["gold_d"]),
    6: (PAL["coral"], "#ffd0c8", PAL["coral_d"]),
    7: ("#ff7fb0", "#ffd0e2", "#e04f8f"),
    8: ("#b98cf0", "#e6d6ff", "#8457d6"),
}


def dress(s, k, with_gloves=True):
    col, light, dark = DRESS_COLS[k]
    wide = k in (1, 2, 5, 8)
    if k == 1:  # pink ball gown with ruffle hem and a bow
        side = [(226, 604), (206, 660), (170, 740), (128, 820), (112, 850)]
        d, hp = skirt_path(side, "scallop", 10, 12, 16)
        s.path(d, s.lin([(0, light), (0.55, col), (1, col)]), OUT, W_BIG)
        for x in (200, 240, 287, 334, 374):
            s.path("M%d,640 Q%d,760 %d,%d" % (287 + (x - 287) * 0.35, x + (x - 287) * 0.3, x + (x - 287) * 0.55, 850),
                   None, dark, W_FINE, opacity=0.6)
        ruffle = [(x, y - 18) for x, y in hp]
        s.path("M%s,%s " % (f(ruffle[0][0]), f(ruffle[0][1])) + hem(ruffle, "scallop", 14), None, "#ffffff", 5)
        s.path(BODICE_SWEET, col, OUT, W_MID)
        s.path("M222,604 Q287,616 352,604", None, OUT, W_MID)
        puff_sleeves(s, light)
        bow(s, 287, 606, 14, PAL["pink_d"])
        for x, y in ((262, 530), (312, 530), (287, 560)):
            s.sparkle(x, y, 8, "#ffffff")
    elif k == 2:  # lavender tutu with layered tulle
        for i, (y0, half, c_) in enumerate(((700, 170, lighten(col, 0.45)), (680, 150, lighten(col, 0.2)),
                                            (660, 126, col))):
            pts_ = []
            n = 14
            for j in range(n + 1):
                t = j / n
                pts_.append((CX - half + 2 * half * t, y0 + 8 * math.sin(math.pi * t)))
            d = "M228,604 L%s,%s " % (f(pts_[0][0]), f(pts_[0][1])) + hem(pts_, "zigzag", 22) + " L346,604 Z"
            s.path(d, c_, OUT, W_MID)
        s.path(BODICE_ROUND, dark, OUT, W_MID)
        s.path("M222,604 Q287,618 352,604 L352,612 Q287,626 222,612 Z", lighten(dark, -0.1), OUT, W_FINE)
        for x, y in ((258, 520), (287, 548), (316, 520), (270, 580), (304, 580)):
            s.sparkle(x, y, 7, "#ffffff")
        # straps
        for x in (240, 334):
            s.path("M%d,462 L%d,474" % (x, x), None, dark, 10)
    elif k == 3:  # sky blue A-line star dress
        side = [(226, 604), (216, 660), (196, 730), (170, 800)]
        d, hp = skirt_path(side, "curve", 6, 10)
        s.path(d, col, OUT, W_BIG)
        s.path("M%s,%s " % (f(hp[0][0] + 4), f(hp[0][1] - 14)) + "Q287,%d %s,%s" % (hp[0][1] + 0, f(hp[-1][0] - 4), f(hp[-1][1] - 14)),
               None, PAL["lemon"], 6)
        s.path(BODICE, col, OUT, W_MID)
        s.path("M250,470 Q287,510 324,470", None, PAL["lemon"], 5)
        for (x, y, r) in ((250, 660, 14), (318, 640, 12), (287, 720, 16), (220, 760, 12), (352, 752, 14),
                          (262, 560, 10), (312, 574, 10)):
            s.path(rounded_star(x, y, r, r * 0.48), PAL["lemon"], OUT, W_FINE)
        s.path("M222,604 Q287,616 352,604", None, OUT, W_MID)
    elif k == 4:  # mint polka-dot dress with a white collar
        side = [(226, 604), (214, 660), (192, 730), (166, 796)]
        d, hp = skirt_path(side, "scallop", 9, 10, 12)
        s.path(d, col, OUT, W_BIG)
        for (x, y) in ((236, 650), (287, 640), (338, 650), (212, 710), (262, 700), (312, 700), (362, 710),
                       (194, 770), (240, 768), (287, 764), (334, 768), (380, 770)):
            s.circle(x, y, 9, "#ffffff", None)
        s.path(BODICE_ROUND, col, OUT, W_MID)
        for (x, y) in ((252, 540), (322, 540), (287, 580), (240, 590), (334, 590)):
            s.circle(x, y, 8, "#ffffff", None)
        # Peter Pan collar
        s.path("M287,494 Q262,520 236,500 Q228,480 236,466 Q262,490 287,494 Z", "#ffffff", OUT, W_FINE)
        s.path("M287,494 Q312,520 338,500 Q346,480 338,466 Q312,490 287,494 Z", "#ffffff", OUT, W_FINE)
        s.path("M222,604 Q287,616 352,604", None, PAL["mint_d"], 8)
        bow(s, 287, 606, 10, PAL["pink"])
        puff_sleeves(s, col)
    elif k == 5:  # lemon princess gown with three tiers
        for i, (y1, half, c_) in enumerate(((856, 168, col), (790, 140, light), (720, 112, col))):
            side = [(228, 604), (CX - half * 0.7, y1 - 60), (CX - half, y1)]
            d, hp = skirt_path(side, "scallop", 8, 10, 14)
            s.path(d, c_, OUT, W_MID)
            s.path("M%s,%s " % (f(hp[0][0]), f(hp[0][1] - 10)) + hem([(x, y - 10) for x, y in hp], "scallop", 12),
                   None, PAL["gold_d"], W_FINE, opacity=0.6)
        s.path(BODICE_SWEET, col, OUT, W_MID)
        for y in (500, 530, 560, 590):
            s.path("M%d,%d L287,%d L%d,%d" % (262, y - 8, y + 4, 312, y - 8), None, PAL["gold_d"], W_FINE)
        s.path("M222,604 Q287,616 352,604", None, PAL["gold_d"], 7)
        for x in (236, 338):
            flower(s, x, 480, 14, PAL["pink"])
    elif k == 6:  # rainbow striped party dress
        side = [(226, 604), (214, 660), (192, 730), (164, 800)]
        d, hp = skirt_path(side, "curve", 6, 10)
        s.path(d, "#ffffff", OUT, W_BIG)
        bands = [PAL["coral"], PAL["peach"], PAL["lemon"], PAL["mint"], PAL["sky"], PAL["lav"]]
        for i, cb in enumerate(bands):
            t0 = i / len(bands)
            t1 = (i + 1) / len(bands)
            def at(t):
                y = 604 + (800 - 604) * t
                # follow the side curve roughly
                half = 61 + (123 - 61) * t ** 1.3
                return y, half
            y0, h0 = at(t0)
            y1, h1 = at(t1)
            sag0 = 10 * t0
            sag1 = 10 * t1
            d2 = ("M%s,%s Q287,%s %s,%s L%s,%s Q287,%s %s,%s Z" % (
                f(CX - h0), f(y0), f(y0 + sag0 * 2), f(CX + h0), f(y0),
                f(CX + h1), f(y1), f(y1 + sag1 * 2), f(CX - h1), f(y1)))
            s.path(d2, cb, None)
        s.path(d, None, OUT, W_BIG)
        s.path(BODICE, PAL["coral"], OUT, W_MID)
        for x, y in ((258, 520), (316, 520), (287, 570)):
            s.path(heart(x, y, 10), "#ffffff", OUT, W_FINE)
        s.path("M222,604 Q287,616 352,604", None, OUT, W_MID)
        puff_sleeves(s, PAL["lemon"])
    elif k == 7:  # raspberry heart dress with a ruffled hem
        side = [(226, 604), (212, 660), (190, 730), (162, 790)]
        d, hp = skirt_path(side, "scallop", 12, 10, 10)
        s.path(d, col, OUT, W_BIG)
        frill = [(x, y + 8) for x, y in hp]
        s.path("M%s,%s " % (f(hp[0][0]), f(hp[0][1])) + hem(frill, "scallop", 12) + " L%s,%s Z" % (
            f(hp[-1][0]), f(hp[-1][1])), "#ffffff", OUT, W_FINE)
        for (x, y, r) in ((240, 660, 13), (300, 650, 11), (340, 700, 13), (262, 724, 14), (212, 740, 10),
                          (318, 756, 11), (370, 764, 10)):
            s.path(heart(x, y, r), light, OUT, W_FINE)
        s.path(BODICE_SWEET, col, OUT, W_MID)
        s.path(heart(287, 540, 20), light, OUT, W_FINE)
        s.path("M222,604 Q287,616 352,604", None, "#ffffff", 8)
        s.path("M222,600 Q287,612 352,600 M222,608 Q287,620 352,608", None, OUT, W_FINE)
    elif k == 8:  # royal purple gown with gold trim and flowers
        side = [(226, 604), (210, 660), (178, 740), (134, 830), (118, 856)]
        d, hp = skirt_path(side, "curve", 8, 12)
        s.path(d, s.lin([(0, light), (0.5, col), (1, dark)]), OUT, W_BIG)
        # front panel
        s.path("M262,610 L287,610 L312,610 Q330,760 356,862 Q287,874 218,862 Q244,760 262,610 Z", light, OUT, W_MID)
        for y in (660, 720, 790):
            flower(s, 287, y, 16, PAL["pink"], PAL["lemon"])
        s.path("M%s,%s Q287,%s %s,%s" % (f(hp[0][0] + 6), f(hp[0][1] - 10), f(hp[0][1] + 14), f(hp[-1][0] - 6),
                                        f(hp[-1][1] - 10)), None, PAL["gold"], 7)
        s.path(BODICE_ROUND, col, OUT, W_MID)
        s.path("M234,466 Q287,504 340,466", None, PAL["gold"], 6)
        gem(s, 287, 520, 10, PAL["pink"], "drop")
        s.path("M222,604 Q287,616 352,604", None, PAL["gold"], 8)
        s.path("M222,600 Q287,612 352,600 M222,608 Q287,620 352,608", None, OUT, W_FINE)
        puff_sleeves(s, light)
    if wide and with_gloves:
        gloves(s, "#ffffff")


# ----------------------------------------------------------------- crowns
def crown(s, k):
    b = G.CROWN_BASE
    if k == 1:  # classic gold crown
        pts_ = [(228, b), (222, b - 70), (252, b - 40), (270, b - 84), (287, b - 44), (304, b - 84),
                (322, b - 40), (352, b - 70), (346, b)]
        g_ = s.lin([(0, PAL["gold_l"]), (0.6, PAL["gold"]), (1, PAL["gold_d"])])
        s.poly(pts_, g_, OUT, W_MID)
        s.rect(224, b - 22, 126, 24, 10, PAL["gold"], OUT, W_MID)
        for x, y in ((222, b - 74), (270, b - 88), (304, b - 88), (352, b - 74)):
            s.circle(x, y, 7, PAL["gold_l"], OUT, W_FINE)
        gem(s, 287, b - 10, 8, PAL["red"], "diamond")
        gem(s, 252, b - 10, 6, PAL["sky"])
        gem(s, 322, b - 10, 6, PAL["sky"])
        gem(s, 287, b - 52, 7, PAL["pink"])
    elif k == 2:  # silver tiara with a heart
        d = "M226,%d Q287,%d 348,%d L340,%d Q287,%d 234,%d Z" % (b + 8, b - 34, b + 8, b + 16, b - 20, b + 16)
        s.path(d, PAL["silver"], OUT, W_MID)
        for i, x in enumerate((244, 264, 310, 330)):
            y = b - 10 - (14 if i in (1, 2) else 2)
            s.path("M%d,%d Q%d,%d %d,%d" % (x - 8, y + 8, x, y - 22, x + 8, y + 8), PAL["silver"], OUT, W_FINE)
            gem(s, x, y - 4, 4, PAL["sky_d"])
        s.path(heart(287, b - 42, 22), PAL["pink"], OUT, W_MID)
        s.circle(280, b - 50, 4, "#ffffff", None, opacity=0.8)
    elif k == 3:  # flower crown
        s.path("M222,%d Q287,%d 352,%d" % (b + 6, b - 20, b + 6), None, PAL["green_d"], 8)
        s.path("M222,%d Q287,%d 352,%d" % (b + 6, b - 20, b + 6), None, PAL["green"], 4)
        for i, (x, col) in enumerate(((226, PAL["pink"]), (250, PAL["lemon"]), (272, PAL["lav"]),
                                      (302, PAL["pink"]), (324, PAL["sky"]), (348, PAL["lemon"]))):
            y = b + 4 - 16 * math.sin(math.pi * (x - 222) / 130)
            if i % 2 == 0:
                s.path("M%d,%d q-14,-10 -18,4 q12,8 18,-4 Z" % (x + 10, y + 2), PAL["green"], OUT, W_FINE)
            flower(s, x, y - 6, 17 if i in (2, 3) else 14, col, "#ffffff" if col == PAL["lemon"] else PAL["lemon"])
        flower(s, 287, b - 34, 20, PAL["rose"])
    elif k == 4:  # gold star tiara
        d = "M226,%d Q287,%d 348,%d L342,%d Q287,%d 232,%d Z" % (b + 6, b - 30, b + 6, b + 16, b - 18, b + 16)
        s.path(d, PAL["gold"], OUT, W_MID)
        s.path(rounded_star(287, b - 52, 34, 15), s.lin([(0, PAL["gold_l"]), (1, PAL["gold"])]), OUT, W_MID)
        s.circle(287, b - 50, 7, PAL["pink"], OUT, W_FINE)
        for x, r in ((246, 12), (328, 12)):
            y = b - 12
            s.path(rounded_star(x, y - 6, r, r * 0.48), PAL["gold_l"], OUT, W_FINE)
    elif k == 5:  # tall pink princess crown with pearls
        pts_ = [(230, b), (226, b - 56), (258, b - 30), (287, b - 96), (316, b - 30), (348, b - 56), (344, b)]
        s.path(smooth(pts_, closed=True, t=0.2), s.lin([(0, PAL["pink_l"]), (1, PAL["pink"])]), OUT, W_MID)
        s.rect(226, b - 20, 122, 22, 10, PAL["pink_d"], OUT, W_MID)
        for i in range(7):
            s.circle(238 + i * 16.3, b - 9, 5.5, "#ffffff", OUT, 2.5)
        s.path(heart(287, b - 52, 14), "#ffffff", OUT, W_FINE)
        for x, y in ((226, b - 60), (348, b - 60), (287, b - 100)):
            s.circle(x, y, 8, "#ffffff", OUT, W_FINE)
    elif k == 6:  # butterfly tiara
        d = "M228,%d Q287,%d 346,%d L340,%d Q287,%d 234,%d Z" % (b + 6, b - 28, b + 6, b + 15, b - 16, b + 15)
        s.path(d, PAL["lav_l"], OUT, W_MID)
        for sx in (-1, 1):
            up = "M287,%d C%d,%d %d,%d %d,%d C%d,%d %d,%d 287,%d Z" % (
                b - 30, 287 + sx * 16, b - 80, 287 + sx * 58, b - 76, 287 + sx * 50, b - 44,
                287 + sx * 46, b - 30, 287 + sx * 20, b - 26, b - 30)
            s.path(up, PAL["lav"], OUT, W_MID)
            lo = "M287,%d C%d,%d %d,%d %d,%d C%d,%d %d,%d 287,%d Z" % (
                b - 28, 287 + sx * 40, b - 30, 287 + sx * 44, b - 4, 287 + sx * 26, b - 2,
                287 + sx * 14, b, 287 + sx * 6, b - 16, b - 28)
            s.path(lo, PAL["pink"], OUT, W_MID)
            s.circle(287 + sx * 34, b - 52, 7, "#ffffff", None, opacity=0.8)
        s.ellipse(287, b - 30, 6, 20, PAL["lav_d"], OUT, W_FINE)
        s.path("M284,%d q-8,-18 -16,-20 M290,%d q8,-18 16,-20" % (b - 48, b - 48), None, OUT, W_FINE)
        for x in (244, 330):
            gem(s, x, b - 4, 4, PAL["mint"])
    elif k == 7:  # silver moon and stars tiara
        d = "M226,%d Q287,%d 348,%d L342,%d Q287,%d 232,%d Z" % (b + 6, b - 30, b + 6, b + 16, b - 18, b + 16)
        s.path(d, PAL["silver"], OUT, W_MID)
        s.path(crescent(287, b - 54, 32),
               s.lin([(0, PAL["lemon_l"]), (1, PAL["lemon"])]), OUT, W_MID)
        for x, y, r in ((250, b - 30, 11), (326, b - 30, 11), (318, b - 66, 8)):
            s.path(rounded_star(x, y, r, r * 0.5), PAL["sky_l"], OUT, W_FINE)
        gem(s, 287, b - 6, 5, PAL["lav_d"])
    elif k == 8:  # ice crystal crown
        g_ = s.lin([(0, "#ffffff"), (1, PAL["sky"])])
        spikes = [(236, 46), (254, 64), (270, 80), (287, 100), (304, 80), (320, 64), (338, 46)]
        for x, h in spikes:
            s.poly([(x - 12, b - 10), (x, b - h), (x + 12, b - 10)], g_, OUT, W_FINE)
            s.line(x, b - h + 12, x, b - 18, "#ffffff", 2.5, opacity=0.8)
        s.rect(226, b - 22, 122, 24, 11, PAL["sky_l"], OUT, W_MID)
        for i in range(5):
            gem(s, 246 + i * 20.5, b - 10, 5, PAL["blue"] if i % 2 else PAL["lav"], "diamond")
        s.sparkle(287, b - 112, 10, "#ffffff", OUT, 2)


# ----------------------------------------------------------------- earrings
def earring(s, k):
    x, y = G.EAR_L
    s.circle(x, y, 5, PAL["gold"] if k not in (4, 7) else PAL["silver"], OUT, 2.5)
    if k == 1:
        s.circle(x, y + 18, 15, None, OUT, 9)
        s.circle(x, y + 18, 15, None, PAL["gold"], 5)
        s.path("M%d,%d A15,15 0 0 1 %d,%d" % (x - 12, y + 10, x - 4, y + 4), None, PAL["gold_l"], 2)
    elif k == 2:
        s.line(x, y + 4, x, y + 16, OUT, 3)
        s.path(heart(x, y + 30, 14), PAL["pink"], OUT, W_FINE)
        s.circle(x - 5, y + 25, 3, "#ffffff", None, opacity=0.8)
    elif k == 3:
        s.line(x, y + 4, x, y + 14, OUT, 3)
        s.path(rounded_star(x, y + 30, 17, 8), PAL["lemon"], OUT, W_FINE)
    elif k == 4:
        s.line(x, y + 4, x, y + 18, OUT, 3)
        s.circle(x, y + 28, 11, "#fffaf2", OUT, W_FINE)
        s.circle(x - 4, y + 24, 3.5, "#ffffff", None)
    elif k == 5:
        s.line(x, y + 4, x, y + 14, OUT, 3)
        gem(s, x, y + 32, 11, PAL["lav"], "drop")
    elif k == 6:
        s.line(x, y + 4, x, y + 16, OUT, 3)
        flower(s, x, y + 30, 17, PAL["sky"], PAL["lemon"])
    elif k == 7:
        s.line(x, y + 4, x, y + 14, OUT, 3)
        s.path(crescent(x, y + 30, 16),
               PAL["mint"], OUT, W_FINE)
    elif k == 8:
        s.line(x, y + 4, x, y + 12, OUT, 3)
        s.path("M%d,%d Q%d,%d %d,%d" % (x - 14, y + 14, x, y + 24, x + 14, y + 14), None, OUT, 3)
        for i, (dx, dy, c_) in enumerate(((-14, 26, PAL["coral"]), (0, 36, PAL["lemon"]), (14, 26, PAL["sky"]))):
            s.line(x + dx, y + 14 + (4 if dx == 0 else 0), x + dx, y + dy - 6, OUT, 2.5)
            s.circle(x + dx, y + dy, 6.5 if dx else 8, c_, OUT, 2.5)


# ----------------------------------------------------------------- necklaces
def chain_pts(n, y0=456, y1=498, x0=258, x1=316):
    """Beads evenly spread along the necklace curve (half ellipse)."""
    out = []
    a, b = (x1 - x0) / 2, y1 - y0
    for i in range(n + 1):
        t = math.pi * i / n
        out.append(((x0 + x1) / 2 - a * math.cos(t), y0 + b * math.sin(t)))
    return out


def crescent(cx, cy, r, k=0.72):
    """Crescent moon opening to the right."""
    a = math.radians(62)
    tx, ty = cx + r * math.cos(a), cy - r * math.sin(a)
    bx, by = cx + r * math.cos(a), cy + r * math.sin(a)
    r2 = r * k
    return "M%s,%s A%s,%s 0 1 0 %s,%s A%s,%s 0 0 1 %s,%s Z" % (
        f(tx), f(ty), f(r), f(r), f(bx), f(by), f(r2), f(r2), f(tx), f(ty))


def necklace(s, k):
    chain = "M258,456 Q287,540 316,456"  # passes y ~498 at the centre
    if k == 1:  # pearls
        for x, y in chain_pts(12):
            s.circle(x, y, 6.5, "#fffaf2", OUT, 2.5)
            s.circle(x - 2, y - 2, 2, "#ffffff", None)
    elif k == 2:  # heart pendant
        s.path(chain, None, OUT, 6)
        s.path(chain, None, PAL["gold"], 3)
        s.path(heart(287, 516, 17), PAL["pink"], OUT, W_FINE)
        s.circle(281, 510, 3.5, "#ffffff", None, opacity=0.8)
    elif k == 3:  # star pendant
        s.path(chain, None, OUT, 6)
        s.path(chain, None, PAL["gold"], 3)
        s.path(rounded_star(287, 518, 20, 9), s.lin([(0, PAL["gold_l"]), (1, PAL["gold"])]), OUT, W_FINE)
    elif k == 4:  # candy beads
        cols = [PAL["coral"], PAL["lemon"], PAL["mint"], PAL["sky"], PAL["lav"], PAL["pink"]]
        for i, (x, y) in enumerate(chain_pts(10)):
            s.circle(x, y, 7.5, cols[i % len(cols)], OUT, 2.5)
    elif k == 5:  # sapphire drop on silver
        s.path(chain, None, OUT, 6)
        s.path(chain, None, PAL["silver"], 3)
        s.circle(287, 502, 5, PAL["silver"], OUT, 2.5)
        gem(s, 287, 522, 12, PAL["sky_d"], "drop")
    elif k == 6:  # daisy chain
        s.path(chain, None, PAL["green_d"], 5)
        for i, (x, y) in enumerate(chain_pts(6)):
            flower(s, x, y, 12, "#ffffff" if i % 2 else PAL["pink"], PAL["lemon"], 5, 2.5)
    elif k == 7:  # ribbon choker with gem
        s.path("M264,452 Q287,468 310,452 L311,464 Q287,480 263,464 Z", PAL["lav_d"], OUT, W_FINE)
        bow(s, 287, 468, 9, PAL["lav"])
        gem(s, 287, 494, 9, PAL["pink"], "drop")
        s.line(287, 474, 287, 482, OUT, 2.5)


# ----------------------------------------------------------------- shoes
# Both feet stand at these x (the toes point outwards, dx); every pair covers the shoes of the
# girls' own picture (characters.shoes) with a margin, so that none of hers shows under it.
FEET = ((257, -1), (317, 1))
SHOE_COLS = {1: (PAL["pink"], PAL["pink_d"]), 2: (PAL["gold"], PAL["gold_d"]), 3: (PAL["mint"], PAL["mint_d"]),
             4: (PAL["lav"], PAL["lav_d"]), 5: (PAL["red"], PAL["coral_d"]), 6: (PAL["sky"], PAL["sky_d"])}


def shoe_outline(x, dx, grow=4):
    pts = [(x - 22 * dx, 948), (x + 8 * dx, 943), (x + 30 * dx, 956), (x + 35 * dx, 975),
           (x + 17 * dx, 988), (x - 13 * dx, 988), (x - 26 * dx, 975)]
    cx, cy = x + 4 * dx, 967
    return [(cx + (px - cx) * (1 + grow / 30.0), cy + (py - cy) * (1 + grow / 22.0)) for px, py in pts]


def shoes(s, k):
    col, dark = SHOE_COLS[k]
    for x, dx in FEET:
        if k == 4:  # ankle boots up the leg
            s.path("M%d,880 L%d,880 L%d,952 L%d,952 Z" % (x - 21, x + 21, x + 22, x - 22), col, OUT, W_MID)
            s.path("M%d,884 L%d,884" % (x - 18, x + 18), None, lighten(col, 0.5), 5)
            for y in (904, 924):
                s.circle(x + 12 * dx, y, 3.5, PAL["lemon"], OUT, 2)
        sole = shoe_outline(x, dx)
        if k == 3:  # sneakers: a thick white sole under the upper
            s.path(smooth(shoe_outline(x, dx, 7)), "#ffffff", OUT, W_MID)
        s.path(smooth(sole), s.lin([(0, lighten(col, 0.35)), (1, col)]), OUT, W_MID)
        s.ellipse(x + 15 * dx, 966, 8, 4.5, "#ffffff", None, opacity=0.6)
        if k == 1:  # ballet flats with a bow
            s.path("M%d,952 Q%d,962 %d,952" % (x - 14 * dx, x, x + 14 * dx), None, dark, W_FINE)
            bow(s, x + 4 * dx, 950, 8, PAL["rose"])
        elif k == 2:  # party shoes: a strap and a star
            s.path("M%d,944 L%d,958" % (x - 10 * dx, x + 16 * dx), None, dark, 5)
            s.path(rounded_star(x + 10 * dx, 960, 9, 4), PAL["gold_l"], OUT, 2)
        elif k == 3:  # laces
            for i in range(3):
                s.line(x - 8 * dx + i * 8 * dx, 950 + i * 3, x + i * 8 * dx, 946 + i * 3, "#ffffff", 3)
        elif k == 5:  # Mary-Janes: a strap with a button
            s.path("M%d,950 Q%d,944 %d,952" % (x - 16 * dx, x, x + 14 * dx), None, dark, 6)
            s.circle(x + 12 * dx, 951, 4, PAL["lemon"], OUT, 2)
        elif k == 6:  # sandals with a flower
            for i in range(3):
                s.line(x - 14 * dx + i * 12 * dx, 948, x - 10 * dx + i * 12 * dx, 972, dark, 4)
            flower(s, x + 6 * dx, 954, 8, "#ffffff", PAL["lemon"], 5, 2)


# ----------------------------------------------------------------- thumbnails
CARD = {"Dress": (PAL["pink_l"], "#ffb3d3"), "Crown": (PAL["lemon_l"], "#ffd98a"),
        "Earing": (PAL["sky_l"], "#a8dcff"), "Necklace": (PAL["mint_l"], "#9fe3c9"),
        "Shoes": (PAL["lav_l"], "#cfb6f7"), "Hair": (PAL["sky_l"], "#a8dcff"),
        "HairColour": ("#fff3e8", "#ffc9a3")}

BBOX = {"Dress": (108, 452, 466, 876), "Crown": (212, 90, 362, 224), "Earing": (168, 364, 216, 424),
        "Necklace": (246, 444, 328, 545), "Shoes": (214, 874, 360, 996),
        "Hair": (150, 150, 424, 610), "HairColour": (200, 190, 400, 530)}


def thumb(cat, k, draw):
    s = Svg(180, 180, "t%s%d" % (cat[:2], k))
    bg, rim = CARD[cat]
    s.rect(6, 6, 168, 168, 30, s.rad([(0, "#ffffff"), (1, bg)], 0.5, 0.45, 0.6), rim, W_MID)
    s.ellipse(90, 150, 50, 9, rim, None, opacity=0.45)
    x0, y0, x1, y1 = BBOX[cat]
    w, h = x1 - x0, y1 - y0
    sc = min(140.0 / w, 140.0 / h)
    if cat == "Earing":
        sc = min(sc, 2.2)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    s.g("translate(90,88) scale(%s) translate(%s,%s)" % (f(sc), f(-cx), f(-cy)))
    draw(s)
    s.end()
    return s


def sparkle_pic():
    s = Svg(160, 160, "sparkle")
    s.sparkle(80, 80, 62, s.rad([(0, "#ffffff"), (0.6, PAL["lemon_l"]), (1, PAL["gold"])]), OUT, W_FINE)
    for x, y, r, c in ((30, 34, 16, PAL["pink"]), (130, 40, 12, PAL["sky"]), (128, 126, 18, PAL["lav"]),
                       (34, 128, 11, PAL["mint"])):
        s.sparkle(x, y, r, c, OUT, 2.5)
    s.circle(80, 80, 9, "#ffffff", None)
    return s


def _items(kind):
    """The numbers of the wardrobe's items of that kind (content/wardrobe.json)."""
    return range(1, content.current().kind(kind)["items"] + 1)


def build(root):
    for k in _items("Dress"):
        s = Svg(G.CW, G.CH, "dr%d" % k)
        dress(s, k)
        save(s, root, "InGameItemsDressup/Dress/dress_%d" % k)
        save(thumb("Dress", k, lambda s_, k=k: dress(s_, k, False)), root, "GridItemsDressup/Dress/dress_%d_grid" % k)
    for k in _items("Crown"):
        s = Svg(G.CW, G.CH, "cr%d" % k)
        crown(s, k)
        save(s, root, "InGameItemsDressup/Crown/crown_%d" % k)
        save(thumb("Crown", k, lambda s_, k=k: crown(s_, k)), root, "GridItemsDressup/Crown/crown_%d_grid" % k)
    for k in _items("Earing"):
        s = Svg(G.CW, G.CH, "ea%d" % k)
        earring(s, k)
        save(s, root, "InGameItemsDressup/Earing/earing_%d" % k)
        save(thumb("Earing", k, lambda s_, k=k: earring(s_, k)), root, "GridItemsDressup/Earing/earing_%d_grid" % k)
    for k in _items("Necklace"):
        s = Svg(G.CW, G.CH, "ne%d" % k)
        necklace(s, k)
        save(s, root, "InGameItemsDressup/Necklace/necklace_%d" % k)
        save(thumb("Necklace", k, lambda s_, k=k: necklace(s_, k)), root,
             "GridItemsDressup/Necklace/necklace_%d_grid" % k)
    for k in _items("Shoes"):
        s = Svg(G.CW, G.CH, "sh%d" % k)
        shoes(s, k)
        save(s, root, "InGameItemsDressup/Shoes/shoes_%d" % k)
        save(thumb("Shoes", k, lambda s_, k=k: shoes(s_, k)), root, "GridItemsDressup/Shoes/shoes_%d_grid" % k)
    save(sparkle_pic(), root, "ui/sparkle")
