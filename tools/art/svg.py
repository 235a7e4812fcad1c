"""Tiny SVG writer used by every art module.

Only what nanosvg (SDL2_image's SVG loader) understands is produced:
paths, basic shapes, fill/stroke attributes, opacity, linear/radial
gradients in <defs> and transforms.
"""
import math
import os
import re

# Shared palette -------------------------------------------------------
OUT = "#5b3556"        # outline plum used by every picture
OUT_SOFT = "#8a5a7f"   # thin inner detail lines
W_BIG = 6              # outline widths: big shapes, medium, fine details
W_MID = 4.5
W_FINE = 3

PAL = {
    "pink": "#ff9ec7", "pink_l": "#ffd6e8", "pink_d": "#f06aa4",
    "rose": "#ff7eb3", "lav": "#c7a6f7", "lav_l": "#eadcff", "lav_d": "#9a72e0",
    "mint": "#94e6c9", "mint_l": "#d5f7ea", "mint_d": "#4fc79c",
    "sky": "#8fd0ff", "sky_l": "#d6f0ff", "sky_d": "#4fa8e8",
    "lemon": "#ffe27a", "lemon_l": "#fff5c4", "peach": "#ffbd8f",
    "coral": "#ff8f8f", "coral_d": "#f0605f", "gold": "#ffd24d",
    "gold_d": "#e5a526", "gold_l": "#fff0a8", "white": "#ffffff",
    "cream": "#fff8ef", "teal": "#5fd0d0", "red": "#ff6b7a",
    "green": "#7fd36b", "green_d": "#46a845", "blue": "#6bb6ff",
    "berry": "#d9539b", "silver": "#e3e8f2", "silver_d": "#aab3c7",
}


def f(v):
    """Compact number formatting."""
    if isinstance(v, str):
        return v
    if abs(v - round(v)) < 0.005:
        return str(int(round(v)))
    return ("%.2f" % v).rstrip("0").rstrip(".")


def pts(points):
    return " ".join("%s,%s" % (f(x), f(y)) for x, y in points)


def smooth(points, closed=True, t=1.0):
    """Catmull-Rom spline through the points, as an SVG path string."""
    n = len(points)
    if n < 2:
        return ""
    P = list(points)
    d = ["M%s,%s" % (f(P[0][0]), f(P[0][1]))]
    segs = n if closed else n - 1
    for i in range(segs):
        p0 = P[(i - 1) % n] if (closed or i > 0) else P[i]
        p1 = P[i]
        p2 = P[(i + 1) % n]
        p3 = P[(i + 2) % n] if (closed or i + 2 < n) else P[(i + 1) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * t / 6, p1[1] + (p2[1] - p0[1]) * t / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * t / 6, p2[1] - (p3[1] - p1[1]) * t / 6)
        d.append("C%s,%s %s,%s %s,%s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]),
                                          f(p2[0]), f(p2[1])))
    if closed:
        d.append("Z")
    return " ".join(d)


def mirror_x(points, cx):
    return [(2 * cx - x, y) for x, y in points]


def sym(half, cx):
    """Left half outline (top to bottom) -> closed symmetric outline."""
    return list(half) + list(reversed(mirror_x(half, cx)))


def poly_path(points, closed=True):
    d = "M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in points)
    return d + (" Z" if closed else "")


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    out = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def rounded_star(cx, cy, r_out, r_in, n=5, rot=-90):
    """Star with softened tips (nicer for small children's art)."""
    sp = star_points(cx, cy, r_out, r_in, n, rot)
    d = []
    m = len(sp)
    for i in range(m):
        p = sp[i]
        if i % 2 == 0:  # tip: approach and leave with a quadratic
            prev = sp[i - 1]
            nxt = sp[(i + 1) % m]
            a = (p[0] + (prev[0] - p[0]) * 0.14, p[1] + (prev[1] - p[1]) * 0.14)
            b = (p[0] + (nxt[0] - p[0]) * 0.14, p[1] + (nxt[1] - p[1]) * 0.14)
            d.append(("L" if d else "M") + "%s,%s" % (f(a[0]), f(a[1])))
            d.append("Q%s,%s %s,%s" % (f(p[0]), f(p[1]), f(b[0]), f(b[1])))
        else:
            d.append("L%s,%s" % (f(p[0]), f(p[1])))
    return " ".join(d) + " Z"


