"""Full screen backgrounds, 1920 x 1080."""
import math

from svg import (Svg, OUT, W_BIG, W_MID, W_FINE, PAL, smooth, lighten, heart, rounded_star,
                 bumpy_circle, save, f)
import ui as U
import wardrobe as WD

W, H = 1920, 1080


def curtain(s, x0, x1, top, bottom, col, dark, side, tie_y=620):
    """Draped curtain; side = -1 (left, tied towards the left) or 1."""
    if side < 0:
        outer, inner = x0, x1
    else:
        outer, inner = x1, x0
    mid = outer + (inner - outer) * 0.35
    d = ("M%s,%s L%s,%s Q%s,%s %s,%s Q%s,%s %s,%s L%s,%s Z" % (
        f(outer), f(top), f(inner), f(top), f(inner - (inner - outer) * 0.1), f(tie_y - 120), f(mid), f(tie_y),
        f(mid + (inner - outer) * 0.25), f(tie_y + 200), f(outer + (inner - outer) * 0.55), f(bottom), f(outer), f(bottom)))
    s.path(d, s.lin([(0, col), (1, dark)], 0, 0, 1, 0) if side < 0 else s.lin([(0, dark), (1, col)], 0, 0, 1, 0),
           OUT, W_BIG)
    for i in range(1, 4):
        t = i / 4.0
        xa = outer + (inner - outer) * t
        xb = outer + (mid - outer) * t
        xc = outer + (outer + (inner - outer) * 0.55 - outer) * t
        s.path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s" % (f(xa), f(top + 10), f(xa), f(tie_y - 200), f(xb), f(tie_y),
                                                    f(xb), f(tie_y + 150), f(xc), f(bottom - 6)),
               None, dark, W_MID, opacity=0.55)
    # tie-back
    s.ellipse(mid, tie_y, 34, 20, PAL["gold"], OUT, W_MID)


def valance(s, y, col, dark, n=12):
    s.rect(0, 0, W, y, 0, col, None)
    pts_ = []
    d = "M0,0 L%d,0 L%d,%d " % (W, W, y)
    step = W / n
    for i in range(n):
        x = W - i * step
        d += "Q%s,%s %s,%s " % (f(x - step / 2), f(y + 60), f(x - step), f(y))
    d += "Z"
    s.path(d, s.lin([(0, dark), (1, col)]), OUT, W_BIG)
    for i in range(n):
        x = i * step + step / 2
        s.circle(x, y + 36, 12, PAL["gold"], OUT, W_FINE)


