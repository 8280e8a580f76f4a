#!/usr/bin/env python3
"""Writes every picture of Throne Archer as SVG into data/art/.

Run from anywhere:  python3 tools/art/make_art.py [--out DIR] [--only NAME...]

The game loads these through SDL2_image's built-in rasteriser (nanosvg), so
only its subset is used: paths and basic shapes, fills/strokes with opacity,
linear/radial gradients, transforms and groups. No text, filters, masks,
clip paths, patterns, <use> or CSS. Two nanosvg quirks shape the code below:
gradient coordinates in bounding-box units must be percentages, and gradients
must be defined before the shapes that use them (they all go into <defs>).

Scale: 100 SVG px = 1 world unit. Characters face left, the hero faces right.
"""

import argparse
import math
import os
import random
import sys

# ---------------------------------------------------------------------------
# Palette shared by every picture, so outlines and highlights stay consistent.
OL = "#2a1d2e"          # outline ink
OLW = 5                 # outline width for characters and UI
CREAM = "#fff4dc"
GOLD_L = "#ffe27a"
GOLD = "#f4b630"
GOLD_D = "#b9741c"
WOOD_L = "#c98a4b"
WOOD = "#9a5f2e"
WOOD_D = "#6b3d1e"
STONE_L = "#b9b3c4"
STONE = "#8e879c"
STONE_D = "#5f5870"


def f(v):
    """Short number formatting for coordinates."""
    if isinstance(v, float):
        s = "%.1f" % v
        if s.endswith(".0"):
            s = s[:-2]
        if s == "-0":
            s = "0"
        return s
    return str(v)


def attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append('%s="%s"' % (k, f(v) if isinstance(v, (int, float)) else v))
    return " ".join(out)


def pts(points):
    return " ".join("%s,%s" % (f(float(x)), f(float(y))) for x, y in points)


class Svg:
    """One SVG document: gradients collect into <defs>, shapes into the body."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self.n = 0

    def _id(self, p):
        self.n += 1
        return "%s%d" % (p, self.n)

    @staticmethod
    def _stops(stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else 1
            extra = ' stop-opacity="%s"' % f(float(op)) if op != 1 else ""
            out.append('<stop offset="%s" stop-color="%s"%s/>' % (f(float(off)), col, extra))
        return "".join(out)

    def lin(self, stops, x1=0, y1=0, x2=0, y2=100, user=False):
        """Linear gradient; bounding-box coords in percent unless user=True."""
        gid = self._id("l")
        if user:
            c = 'gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s"' % tuple(map(f, (x1, y1, x2, y2)))
        else:
            c = 'x1="%s%%" y1="%s%%" x2="%s%%" y2="%s%%"' % tuple(map(f, (x1, y1, x2, y2)))
        self.defs.append('<linearGradient id="%s" %s>%s</linearGradient>' % (gid, c, self._stops(stops)))
        return "url(#%s)" % gid

    def rad(self, stops, cx=50, cy=50, r=50, fx=None, fy=None):
        """Radial gradient in bounding-box percent (circular, sized on the box diagonal)."""
        gid = self._id("r")
        c = 'cx="%s%%" cy="%s%%" r="%s%%"' % tuple(map(f, (cx, cy, r)))
        if fx is not None:
            c += ' fx="%s%%" fy="%s%%"' % (f(fx), f(fy))
        self.defs.append('<radialGradient id="%s" %s>%s</radialGradient>' % (gid, c, self._stops(stops)))
        return "url(#%s)" % gid

    def rad_user(self, stops, cx, cy, rx, ry=None, rot=0):
        """Elliptical radial gradient in user space centred at (cx, cy)."""
        gid = self._id("e")
        ry = rx if ry is None else ry
        tr = "translate(%s %s) rotate(%s) scale(%s %s)" % (f(float(cx)), f(float(cy)), f(float(rot)), f(float(rx)), f(float(ry)))
        self.defs.append('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="0" cy="0" r="1" '
                         'gradientTransform="%s">%s</radialGradient>' % (gid, tr, self._stops(stops)))
        return "url(#%s)" % gid

    def add(self, *items):
        for it in items:
            if isinstance(it, (list, tuple)):
                self.add(*it)
            elif it:
                self.body.append(it)

    def text(self):
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                % (self.w, self.h, self.w, self.h))
        defs = "<defs>\n" + "\n".join(self.defs) + "\n</defs>\n" if self.defs else ""
        return head + "\n" + defs + "\n".join(self.body) + "\n</svg>\n"


# --- element helpers (return strings) --------------------------------------

def path(d, fill="none", stroke=None, sw=None, **kw):
    if stroke is not None and sw is None:
        sw = OLW
    return "<path %s/>" % attrs(dict(d=d, fill=fill, stroke=stroke, stroke_width=sw,
                                    stroke_linejoin="round" if stroke else None,
                                    stroke_linecap="round" if stroke else None, **kw))


def circle(cx, cy, r, fill, stroke=None, sw=None, **kw):
    if stroke is not None and sw is None:
        sw = OLW
    return "<circle %s/>" % attrs(dict(cx=float(cx), cy=float(cy), r=float(r), fill=fill, stroke=stroke, stroke_width=sw, **kw))


def ellipse(cx, cy, rx, ry, fill, stroke=None, sw=None, rot=None, **kw):
    if stroke is not None and sw is None:
        sw = OLW
    tr = "rotate(%s %s %s)" % (f(float(rot)), f(float(cx)), f(float(cy))) if rot else None
    return "<ellipse %s/>" % attrs(dict(cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), fill=fill,
                                       stroke=stroke, stroke_width=sw, transform=tr, **kw))


def rect(x, y, w, h, fill, rx=None, stroke=None, sw=None, **kw):
    if stroke is not None and sw is None:
        sw = OLW
    return "<rect %s/>" % attrs(dict(x=float(x), y=float(y), width=float(w), height=float(h), rx=rx, fill=fill,
                                    stroke=stroke, stroke_width=sw,
                                    stroke_linejoin="round" if stroke else None, **kw))


def poly(points, fill, stroke=None, sw=None, **kw):
    if stroke is not None and sw is None:
        sw = OLW
    return "<polygon %s/>" % attrs(dict(points=pts(points), fill=fill, stroke=stroke, stroke_width=sw,
                                       stroke_linejoin="round" if stroke else None, **kw))


def pline(points, stroke, sw, fill="none", cap="round", **kw):
    return "<polyline %s/>" % attrs(dict(points=pts(points), fill=fill, stroke=stroke, stroke_width=sw,
                                        stroke_linejoin="round", stroke_linecap=cap, **kw))


def g(items, transform=None, opacity=None, **kw):
    inner = []
    for it in items:
        if isinstance(it, (list, tuple)):
            inner.append(g(it))
        elif it:
            inner.append(it)
    return "<g %s>%s</g>" % (attrs(dict(transform=transform, opacity=opacity, **kw)), "".join(inner))


def limb(points, w, color, ol=OLW, ink=OL):
    """A rounded capsule limb: dark stroke under a coloured one."""
    return [pline(points, ink, w + 2 * ol), pline(points, color, w)]


def stroke_path(d, w, color, ol=OLW, ink=OL):
    """Same as limb() for an arbitrary path."""
    return [path(d, stroke=ink, sw=w + 2 * ol), path(d, stroke=color, sw=w)]


def fk(origin, segs):
    """Joint chain from origin; each seg is (length, angle in degrees, 0 = down, + = towards +x)."""
    x, y = origin
    out = [(x, y)]
    for ln, ang in segs:
        a = math.radians(ang)
        x += ln * math.sin(a)
        y += ln * math.cos(a)
        out.append((x, y))
    return out


def lerp(a, b, t):
    return a + (b - a) * t


def mix(c1, c2, t):
    """Blend two #rrggbb colours."""
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(int(round(lerp(a[i], b[i], t))) for i in range(3))


