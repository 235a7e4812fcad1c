"""Spa overlays (on the 600x1000 character canvas), spa tools and spa controls."""
import math

from svg import (Svg, OUT, W_BIG, W_MID, W_FINE, PAL, smooth, lighten, heart, rounded_star,
                 bumpy_circle, save, f)
import geometry as G

SUDS_RIM = "#9cc8ec"


def foam(s, blobs, fill="#ffffff", rim=SUDS_RIM, sw=W_MID, shade="#e3f1fc"):
    """Cluster of circles with one merged outline (outline pass, then fill pass)."""
    for x, y, r in blobs:
        s.circle(x, y, r + sw / 2, rim, None)
    for x, y, r in blobs:
        s.circle(x, y, r, fill, None)
    for x, y, r in blobs:
        s.path("M%s,%s A%s,%s 0 0 0 %s,%s" % (f(x - r * 0.7), f(y + r * 0.35), f(r), f(r), f(x + r * 0.5),
                                              f(y + r * 0.7)), None, shade, max(2, r * 0.18))


def cluster(cx, cy, r, n=5, seed=0):
    out = [(cx, cy, r)]
    for i in range(n):
        a = 2 * math.pi * i / n + seed
        rr = r * (0.55 + 0.25 * ((i * 37 + seed * 10) % 3) / 2)
        out.append((cx + r * 0.85 * math.cos(a), cy + r * 0.7 * math.sin(a), rr))
    return out


# ------------------------------------------------------------- overlays
def soap_suds():
    s = Svg(G.CW, G.CH, "suds")
    spots = [(248, 520, 26), (330, 540, 24), (287, 640, 30), (200, 590, 20), (376, 594, 20),
             (236, 740, 26), (340, 760, 24), (262, 890, 18), (314, 910, 18), (287, 470, 16)]
    for i, (x, y, r) in enumerate(spots):
        foam(s, cluster(x, y, r, 5, i * 0.7))
    for i, (x, y, r) in enumerate(((180, 520, 9), (396, 520, 8), (214, 680, 10), (364, 690, 9), (287, 820, 10),
                                   (226, 860, 7), (352, 870, 8), (300, 560, 7))):
        s.bubble(x, y, r)
    return s


def drop(s, x, y, r, col=PAL["sky"], rim=PAL["sky_d"]):
    d = ("M%s,%s C%s,%s %s,%s %s,%s A%s,%s 0 1 1 %s,%s C%s,%s %s,%s %s,%s Z" % (
        f(x), f(y - r * 1.8), f(x + r * 0.3), f(y - r * 1.1), f(x + r), f(y - r * 0.6), f(x + r), f(y),
        f(r), f(r), f(x - r), f(y), f(x - r), f(y - r * 0.6), f(x - r * 0.3), f(y - r * 1.1), f(x), f(y - r * 1.8)))
    s.path(d, col, rim, max(2, min(W_FINE, r * 0.3)), fill_opacity=0.85)
    s.ellipse(x - r * 0.35, y - r * 0.2, r * 0.22, r * 0.38, "#ffffff", None, opacity=0.9)


def water_drops():
    s = Svg(G.CW, G.CH, "water")
    # wet sheen streaks
    for x, y0, y1 in ((214, 200, 320), (360, 210, 330), (246, 500, 640), (330, 500, 620), (287, 700, 820),
                      (262, 860, 940), (314, 860, 950), (194, 560, 660), (382, 560, 660)):
        s.path("M%d,%d Q%d,%d %d,%d" % (x, y0, x + 6, (y0 + y1) / 2, x, y1), None, "#ffffff", 6, opacity=0.55)
        s.path("M%d,%d Q%d,%d %d,%d" % (x + 8, y0 + 10, x + 14, (y0 + y1) / 2, x + 8, y1 - 10), None, PAL["sky"], 3,
               opacity=0.5)
    for i, (x, y, r) in enumerate(((240, 190, 9), (330, 180, 10), (200, 260, 8), (374, 270, 9), (287, 160, 8),
                                   (230, 440, 8), (350, 450, 8), (252, 560, 11), (320, 590, 10), (204, 640, 8),
                                   (372, 640, 9), (270, 700, 10), (316, 760, 11), (236, 800, 9), (350, 820, 8),
                                   (258, 920, 9), (318, 940, 8), (168, 560, 7), (410, 560, 7), (287, 520, 8))):
        drop(s, x, y, r)
    return s