def main_menu():
    s = Svg(W, H, "bgmenu")
    s.rect(0, 0, W, H, 0, s.lin([(0, "#9fd8ff"), (0.6, "#d9f0ff"), (1, "#ffe3f0")]), None)
    # sun
    s.circle(1640, 190, 130, "#fff4b8", None, opacity=0.6)
    s.circle(1640, 190, 96, s.rad([(0, "#fffbe0"), (1, PAL["lemon"])]), OUT, W_MID)
    # rainbow
    cols = [PAL["coral"], PAL["peach"], PAL["lemon"], PAL["mint"], PAL["sky"], PAL["lav"]]
    for i, c in enumerate(cols):
        r = 760 - i * 38
        s.path("M%s,780 A%s,%s 0 0 1 %s,780" % (f(960 - r), f(r), f(r * 0.82), f(960 + r)), None, c, 40, opacity=0.85)
    for x, y, w, h in ((120, 120, 360, 160), (1250, 320, 300, 130), (560, 60, 260, 110), (1500, 560, 340, 150),
                       (60, 520, 300, 130)):
        U.cloud(s, x, y, w, h)
    # castle far away
    cx = 960
    s.rect(cx - 170, 520, 340, 260, 0, PAL["pink_l"], OUT, W_MID)
    for x, h in ((cx - 200, 300), (cx + 140, 300), (cx - 50, 380)):
        s.rect(x, 780 - h, 60 if x != cx - 50 else 100, h, 0, PAL["pink_l"], OUT, W_MID)
        w = 60 if x != cx - 50 else 100
        s.poly([(x - 14, 780 - h), (x + w / 2, 780 - h - (110 if w == 60 else 150)), (x + w + 14, 780 - h)],
               PAL["lav"], OUT, W_MID)
        s.line(x + w / 2, 780 - h - (110 if w == 60 else 150), x + w / 2, 780 - h - (150 if w == 60 else 200), OUT, 4)
        s.path("M%s,%s l34,10 l-34,10 Z" % (f(x + w / 2), f(780 - h - (150 if w == 60 else 200))), PAL["rose"], OUT, 3)
        s.path("M%s,%s a%s,%s 0 0 1 %s,0 L%s,%s L%s,%s Z" % (
            f(x + w * 0.3), f(780 - h + 70), f(w * 0.2), f(w * 0.2), f(w * 0.4), f(x + w * 0.7), f(780 - h + 110),
            f(x + w * 0.3), f(780 - h + 110)), PAL["sky_l"], OUT, W_FINE)
    s.path("M920,780 L920,700 Q960,660 1000,700 L1000,780 Z", PAL["lav_d"], OUT, W_MID)
    # hills
    s.path("M0,760 Q300,640 640,740 Q960,830 1300,720 Q1640,620 1920,720 L1920,1080 L0,1080 Z", "#a8e6a0", OUT, W_BIG)
    s.path("M0,880 Q420,780 860,880 Q1300,980 1920,840 L1920,1080 L0,1080 Z", "#8fd98a", OUT, W_BIG)
    # flowers
    for i, (x, y) in enumerate(((120, 940), (260, 1000), (420, 930), (1500, 960), (1660, 900), (1800, 1000),
                                (700, 1010), (1180, 1020), (90, 1050), (1380, 1040))):
        s.line(x, y, x, y + 60, PAL["green_d"], 6)
        WD.flower(s, x, y, 34, [PAL["pink"], PAL["lemon"], PAL["lav"], PAL["sky"]][i % 4], PAL["lemon"]
                  if i % 4 != 1 else "#ffffff", 5, W_FINE)
    for x, y, r in ((300, 300, 14), (1700, 420, 16), (800, 240, 10), (1100, 140, 12)):
        s.sparkle(x, y, r, "#ffffff")
    return s


def character_select():
    s = Svg(W, H, "bgsel")
    s.rect(0, 0, W, H, 0, s.lin([(0, "#f3e6ff"), (1, "#ffe1f0")]), None)
    # wall stripes
    for i in range(0, 24, 2):
        s.rect(i * 80, 0, 80, 760, 0, "#ffffff", None, opacity=0.35)
    # garland of stars and hearts
    s.path("M0,250 Q480,380 960,250 Q1440,380 1920,250", None, OUT, W_MID)
    for i in range(17):
        t = i / 16.0
        x = t * W
        seg = (t * 2) % 1
        y = 250 + 130 * 4 * seg * (1 - seg) * 0.75
        if i % 2:
            s.path(heart(x, y + 30, 22), PAL["pink"], OUT, W_FINE)
        else:
            s.path(rounded_star(x, y + 30, 26, 12), PAL["lemon"], OUT, W_FINE)
    # stage floor
    s.path("M0,760 L1920,760 L1920,1080 L0,1080 Z", s.lin([(0, "#ffd2a8"), (1, "#f3b88a")]), OUT, W_BIG)
    for i in range(1, 12):
        x = i * 160
        s.line(960 + (x - 960) * 0.7, 760, 960 + (x - 960) * 1.4, 1080, "#e3a274", W_FINE)
    s.rect(0, 740, W, 30, 0, PAL["pink_d"], OUT, W_MID)
    # spotlights
    for x in (480, 960, 1440):
        s.path("M%d,0 L%d,0 L%d,880 L%d,880 Z" % (x - 40, x + 40, x + 220, x - 220), "#ffffff", None, opacity=0.28)
        s.ellipse(x, 880, 230, 60, "#ffffff", None, opacity=0.45)
    curtain(s, 0, 300, 0, 1080, PAL["rose"], PAL["pink_d"], -1, 640)
    curtain(s, 1620, 1920, 0, 1080, PAL["rose"], PAL["pink_d"], 1, 640)
    valance(s, 90, PAL["rose"], PAL["pink_d"], 10)
    for x, y, r in ((400, 160, 16), (1500, 180, 18), (960, 560, 12), (700, 620, 10), (1240, 600, 10)):
        s.sparkle(x, y, r, "#ffffff")
    return s


