"""Hairstyles and hair colours for the dress-up: every style in every colour, each as two 600 x 1000
overlays on the girls' canvas, a back part (under her picture) and a front part (over her face).

The girls share one head (geometry.py), so every style fits every girl; a girl's own hair, the one
her pictures on the other screens wear, is the style and colour content/girls.json gives her. Every style keeps the top of the
hair at about y = 168 and leaves the crown's base line (y 204, x 212 - 362) to the crowns, and
the ear lobes uncovered for the earrings.
"""
from svg import Svg, OUT, W_BIG, W_MID, W_FINE, PAL, smooth, lighten, save
import characters as C
import geometry as G

# The wardrobe's hair (content/wardrobe.json): its colours (hair, its shade and its light, by
# colour number), its styles, and the one colour the style thumbnails all show, so that a style
# is not taken for a colour.
_HAIR = C.content.current().kind("Hair")
COLOURS = {n: (c["hair"], c["shade"], c["light"]) for n, c in enumerate(_HAIR["colours"], 1)}
STYLES = _HAIR["styles"]
STYLE_THUMB_COLOUR = _HAIR["styleThumbColour"]


def palette(colour):
    h, hd, hl = COLOURS[colour]
    return dict(hair=h, hair_d=hd, hair_l=hl)


def mirrored(pts):
    return pts + [(2 * G.CX - x, y) for x, y in reversed(pts[1:-1])]


# ---------------------------------------------------------------- the styles of the wardrobe alone
def pigtails_back(s, c):
    """Two long pigtails from behind the ears down past the shoulders."""
    h, hd = c["hair"], c["hair_d"]
    for sx in (-1, 1):
        x0 = G.CX + sx * 112
        pts = [(x0, 250), (x0 + sx * 40, 262), (x0 + sx * 62, 330), (x0 + sx * 66, 430), (x0 + sx * 56, 520),
               (x0 + sx * 30, 560), (x0 + sx * 18, 500), (x0 + sx * 16, 400), (x0 + sx * 4, 320)]
        s.path(smooth(pts), h, OUT, W_BIG)
        for a, b in ((330, 470), (360, 530)):
            s.path("M%d,%d Q%d,%d %d,%d" % (x0 + sx * 30, a, x0 + sx * 52, (a + b) / 2, x0 + sx * 38, b),
                   None, hd, W_FINE)
    # the nape behind the neck
    s.path(smooth(mirrored([(287, 168), (350, 174), (396, 214), (410, 280), (404, 350), (380, 392), (287, 400)])),
           h, OUT, W_BIG)


def pigtails_front(s, c):
    h, hd, hl = c["hair"], c["hair_d"], c["hair_l"]
    d = ("M196,326 C180,248 212,172 287,168 C362,172 394,248 378,326 "
         "C372,300 364,282 350,270 Q330,284 312,276 Q298,290 287,278 Q276,290 262,276 "
         "Q244,284 224,270 C210,282 202,300 196,326 Z")
    s.path(d, h, OUT, W_BIG)
    s.path("M234,204 Q262,188 294,188", None, hl, 7, opacity=0.9)
    s.path("M287,172 L287,214", None, hd, W_FINE)
    # ties where the pigtails start, above the ears
    for sx in (-1, 1):
        x = G.CX + sx * 104
        s.circle(x, 262, 13, PAL["lav"], OUT, W_FINE)
        s.circle(x - 4, 258, 4, "#ffffff", None, opacity=0.8)


def pixie_back(s, c):
    h = c["hair"]
    s.path(smooth(mirrored([(287, 168), (352, 174), (398, 216), (408, 286), (396, 352), (370, 380), (287, 384)])),
           h, OUT, W_BIG)


def pixie_front(s, c):
    h, hd, hl = c["hair"], c["hair_d"], c["hair_l"]
    # a side-swept fringe, longer on her right, with soft tufts over the temples
    d = ("M194,324 C176,244 212,170 287,168 C364,170 398,244 380,324 "
         "C376,298 372,280 362,266 Q352,284 340,296 Q330,270 316,254 "
         "C296,280 256,298 214,296 Q204,306 194,324 Z")
    s.path(d, h, OUT, W_BIG)
    for d2 in ("M236,206 Q264,188 300,190", ):
        s.path(d2, None, hl, 7, opacity=0.9)
    for d2 in ("M318,214 Q336,236 340,262", "M300,224 Q280,262 238,284", "M270,214 Q250,250 222,272"):
        s.path(d2, None, hd, W_FINE)
    # a flower pin
    for i in range(5):
        import math
        a = math.radians(i * 72 - 90)
        s.circle(352 + 9 * math.cos(a), 228 + 9 * math.sin(a), 7, "#ffffff", OUT, 2)
    s.circle(352, 228, 5, PAL["lemon"], OUT, 2)


# ---------------------------------------------------------------- every style
# The styles beyond the girls' own (1 to 3, drawn by characters.py), by part.
OWN_STYLES = {4: {"back": pigtails_back, "front": pigtails_front}, 5: {"back": pixie_back, "front": pixie_front}}


def draw_part(s, style, colour, part):
    """The style's "back" (under her picture) or "front" (over her face), in the colour."""
    c = palette(colour)
    if style in OWN_STYLES:
        OWN_STYLES[style][part](s, c)
    else:
        (C.hair_back if part == "back" else C.hair_front)(s, c, style, False)


def head_for_thumb(s):
    """A plain head and shoulders under a style in the thumbnails."""
    c = C.GIRLS[1]
    s.path("M222,520 C222,476 246,462 268,458 L306,458 C328,462 352,476 352,520 Z", "#ffffff", OUT, W_MID)
    C.neck(s, c)
    C.ears(s, c)
    s.path(G.FACE, c["skin"], OUT, W_BIG)
    for x in (247, 327):
        s.circle(x, 343, 12, OUT, None)
    s.path("M268,392 Q287,410 306,392", None, OUT, W_FINE)


def style_thumb_drawing(style):
    def draw(s):
        draw_part(s, style, STYLE_THUMB_COLOUR, "back")
        head_for_thumb(s)
        draw_part(s, style, STYLE_THUMB_COLOUR, "front")
    return draw


def colour_thumb_drawing(colour):
    """A glossy lock of hair with a ribbon, in the colour."""
    h, hd, hl = COLOURS[colour]

    def draw(s):
        pts = [(300, 200), (350, 240), (360, 320), (330, 400), (340, 470), (300, 520), (270, 470),
               (260, 400), (240, 320), (256, 236)]
        s.path(smooth(pts), h, OUT, W_BIG)
        s.path("M290,230 Q320,300 296,380 Q284,440 300,500", None, hd, W_MID)
        s.path("M276,250 Q296,300 280,360", None, hl, 8, opacity=0.9)
        s.path("M262,236 Q300,226 346,240 L340,262 Q300,250 266,258 Z", PAL["lav"], OUT, W_FINE)
    return draw


def build(root):
    import wardrobe as WD
    for style in range(1, STYLES + 1):
        for colour in COLOURS:
            for part in ("back", "front"):
                s = Svg(G.CW, G.CH, "h%s%d%d" % (part[0], style, colour))
                draw_part(s, style, colour, part)
                save(s, root, "InGameItemsDressup/Hair/hair_%d_%d_%s" % (style, colour, part))
        save(WD.thumb("Hair", style, style_thumb_drawing(style)), root, "GridItemsDressup/Hair/hairstyle_%d_grid" % style)
    for colour in COLOURS:
        save(WD.thumb("HairColour", colour, colour_thumb_drawing(colour)), root,
             "GridItemsDressup/Hair/haircolour_%d_grid" % colour)