def shampoo_lather():
    s = Svg(G.CW, G.CH, "lather")
    blobs = []
    for i in range(11):
        a = math.radians(192 + i * 156 / 10)
        blobs.append((287 + 118 * math.cos(a), 268 + 112 * math.sin(a), 34 + 6 * (i % 2)))
    blobs += [(287, 150, 44), (244, 172, 38), (330, 172, 38), (287, 210, 44), (228, 226, 36), (346, 226, 36),
              (192, 292, 26), (382, 292, 26), (287, 262, 30), (250, 268, 24), (324, 268, 24)]
    foam(s, blobs, "#ffffff", "#f2a7cb", W_MID, "#ffe1ef")
    for x, y, r in ((220, 150, 14), (356, 142, 12), (287, 108, 11), (180, 220, 10), (396, 216, 10)):
        s.bubble(x, y, r, "#f2a7cb")
    for x, y, r in ((256, 196, 8), (316, 150, 7), (300, 232, 6)):
        s.circle(x, y, r, PAL["pink_l"], None)
    return s


def shampoo_on_head():
    s = Svg(G.CW, G.CH, "shhead")
    for x, y, r, c in ((250, 196, 24, PAL["pink"]), (300, 176, 28, PAL["lav"]), (340, 212, 20, PAL["pink"]),
                       (222, 236, 16, PAL["lav"]), (290, 226, 18, PAL["rose"])):
        d = smooth([(x - r, y + r * 0.3), (x - r * 0.8, y - r * 0.6), (x, y - r), (x + r * 0.9, y - r * 0.5),
                    (x + r, y + r * 0.4), (x + r * 0.3, y + r * 0.8), (x - r * 0.4, y + r * 0.9)])
        s.path(d, c, OUT, W_FINE)
        s.ellipse(x - r * 0.35, y - r * 0.35, r * 0.3, r * 0.18, "#ffffff", None, opacity=0.85)
        s.circle(x + r * 0.4, y + r * 0.2, r * 0.1, "#ffffff", None, opacity=0.8)
    return s


def soap_bubbles(n):
    s = Svg(G.CW, G.CH, "bub%d" % n)
    if n == 1:
        spots = [(110, 250, 34), (480, 200, 26), (84, 470, 22), (500, 430, 38), (120, 700, 30), (470, 700, 22),
                 (150, 880, 18), (440, 880, 30), (520, 580, 14), (70, 600, 12)]
    else:
        spots = [(96, 180, 22), (500, 300, 32), (140, 400, 16), (470, 560, 20), (90, 620, 36), (520, 780, 26),
                 (160, 820, 22), (420, 940, 16), (60, 880, 14), (540, 140, 14)]
    for x, y, r in spots:
        s.bubble(x, y, r)
    return s


def face_mask():
    s = Svg(200, 180, "mask")
    pts_ = [(100, 48), (146, 50), (178, 72), (186, 110), (176, 140), (148, 154), (124, 144), (100, 140),
            (76, 144), (52, 154), (24, 140), (14, 110), (22, 72), (54, 50)]
    s.path(smooth(pts_), s.lin([(0, "#c8f0a8"), (1, "#9fdc7c")]), "#5ea84a", W_MID)
    # cream swirls
    for d in ("M60,62 Q80,54 96,62", "M112,60 Q130,54 148,64", "M92,118 Q100,124 108,118", "M30,120 Q40,130 52,126",
              "M150,126 Q160,130 170,120"):
        s.path(d, None, "#e6ffd2", 4, opacity=0.9)
    for cx in (60, 140):
        s.circle(cx, 100, 31, "#4f9d3d", "#3a7a2c", W_FINE)
        s.circle(cx, 100, 25, "#c9f0a0", None)
        s.circle(cx, 100, 17, "#e8fbcf", None)
        for i in range(6):
            a = math.radians(i * 60 + 15)
            s.ellipse(cx + 10 * math.cos(a), 100 + 10 * math.sin(a), 2.4, 3.6, "#9ccf6a", None,
                      transform="rotate(%d %s %s)" % (i * 60 + 105, f(cx + 10 * math.cos(a)), f(100 + 10 * math.sin(a))))
        s.path("M%d,84 A18,18 0 0 1 %d,92" % (cx - 12, cx + 4), None, "#ffffff", 3, opacity=0.8)
    return s