def star_points(cx, cy, r_out, r_in, n, rot=-90):
    out = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def blob(cx, cy, r, n, rng, jitter=0.25, squash=1.0):
    """A closed smooth wobbly shape (cloud puffs, rocks, smoke) as a path."""
    p = []
    for i in range(n):
        a = 2 * math.pi * i / n
        rr = r * (1 + rng.uniform(-jitter, jitter))
        p.append((cx + rr * math.cos(a), cy + rr * math.sin(a) * squash))
    return smooth_closed(p)


def smooth_closed(p, k=0.3):
    """Closed Catmull-Rom-ish curve through the points."""
    n = len(p)
    d = "M%s,%s" % (f(float(p[0][0])), f(float(p[0][1])))
    for i in range(n):
        p0, p1, p2, p3 = p[i - 1], p[i], p[(i + 1) % n], p[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * k, p1[1] + (p2[1] - p0[1]) * k)
        c2 = (p2[0] - (p3[0] - p1[0]) * k, p2[1] - (p3[1] - p1[1]) * k)
        d += " C%s,%s %s,%s %s,%s" % tuple(f(float(v)) for v in (*c1, *c2, *p2))
    return d + " Z"


def smooth_open(p, k=0.3):
    """Open smooth curve through the points (no close)."""
    n = len(p)
    d = "M%s,%s" % (f(float(p[0][0])), f(float(p[0][1])))
    for i in range(n - 1):
        p0 = p[i - 1] if i > 0 else p[i]
        p1, p2 = p[i], p[i + 1]
        p3 = p[i + 2] if i + 2 < n else p[i + 1]
        c1 = (p1[0] + (p2[0] - p0[0]) * k, p1[1] + (p2[1] - p0[1]) * k)
        c2 = (p2[0] - (p3[0] - p1[0]) * k, p2[1] - (p3[1] - p1[1]) * k)
        d += " C%s,%s %s,%s %s,%s" % tuple(f(float(v)) for v in (*c1, *c2, *p2))
    return d


# ---------------------------------------------------------------------------
# Letters: a bold rounded skeleton font. Each glyph is centre-lines in a box
# 100 units tall (y down) drawn with a thick round stroke, so every title is
# outline stroke + colour stroke, and neighbouring letters merge cleanly.

