"""Where things stand on the game's screens, for the scene generator (tools/scenes/make_scenes.py)
and the input scripts' generator (tools/e2e/make_road_script.py). The girls and their places are
content (tools/content.py): a generator that takes --content chooses it before importing this.

UI units: the UI is 1920 x 1080, origin at the centre, y up. What the game's code also moves
(the blink) goes into the spa's generated table (tools/spa_content.py writes
spa/spa_steps_table.cpp); the spa's tools, layers and the bar's and the shower's places are in
content/spa_steps.json. Decoration that only its own screen cares about stays with that screen in
make_scenes.py.
"""

import content

UI = (1920, 1080)

# ---- The girls' pictures ------------------------------------------------------------------------
# Every girl's picture, spa and dress-up alike, is a canvas of this size with the same geometry
# (docs/assets.md; content/girls.json, which checks that they agree); spots on her are canvas
# pixels, origin at the top left, y down.
_GEOMETRY = content.current().girls[0]["geometry"]
CANVAS = tuple(_GEOMETRY["canvas"])
EYES = tuple(_GEOMETRY["eyes"])  # the centre of the eye pair
FACE = tuple(_GEOMETRY["face"])  # the middle of her face


def on_picture(cx, cy, origin=(0, 0)):
    """A canvas pixel as a place on her picture (origin at its centre, y up), seen from `origin`
    (a layer placed on the picture)."""
    return (cx - CANVAS[0] // 2 - origin[0], CANVAS[1] // 2 - cy - origin[1])


BLINK_ON_PICTURE = on_picture(*EYES)  # the closed eyes cover the open ones


def on_screen(girl_at, girl_scale, cx, cy):
    """A canvas pixel of a girl standing at `girl_at` at `girl_scale`, in UI units."""
    x, y = on_picture(cx, cy)
    return (girl_at[0] + x * girl_scale, girl_at[1] + y * girl_scale)


# ---- On more than one screen --------------------------------------------------------------------
BACK_ARROW = (-830, -420)  # the way back, bottom left, on the spa and the dress-up screens

# ---- Main menu ----------------------------------------------------------------------------------
PLAY_BUTTON = (0, -110)
CONSENT_OK = (170, -145)
CONSENT_POLICY = (-170, -145)
RATE_BUTTON = (830, -440)
CORNER_BUTTON = (830, 430)  # the way to the grown-ups' corner, top right
POLICY_BUTTON = (-830, -440)

# ---- Character selection ------------------------------------------------------------------------
# Each girl stands with her pedestal at her own x (content/girls.json).
CHOICE_GIRL_Y = -40
CHOICE_GIRL_SCALE = 0.74
PEDESTAL_Y = -400
BACK_BUTTON = (-840, 440)

# ---- Spa ----------------------------------------------------------------------------------------
SPA_GIRL = (20, 0)
SPA_GIRL_SCALE = 0.85
# The tools, where they lie and where on her each is brought, the bar's places and the layers
# on her are the spa's content (content/spa_steps.json).
TOOL_BUTTONS_ROW = (0, -440)  # the row of tool buttons, in the order the spa asks for them


def tool_button_x(i):
    return -420 + 210 * i


SPA_NEXT_ARROW = (800, -380)

# ---- The in-game menu bar: the menu button slides its row out to the right ----------------------
MENU_BAR_BUTTON = (-860, 455)
MENU_BAR_STEP = 155  # 130-wide buttons stay 8 CSS px apart on a phone

# ---- Dress-up -----------------------------------------------------------------------------------
DRESS_GIRL = (-380, -10)
DRESS_GIRL_SCALE = 0.8
GRID = (470, -90)
GRID_CELL = 220
GRID_PER_ROW = 4

def _longest_list():
    """The wardrobe's longest list of items: the hair's is its styles, then its colours."""
    return max(k["styles"] + len(k["colours"]) if k["kind"] == "Hair" else k["items"] for k in content.current().kinds)


GRID_CELLS = -(-_longest_list() // GRID_PER_ROW) * GRID_PER_ROW  # whole rows, enough for the longest list
GRID_ROWS = (GRID_CELLS + GRID_PER_ROW - 1) // GRID_PER_ROW


CATEGORIES = len(content.current().kinds)  # their row is centred over the grid
# Six buttons 165 apart span what the row may take between the girl and the screen's edge; a
# wardrobe of more kinds sets its buttons closer and smaller to stay inside it.
CATEGORY_SPAN = 165 * 5
CATEGORY_STEP = min(165, CATEGORY_SPAN / max(CATEGORIES - 1, 1))
CATEGORY_SCALE = 0.9 * CATEGORY_STEP / 165


def category_button(i):
    """The i-th category button (dresses, crowns, earrings, necklaces, shoes, hair)."""
    return (GRID[0] + CATEGORY_STEP * (i - (CATEGORIES - 1) / 2), 330)


DRESS_NEXT_ARROW = (830, -420)
DRESS_REPLAY = (-650, -425)
PLAY_AGAIN = (450, -120)
CAMERA_BUTTON = (770, -120)  # the photo of the look, on the end screen
END_ALBUM_BUTTON = (610, -380)  # the album, on the end screen, under its two big buttons

# ---- The album: three looks to a page, big arrows between the pages -----------------------------
ALBUM_BUTTON = (-830, 430)  # on the main menu, top left
ALBUM_BACK = (-850, 450)
ALBUM_TITLE = (0, 450)
ALBUM_CARD_XS = (-520, 0, 520)
ALBUM_CARD_Y = -30
ALBUM_GIRL_ON_CARD = (-5, 40)  # her feet on the card's floor
ALBUM_GIRL_SCALE = 0.6
ALBUM_DELETE_ON_CARD = (165, -318)
ALBUM_PAGES = ((-865, -30), (865, -30))  # the previous and the next page
ALBUM_PAGE_LABEL = (0, -478)

# ---- Questions ----------------------------------------------------------------------------------
ANSWER_YES = (-180, -170)
ANSWER_NO = (180, -170)

# ---- The grown-up's gate: a card at the centre with a 3 x 3 keypad of digits --------------------
GATE_CLOSE = (500, 330)


def gate_key(digit):
    """The key of a digit 1..9, rows from the top."""
    row, col = (digit - 1) // 3, (digit - 1) % 3
    return (75 + 165 * col, 135 - 165 * row)  # 138-wide keys, 8 CSS px apart on a phone


# ---- The grown-ups' corner: two columns of rows, a label and a big value button in each -----------
CORNER_CLOSE = (870, 465)
CORNER_TITLE = (-420, 450)
# The language row sits on the title's line, right of it and left of the close button; 30 units
# above the first row's buttons, so that they stay 8 CSS px apart on a phone.
CORNER_LANGUAGE = ((230, 450), (560, 450))  # (label, value button)
REST_GROWN_UPS = (820, -420)  # on the rest screen: the way on, for a grown-up
CORNER_ROW_Y = [290, 135, -20, -175, -330]  # 155 apart: 129-high buttons stay 8 CSS px apart on a phone
CORNER_COLUMNS = [(-600, -200), (290, 700)]  # (label x, value button x) of the left and right columns
# A label's widest: the longest words (Russian) shrink to it and keep 40 units clear of the
# 306-wide value button beside them.
CORNER_LABEL_WIDTHS = [470, 430]


def corner_row(column, row):
    """Where the row's label and its value button stand."""
    lx, bx = CORNER_COLUMNS[column]
    y = CORNER_ROW_Y[row]
    return (lx, y), (bx, y)