# ------------------------------------------------------------- tools
def tool_soap():
    s = Svg(220, 160, "soap")
    s.path("M30,78 Q30,52 58,50 L162,50 Q190,52 190,78 L190,112 Q190,140 162,140 L58,140 Q30,140 30,112 Z",
           PAL["pink_d"], OUT, W_MID)
    s.path("M30,80 Q30,52 58,50 L162,50 Q190,52 190,80 Q190,104 162,106 L58,106 Q30,104 30,80 Z",
           s.lin([(0, PAL["pink_l"]), (1, PAL["pink"])]), OUT, W_MID)
    s.path(heart(110, 80, 16), PAL["pink_l"], PAL["pink_d"], W_FINE)
    s.path("M50,64 Q60,58 76,58", None, "#ffffff", 5, opacity=0.9)
    foam(s, [(66, 46, 14), (84, 38, 16), (102, 46, 12)], "#ffffff", SUDS_RIM, W_FINE)
    for x, y, r in ((150, 30, 12), (176, 18, 8), (128, 14, 7)):
        s.bubble(x, y, r)
    return s


def tool_shower():
    s = Svg(220, 220, "shower")
    # handle
    s.path("M196,18 Q200,60 150,96 L128,112", None, OUT, 30)
    s.path("M196,18 Q200,60 150,96 L128,112", None, PAL["silver"], 21)
    s.path("M190,24 Q194,58 148,90", None, "#ffffff", 5, opacity=0.8)
    # head (face looking down)
    s.path("M40,170 Q40,108 110,104 Q180,108 180,170 Z", s.lin([(0, "#ffffff"), (1, PAL["silver_d"])]), OUT, W_MID)
    s.ellipse(110, 172, 74, 22, PAL["sky"], OUT, W_MID)
    for i in range(9):
        x = 54 + i * 14
        s.circle(x, 172 + (4 if i % 2 else -4), 3.5, PAL["sky_d"], None)
    s.path("M62,140 Q70,120 96,116", None, "#ffffff", 6, opacity=0.9)
    s.circle(196, 18, 14, PAL["pink"], OUT, W_FINE)
    return s


def tool_shower_water():
    s = Svg(200, 320, "swater")
    s.path("M36,0 L164,0 L196,310 Q100,326 4,310 Z", PAL["sky_l"], None, opacity=0.45)
    for i in range(7):
        x0 = 44 + i * 18.7
        x1 = 100 + (x0 - 100) * 1.7
        wob = 8 if i % 2 else -8
        d = "M%s,2 Q%s,150 %s,296" % (f(x0), f((x0 + x1) / 2 + wob), f(x1))
        s.path(d, None, PAL["sky_d"], 12, opacity=0.55)
        s.path(d, None, "#ffffff", 4, opacity=0.85)
    for x, y, r in ((24, 262, 9), (178, 246, 8), (100, 300, 10), (60, 196, 6), (146, 170, 6), (128, 286, 7),
                    (70, 300, 6)):
        drop(s, x, y, r)
    return s