GLYPHS = {
    "A": (64, ["M0,100 L32,0 L64,100", "M14,64 L50,64"]),
    "C": (60, ["M60,20 C52,6 42,0 32,0 C12,0 0,22 0,50 C0,78 12,100 32,100 C42,100 52,94 60,80"]),
    "D": (60, ["M0,0 L0,100 L20,100 C46,100 60,80 60,50 C60,20 46,0 20,0 Z"]),
    "E": (52, ["M52,0 L0,0 L0,100 L52,100", "M0,50 L40,50"]),
    "F": (52, ["M52,0 L0,0 L0,100", "M0,50 L40,50"]),
    "G": (62, ["M60,20 C52,6 42,0 32,0 C12,0 0,22 0,50 C0,78 12,100 32,100 C50,100 62,88 62,68 L62,58 L36,58"]),
    "H": (60, ["M0,0 L0,100", "M60,0 L60,100", "M0,50 L60,50"]),
    "I": (0, ["M0,0 L0,100"]),
    "L": (50, ["M0,0 L0,100 L50,100"]),
    "M": (76, ["M0,100 L0,0 L38,62 L76,0 L76,100"]),
    "N": (60, ["M0,100 L0,0 L60,100 L60,0"]),
    "O": (66, ["M33,0 C12,0 0,22 0,50 C0,78 12,100 33,100 C54,100 66,78 66,50 C66,22 54,0 33,0 Z"]),
    "P": (56, ["M0,100 L0,0 L28,0 C48,0 56,12 56,27 C56,42 48,54 28,54 L0,54"]),
    "R": (58, ["M0,100 L0,0 L28,0 C48,0 56,12 56,27 C56,42 48,54 28,54 L0,54", "M26,54 L58,100"]),
    "S": (56, ["M54,16 C48,5 39,0 28,0 C12,0 2,9 2,25 C2,42 18,46 28,50 C40,54 56,58 56,75 "
               "C56,92 44,100 28,100 C16,100 5,95 0,84"]),
    "T": (62, ["M0,0 L62,0", "M31,0 L31,100"]),
    "U": (60, ["M0,0 L0,68 C0,88 12,100 30,100 C48,100 60,88 60,68 L60,0"]),
    "V": (64, ["M0,0 L32,100 L64,0"]),
    "W": (90, ["M0,0 L20,100 L45,34 L70,100 L90,0"]),
    "X": (60, ["M0,0 L60,100", "M60,0 L0,100"]),
    "Y": (62, ["M0,0 L31,50 L62,0", "M31,50 L31,100"]),
    "!": (0, ["M0,0 L0,62"], [(0, 97)]),
    "1": (30, ["M2,20 L26,0 L26,100"]),
    "x": (50, ["M0,40 L50,100", "M50,40 L0,100"]),
    " ": (36, []),
}


def text_width(s, sw, gap):
    """Width of a string in glyph units (stroke included)."""
    w = 0
    for i, ch in enumerate(s):
        w += GLYPHS[ch][0] + (sw + gap if ch != " " else 0)
        if ch == " ":
            w += 0
    return w - gap


def glyph_layer(s, sw, gap, color, width):
    """All glyph strokes of a string at one stroke width, in glyph units."""
    out = []
    x = sw / 2.0
    for ch in s:
        spec = GLYPHS[ch]
        adv = spec[0]
        for d in spec[1]:
            out.append(path(d, stroke=color, sw=width, transform="translate(%s 0)" % f(float(x))))
        for (dx, dy) in (spec[2] if len(spec) > 2 else []):
            out.append(circle(x + dx, dy, width * 0.62, color))
        x += adv + (sw + gap if ch != " " else 0)
    return out


def title_text(svg, s, cx, cy, height, fill_top, fill_bot, ink=OL, sw=24, gap=12, ol_ratio=0.55,
               depth=0.09, depth_color=None, max_w=None, skew=0, shine=True):
    """Bold outlined lettering centred at (cx, cy), `height` px tall including the outline."""
    ol = sw * ol_ratio
    tw = text_width(s, sw, gap) + 2 * ol
    th = 100 + sw + 2 * ol
    sc = height / th
    if max_w is not None and tw * sc > max_w:
        sc = max_w / tw
    x0 = cx - tw * sc / 2 + ol * sc
    y0 = cy - (100 + sw + 2 * ol) * sc / 2 + (sw / 2 + ol) * sc
    # the shear is applied around the text centre so the block stays centred
    tr = "translate(%s %s)" % (f(float(cx)), f(float(cy)))
    if skew:
        tr += " skewX(%s)" % f(float(skew))
    tr += " translate(%s %s) scale(%s)" % (f(float(x0 - cx)), f(float(y0 - cy)), "%.4f" % sc)
    grad = svg.lin([(0, fill_top), (1, fill_bot)], 0, -sw / 2, 0, 100 + sw / 2, user=True)
    dc = depth_color or mix(fill_bot, ink, 0.55)
    dy = 100 * depth
    layers = [
        g(glyph_layer(s, sw, gap, ink, sw + 2 * ol), transform="translate(0 %s)" % f(float(dy))),
        g(glyph_layer(s, sw, gap, ink, sw + 2 * ol)),
        g(glyph_layer(s, sw, gap, dc, sw), transform="translate(0 %s)" % f(float(dy * 0.75))),
        g(glyph_layer(s, sw, gap, grad, sw)),
    ]
    if shine:
        # a thin light line along the upper edge of each stroke
        layers.append(g(glyph_layer(s, sw, gap, "#ffffff", sw * 0.22), transform="translate(0 %s)" % f(-sw * 0.22),
                        opacity=0.45))
    return g(layers, transform=tr)