def heart(cx, cy, s):
    # rebuilt cleanly: two lobes + point
    return ("M%s,%s " % (f(cx), f(cy + s * 0.9)) +
            "C%s,%s %s,%s %s,%s " % (f(cx - s * 0.3), f(cy + s * 0.6), f(cx - s * 1.05), f(cy + s * 0.15), f(cx - s * 1.0), f(cy - s * 0.35)) +
            "C%s,%s %s,%s %s,%s " % (f(cx - s * 0.95), f(cy - s * 0.95), f(cx - s * 0.15), f(cy - s * 1.0), f(cx), f(cy - s * 0.45)) +
            "C%s,%s %s,%s %s,%s " % (f(cx + s * 0.15), f(cy - s * 1.0), f(cx + s * 0.95), f(cy - s * 0.95), f(cx + s * 1.0), f(cy - s * 0.35)) +
            "C%s,%s %s,%s %s,%s Z" % (f(cx + s * 1.05), f(cy + s * 0.15), f(cx + s * 0.3), f(cy + s * 0.6), f(cx), f(cy + s * 0.9)))


def bumpy_circle(cx, cy, rx, ry, n, bump, phase=0.0):
    """Scalloped outline (clouds, foam, curls): n arcs bulging outwards."""
    d = []
    pts_ = []
    for i in range(n):
        a = 2 * math.pi * (i + phase) / n
        pts_.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    d.append("M%s,%s" % (f(pts_[0][0]), f(pts_[0][1])))
    for i in range(n):
        p1 = pts_[i]
        p2 = pts_[(i + 1) % n]
        am = 2 * math.pi * (i + 0.5 + phase) / n
        k = 1 + bump
        c = (cx + rx * k * math.cos(am) * 1.0, cy + ry * k * math.sin(am))
        # quadratic through control pushed outwards
        d.append("Q%s,%s %s,%s" % (f(c[0]), f(c[1]), f(p2[0]), f(p2[1])))
    return " ".join(d) + " Z"


def lighten(hexc, k):
    """Mix colour towards white by k (0..1); negative k darkens."""
    hexc = hexc.lstrip("#")
    r, g, b = int(hexc[0:2], 16), int(hexc[2:4], 16), int(hexc[4:6], 16)
    if k >= 0:
        r, g, b = [int(c + (255 - c) * k) for c in (r, g, b)]
    else:
        r, g, b = [int(c * (1 + k)) for c in (r, g, b)]
    return "#%02x%02x%02x" % (r, g, b)


_TOK = re.compile(r"[MmLlHhVvCcSsQqTtAaZz]|-?(?:\d+\.?\d*|\.\d+)(?:e-?\d+)?")


def path_bbox(d):
    """Bounding box of a path (control points included, arcs padded by radius)."""
    toks = _TOK.findall(d)
    xs, ys = [], []
    i, cmd = 0, "M"
    cx = cy = sx = sy = 0.0
    nargs = {"M": 2, "L": 2, "H": 1, "V": 1, "C": 6, "S": 4, "Q": 4, "T": 2, "A": 7, "Z": 0}
    while i < len(toks):
        t = toks[i]
        if t.isalpha():
            cmd = t
            i += 1
            if cmd in "Zz":
                cx, cy = sx, sy
                continue
        n = nargs[cmd.upper()]
        if i + n > len(toks):
            break
        a = [float(v) for v in toks[i:i + n]]
        i += n
        rel = cmd.islower()
        U = cmd.upper()
        ox, oy = (cx, cy) if rel else (0.0, 0.0)
        if U == "H":
            cx = a[0] + (cx if rel else 0)
            xs.append(cx); ys.append(cy)
        elif U == "V":
            cy = a[0] + (cy if rel else 0)
            xs.append(cx); ys.append(cy)
        elif U == "A":
            nx, ny = a[5] + ox, a[6] + oy
            r = max(a[0], a[1])
            xs += [cx, nx, (cx + nx) / 2 - r, (cx + nx) / 2 + r]
            ys += [cy, ny, (cy + ny) / 2 - r, (cy + ny) / 2 + r]
            cx, cy = nx, ny
        else:
            for k in range(0, n, 2):
                xs.append(a[k] + ox); ys.append(a[k + 1] + oy)
            cx, cy = a[n - 2] + ox, a[n - 1] + oy
            if U == "M":
                sx, sy = cx, cy
                cmd = "l" if rel else "L"
    if not xs:
        return (0, 0, 1, 1)
    return (min(xs), min(ys), max(xs), max(ys))