def tool_brush():
    s = Svg(120, 300, "brush")
    s.path("M46,14 Q60,4 74,14 L80,170 L40,170 Z", s.lin([(0, PAL["lav_l"]), (1, PAL["lav"])], 0, 0, 1, 0), OUT, W_MID)
    s.path("M52,26 L54,150", None, "#ffffff", 5, opacity=0.8)
    s.circle(60, 34, 7, PAL["pink"], OUT, W_FINE)
    s.rect(34, 166, 52, 30, 6, PAL["silver"], OUT, W_MID)
    s.line(36, 180, 84, 180, PAL["silver_d"], 3)
    s.path("M30,194 L90,194 Q98,250 88,282 Q60,296 32,282 Q22,250 30,194 Z", "#fff3d9", OUT, W_MID)
    for x in (44, 60, 76):
        s.line(x, 200, x + (x - 60) * 0.1, 276, "#e8c98e", 3)
    # green mask cream on the tip
    s.path(smooth([(28, 246), (46, 238), (62, 248), (80, 236), (94, 250), (90, 284), (60, 296), (30, 284)]),
           "#a8e08a", "#5ea84a", W_FINE)
    s.ellipse(48, 260, 8, 4, "#e6ffd2", None, opacity=0.9)
    return s


def tool_towel():
    s = Svg(240, 200, "towel")
    for y, col, dk in ((112, PAL["mint"], PAL["mint_d"]), (52, PAL["pink"], PAL["pink_d"])):
        s.path("M24,%d Q24,%d 44,%d L196,%d Q216,%d 216,%d L216,%d Q216,%d 196,%d L44,%d Q24,%d 24,%d Z" % (
            y + 20, y, y, y, y, y + 20, y + 52, y + 72, y + 72, y + 72, y + 72, y + 52), col, OUT, W_MID)
        s.path("M24,%d Q24,%d 44,%d L110,%d L110,%d L44,%d Q24,%d 24,%d Z" % (
            y + 20, y, y, y, y + 72, y + 72, y + 72, y + 52), lighten(col, 0.3), OUT, W_MID)
        for x in (150, 168):
            s.line(x, y + 4, x, y + 68, dk, 6)
        s.path("M36,%d Q60,%d 96,%d" % (y + 14, y + 10, y + 12), None, "#ffffff", 5, opacity=0.8)
    s.path(heart(66, 100, 12), "#ffffff", None, opacity=0.9)
    return s


def bottle_body(s, x0=20, w=120, y0=80, y1=290):
    cx = x0 + w / 2
    d = ("M%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z" % (
        f(x0 + 16), f(y0), f(x0), f(y0 + 4), f(x0), f(y0 + 30), f(x0), f(y1 - 20), f(x0), f(y1), f(x0 + 20), f(y1),
        f(x0 + w - 20), f(y1), f(x0 + w), f(y1), f(x0 + w), f(y1 - 20), f(x0 + w), f(y0 + 30), f(x0 + w), f(y0 + 4),
        f(x0 + w - 16), f(y0)))
    return d, cx


def tool_shampoo():
    s = Svg(160, 300, "shampoo")
    # pump
    s.rect(66, 30, 28, 40, 4, PAL["silver"], OUT, W_MID)
    s.path("M40,20 L96,20 Q104,20 104,30 L104,36 L40,36 Q32,36 32,28 Q32,20 40,20 Z", PAL["pink_d"], OUT, W_MID)
    s.path("M52,70 L108,70 L112,86 L48,86 Z", PAL["pink_d"], OUT, W_MID)
    d, cx = bottle_body(s, 20, 120, 84, 290)
    s.path(d, s.lin([(0, PAL["lav"]), (0.5, PAL["lav_l"]), (1, PAL["lav"])], 0, 0, 1, 0), OUT, W_MID)
    s.path("M36,110 Q34,200 38,270", None, "#ffffff", 8, opacity=0.8)
    s.ellipse(80, 190, 48, 54, "#ffffff", PAL["lav_d"], W_FINE, opacity=0.9)
    s.path(heart(80, 186, 22), PAL["pink"], OUT, W_FINE)
    for x, y, r in ((120, 110, 9), (110, 262, 7)):
        s.bubble(x, y, r)
    return s


