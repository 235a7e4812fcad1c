"""Character canvas geometry shared by the girls, the spa layers and the wardrobe.

Canvas 600 x 1000, y down. Every girl uses exactly these numbers, so every
overlay (dress, crown, earring, necklace, suds, mask...) fits all three.
"""
CW, CH = 600, 1000
CX = 287                     # body symmetry axis
HEAD = (287, 300)
EYE_L, EYE_R = (247, 343), (327, 343)
EAR_L, EAR_R = (192, 372), (382, 372)   # ear lobes (earring hook points)
HAIR_TOP = 170
CROWN_BASE = 204             # crowns stand on this line
NECK = (287, 420)
NECKLACE_Y = (455, 500)

# face outline (190 wide, cheeks at y 300, chin at 415)
FACE = ("M192,300 C192,228 236,200 287,200 C338,200 382,228 382,300 "
        "C382,372 342,416 287,416 C232,416 192,372 192,300 Z")

# limbs: centre lines drawn as thick round strokes
ARM_L = "M230,494 Q200,588 172,690"
ARM_R = "M344,494 Q374,588 402,690"
HAND_L, HAND_R = (171, 694), (403, 694)
ARM_W = 30
LEG_L = "M263,640 L261,950"
LEG_R = "M311,640 L313,950"
LEG_W = 34

TORSO = ("M268,430 L268,456 C246,460 226,468 222,494 L228,600 L224,662 "
         "L350,662 L346,600 L352,494 C348,468 328,460 306,456 L306,430 Z")


def arm_point(side, t):
    """Point at parameter t (0 shoulder .. 1 wrist) along an arm's centre line."""
    if side == "L":
        p0, c, p1 = (230, 494), (200, 588), (172, 690)
    else:
        p0, c, p1 = (344, 494), (374, 588), (402, 690)
    x = (1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * c[0] + t * t * p1[0]
    y = (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * c[1] + t * t * p1[1]
    return x, y


def skirt_limit(y):
    """Max half width of a skirt at height y so that it never hides the hands."""
    if y < 600:
        return 70
    if y < 720:
        return 70 + (y - 600) * 0.42
    return 120 + (y - 720) * 1.0