# ---------------------------------------------------------------------------
# Registry of outputs

OUTPUTS = {}


def art(name):
    def deco(fn):
        OUTPUTS[name] = fn
        return fn
    return deco


# ===========================================================================
# Titles, banners, captions

def ribbon(svg, w, h, body_top, body_bot, color, dark):
    """A banner ribbon with notched tails folded behind its ends, filling a w x h box."""
    items = []
    bh = body_bot - body_top
    arch = bh * 0.08
    tail_w = h * 0.45
    band_l, band_r = tail_w + 8, w - tail_w - 8
    drop = bh * 0.26
    tt, tb = body_top + arch + drop, body_bot + arch + drop
    for side in (-1, 1):
        end = band_l if side < 0 else band_r
        out = end + side * tail_w
        notch = out - side * tail_w * 0.35
        inner = end - side * 30
        tail = svg.lin([(0, mix(dark, "#ffffff", 0.12)), (1, mix(dark, OL, 0.25))])
        items.append(poly([(inner, tt), (out, tt), (notch, (tt + tb) / 2), (out, tb), (inner, tb)], tail, OL, OLW))
        fold = [(end, body_bot + arch - 2), (end, tb), (end - side * 30, body_bot + arch - 2)]
        items.append(poly(fold, mix(dark, OL, 0.5), OL, OLW))
    fill = svg.lin([(0, mix(color, "#ffffff", 0.28)), (0.45, color), (1, mix(color, OL, 0.28))])
    d = ("M%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z" % tuple(f(float(v)) for v in (
        band_l, body_top + arch, w / 2, body_top - arch, band_r, body_top + arch,
        band_r, body_bot + arch, w / 2, body_bot - arch, band_l, body_bot + arch)))
    items.append(path(d, fill=fill, stroke=OL, sw=OLW))
    inset = bh * 0.13
    for yy, dash in ((body_top + inset, "12,9"), (body_bot - inset, "12,9")):
        dd = "M%s,%s Q%s,%s %s,%s" % tuple(f(float(v)) for v in (band_l + 14, yy + arch, w / 2, yy - arch,
                                                                   band_r - 14, yy + arch))
        items.append(path(dd, stroke=GOLD_L, sw=3, stroke_dasharray=dash, opacity=0.75))
    # soft shine on the upper half
    ds = ("M%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z" % tuple(f(float(v)) for v in (
        band_l + 8, body_top + arch + 6, w / 2, body_top - arch + 6, band_r - 8, body_top + arch + 6,
        band_r - 8, body_top + arch + bh * 0.3, w / 2, body_top - arch + bh * 0.3, band_l + 8,
        body_top + arch + bh * 0.3)))
    items.append(path(ds, fill="#ffffff", opacity=0.16))
    return items


@art("banner_ready")
def banner_ready():
    s = Svg(700, 200)
    s.add(ribbon(s, 700, 200, 26, 138, "#d8343c", "#9c1f2e"))
    s.add(title_text(s, "READY", 350, 82, 100, "#fff6c8", "#ffc23a", max_w=440))
    return s


@art("banner_wave_completed")
def banner_wave_completed():
    s = Svg(900, 200)
    s.add(ribbon(s, 900, 200, 26, 138, "#2f7fd0", "#1e4f98"))
    s.add(title_text(s, "WAVE COMPLETED", 450, 82, 82, "#fff6c8", "#ffc23a", max_w=650, gap=10))
    return s


@art("caption_fight")
def caption_fight():
    s = Svg(500, 180)
    rng = random.Random(7)
    # burst behind the word
    burst = []
    for i in range(32):
        a = math.radians(i * 360 / 32 + rng.uniform(-3, 3))
        r = 1.0 if i % 2 == 0 else rng.uniform(0.68, 0.78)
        burst.append((250 + 242 * r * math.cos(a), 90 + 86 * r * math.sin(a)))
    s.add(poly(burst, s.lin([(0, "#ffe46a"), (1, "#ff6a1a")]), OL, OLW))
    inner = [(250 + (x - 250) * 0.72, 90 + (y - 90) * 0.66) for x, y in burst]
    s.add(poly(inner, "#fff3b0", opacity=0.55))
    s.add(title_text(s, "FIGHT!", 246, 90, 128, "#ffffff", "#ffd23a", depth=0.12, depth_color="#b02a20",
                     max_w=420, skew=-10, gap=14))
    return s


def title_file(w, h, word, top, bot, depth_color=None, deco=None):
    s = Svg(w, h)
    if deco:
        s.add(deco(s))
    s.add(title_text(s, word, w / 2, h / 2, h - 14, top, bot, depth_color=depth_color, max_w=w - 20))
    return s