def tool_shampoo_label():
    s = Svg(120, 120, "shlabel")
    s.circle(60, 60, 52, s.rad([(0, "#ffffff"), (1, PAL["pink_l"])]), OUT, W_MID)
    s.circle(60, 60, 42, None, PAL["pink"], W_FINE)
    for x, y, r in ((46, 66, 16), (72, 48, 12), (76, 76, 9)):
        s.bubble(x, y, r, PAL["sky_d"])
    s.path(heart(46, 40, 8), PAL["pink"], None)
    return s


def tool_shampoo_drop():
    s = Svg(120, 120, "shdrop")
    d = ("M60,8 C70,30 100,52 100,76 A40,40 0 1 1 20,76 C20,52 50,30 60,8 Z")
    s.path(d, s.rad([(0, PAL["pink_l"]), (1, PAL["rose"])], 0.4, 0.6, 0.6), OUT, W_MID)
    s.ellipse(44, 74, 8, 14, "#ffffff", None, opacity=0.9, transform="rotate(20 44 74)")
    s.circle(52, 96, 4, "#ffffff", None, opacity=0.8)
    return s


def hand():
    s = Svg(150, 170, "hand")
    skin, sd = "#ffe1cf", "#f2bfa2"
    # index finger pointing up, fist below
    s.path("M54,18 Q54,6 66,6 Q78,6 78,18 L78,80 L54,84 Z", skin, OUT, W_MID)
    d = smooth([(40, 80), (60, 74), (84, 72), (108, 78), (124, 96), (126, 124), (114, 146), (84, 156),
                (56, 152), (36, 134), (28, 108)])
    s.path(d, skin, OUT, W_MID)
    s.path("M54,82 Q66,88 78,82", None, skin, 8)
    for y in (96, 114, 132):
        s.path("M82,%d Q104,%d 118,%d" % (y - 4, y - 8, y), None, sd, W_FINE)
    s.path("M40,96 Q30,110 44,122 Q58,118 62,104", skin, OUT, W_FINE)
    s.ellipse(66, 16, 7, 5, "#ffd0dc", None)
    s.rect(48, 148, 72, 20, 8, PAL["pink"], OUT, W_MID)
    for x, y, r in ((24, 30, 10), (112, 28, 8)):
        s.sparkle(x, y, r, PAL["lemon"], OUT, 2)
    return s


def progress_frame():
    """The bar's frame and the back of its tube, drawn under the fill."""
    s = Svg(120, 520, "pframe")
    s.rect(6, 6, 108, 508, 50, None, OUT, W_BIG + 6)
    s.rect(6, 6, 108, 508, 50, None, s.lin([(0, PAL["pink"]), (1, PAL["lav"])]), 14)
    # An empty tube is a clean white glass, not a window onto the bathroom behind it.
    s.rect(20, 20, 80, 480, 40, PAL["cream"], OUT, W_MID)
    return s


def progress_glass():
    """The front of the bar's tube, drawn over the fill: its rim, the marks and the heart."""
    s = Svg(120, 520, "pglass")
    s.rect(20, 20, 80, 480, 40, None, OUT, W_MID)
    for y in (140, 260, 380):
        s.line(92, y, 100, y, OUT, W_FINE, opacity=0.5)
    s.path(heart(60, 36, 14), PAL["rose"], OUT, W_FINE)
    return s


def celebration():
    """The burst of stars, hearts and confetti around the girl when the spa is done."""
    s = Svg(760, 760, "cheer")
    c = 380
    cols = [PAL["lemon"], PAL["pink"], PAL["lav"], PAL["mint"], PAL["sky"], PAL["peach"]]
    # Confetti first, so the stars sit on top.
    for i in range(28):
        a = i * 2.399963  # golden angle: an even scatter without a pattern
        r = 120 + (i * 37) % 240
        x, y = c + r * math.cos(a), c + r * math.sin(a)
        s.rect(x - 7, y - 11, 14, 22, 4, cols[i % len(cols)], OUT, 2, transform="rotate(%d %s %s)" % ((i * 47) % 180, x, y))
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        x, y = c + 300 * math.cos(a), c + 300 * math.sin(a)
        if i % 2:
            s.path(heart(x, y - 6, 26), PAL["rose"], OUT, W_MID)
        else:
            s.path(rounded_star(x, y + 3, 44, 20), PAL["gold_d"], None)
            s.path(rounded_star(x, y, 44, 20), s.lin([(0, PAL["gold_l"]), (1, PAL["gold"])]), OUT, W_MID)
            s.circle(x - 10, y - 10, 5, "#ffffff", None, opacity=0.9)
    for i in range(8):
        a = math.radians(i * 45)
        s.sparkle(c + 210 * math.cos(a), c + 210 * math.sin(a), 22 + 8 * (i % 2), "#ffffff", OUT, 2)
    return s


