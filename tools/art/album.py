"""Pictures of the child's album: its button, the card each look stands on, the delete button
and the empty album's sign."""
from svg import Svg, OUT, W_BIG, W_MID, W_FINE, PAL, lighten, heart, rounded_star, save, f
from ui import round_button
from grownups import camera


def book(s, cx, cy, k):
    """A chubby album with a heart on its cover, its pages showing at the side."""
    w, h = 104 * k, 124 * k
    x0, y0 = cx - w / 2, cy - h / 2
    s.rect(x0 + 10 * k, y0 + 8 * k, w, h, 14 * k, "#ffffff", OUT, W_MID)               # the pages
    for i in range(3):
        s.line(x0 + w + 2 * k, y0 + 26 * k + i * 30 * k, x0 + w + 8 * k, y0 + 26 * k + i * 30 * k, PAL["silver_d"], W_FINE)
    s.rect(x0, y0, w, h, 14 * k, s.lin([(0, PAL["lav_l"]), (1, PAL["lav"])]), OUT, W_BIG)  # the cover
    s.rect(x0, y0, 20 * k, h, 10 * k, PAL["lav_d"], OUT, W_MID)                        # the spine
    s.path(heart(cx + 10 * k, cy - 4 * k, 26 * k), PAL["pink_d"], OUT, W_MID)
    s.circle(cx + 2 * k, cy - 14 * k, 5 * k, "#ffffff", None, opacity=0.9)


def button_album():
    n = 200
    s = Svg(n, n, "balbum")
    round_button(s, n / 2, n / 2 - 4, n / 2 - 12, PAL["pink"])
    book(s, n / 2 - 4, n / 2 - 6, 0.92)
    s.sparkle(150, 52, 11, "#ffffff", OUT, 2)
    return s


def album_card():
    """A print of a look, a little tilted hearts at its corners; the girl stands on it."""
    w, h = 480, 780
    s = Svg(w, h, "acard")
    s.rect(16, 22, w - 26, h - 28, 30, PAL["lav_d"], None, opacity=0.4)               # soft drop
    s.rect(8, 8, w - 26, h - 28, 30, "#ffffff", OUT, W_BIG)
    s.rect(34, 34, w - 78, h - 150, 18, s.lin([(0, PAL["sky_l"]), (0.7, PAL["pink_l"]), (1, PAL["lemon_l"])]), None)
    s.rect(34, 34, w - 78, h - 150, 18, None, PAL["pink"], W_MID)
    # a floor under her feet
    s.ellipse(w / 2 - 9, h - 170, 150, 26, lighten(PAL["pink"], 0.25), None)
    for x, y, r in ((78, 82, 14), (380, 120, 11), (96, 520, 9), (390, 470, 12)):
        s.sparkle(x, y, r, "#ffffff", PAL["pink"], 2)
    s.path(heart(w / 2 - 9, h - 62, 22), PAL["pink_d"], OUT, W_MID)
    for x in (w / 2 - 79, w / 2 + 61):
        s.path(rounded_star(x, h - 62, 16, 7), PAL["gold"], OUT, W_FINE)
    return s


def button_delete():
    """A little round bin: for grown-ups (the gate asks first)."""
    n = 130
    s = Svg(n, n, "bdelete")
    round_button(s, n / 2, n / 2 - 3, n / 2 - 10, PAL["coral"])
    c = n / 2
    s.rect(c - 24, c - 14, 48, 44, 8, "#ffffff", OUT, W_MID)                          # the bin
    s.rect(c - 30, c - 26, 60, 12, 6, "#ffffff", OUT, W_MID)                          # its lid
    s.rect(c - 9, c - 34, 18, 10, 4, "#ffffff", OUT, W_FINE)                          # the handle
    for dx in (-11, 0, 11):
        s.line(c + dx, c - 6, c + dx, c + 22, PAL["coral_d"], 5)
    return s


def album_empty():
    """Nothing kept yet: an empty album opened wide, a camera with sparkles."""
    w, h = 640, 420
    s = Svg(w, h, "aempty")
    s.ellipse(w / 2, h - 30, 260, 22, PAL["lav_l"], None)
    for side in (-1, 1):
        x = w / 2 + (0 if side > 0 else -250)
        s.rect(x, 90, 250, 280, 22, "#ffffff", OUT, W_BIG)
        s.rect(x + 28, 120, 194, 150, 12, PAL["sky_l"], PAL["pink_l"], W_MID)
    s.line(w / 2, 96, w / 2, 364, PAL["lav_d"], W_MID)
    camera(s, w / 2 - 125, 195, 0.95)
    s.path(heart(w / 2 + 125, 192, 40), PAL["pink"], OUT, W_MID)
    for x, y, r in ((70, 60, 18), (580, 70, 14), (600, 300, 12), (40, 320, 10)):
        s.sparkle(x, y, r, PAL["lemon"], OUT, 2)
    return s


def build(root):
    save(button_album(), root, "ui/button_album")
    save(album_card(), root, "ui/album_card")
    save(button_delete(), root, "ui/button_delete")
    save(album_empty(), root, "ui/album_empty")