@art("title_victory")
def title_victory():
    return title_file(700, 160, "VICTORY", "#fff8c4", "#f5a623", "#9a5a12")


@art("title_defeat")
def title_defeat():
    return title_file(700, 160, "DEFEAT", "#ffd0c8", "#d8343c", "#6a1424")


@art("title_paused")
def title_paused():
    return title_file(600, 140, "PAUSED", "#ffffff", "#a8d8ff", "#3a5a9a")


# ===========================================================================
# Characters. Enemies face left (towards the throne); the hero faces right.

def shade(svg, base, light=0.28, dark=0.22, angle="v"):
    """The one gradient per shape: light top, base middle, darker bottom."""
    hi, lo = mix(base, "#ffffff", light), mix(base, OL, dark)
    if angle == "h":
        return svg.lin([(0, hi), (0.55, base), (1, lo)], 0, 0, 100, 0)
    return svg.lin([(0, hi), (0.55, base), (1, lo)], 20, 0, 35, 100)


def ground_shadow(cx, cy, rx, ry=None):
    return ellipse(cx, cy, rx, ry or rx * 0.18, OL, opacity=0.28)


def eye(cx, cy, r, look=-1, iris="#ffd23a", pupil=OL, glow=False):
    """Cartoon eye: white/iris ball with a pupil shifted towards `look` (-1 left, +1 right)."""
    out = [circle(cx, cy, r, iris, OL, 2.5)]
    out.append(ellipse(cx + look * r * 0.38, cy + r * 0.05, r * 0.34, r * 0.48, pupil))
    out.append(circle(cx + look * r * 0.15 + r * 0.25, cy - r * 0.35, r * 0.22, "#ffffff"))
    return out


def sword(svg, hx, hy, ang, length=42):
    """Short sword gripped at (hx, hy); ang in degrees, 0 = blade straight up, - = towards the left."""
    a = math.radians(ang)
    dx, dy = math.sin(a), -math.cos(a)
    nx, ny = -dy, dx
    def P(t, s):
        return (hx + dx * t + nx * s, hy + dy * t + ny * s)
    blade = [P(7, -5), P(length - 8, -5), P(length, 0), P(length - 8, 5), P(7, 5)]
    out = [
        poly(blade, svg.lin([(0, "#ffffff"), (0.5, "#cfd9e6"), (1, "#8d9bb0")], 0, 0, 100, 100), OL, 4),
        pline([P(9, 0), P(length - 10, 0)], "#9aa7ba", 2),
        limb([P(-8, 0), P(2, 0)], 6, WOOD, 4),
        limb([P(6, -10), P(6, 10)], 5, GOLD, 4),
        circle(*P(-10, 0), 3.5, GOLD, OL, 3),
    ]
    return out


# --- goblin swordsman -------------------------------------------------------

GOB_SKIN = "#7cc44e"
GOB_CLOTH = "#cf3a3f"