def progress_fill():
    s = Svg(80, 480, "pfill")
    s.rect(2, 2, 76, 476, 38, s.lin([(0, PAL["pink"]), (0.5, PAL["rose"]), (1, PAL["lav_d"])]), None)
    s.rect(14, 30, 12, 420, 6, "#ffffff", None, opacity=0.5)
    for x, y, r in ((50, 80, 8), (40, 200, 6), (54, 320, 9), (44, 420, 6)):
        s.circle(x, y, r, "#ffffff", None, opacity=0.35)
    return s


def buttons_bg():
    s = Svg(1100, 200, "btnbg")
    s.rect(10, 40, 1080, 150, 40, PAL["cream"], OUT, W_BIG)
    s.rect(10, 40, 1080, 40, 20, PAL["pink"], OUT, W_BIG)
    s.path("M40,60 L1060,60", None, "#ffffff", 6, opacity=0.6)
    for i in range(12):
        x = 60 + i * 90
        s.path("M%d,80 Q%d,104 %d,80" % (x, x + 45, x + 90), PAL["pink_l"], OUT, W_FINE)
    s.rect(24, 176, 1052, 8, 4, PAL["lav_l"], None)
    return s


# ------------------------------------------------------------- spa buttons (tinted by the game)
def spa_button(kind):
    s = Svg(170, 170, "sb" + kind)
    s.circle(85, 85, 78, s.rad([(0, "#ffffff"), (1, "#eef4fb")]), OUT, W_BIG)
    s.circle(85, 85, 66, None, "#dfe8f4", W_FINE)
    s.g("translate(85,85)")
    if kind == "soap":
        s.path("M-52,-4 Q-52,-22 -34,-22 L34,-22 Q52,-22 52,-4 L52,22 Q52,40 34,40 L-34,40 Q-52,40 -52,22 Z",
               PAL["pink_l"], OUT, W_MID)
        s.path("M-52,0 Q-52,-22 -34,-22 L34,-22 Q52,-22 52,0 Q52,16 34,16 L-34,16 Q-52,16 -52,0 Z",
               "#ffffff", OUT, W_MID)
        foam(s, [(-20, -28, 12), (-2, -36, 14), (16, -28, 10)], "#ffffff", SUDS_RIM, W_FINE)
        s.bubble(36, -46, 9)
    elif kind == "shower":
        s.path("M44,-50 Q48,-20 14,-2", None, OUT, 20)
        s.path("M44,-50 Q48,-20 14,-2", None, "#ffffff", 12)
        s.path("M-44,16 Q-44,-22 0,-24 Q44,-22 44,16 Z", "#ffffff", OUT, W_MID)
        s.ellipse(0, 17, 46, 12, PAL["sky_l"], OUT, W_MID)
        for i in range(5):
            x = -30 + i * 15
            s.path("M%d,34 L%d,52" % (x, x * 1.3), None, PAL["sky"], 6)
    elif kind == "mask":
        # a little face wearing the green mask and two cucumber slices
        s.circle(0, 4, 50, "#ffe6d6", OUT, W_MID)
        s.path("M-50,0 C-52,-44 -20,-54 0,-54 C20,-54 52,-44 50,0 C40,-16 30,-26 14,-28 Q0,-18 -16,-28 C-30,-26 -42,-16 -50,0 Z",
               PAL["lemon"], OUT, W_MID)
        s.path(smooth([(0, -16), (26, -14), (40, 2), (34, 22), (12, 24), (0, 20), (-12, 24), (-34, 22), (-40, 2),
                       (-26, -14)]), "#b4e694", "#5ea84a", W_FINE)
        for x in (-18, 18):
            s.circle(x, 4, 13, "#4f9d3d", "#3a7a2c", 2.5)
            s.circle(x, 4, 9, "#e8fbcf", None)
        s.path("M-12,34 Q0,44 12,34", None, OUT, W_FINE)
    elif kind == "towel":
        s.path("M-52,-30 Q-52,-44 -38,-44 L38,-44 Q52,-44 52,-30 L52,-4 Q52,10 38,10 L-38,10 Q-52,10 -52,-4 Z",
               "#ffffff", OUT, W_MID)
        s.path("M-52,14 Q-52,0 -38,0 L38,0 Q52,0 52,14 L52,36 Q52,50 38,50 L-38,50 Q-52,50 -52,36 Z",
               PAL["pink_l"], OUT, W_MID)
        for x in (20, 32):
            s.line(x, -40, x, 6, "#dfe8f4", 5)
            s.line(x, 4, x, 46, PAL["pink"], 5)
    elif kind == "shampoo":
        s.rect(-10, -56, 20, 20, 3, "#ffffff", OUT, W_FINE)
        s.path("M-26,-62 L12,-62 L12,-52 L-26,-52 Z", PAL["lav_l"], OUT, W_FINE)
        s.path("M-30,-36 L30,-36 Q40,-34 40,-20 L40,42 Q40,54 28,54 L-28,54 Q-40,54 -40,42 L-40,-20 Q-40,-34 -30,-36 Z",
               "#ffffff", OUT, W_MID)
        s.path(heart(0, 8, 16), PAL["lav_l"], OUT, W_FINE)
    s.end()
    return s


