"""Pictures of the grown-ups' corner, one-switch play and the rest after the play time."""
from svg import Svg, OUT, W_BIG, W_MID, W_FINE, PAL, lighten, heart, save, f, rounded_star
from ui import round_button


def switch_ring():
    """The one-switch highlight: a thick golden frame, open inside, stretched around a choice."""
    s = Svg(240, 240, "sring")
    s.rect(12, 12, 216, 216, 48, None, OUT, 26)
    s.rect(12, 12, 216, 216, 48, None, PAL["gold"], 16)
    s.rect(12, 12, 216, 216, 48, None, PAL["gold_l"], 5)
    return s


def corner_value():
    """A big pill that a setting's value is written on."""
    s = Svg(320, 140, "cvalue")
    s.rect(8, 16, 304, 118, 58, PAL["lav_d"], None)
    s.rect(8, 6, 304, 118, 58, s.lin([(0, "#ffffff"), (1, PAL["lav_l"])]), OUT, W_BIG)
    s.path("M40,30 Q60,18 110,18", None, "#ffffff", 6, opacity=0.8)
    return s


def grownups_sign(s, cx, cy, k):
    """A big and a small figure side by side: for grown-ups (and their little ones)."""
    for dx, r, h, col in ((-20, 20, 64, PAL["sky_d"]), (26, 14, 44, PAL["pink_d"])):
        x = cx + dx * k
        top = cy + (32 - h) * k
        s.circle(x, top - r * k, r * k, "#ffffff", OUT, W_MID)
        s.rect(x - r * 1.1 * k, top + 4 * k, r * 2.2 * k, (h - 4) * k, r * k, col, OUT, W_MID)
    s.path(heart(cx + 3 * k, cy - 44 * k, 10 * k), PAL["pink"], OUT, W_FINE)


def button_corner():
    """The main menu's way to the grown-ups' corner."""
    n = 200
    s = Svg(n, n, "bcorner")
    round_button(s, n / 2, n / 2 - 4, n / 2 - 12, PAL["mint"])
    grownups_sign(s, n / 2, n / 2, 1.1)
    return s


def sprite_corner():
    """The same, for the in-game menu bar's row."""
    s = Svg(140, 140, "spcorner")
    round_button(s, 70, 66, 58, PAL["mint"])
    grownups_sign(s, 70, 70, 0.75)
    return s


def rest():
    """Time for a rest: a sleepy moon on a cloud under the stars."""
    s = Svg(760, 560, "rest")
    s.rect(10, 10, 740, 540, 60, s.lin([(0, "#6d5fc4"), (1, "#b79be8")]), OUT, W_BIG)
    for x, y, r in ((120, 110, 22), (470, 70, 18), (660, 250, 14), (90, 300, 12), (520, 200, 10)):
        s.path(rounded_star(x, y, r, r * 0.45), PAL["lemon"], OUT, W_FINE)
    # the crescent moon with closed eyes
    s.path("M420,120 A150,150 0 1 0 560,330 A120,120 0 1 1 420,120 Z", s.lin([(0, PAL["gold_l"]), (1, PAL["gold"])]),
           OUT, W_BIG)
    s.path("M378,262 Q392,276 406,262", None, OUT, W_MID)
    s.circle(372, 296, 12, PAL["pink"], None, opacity=0.7)
    # the cloud pillow
    s.path("M130,470 Q120,400 190,398 Q210,340 280,360 Q330,320 380,368 Q450,350 460,410 Q530,412 520,470 Z",
           "#ffffff", OUT, W_BIG)
    for i, (x, y) in enumerate(((560, 150), (590, 120), (624, 84))):
        k = 0.6 + 0.25 * i
        d = "M%s,%s L%s,%s L%s,%s L%s,%s" % (f(x), f(y), f(x + 24 * k), f(y), f(x), f(y + 24 * k), f(x + 24 * k),
                                             f(y + 24 * k))
        s.path(d, None, "#ffffff", 6)
    return s


def turn_me():
    """Held upright: a tablet turning on its side, with a round arrow."""
    s = Svg(520, 520, "turnme")
    s.circle(260, 260, 240, PAL["lav_l"], OUT, W_BIG)
    s.g("rotate(-20 260 260)")
    s.rect(150, 120, 220, 300, 30, PAL["sky_l"], OUT, W_BIG)
    s.rect(172, 146, 176, 244, 12, "#ffffff", OUT, W_FINE)
    s.path(heart(260, 266, 30), PAL["pink"], OUT, W_MID)
    s.end()
    d = "M110,330 A160,160 0 0 1 190,120"
    s.path(d, None, OUT, 30)
    s.path(d, None, PAL["mint_d"], 18)
    s.poly([(160, 96), (222, 112), (178, 158)], PAL["mint_d"], OUT, W_MID)
    return s


def build(root):
    save(switch_ring(), root, "ui/switch_ring")
    save(corner_value(), root, "ui/corner_value")
    save(button_corner(), root, "ui/button_corner")
    save(sprite_corner(), root, "sprites/button_corner")
    save(rest(), root, "ui/rest")
    save(turn_me(), root, "ui/turn_me")