class Svg:
    def __init__(self, w, h, name="img"):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self.ids = 0
        self.pending = {}
        self.prefix = re.sub(r"[^a-zA-Z0-9]", "", name)[-12:] or "g"

    # ---- gradients -----------------------------------------------------
    def _stops(self, stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else None
            a = '<stop offset="%s" stop-color="%s"%s/>' % (
                f(off), col, (' stop-opacity="%s"' % f(op)) if op is not None else "")
            out.append(a)
        return "".join(out)

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        if not user:  # resolved per shape against its bounding box (see _resolve)
            self.ids += 1
            tok = "GRAD%d" % self.ids
            self.pending[tok] = ("lin", stops, x1, y1, x2, y2)
            return tok
        self.ids += 1
        gid = "%s%d" % (self.prefix, self.ids)
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>' % (
            gid, f(x1), f(y1), f(x2), f(y2), units, self._stops(stops)))
        return "url(#%s)" % gid

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        if not user:
            self.ids += 1
            tok = "GRAD%d" % self.ids
            self.pending[tok] = ("rad", stops, cx, cy, r, fx, fy)
            return tok
        self.ids += 1
        gid = "%s%d" % (self.prefix, self.ids)
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        fxy = ""
        if fx is not None:
            fxy = ' fx="%s" fy="%s"' % (f(fx), f(fy))
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s%s>%s</radialGradient>' % (
            gid, f(cx), f(cy), f(r), fxy, units, self._stops(stops)))
        return "url(#%s)" % gid

    # ---- elements --------------------------------------------------------
    def _resolve(self, paint, bbox):
        """nanosvg mis-handles objectBoundingBox gradients: emit user-space ones."""
        if not paint or not paint.startswith("GRAD") or paint not in self.pending:
            return paint
        paint_def = self.pending[paint]
        x0, y0, x1, y1 = bbox
        w, h = max(1e-3, x1 - x0), max(1e-3, y1 - y0)
        if paint_def[0] == "lin":
            _, stops, a, b, c, d = paint_def
            return self.lin(stops, x0 + a * w, y0 + b * h, x0 + c * w, y0 + d * h, user=True)
        _, stops, cx, cy, r, fx, fy = paint_def
        return self.rad(stops, x0 + cx * w, y0 + cy * h, r * (w + h) / 2,
                        None if fx is None else x0 + fx * w, None if fy is None else y0 + fy * h, user=True)

    def _attrs(self, fill, stroke, sw, extra, bbox=(0, 0, 1, 1)):
        fill = self._resolve(fill, bbox)
        stroke = self._resolve(stroke, bbox)
        a = ' fill="%s"' % (fill if fill else "none")
        if stroke:
            a += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, f(sw))
        for k, v in extra.items():
            a += ' %s="%s"' % (k.replace("_", "-"), f(v))
        return a

    def raw(self, s):
        self.body.append(s)

    def path(self, d, fill=None, stroke=OUT, sw=W_MID, **kw):
        self.body.append('<path d="%s"%s/>' % (d, self._attrs(fill, stroke, sw, kw, path_bbox(d))))

    def circle(self, cx, cy, r, fill=None, stroke=OUT, sw=W_MID, **kw):
        self.body.append('<circle cx="%s" cy="%s" r="%s"%s/>' % (
            f(cx), f(cy), f(r), self._attrs(fill, stroke, sw, kw, (cx - r, cy - r, cx + r, cy + r))))

    def ellipse(self, cx, cy, rx, ry, fill=None, stroke=OUT, sw=W_MID, **kw):
        self.body.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (
            f(cx), f(cy), f(rx), f(ry), self._attrs(fill, stroke, sw, kw, (cx - rx, cy - ry, cx + rx, cy + ry))))

    def rect(self, x, y, w, h, rx=0, fill=None, stroke=OUT, sw=W_MID, **kw):
        r = ' rx="%s" ry="%s"' % (f(rx), f(rx)) if rx else ""
        self.body.append('<rect x="%s" y="%s" width="%s" height="%s"%s%s/>' % (
            f(x), f(y), f(w), f(h), r, self._attrs(fill, stroke, sw, kw, (x, y, x + w, y + h))))

    def poly(self, points, fill=None, stroke=OUT, sw=W_MID, **kw):
        self.body.append('<polygon points="%s"%s/>' % (pts(points), self._attrs(fill, stroke, sw, kw, (min(p[0] for p in points), min(p[1] for p in points),
                                                          max(p[0] for p in points), max(p[1] for p in points)))))

    def line(self, x1, y1, x2, y2, stroke=OUT, sw=W_MID, **kw):
        self.body.append('<line x1="%s" y1="%s" x2="%s" y2="%s"%s/>' % (
            f(x1), f(y1), f(x2), f(y2), self._attrs(None, stroke, sw, kw)))

    def g(self, transform=None, opacity=None):
        a = ""
        if transform:
            a += ' transform="%s"' % transform
        if opacity is not None:
            a += ' opacity="%s"' % f(opacity)
        self.body.append("<g%s>" % a)

    def end(self):
        self.body.append("</g>")

    # ---- composite helpers ----------------------------------------------
    def sparkle(self, cx, cy, r, fill="#ffffff", stroke=None, sw=W_FINE, **kw):
        """Four-pointed twinkle."""
        k = r * 0.22
        d = ("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
            f(cx), f(cy - r), f(cx + k), f(cy - k), f(cx + r), f(cy),
            f(cx + k), f(cy + k), f(cx), f(cy + r), f(cx - k), f(cy + k), f(cx - r), f(cy),
            f(cx - k), f(cy - k), f(cx), f(cy - r)))
        self.path(d, fill, stroke, sw, **kw)

    def bubble(self, cx, cy, r, rim="#9ccff2", op=1.0):
        """Soap bubble: pale fill, rim, two highlights."""
        self.circle(cx, cy, r, "#e9f6ff", rim, max(2.0, min(W_FINE, r * 0.12)),
                    fill_opacity=0.45 * op, stroke_opacity=op)
        self.path("M%s,%s A%s,%s 0 0 1 %s,%s" % (
            f(cx - r * 0.62), f(cy - r * 0.05), f(r * 0.62), f(r * 0.62), f(cx - r * 0.05), f(cy - r * 0.62)),
            None, "#ffffff", max(1.5, r * 0.14), opacity=0.95 * op)
        self.circle(cx + r * 0.42, cy + r * 0.38, r * 0.1, "#ffffff", None, opacity=0.9 * op)

    def to_string(self):
        head = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (
            self.w, self.h, self.w, self.h)
        defs = ("<defs>" + "".join(self.defs) + "</defs>") if self.defs else ""
        return head + defs + "\n".join(self.body) + "</svg>\n"


FORBIDDEN = re.compile(r"<(text|use|clipPath|mask|filter|pattern|image|style|symbol)\b")

WRITTEN = []


def save(svg, root, rel):
    s = svg.to_string()
    m = FORBIDDEN.search(s)
    if m:
        raise ValueError("%s uses unsupported <%s>" % (rel, m.group(1)))
    path = os.path.join(root, rel + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as fh:
        fh.write(s)
    WRITTEN.append(rel)