def spa():
    s = Svg(W, H, "bgspa")
    # wall tiles
    s.rect(0, 0, W, H, 0, "#dff3ff", None)
    for i in range(0, W, 120):
        s.line(i, 0, i, 640, "#bfe1f5", 4)
    for j in range(0, 640, 120):
        s.line(0, j, W, j, "#bfe1f5", 4)
    s.rect(0, 640, W, 200, 0, PAL["mint_l"], OUT, W_MID)
    for i in range(0, W, 80):
        s.line(i, 640, i, 840, "#aee6d2", 3)
    s.rect(0, 630, W, 24, 0, PAL["mint"], OUT, W_MID)
    # floor checker
    s.rect(0, 840, W, 240, 0, "#ffffff", OUT, W_MID)
    for j in range(3):
        for i in range(0, 24):
            if (i + j) % 2 == 0:
                s.rect(i * 80, 840 + j * 80, 80, 80, 0, PAL["pink_l"], None)
    # window with curtains
    s.rect(210, 120, 320, 300, 30, "#bfe8ff", OUT, W_BIG)
    U.cloud(s, 250, 180, 160, 70, "#ffffff", 1.0)
    s.line(370, 120, 370, 420, OUT, W_MID)
    s.line(210, 270, 530, 270, OUT, W_MID)
    s.path("M190,100 L290,100 Q260,260 210,430 L190,430 Z", PAL["pink"], OUT, W_MID)
    s.path("M550,100 L450,100 Q480,260 530,430 L550,430 Z", PAL["pink"], OUT, W_MID)
    s.rect(170, 88, 400, 22, 11, PAL["lav"], OUT, W_MID)
    # mirror + shelf on the right
    s.ellipse(1560, 300, 150, 190, PAL["gold"], OUT, W_BIG)
    s.ellipse(1560, 300, 124, 164, s.lin([(0, "#ffffff"), (1, "#cdeeff")], 0, 0, 1, 1), OUT, W_MID)
    s.path("M1490,220 L1530,180 M1500,270 L1570,200", None, "#ffffff", 10, opacity=0.8)
    s.rect(1380, 520, 360, 26, 10, "#ffffff", OUT, W_MID)
    for x, h, c in ((1420, 80, PAL["pink"]), (1480, 100, PAL["lav"]), (1560, 70, PAL["mint"]), (1650, 90, PAL["sky"])):
        s.rect(x, 520 - h, 44, h, 12, c, OUT, W_MID)
        s.rect(x + 12, 520 - h - 18, 20, 20, 4, "#ffffff", OUT, W_FINE)
    # towel rail with towels
    s.line(700, 220, 1000, 220, OUT, 16)
    s.line(700, 220, 1000, 220, PAL["silver"], 9)
    for x, c in ((730, PAL["pink"]), (860, PAL["mint"])):
        s.path("M%d,214 L%d,214 L%d,420 Q%d,430 %d,420 Z" % (x, x + 110, x + 110, x + 55, x), c, OUT, W_MID)
        s.rect(x, 380, 110, 16, 0, lighten(c, -0.15), None)
    # bathtub (left)
    s.path("M60,660 L720,660 Q720,860 560,880 L220,880 Q60,860 60,660 Z", "#ffffff", OUT, W_BIG)
    s.rect(40, 640, 700, 40, 20, "#ffffff", OUT, W_BIG)
    s.path("M90,690 Q390,720 690,690", None, "#d8ecfa", 8)
    for x in (150, 620):
        s.path("M%d,870 L%d,930 Q%d,946 %d,930 L%d,870 Z" % (x - 16, x - 20, x, x + 20, x + 16), PAL["gold"], OUT, W_MID)
    for x, y, r in ((120, 630, 40), (180, 600, 50), (260, 620, 46), (340, 596, 52), (430, 620, 44), (520, 606, 48),
                    (610, 626, 40), (670, 640, 30)):
        s.circle(x, y, r + 3, "#9cc8ec", None)
    for x, y, r in ((120, 630, 40), (180, 600, 50), (260, 620, 46), (340, 596, 52), (430, 620, 44), (520, 606, 48),
                    (610, 626, 40), (670, 640, 30)):
        s.circle(x, y, r, "#ffffff", None)
    s.rect(40, 640, 700, 40, 20, "#ffffff", OUT, W_BIG)
    # tap
    s.path("M690,640 L690,560 Q690,530 660,530 L620,530", None, OUT, 26)
    s.path("M690,640 L690,560 Q690,530 660,530 L620,530", None, PAL["silver"], 16)
    # rubber duck
    s.ellipse(300, 560, 50, 34, PAL["lemon"], OUT, W_MID)
    s.circle(330, 520, 26, PAL["lemon"], OUT, W_MID)
    s.path("M352,520 L374,528 L352,534 Z", PAL["peach"], OUT, W_FINE)
    s.circle(336, 514, 4, OUT, None)
    for x, y, r in ((200, 500, 24), (480, 470, 30), (560, 380, 18), (820, 520, 20), (1180, 420, 26), (1300, 600, 16)):
        s.bubble(x, y, r)
    # plant
    s.path("M1790,840 L1770,740 L1870,740 L1850,840 Z", PAL["peach"], OUT, W_MID)
    for a in (-50, -20, 10, 40):
        s.path("M1820,740 Q%s,%s %s,%s" % (f(1820 + a * 1.2), f(640), f(1820 + a * 2), f(600)), None, PAL["green_d"], 18)
    return s