def goblin(pose):
    s = Svg(100, 140)
    bob = {"walk1": 0, "walk2": -3, "strike": 2}[pose]
    lean = {"walk1": 0, "walk2": 0, "strike": -10}[pose]
    skin = shade(s, GOB_SKIN)
    s.add(ground_shadow(50, 134, 30, 4))
    legs = {
        "walk1": ([(-28, 2), (26, 12)]),
        "walk2": ([(8, 4), (-34, 28)]),
        "strike": ([(-40, -8), (32, 18)]),
    }[pose]
    hip_y = 100 + bob

    def leg(a_thigh, a_shin, x0, col, boot):
        p = fk((x0, hip_y), [(16, a_thigh), (17, a_shin)])
        out = limb(p, 11, col)
        fx, fy = p[-1]
        out.append(ellipse(fx - 4, fy + 1.5, 10, 6, boot, OL, 4))
        return out

    body = []
    # far leg and far arm behind the tunic
    body += leg(legs[1][0], legs[1][1], 54, "#4e3526", "#2f211b")
    far_arm = {"walk1": [(56, 74), (66, 86), (70, 98)], "walk2": [(56, 74), (60, 88), (56, 100)],
               "strike": [(56, 74), (70, 80), (80, 74)]}[pose]
    body += limb([(x, y + bob) for x, y in far_arm], 9, mix(GOB_SKIN, OL, 0.25))
    body.append(circle(far_arm[-1][0], far_arm[-1][1] + bob, 6, mix(GOB_SKIN, OL, 0.25), OL, 4))
    body += leg(legs[0][0], legs[0][1], 44, "#5f4130", "#3a2a20")
    # tunic with ragged hem
    y0 = 68 + bob
    tunic = [(36, y0), (60, y0), (66, y0 + 20), (68, y0 + 37), (60, y0 + 33), (54, y0 + 39), (47, y0 + 33),
             (40, y0 + 39), (33, y0 + 33), (28, y0 + 36), (31, y0 + 18)]
    body.append(poly(tunic, shade(s, GOB_CLOTH), OL, OLW))
    body.append(rect(29, y0 + 20, 39, 7, "#6b4226", rx=2, stroke=OL, sw=3))
    body.append(rect(43, y0 + 18.5, 9, 10, GOLD, rx=2, stroke=OL, sw=3))
    body.append(path("M38,%s L48,%s L58,%s" % (f(y0 + 2.0), f(y0 + 8.0), f(y0 + 2.0)), stroke=mix(GOB_CLOTH, OL, 0.4), sw=3))

    # head (tilted with the lean)
    hx, hy = 44, 44 + bob
    head = []
    # bandana tails fluttering behind
    head.append(path("M64,%s Q80,%s 92,%s Q84,%s 88,%s Q74,%s 63,%s Z" % tuple(f(v) for v in (
        hy - 14.0, hy - 20.0, hy - 8.0, hy - 6.0, hy + 4.0, hy - 4.0, hy - 6.0)), fill=shade(s, GOB_CLOTH), stroke=OL, sw=4))
    # far ear (left) and near ear (right)
    head.append(poly([(hx - 20, hy - 6), (hx - 42, hy - 16), (hx - 22, hy + 6)], skin, OL, 4))
    head.append(poly([(hx + 18, hy - 8), (hx + 46, hy - 20), (hx + 38, hy - 6), (hx + 20, hy + 8)], skin, OL, OLW))
    head.append(poly([(hx + 22, hy - 5), (hx + 38, hy - 13), (hx + 24, hy + 3)], "#d98a7a"))
    head.append(ellipse(hx, hy, 25, 22, skin, OL, OLW))
    # bandana cap
    head.append(path("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % tuple(f(float(v)) for v in (
        hx - 24, hy - 6, hx - 22, hy - 26, hx + 22, hy - 28, hx + 25, hy - 4,
        hx + 14, hy - 12, hx - 12, hy - 12, hx - 24, hy - 6)), fill=shade(s, GOB_CLOTH), stroke=OL, sw=4))
    for k in range(3):
        head.append(circle(hx - 8 + k * 9, hy - 16 - (k == 1) * 2, 1.8, "#ffe9a0"))
    # face: brows, eyes, big nose, toothy grin
    angry = pose == "strike"
    head += eye(hx - 12, hy + 1, 6)
    head += eye(hx + 4, hy + 1, 7)
    head.append(path("M%s,%s L%s,%s" % tuple(f(float(v)) for v in (hx - 19, hy - 7, hx - 8, hy - 4)), stroke=OL, sw=4))
    head.append(path("M%s,%s L%s,%s" % tuple(f(float(v)) for v in (hx - 2, hy - 4, hx + 12, hy - 8)), stroke=OL, sw=4))
    head.append(path("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % tuple(f(float(v)) for v in (
        hx - 8, hy + 4, hx - 20, hy + 6, hx - 30, hy + 12, hx - 22, hy + 14,
        hx - 16, hy + 15, hx - 9, hy + 13, hx - 4, hy + 10)), fill=mix(GOB_SKIN, OL, 0.12), stroke=OL, sw=4))
    if angry:
        head.append(path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % tuple(f(float(v)) for v in (
            hx - 14, hy + 13, hx - 4, hy + 28, hx + 10, hy + 14, hx - 2, hy + 17, hx - 14, hy + 13)),
            fill="#5a1a2a", stroke=OL, sw=3.5))
        head.append(poly([(hx - 8, hy + 15), (hx - 5, hy + 21), (hx - 2, hy + 15.5)], "#ffffff", OL, 2))
        head.append(poly([(hx + 3, hy + 15), (hx + 5, hy + 20), (hx + 7, hy + 14.5)], "#ffffff", OL, 2))
    else:
        head.append(path("M%s,%s Q%s,%s %s,%s" % tuple(f(float(v)) for v in (hx - 12, hy + 14, hx - 2, hy + 20, hx + 10, hy + 12)),
                         stroke=OL, sw=3.5))
        head.append(poly([(hx - 6, hy + 16.5), (hx - 3, hy + 22), (hx, hy + 17.5)], "#ffffff", OL, 2))
        head.append(poly([(hx + 4, hy + 16), (hx + 6, hy + 20.5), (hx + 8, hy + 15)], "#ffffff", OL, 2))

    # near arm with the sword
    arm_pose = {"walk1": ([(40, 74), (30, 86), (22, 84)], -24), "walk2": ([(40, 74), (32, 88), (24, 88)], -16),
                "strike": ([(40, 72), (28, 70), (18, 72)], -150)}[pose]
    arm, sang = arm_pose
    arm = [(x, y + bob) for x, y in arm]
    front = []
    swoosh = None
    if pose == "strike":
        swoosh = path("M24,18 C2,34 -4,72 10,112 C6,80 10,48 32,26 Z", fill="#ffffff", opacity=0.6)
    front += sword(s, arm[-1][0], arm[-1][1], sang, 40)
    front += limb(arm, 9, skin)
    front.append(circle(arm[-1][0], arm[-1][1], 6.5, skin, OL, 4))

    tr = "translate(5 7) scale(0.94)"
    if lean:
        tr += " rotate(%s 48 %s)" % (lean, 110)
    s.add(g([swoosh] + body + head + front, transform=tr))
    return s


