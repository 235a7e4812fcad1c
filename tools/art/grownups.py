"""Pictures of the grown-up's gate and the end screen's camera."""
import math

from svg import Svg, OUT, W_BIG, W_MID, W_FINE, PAL, lighten, heart, save, f
from ui import round_button, cross


def gate_key():
    """A blank round key: the digit is a label drawn over it."""
    s = Svg(150, 150, "gkey")
    round_button(s, 75, 71, 62, PAL["lav_l"], dark=PAL["lav"])
    return s


def gate_lock():
    """A padlock with a heart for a keyhole: for grown-ups."""
    s = Svg(220, 250, "glock")
    # shackle
    d = "M62,120 L62,82 Q62,26 110,26 Q158,26 158,82 L158,120"
    s.path(d, None, OUT, 34)
    s.path(d, None, PAL["silver"], 22)
    s.path("M70,84 Q72,40 108,36", None, "#ffffff", 6, opacity=0.8)
    # body
    s.rect(28, 112, 164, 124, 30, PAL["gold_d"], None)
    s.rect(28, 104, 164, 124, 30, s.lin([(0, PAL["gold_l"]), (1, PAL["gold"])]), OUT, W_BIG)
    s.path(heart(110, 160, 26), PAL["pink_d"], OUT, W_MID)
    s.rect(104, 176, 12, 28, 6, PAL["pink_d"], OUT, W_FINE)
    s.circle(56, 128, 7, "#ffffff", None, opacity=0.9)
    for x, y, r in ((22, 40, 12), (196, 36, 10), (204, 120, 8)):
        s.sparkle(x, y, r, PAL["lemon"], OUT, 2)
    return s


def camera(s, cx, cy, k, body="#ffffff", lens=PAL["sky"]):
    """A chubby camera, centred on (cx, cy)."""
    w, h = 128 * k, 88 * k
    x0, y0 = cx - w / 2, cy - h / 2 + 8 * k
    s.rect(cx - 30 * k, y0 - 20 * k, 60 * k, 30 * k, 10 * k, body, OUT, W_MID)       # the top
    s.rect(x0, y0, w, h, 22 * k, body, OUT, W_BIG)
    s.circle(cx, y0 + h / 2, 32 * k, PAL["lav_l"], OUT, W_MID)
    s.circle(cx, y0 + h / 2, 21 * k, s.rad([(0, "#ffffff"), (1, lens)]), OUT, W_FINE)
    s.circle(cx - 7 * k, y0 + h / 2 - 7 * k, 6 * k, "#ffffff", None)
    s.circle(x0 + w - 20 * k, y0 + 18 * k, 7 * k, PAL["coral"], OUT, W_FINE)          # the button's light
    s.path(heart(x0 + 22 * k, y0 + 20 * k, 8 * k), PAL["pink"], None)


def button_camera():
    n = 280
    s = Svg(n, n, "bcamera")
    round_button(s, n / 2, n / 2 - 4, n / 2 - 12, PAL["sky"])
    camera(s, n / 2, n / 2 - 6, 1.2)
    for x, y, r in ((56, 60, 12), (222, 214, 10)):
        s.sparkle(x, y, r, "#ffffff", OUT, 2)
    return s


def photo_print():
    """The white print card behind the copy of the framed girl."""
    s = Svg(860, 1120, "print")
    s.rect(14, 26, 832, 1084, 26, PAL["lav_d"], None, opacity=0.45)
    s.rect(10, 10, 832, 1084, 26, "#ffffff", OUT, W_BIG)
    s.rect(34, 34, 784, 1036, 14, None, PAL["pink_l"], W_MID)
    return s


def photo_failed():
    """The photo could not be kept: a print with a big red cross."""
    s = Svg(300, 300, "pfailed")
    s.circle(150, 156, 136, PAL["coral_d"], None)
    s.circle(150, 150, 136, "#ffffff", OUT, W_BIG)
    s.g("rotate(-8 150 150)")
    s.rect(70, 62, 160, 180, 12, PAL["silver"], OUT, W_MID)
    s.rect(86, 78, 128, 116, 6, PAL["sky_l"], OUT, W_FINE)
    s.path("M86,170 L126,130 L152,156 L170,140 L214,184 L214,194 L86,194 Z", PAL["silver_d"], None)
    s.circle(188, 104, 12, PAL["lemon"], None)
    s.end()
    cross(s, 196, 200, 1.35, PAL["coral_d"])
    return s


def build(root):
    save(gate_key(), root, "ui/gate_key")
    save(gate_lock(), root, "ui/gate_lock")
    save(button_camera(), root, "ui/button_camera")
    save(photo_print(), root, "ui/photo_print")
    save(photo_failed(), root, "ui/photo_failed")