def dressup():
    s = Svg(W, H, "bgdress")
    s.rect(0, 0, W, H, 0, "#ffe6f2", None)
    for i in range(0, 40):
        s.rect(i * 48, 0, 24, 820, 0, "#ffd3e8", None)
    for j in range(8):
        for i in range(20):
            if (i + j) % 2 == 0:
                s.path(heart(24 + i * 96 + (48 if j % 2 else 0), 60 + j * 100, 8), "#ffffff", None, opacity=0.7)
    # floor + rug
    s.rect(0, 820, W, 260, 0, "#e9c9f5", OUT, W_BIG)
    for i in range(0, W, 160):
        s.line(i, 820, i - 100, 1080, "#d6b0ea", W_FINE)
    s.ellipse(960, 960, 520, 90, PAL["pink"], OUT, W_MID)
    s.ellipse(960, 960, 460, 70, None, "#ffffff", W_FINE, stroke_dasharray="16 12")
    # mirror (left of centre)
    s.rect(380, 200, 300, 520, 150, PAL["gold"], OUT, W_BIG)
    s.rect(404, 224, 252, 472, 126, s.lin([(0, "#ffffff"), (1, "#d9ecff")], 0, 0, 1, 1), OUT, W_MID)
    s.path("M450,360 L540,270 M460,430 L600,290", None, "#ffffff", 12, opacity=0.8)
    s.path(heart(530, 196, 30), PAL["rose"], OUT, W_MID)
    # clothes rack (right)
    s.line(1220, 260, 1600, 260, OUT, 18)
    s.line(1220, 260, 1600, 260, PAL["gold"], 10)
    for x in (1230, 1590):
        s.line(x, 260, x, 820, OUT, 16)
        s.line(x, 260, x, 820, PAL["gold"], 8)
    for i, k in enumerate((3, 4, 6, 7)):
        x = 1290 + i * 88
        s.path("M%d,268 q0,-22 14,-22" % (x), None, OUT, 5)
        s.g("translate(%d,300) scale(0.42) translate(-287,-460)" % x)
        WD.dress(s, k, False)
        s.end()
    # shelf with hat boxes
    s.rect(760, 360, 420, 24, 10, "#ffffff", OUT, W_MID)
    for x, w, h, c in ((790, 120, 90, PAL["mint"]), (930, 100, 120, PAL["lav"]), (1050, 110, 80, PAL["sky"])):
        s.rect(x, 360 - h, w, h, 14, c, OUT, W_MID)
        s.rect(x - 6, 360 - h - 8, w + 12, 22, 10, lighten(c, -0.12), OUT, W_MID)
        s.path(heart(x + w / 2, 360 - h / 2 + 4, 14), "#ffffff", None)
    curtain(s, 0, 260, 0, 1080, PAL["lav"], PAL["lav_d"], -1, 600)
    curtain(s, 1660, 1920, 0, 1080, PAL["lav"], PAL["lav_d"], 1, 600)
    valance(s, 80, PAL["lav"], PAL["lav_d"], 12)
    for x, y, r in ((340, 160, 16), (1260, 170, 18), (960, 520, 12), (760, 640, 10)):
        s.sparkle(x, y, r, "#ffffff")
    return s


def build(root):
    save(main_menu(), root, "bg/main_menu")
    save(character_select(), root, "bg/character_select")
    save(spa(), root, "bg/spa")
    save(dressup(), root, "bg/dressup")