@art("enemy_ground_body")
def _gb():
    return goblin("walk1")


@art("enemy_ground_walk2")
def _gw():
    return goblin("walk2")


@art("enemy_ground_strike")
def _gs():
    return goblin("strike")


# --- ogre with cudgel -------------------------------------------------------

OGRE_SKIN = "#8399bd"
OGRE_LEATHER = "#7d4b2a"


def cudgel(svg, x0, y0, x1, y1, r0=5.5, r1=15):
    """A knotted wooden club from handle (x0, y0) to head (x1, y1)."""
    L = math.hypot(x1 - x0, y1 - y0)
    ang = math.degrees(math.atan2(y1 - y0, x1 - x0))
    # drawn along +x then rotated into place
    d = ("M0,%s L%s,%s A%s,%s 0 1 1 %s,%s L0,%s A%s,%s 0 0 1 0,%s Z" % tuple(f(float(v)) for v in (
        -r0, L - r1 * 0.3, -r1, r1, r1, L - r1 * 0.3, r1, r0, r0, r0, -r0)))
    wood = svg.lin([(0, "#d9a066"), (0.5, "#a8693a"), (1, "#6e3f1e")], 0, 0, 0, 100)
    items = [path(d, fill=wood, stroke=OL, sw=OLW)]
    items.append(path("M%s,-2 Q%s,-6 %s,-4" % (f(L * 0.3), f(L * 0.5), f(L * 0.75)), stroke="#6e3f1e", sw=2.5))
    items.append(ellipse(L * 0.55, 4, 4, 2.5, "#6e3f1e", OL, 2))
    items.append(ellipse(L * 0.8, -5, 5, 3, "#6e3f1e", OL, 2))
    for k, (px, py) in enumerate(((L * 0.72, -r1 * 0.95), (L * 0.92, -r1 * 0.9), (L * 1.02, r1 * 0.2),
                                  (L * 0.86, r1 * 0.98))):
        a = math.atan2(py, px - L * 0.75)
        tip = (px + 7 * math.cos(a), py + 7 * math.sin(a))
        nx, ny = -math.sin(a) * 3.5, math.cos(a) * 3.5
        items.append(poly([(px + nx, py + ny), tip, (px - nx, py - ny)], "#d7dbe4", OL, 2.5))
    items.append(rect(4, -r0 - 1.5, 12, 2 * r0 + 3, "#4a2c18", rx=2, stroke=OL, sw=3))
    return g(items, transform="translate(%s %s) rotate(%s)" % (f(float(x0)), f(float(y0)), f(ang)))