def arrow(direction):
    s = Svg(160, 160, "arr" + direction)
    s.circle(80, 84, 70, PAL["mint_d"], None)
    s.circle(80, 78, 70, s.lin([(0, PAL["mint_l"]), (1, PAL["mint"])]), OUT, W_BIG)
    d = "M48,64 L84,64 L84,40 L122,78 L84,116 L84,92 L48,92 Q40,92 40,84 L40,72 Q40,64 48,64 Z"
    if direction == "left":
        s.g("translate(160,0) scale(-1,1)")
    s.path(d, "#ffffff", OUT, W_MID)
    if direction == "left":
        s.end()
    s.path("M40,42 Q60,22 90,20", None, "#ffffff", 6, opacity=0.7)
    return s


def build(root):
    save(soap_suds(), root, "spa/soap_suds")
    save(water_drops(), root, "spa/water_drops")
    save(shampoo_lather(), root, "spa/shampoo_lather")
    save(shampoo_on_head(), root, "spa/shampoo_on_head")
    save(soap_bubbles(1), root, "girl_1_soap_bubble")
    save(soap_bubbles(2), root, "girl_2_soap_bubble")
    save(face_mask(), root, "spa/face_mask")
    save(tool_soap(), root, "spa/tool_soap")
    save(tool_shower(), root, "spa/tool_shower")
    save(tool_shower_water(), root, "spa/tool_shower_water")
    save(tool_brush(), root, "spa/tool_brush")
    save(tool_towel(), root, "spa/tool_towel")
    save(tool_shampoo(), root, "spa/tool_shampoo")
    save(tool_shampoo_label(), root, "spa/tool_shampoo_label")
    save(tool_shampoo_drop(), root, "spa/tool_shampoo_drop")
    save(hand(), root, "ui/hand")
    save(progress_frame(), root, "spa/progress_frame")
    save(progress_fill(), root, "spa/progress_fill")
    save(progress_glass(), root, "spa/progress_glass")
    save(celebration(), root, "spa/celebration")
    save(buttons_bg(), root, "spa/buttons_bg")
    for k in ("soap", "shower", "mask", "towel", "shampoo"):
        save(spa_button(k), root, "sprites/button_" + k)
    save(arrow("right"), root, "ui/arrow_right")
    save(arrow("left"), root, "ui/arrow_left")