def ogre(pose):
    s = Svg(120, 150)
    skin = shade(s, OGRE_SKIN)
    dark_skin = mix(OGRE_SKIN, OL, 0.28)
    s.add(ground_shadow(62, 145, 40, 4.5))
    bob = {"walk1": 0, "walk2": -3, "strike": 3}[pose]
    hip = 110 + bob

    def leg(x0, a1, a2, col, foot):
        p = fk((x0, hip), [(15, a1), (15, a2)])
        out = limb(p, 18, col)
        out.append(ellipse(p[-1][0] - 5, p[-1][1] + 2, 14, 7.5, foot, OL, OLW))
        return out

    la = {"walk1": ((-22, 0), (22, 8)), "walk2": ((8, 4), (-30, 18)), "strike": ((-30, -4), (34, 20))}[pose]
    items = []
    items += leg(78, la[1][0], la[1][1], dark_skin, mix(dark_skin, OL, 0.2))
    far_arm = {"walk1": [(88, 60 + bob), (102, 80 + bob), (98, 100 + bob)],
               "walk2": [(88, 60 + bob), (96, 84 + bob), (88, 102 + bob)],
               "strike": [(88, 60 + bob), (104, 72 + bob), (112, 58 + bob)]}[pose]
    items += limb(far_arm, 15, dark_skin)
    items.append(circle(far_arm[-1][0], far_arm[-1][1], 9, dark_skin, OL, OLW))
    items += leg(54, la[0][0], la[0][1], skin, mix(OGRE_SKIN, OL, 0.1))

    # hunched torso with a big belly
    b = bob
    torso = [(40, 56 + b), (60, 44 + b), (88, 46 + b), (104, 66 + b), (104, 94 + b), (92, 114 + b),
             (64, 122 + b), (38, 114 + b), (28, 92 + b), (30, 70 + b)]
    items.append(path(smooth_closed(torso, 0.22), fill=skin, stroke=OL, sw=OLW))
    items.append(ellipse(48, 92 + b, 16, 20, mix(OGRE_SKIN, "#ffffff", 0.35), opacity=0.7))
    items.append(path("M40,%s Q46,%s 54,%s" % (f(90.0 + b), f(96.0 + b), f(92.0 + b)), stroke=dark_skin, sw=2.5))
    # shoulder strap and loin cloth
    items.append(path("M46,%s L98,%s" % (f(50.0 + b), f(104.0 + b)), stroke=OL, sw=13))
    items.append(path("M46,%s L98,%s" % (f(50.0 + b), f(104.0 + b)), stroke=shade(s, OGRE_LEATHER), sw=8))
    items.append(circle(70, 76 + b, 4.5, "#c9ced8", OL, 3))
    belt = [(32, 104 + b), (98, 104 + b), (98, 116 + b), (32, 116 + b)]
    items.append(poly(belt, OGRE_LEATHER, OL, 4))
    flap = [(40, 114 + b), (62, 114 + b), (60, 134 + b), (52, 130 + b), (44, 136 + b)]
    items.append(poly(flap, shade(s, OGRE_LEATHER), OL, 4))
    items.append(rect(44, 102 + b, 12, 16, "#c9ced8", rx=3, stroke=OL, sw=3))

    # club behind the head when resting on the shoulder
    club_pose = {"walk1": ((22, 78), (94, 24)), "walk2": ((23, 82), (96, 30)), "strike": ((40, 84), (16, 132))}[pose]
    (cx0, cy0), (cx1, cy1) = club_pose
    club = cudgel(s, cx0, cy0 + b, cx1, cy1 + b)
    if pose != "strike":
        items.append(club)

    # head: small, low, underbite with tusks
    hx, hy = 36, 40 + b
    items.append(ellipse(hx + 18, hy - 2, 6, 8, skin, OL, 4))
    items.append(ellipse(hx, hy, 21, 19, skin, OL, OLW))
    items.append(path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % tuple(f(float(v)) for v in (
        hx - 20, hy + 2, hx - 2, hy + 26, hx + 16, hy + 6, hx - 2, hy + 10, hx - 20, hy + 2)),
        fill=mix(OGRE_SKIN, OL, 0.08), stroke=OL, sw=4))
    items.append(poly([(hx - 13, hy + 8), (hx - 15, hy - 3), (hx - 9, hy + 7)], CREAM, OL, 2.5))
    items.append(poly([(hx + 1, hy + 10), (hx + 1, hy - 1), (hx + 6, hy + 9)], CREAM, OL, 2.5))
    items.append(path("M%s,%s L%s,%s" % tuple(f(float(v)) for v in (hx - 18, hy - 10, hx + 6, hy - 6)), stroke=OL, sw=6))
    items.append(circle(hx - 12, hy - 4, 3.2, "#ffcf3a", OL, 2))
    items.append(circle(hx - 1, hy - 3, 3.6, "#ffcf3a", OL, 2))
    items.append(ellipse(hx - 19, hy - 1, 5, 4, mix(OGRE_SKIN, OL, 0.05), OL, 3))
    items.append(path("M%s,%s Q%s,%s %s,%s" % tuple(f(float(v)) for v in (hx - 2, hy - 16, hx + 4, hy - 30, hx + 14, hy - 24)),
                      stroke=OL, sw=10))
    items.append(path("M%s,%s Q%s,%s %s,%s" % tuple(f(float(v)) for v in (hx - 2, hy - 16, hx + 4, hy - 30, hx + 14, hy - 24)),
                      stroke="#3b2f4a", sw=5))
    if pose == "strike":
        items.append(club)
        # impact burst where the club lands
        items.append(poly(star_points(16, 138, 16, 7, 7, rot=-90), "#fff1a0", OL, 3))
        items.append(path("M6,40 C-2,70 0,100 8,120", stroke="#ffffff", sw=5, opacity=0.6))
    # near arm and fist around the handle
    arm = {"walk1": [(54, 62 + b), (34, 98 + b), (24, 77 + b)], "walk2": [(54, 62 + b), (36, 100 + b), (25, 81 + b)],
           "strike": [(54, 62 + b), (52, 90 + b), (41, 84 + b)]}[pose]
    items += limb(arm[:2], 16, mix(OGRE_SKIN, OL, 0.1))
    items += limb(arm[1:], 15, skin)
    (ex, ey), (wx, wy) = arm[1], arm[2]
    items += limb([(lerp(ex, wx, 0.45), lerp(ey, wy, 0.45)), (lerp(ex, wx, 0.75), lerp(ey, wy, 0.75))], 17,
                  OGRE_LEATHER, 3.5)
    items.append(circle(arm[-1][0], arm[-1][1], 9.5, skin, OL, OLW))
    tr = "rotate(-5 60 146)" if pose == "strike" else None
    s.add(g(items, transform=tr))
    return s


@art("enemy_cudgel_body")
def _cb():
    return ogre("walk1")


@art("enemy_cudgel_walk2")
def _cw():
    return ogre("walk2")


@art("enemy_cudgel_strike")
def _cs():
    return ogre("strike")


# ===========================================================================

def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    ap.add_argument("--out", default=os.path.normpath(os.path.join(here, "..", "..", "data", "art")))
    ap.add_argument("--only", nargs="*", help="write just these names")
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)
    names = a.only or sorted(OUTPUTS)
    for n in names:
        if n not in OUTPUTS:
            print("[art] unknown picture name: %s" % n, file=sys.stderr)
            return 1
        svg = OUTPUTS[n]()
        with open(os.path.join(a.out, n + ".svg"), "w") as fh:
            fh.write(svg.text())
    print("[art] wrote %d pictures to %s" % (len(names), a.out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
