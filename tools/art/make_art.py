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


# --- spider -----------------------------------------------------------------

SPIDER = "#3b2552"
SPIDER_FAR = "#23172f"


def spider(pose):
    s = Svg(140, 90)
    s.add(ground_shadow(76, 86, 56, 4))
    items = []
    rear = pose == "strike"
    # body pieces (before reared rotation)
    ceph = (54, 50)
    # legs: root x on the cephalothorax, knee, foot. Feet alternate between the frames.
    feet_a = [(4, 84), (30, 86), (98, 86), (134, 84)]
    feet_b = [(14, 86), (22, 82), (110, 84), (126, 86)]
    knees_a = [(16, 26), (36, 20), (86, 14), (114, 22)]
    knees_b = [(22, 22), (30, 26), (94, 18), (108, 18)]
    near_feet, far_feet = (feet_a, feet_b) if pose != "walk2" else (feet_b, feet_a)
    near_knees, far_knees = (knees_a, knees_b) if pose != "walk2" else (knees_b, knees_a)
    roots = [(44, 56), (50, 58), (58, 58), (66, 56)]

    def legset(feet, knees, col, w, dx, lift_front=False):
        out = []
        for i in range(4):
            fx, fy = feet[i]
            kx, ky = knees[i]
            if lift_front and i < 2:
                # front legs raised to strike
                kx, ky = (22, 24) if i == 0 else (36, 20)
                fx, fy = (4, 42) if i == 0 else (14, 38)
            r = (roots[i][0] + dx, roots[i][1])
            # a slight bend below the knee keeps the legs from reading as sticks
            mx, my = lerp(kx, fx, 0.55) + (-3 if fx < r[0] else 3), lerp(ky, fy, 0.55)
            out += limb([r, (kx + dx, ky), (mx + dx, my), (fx + dx, fy)], w, col, 3.5)
            out.append(circle(kx + dx, ky, w * 0.5, mix(col, "#ffffff", 0.15)))
        return out

    items += legset(far_feet, far_knees, "#2c1d3d", 5.5, 6, rear)
    # abdomen with markings
    abd = shade(s, "#4a2e68", 0.3, 0.45)
    items.append(ellipse(100, 40, 36, 28, abd, OL, OLW, rot=-12))
    for k, (mx, my, sc) in enumerate(((92, 30, 1.0), (106, 27, 0.8), (117, 26, 0.6))):
        items.append(poly([(mx - 7 * sc, my - 4 * sc), (mx, my + 6 * sc), (mx + 7 * sc, my - 4 * sc), (mx, my + 1 * sc)],
                          "#d23a6a", OL, 2))
    items.append(ellipse(90, 22, 12, 5, "#ffffff", opacity=0.18, rot=-15))
    for k in range(7):
        a = math.radians(-160 + k * 22)
        x, y = 100 + 36 * math.cos(a), 40 + 28 * math.sin(a)
        items.append(pline([(x, y), (x + 5 * math.cos(a), y + 5 * math.sin(a))], OL, 2.5))
    items += legset(near_feet, near_knees, "#513873", 6, 0, rear)
    # cephalothorax and head
    items.append(ellipse(ceph[0], ceph[1], 22, 16, shade(s, SPIDER, 0.25, 0.4), OL, OLW))
    items.append(ellipse(34, 52, 14, 12, shade(s, SPIDER, 0.2, 0.4), OL, OLW))
    # fangs
    fang_open = 8 if pose == "strike" else 0
    items.append(path("M28,60 Q22,%s 28,%s" % (f(70.0 + fang_open), f(76.0 + fang_open)), stroke=OL, sw=8))
    items.append(path("M28,60 Q22,%s 28,%s" % (f(70.0 + fang_open), f(76.0 + fang_open)), stroke="#e6dccd", sw=4))
    items.append(path("M38,62 Q36,%s 42,%s" % (f(70.0 + fang_open * 0.6), f(75.0 + fang_open * 0.6)), stroke=OL, sw=8))
    items.append(path("M38,62 Q36,%s 42,%s" % (f(70.0 + fang_open * 0.6), f(75.0 + fang_open * 0.6)), stroke="#e6dccd", sw=4))
    # red eye cluster with glow
    glow = s.rad([(0, "#ff4a4a", 0.7), (1, "#ff4a4a", 0)])
    items.append(circle(32, 47, 14, glow))
    for (ex, ey, r) in ((28, 46, 4.6), (37, 44, 5.0), (23, 51, 2.6), (31, 53, 2.6), (40, 51, 2.4), (45, 45, 2.2)):
        items.append(circle(ex, ey, r, "#ff3b3b", OL, 2))
        items.append(circle(ex - r * 0.3, ey - r * 0.35, r * 0.35, "#ffd0d0"))
    tr = "rotate(8 110 84)" if rear else None
    s.add(g(items, transform=tr))
    return s


@art("enemy_spider_body")
def _sb():
    return spider("walk1")


@art("enemy_spider_walk2")
def _sw():
    return spider("walk2")


@art("enemy_spider_strike")
def _ss():
    return spider("strike")


# --- sand worm --------------------------------------------------------------

WORM = "#d19a86"
WORM_D = "#a96a5a"


def worm(pose):
    s = Svg(140, 100)
    items = [ground_shadow(92, 95, 46, 4)]
    spine = {
        "walk1": [(100, 96), (104, 74), (96, 54), (80, 40), (60, 34)],
        "walk2": [(104, 98), (104, 86), (96, 74), (84, 66), (68, 62)],
        "strike": [(100, 96), (106, 72), (100, 50), (82, 34), (58, 28)],
    }[pose]
    # dense samples along the curve for the segments
    samples = []
    for i in range(len(spine) - 1):
        for t in range(4):
            tt = t / 4.0
            samples.append((lerp(spine[i][0], spine[i + 1][0], tt), lerp(spine[i][1], spine[i + 1][1], tt)))
    samples.append(spine[-1])
    n = len(samples)
    back = []
    for i, (x, y) in enumerate(samples[:-1]):
        r = lerp(19, 14, i / (n - 1))
        col = WORM if i % 2 == 0 else WORM_D
        back.append(circle(x, y, r, shade(s, col, 0.25, 0.2), OL, 4.5))
        # lighter belly plate on the lower-left side
        back.append(ellipse(x - r * 0.35, y + r * 0.2, r * 0.45, r * 0.55, "#f0c7b0", opacity=0.55))
    items += back
    hx, hy = samples[-1]
    hx -= 6
    # head with a lamprey mouth facing left
    items.append(ellipse(hx, hy, 22, 19, shade(s, WORM, 0.3, 0.2), OL, OLW))
    # little spikes along the top
    for k in range(3):
        bx, by = hx + 4 + k * 8, hy - 18 + k * 2
        items.append(poly([(bx - 4, by + 3), (bx, by - 7), (bx + 4, by + 3)], "#f3e2c7", OL, 2.5))
    open_mouth = pose == "strike"
    mw, mh = (12, 17) if open_mouth else (8, 12)
    mx = hx - 16
    items.append(ellipse(mx, hy + 2, mw, mh, "#5a1530", OL, 4))
    items.append(ellipse(mx + 1, hy + 3, mw * 0.55, mh * 0.6, "#2a0a18"))
    for k in range(8):
        a = math.radians(k * 45 + 22)
        tx, ty = mx + (mw - 1) * math.cos(a), hy + 2 + (mh - 1) * math.sin(a)
        ix, iy = mx + (mw * 0.45) * math.cos(a), hy + 2 + (mh * 0.45) * math.sin(a)
        na = a + math.pi / 2
        items.append(poly([(tx + 2.8 * math.cos(na), ty + 2.8 * math.sin(na)), (ix, iy),
                           (tx - 2.8 * math.cos(na), ty - 2.8 * math.sin(na))], "#fff6e0", OL, 1.5))
    items.append(circle(hx + 4, hy - 7, 4, "#ffe04a", OL, 2.5))
    items.append(circle(hx + 3, hy - 7, 1.8, OL))
    if open_mouth:
        spit = s.rad([(0, "#f4ffb0"), (0.45, "#8ee03a"), (1, "#3e9a2a")], 40, 40, 60)
        items.append(path(smooth_closed([(4, 32), (12, 22), (22, 26), (26, 32), (22, 40), (12, 42)], 0.25),
                          fill=spit, stroke=OL, sw=4))
        for (dx, dy, r) in ((30, 24, 3), (28, 42, 2.5), (8, 48, 2)):
            items.append(circle(dx, dy, r, "#8ee03a", OL, 2))
    # dirt mound in front of the tunnel
    mound = [(44, 100), (52, 86), (66, 80), (84, 84), (96, 80), (114, 82), (128, 88), (138, 100)]
    items.append(path(smooth_open(mound, 0.25) + " Z", fill=shade(s, "#8a5a36", 0.2, 0.3), stroke=OL, sw=OLW))
    rng = random.Random(3)
    for k in range(5):
        items.append(ellipse(56 + k * 16 + rng.uniform(-3, 3), 92 + rng.uniform(-2, 3), 4 + rng.uniform(0, 2), 2.6,
                             "#6b4226", OL, 2))
    if pose == "walk2":
        for (dx, dy) in ((48, 78), (58, 72), (124, 74), (132, 80)):
            items.append(circle(dx, dy, 2.8, "#8a5a36", OL, 2))
    s.add(items)
    return s


@art("enemy_worm_body")
def _wb():
    return worm("walk1")


@art("enemy_worm_walk2")
def _ww():
    return worm("walk2")


@art("enemy_worm_strike")
def _ws():
    return worm("strike")


# --- flying imp -------------------------------------------------------------

IMP = "#e8573c"
IMP_WING = "#7a2b48"
IMP_MEMBRANE = "#b4465e"


def horn(bx, by, tx, ty, w, bend, fill, ol=4):
    """Tapered curved horn from a base centre to a tip; bend pushes the curve sideways (px)."""
    dx, dy = tx - bx, ty - by
    L = math.hypot(dx, dy) or 1
    nx, ny = -dy / L, dx / L
    mx, my = (bx + tx) / 2 + nx * bend, (by + ty) / 2 + ny * bend
    d = "M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % tuple(f(float(v)) for v in (
        bx + nx * w / 2, by + ny * w / 2, mx + nx * w * 0.3, my + ny * w * 0.3, tx, ty,
        mx - nx * w * 0.3, my - ny * w * 0.3, bx - nx * w / 2, by - ny * w / 2))
    return path(d, fill=fill, stroke=OL, sw=ol)


def bat_wing(svg, root, wrist, tips, col, membrane, ol=OLW):
    """Bat wing: bone from root to wrist, fingers to each tip, scalloped membrane between."""
    items = []
    pts_all = [root, wrist] + tips
    d = "M%s,%s L%s,%s" % (f(float(root[0])), f(float(root[1])), f(float(wrist[0])), f(float(wrist[1])))
    d += " L%s,%s" % (f(float(tips[0][0])), f(float(tips[0][1])))
    prev = tips[0]
    end = (root[0] + 4, root[1] + 16)
    for t in tips[1:] + [end]:
        # scallop: control point pulled towards the wrist
        cx = lerp((prev[0] + t[0]) / 2, wrist[0], 0.35)
        cy = lerp((prev[1] + t[1]) / 2, wrist[1], 0.35)
        d += " Q%s,%s %s,%s" % (f(float(cx)), f(float(cy)), f(float(t[0])), f(float(t[1])))
        prev = t
    d += " Z"
    items.append(path(d, fill=svg.lin([(0, mix(membrane, "#ffffff", 0.15)), (1, mix(membrane, OL, 0.3))]),
                      stroke=OL, sw=ol))
    for t in tips[1:]:
        items.append(pline([wrist, t], mix(col, OL, 0.2), 3))
    items += limb([root, wrist], 5, col, 3)
    items.append(poly([(wrist[0] - 3, wrist[1]), (wrist[0] + 1, wrist[1] - 8), (wrist[0] + 4, wrist[1] + 1)], CREAM, OL, 2))
    return items


def imp(pose):
    s = Svg(130, 100)
    items = []
    dive = pose == "strike"
    root = (74, 46)
    if pose == "walk2":
        far = ((78, 46), (104, 72), [(126, 90), (118, 98), (100, 96), (88, 88)])
        near = (root, (96, 76), [(116, 96), (98, 98), (82, 94), (74, 80)])
    else:
        far = ((78, 44), (98, 12), [(124, 4), (126, 24), (120, 40), (104, 50)])
        near = (root, (92, 14), [(114, 2), (122, 22), (112, 40), (94, 50)])
    items += bat_wing(s, far[0], far[1], far[2], "#4e1a30", mix(IMP_MEMBRANE, OL, 0.35))
    skin = shade(s, IMP)
    # tail with spade tip
    tail = "M78,62 C96,70 100,84 114,80 C120,78 122,70 118,66"
    items += stroke_path(tail, 4, mix(IMP, OL, 0.15), 3.5)
    items.append(poly([(118, 66), (126, 58), (128, 70), (122, 74)], mix(IMP, OL, 0.15), OL, 3))
    # legs tucked under
    items += limb([(66, 66), (72, 78), (66, 86)], 6.5, mix(IMP, OL, 0.2), 4)
    items += limb([(58, 66), (60, 80), (52, 86)], 7, IMP, 4)
    for (fx, fy) in ((66, 86), (52, 86)):
        items.append(poly([(fx - 6, fy + 1), (fx - 8, fy + 5), (fx - 2, fy + 3), (fx + 2, fy + 4), (fx + 3, fy - 1)],
                          CREAM, OL, 2))
    # chubby body
    items.append(ellipse(64, 58, 15, 16, skin, OL, OLW))
    items.append(ellipse(58, 62, 8, 10, "#f6a86e", opacity=0.8))
    # head
    hx, hy = 48, 36
    horn_col = s.lin([(0, "#fff1d0"), (1, "#c9a27a")])
    items.append(horn(hx + 9, hy - 11, hx + 30, hy - 22, 10, -5, horn_col))
    items.append(poly([(hx + 10, hy - 4), (hx + 28, hy - 2), (hx + 12, hy + 6)], skin, OL, 4))
    items.append(circle(hx, hy, 17, skin, OL, OLW))
    items.append(horn(hx - 3, hy - 14, hx + 8, hy - 32, 10, -6, horn_col))
    items += eye(hx - 7, hy - 2, 5, iris="#fff05a")
    items += eye(hx + 4, hy - 2, 5.5, iris="#fff05a")
    items.append(path("M%s,%s L%s,%s" % tuple(f(float(v)) for v in (hx - 13, hy - 10, hx - 3, hy - 7)), stroke=OL, sw=3.5))
    items.append(path("M%s,%s L%s,%s" % tuple(f(float(v)) for v in (hx + 1, hy - 7, hx + 10, hy - 10)), stroke=OL, sw=3.5))
    if dive:
        items.append(ellipse(hx - 6, hy + 9, 7, 5, "#5a1530", OL, 3))
        items.append(poly([(hx - 11, hy + 6), (hx - 9, hy + 10), (hx - 7, hy + 5)], "#ffffff", OL, 1.5))
        items.append(poly([(hx - 3, hy + 5), (hx - 1, hy + 9), (hx + 1, hy + 5)], "#ffffff", OL, 1.5))
    else:
        items.append(path("M%s,%s Q%s,%s %s,%s" % tuple(f(float(v)) for v in (hx - 12, hy + 6, hx - 4, hy + 12, hx + 6, hy + 6)),
                          stroke=OL, sw=3.5))
        items.append(poly([(hx - 8, hy + 8), (hx - 6, hy + 12.5), (hx - 4, hy + 9)], "#ffffff", OL, 1.5))
    # arms with claws reaching forward
    arm = [(58, 50), (46, 60), (36, 58)] if not dive else [(58, 50), (40, 56), (24, 58)]
    items += limb(arm, 6.5, IMP, 4)
    cx, cy = arm[-1]
    for k in range(3):
        a = math.radians(190 + k * 25)
        items.append(pline([(cx, cy), (cx + 7 * math.cos(a), cy + 7 * math.sin(a))], OL, 5))
        items.append(pline([(cx, cy), (cx + 6 * math.cos(a), cy + 6 * math.sin(a))], CREAM, 2.5))
    items.append(circle(cx, cy, 4.5, IMP, OL, 3))
    items += bat_wing(s, near[0], near[1], near[2], IMP_WING, IMP_MEMBRANE)
    if dive:
        for k, y in enumerate((30, 48, 66)):
            items.append(pline([(112 - k * 6, y), (128, y + 2)], "#ffffff", 3, opacity=0.6))
    tr = "translate(0 5) rotate(-12 64 56)" if dive else None
    s.add(g(items, transform=tr))
    return s


@art("enemy_flying_body")
def _fb():
    return imp("walk1")


@art("enemy_flying_walk2")
def _fw():
    return imp("walk2")


@art("enemy_flying_strike")
def _fs():
    return imp("strike")


# --- dark wizard ------------------------------------------------------------

ROBE = "#3d3478"
ROBE_D = "#262055"
ORB = "#e05cff"


def orb(svg, cx, cy, r, bright):
    out = []
    if bright:
        out.append(circle(cx, cy, r * 3.2, svg.rad([(0, ORB, 0.75), (0.5, ORB, 0.25), (1, ORB, 0)])))
        for k in range(8):
            a = math.radians(k * 45 + 10)
            out.append(pline([(cx + r * 1.5 * math.cos(a), cy + r * 1.5 * math.sin(a)),
                              (cx + r * 2.5 * math.cos(a), cy + r * 2.5 * math.sin(a))], "#ffd6ff", 2.5))
    else:
        out.append(circle(cx, cy, r * 2.0, svg.rad([(0, ORB, 0.5), (1, ORB, 0)])))
    out.append(circle(cx, cy, r, svg.rad([(0, "#ffffff"), (0.35, "#f6b8ff"), (1, "#9b2fd6")], 38, 35, 60), OL, 4))
    out.append(circle(cx - r * 0.35, cy - r * 0.35, r * 0.28, "#ffffff", opacity=0.9))
    return out


def wizard(pose):
    s = Svg(100, 150)
    items = [ground_shadow(52, 145, 32, 4)]
    cast = pose == "strike"
    sway = 4 if pose == "walk2" else 0
    # staff behind the near hand
    if cast:
        staff_top, staff_bot, hand = (26, 28), (46, 124), (34, 70)
    else:
        staff_top, staff_bot, hand = (18, 34), (22, 144), (20, 84)
    items += limb([staff_bot, staff_top], 5, WOOD, 4)
    items.append(path("M%s,%s Q%s,%s %s,%s" % tuple(f(float(v)) for v in (
        staff_top[0] - 7, staff_top[1] - 6, staff_top[0], staff_top[1] + 8, staff_top[0] + 7, staff_top[1] - 6)),
        stroke=OL, sw=7))
    items.append(path("M%s,%s Q%s,%s %s,%s" % tuple(f(float(v)) for v in (
        staff_top[0] - 7, staff_top[1] - 6, staff_top[0], staff_top[1] + 8, staff_top[0] + 7, staff_top[1] - 6)),
        stroke=WOOD_L, sw=3))
    # feet peeking under the hem
    items.append(ellipse(44 - sway, 142, 9, 5, "#1c1830", OL, 3))
    items.append(ellipse(62 + sway, 142, 8, 4.5, "#1c1830", OL, 3))
    # bell-shaped robe
    hem = 140
    robe = [(44, 58), (64, 56), (74, 90), (84 + sway, hem), (70, hem - 4), (56, hem), (42, hem - 4),
            (28 - sway, hem), (34, 96)]
    items.append(path(smooth_closed(robe, 0.12), fill=shade(s, ROBE, 0.2, 0.35), stroke=OL, sw=OLW))
    # gold trims: hem band and front seam
    items.append(path("M%s,%s Q56,%s %s,%s" % (f(31.0 - sway), f(hem - 8.0), f(hem - 14.0), f(81.0 + sway), f(hem - 8.0)),
                      stroke=OL, sw=8))
    items.append(path("M%s,%s Q56,%s %s,%s" % (f(31.0 - sway), f(hem - 8.0), f(hem - 14.0), f(81.0 + sway), f(hem - 8.0)),
                      stroke=GOLD, sw=4))
    items.append(path("M46,66 Q44,100 48,%s" % f(hem - 10.0), stroke=GOLD, sw=3))
    for k in range(4):
        items.append(poly(star_points(52 + k * 8 - 8, 108 + (k % 2) * 10, 3.2, 1.3, 4), "#bba8ff", opacity=0.8))
    # rope belt
    items.append(path("M36,86 Q54,92 72,86", stroke=OL, sw=7))
    items.append(path("M36,86 Q54,92 72,86", stroke="#c9a24a", sw=3.5))
    items.append(pline([(40, 88), (38, 104)], OL, 6))
    items.append(pline([(40, 88), (38, 104)], "#c9a24a", 3))
    # far arm sleeve
    far_hand = (76, 80) if not cast else (72, 60)
    items += limb([(62, 64), far_hand], 13, ROBE_D, 4)
    items.append(circle(far_hand[0] + 2, far_hand[1] + 4, 4.5, "#8a7ab0", OL, 3))
    # tall pointed hood leaning back
    hood = [(30, 60), (28, 40), (38, 22), (58, 8), (80, 2), (68, 14), (68, 34), (66, 56), (48, 64)]
    items.append(path(smooth_closed(hood, 0.14), fill=shade(s, ROBE, 0.25, 0.3), stroke=OL, sw=OLW))
    # shadowed face opening with glowing eyes and beard
    items.append(path(smooth_closed([(32, 50), (34, 34), (46, 28), (56, 36), (54, 52), (42, 58)], 0.2), fill="#140f26",
                      stroke=OL, sw=3))
    items.append(path(smooth_closed([(33, 50), (46, 48), (54, 52), (50, 68), (42, 78), (36, 66)], 0.2), fill="#cfc6e6",
                      stroke=OL, sw=4))
    items.append(path("M40,56 L40,68 M46,55 L44,70", stroke="#9b91bd", sw=2))
    eye_col = "#ff8af5" if cast else "#6af0ff"
    for (ex, ey) in ((38, 42), (48, 42)):
        items.append(circle(ex, ey, 6, s.rad([(0, eye_col, 0.8), (1, eye_col, 0)])))
        items.append(ellipse(ex, ey, 3.2, 2.2, "#ffffff"))
    # near sleeve and hand on the staff
    items += limb([(52, 66), (36, (hand[1] + 66) / 2 + 6), (hand[0] + 6, hand[1] + 2)], 14, ROBE, 4)
    items.append(circle(hand[0] + 1, hand[1], 5, "#8a7ab0", OL, 3))
    items += orb(s, staff_top[0], staff_top[1] - 10, 8 if not cast else 9, cast)
    if cast:
        for (x, y, r) in ((84, 52, 4), (90, 64, 3), (80, 44, 2.5)):
            items.append(poly(star_points(x, y, r * 1.6, r * 0.5, 4), "#ffd6ff", OL, 1.5))
    s.add(items)
    return s


@art("enemy_wizard_body")
def _zb():
    return wizard("walk1")


@art("enemy_wizard_walk2")
def _zw():
    return wizard("walk2")


@art("enemy_wizard_strike")
def _zs():
    return wizard("strike")


# --- the archer on the throne ------------------------------------------------
# Hero and demon are drawn to share the throne's centre: the seat top lies
# 0.3 units below it and the bow hand sits at the hero picture's right edge.

SKIN = "#f4c49a"
RANGER = "#3f8f45"
RANGER_D = "#2a6432"
LEATHER = "#8a5634"


def seated_figure(s, form):
    """The archer, seated and facing right. form is 'hero' or 'demon'; the demon is 20 px larger."""
    demon = form == "demon"
    items = []
    ox = oy = 10 if demon else 0
    items.append("")  # keeps indices stable for the wrapper group below
    skin = shade(s, "#9a3a8c" if demon else SKIN, 0.25, 0.2)
    skin_d = mix("#9a3a8c" if demon else SKIN, OL, 0.25)
    cloth = "#2d1b3a" if demon else LEATHER
    cloak = "#7a1f34" if demon else RANGER
    cloak_d = mix(cloak, OL, 0.3)
    trim = "#ff4a3a" if demon else GOLD

    if demon:
        # folded bat wings rising behind the shoulders
        wing = [(30, 70), (14, 40), (12, 8), (24, 20), (30, 2), (38, 22), (48, 12), (48, 48), (44, 74)]
        items.append(path(smooth_closed(wing, 0.08), fill=s.lin([(0, "#b4324a"), (1, "#4a1226")]), stroke=OL, sw=OLW))
        items.append(pline([(40, 64), (24, 14)], "#4a1226", 3))
        items.append(pline([(42, 62), (38, 22)], "#4a1226", 3))
        items.append(pline([(44, 62), (48, 14)], "#4a1226", 3))
        wing2 = [(22, 90), (2, 60), (4, 24), (16, 40), (26, 30), (30, 60)]
        items.append(path(smooth_closed(wing2, 0.1), fill=s.lin([(0, "#8a2038"), (1, "#3a0e1e")]), stroke=OL, sw=OLW))
        # tail curling behind the seat
        items += stroke_path("M30,104 C10,112 4,130 14,140 C22,146 30,140 26,132", 5, "#9a3a8c", 4)
        items.append(poly([(26, 132), (18, 124), (34, 124)], "#c8385a", OL, 3))
    else:
        # cloak hanging down the back, and the quiver
        cl = [(40, 50), (28, 60), (18, 100), (14, 132), (30, 128), (44, 112), (54, 70)]
        items.append(path(smooth_closed(cl, 0.15), fill=shade(s, cloak, 0.2, 0.3), stroke=OL, sw=OLW))
        items += limb([(24, 92), (34, 46)], 13, LEATHER, OLW)
        items.append(pline([(20, 84), (28, 86)], GOLD, 3))
        for k, (ax, ay) in enumerate(((30, 40), (35, 38), (40, 40))):
            items += limb([(ax + 2, ay + 12), (ax, ay)], 2, "#d9b27a", 2)
            items.append(poly([(ax - 4, ay + 4), (ax, ay - 8), (ax + 4, ay + 4)], "#d8343c", OL, 2))

    # far leg
    items += limb([(42, 98), (76, 100), (80, 136)], 12, mix(cloth, OL, 0.3))
    items.append(path("M70,134 L92,134 Q98,142 92,146 L72,146 Z", fill=mix("#4a2e1e" if not demon else "#1a1020", OL, 0.2),
                      stroke=OL, sw=4))
    # torso
    torso = [(36, 100), (34, 74), (40, 56), (56, 54), (62, 70), (60, 100)]
    items.append(path(smooth_closed(torso, 0.12), fill=shade(s, cloth, 0.25, 0.25), stroke=OL, sw=OLW))
    if demon:
        items.append(path("M42,62 L50,80 L58,62", stroke="#ff4a3a", sw=3))
        items.append(circle(50, 82, 3.5, "#ff6a3a", OL, 2))
    else:
        items.append(path("M40,58 L56,98", stroke=OL, sw=7))
        items.append(path("M40,58 L56,98", stroke="#5e3820", sw=3.5))
    items.append(rect(34, 88, 28, 8, mix(cloth, OL, 0.4), rx=2, stroke=OL, sw=3))
    items.append(rect(44, 87, 8, 10, trim, rx=2, stroke=OL, sw=2.5))
    # near leg over the seat edge
    items += limb([(44, 100), (80, 102), (84, 138)], 13, mix(cloth, OL, 0.1) if demon else "#6b4a2e")
    items.append(path("M74,134 L98,134 Q104,142 98,148 L76,148 Z", fill="#1a1020" if demon else "#4a2e1e", stroke=OL, sw=4))
    items.append(path("M76,126 L92,126 L92,136 L76,136 Z", fill="#2d1b3a" if demon else "#5e3820", stroke=OL, sw=3))

    # bow arm reaching right, fist at the picture edge where the bow goes
    items += limb([(50, 62), (76, 64), (96, 64)], 10, cloak if not demon else skin_d)
    items += limb([(84, 64), (94, 64)], 12, LEATHER if not demon else "#2d1b3a", 3.5)
    items.append(circle(100, 64, 7, skin, OL, 4))

    # head
    hx, hy = 52, 36
    if demon:
        horn_col = s.lin([(0, "#3a2030"), (1, "#e8d8c0")], 0, 0, 100, 100)
        items.append(horn(hx - 6, hy - 12, hx - 26, hy - 34, 12, 8, horn_col))
        items.append(circle(hx, hy, 16, skin, OL, OLW))
        items.append(horn(hx + 4, hy - 13, hx - 6, hy - 40, 13, 10, horn_col))
        # spiky dark hair at the back
        items.append(poly([(hx - 16, hy - 4), (hx - 24, hy - 2), (hx - 17, hy + 6), (hx - 24, hy + 12), (hx - 12, hy + 12)],
                          "#2a1030", OL, 3))
        items.append(ellipse(hx - 4, hy + 2, 5, 6, skin_d))
        items.append(poly([(hx - 3, hy - 2), (hx - 12, hy - 14), (hx - 1, hy - 6)], skin_d, OL, 3))
        glow = s.rad([(0, "#ffe24a", 0.9), (1, "#ff6a00", 0)])
        items.append(circle(hx + 9, hy - 2, 9, glow))
        items.append(poly([(hx + 4, hy - 4), (hx + 14, hy - 6), (hx + 12, hy)], "#fff27a", OL, 2))
        items.append(path("M%s,%s L%s,%s" % tuple(f(float(v)) for v in (hx + 2, hy - 9, hx + 15, hy - 6)), stroke=OL, sw=3.5))
        items.append(path("M%s,%s Q%s,%s %s,%s" % tuple(f(float(v)) for v in (hx + 4, hy + 8, hx + 10, hy + 11, hx + 15, hy + 7)),
                          stroke=OL, sw=3))
        items.append(poly([(hx + 7, hy + 9), (hx + 8, hy + 13), (hx + 10, hy + 9.5)], "#ffffff", OL, 1.5))
    else:
        # hood over the head with its tip falling back
        hood = [(hx - 16, hy + 12), (hx - 20, hy - 4), (hx - 30, hy - 14), (hx - 12, hy - 18), (hx + 4, hy - 18),
                (hx + 16, hy - 8), (hx + 18, hy + 6), (hx + 8, hy + 2), (hx - 4, hy + 16)]
        items.append(path(smooth_closed(hood, 0.15), fill=shade(s, RANGER, 0.3, 0.2), stroke=OL, sw=OLW))
        items.append(path(smooth_closed([(hx - 2, hy - 8), (hx + 12, hy - 10), (hx + 17, hy + 4), (hx + 14, hy + 14),
                                         (hx + 2, hy + 16), (hx - 4, hy + 4)], 0.2), fill=skin, stroke=OL, sw=4))
        items.append(path("M%s,%s Q%s,%s %s,%s" % tuple(f(float(v)) for v in (hx - 2, hy - 9, hx + 8, hy - 14, hx + 17, hy - 5)),
                          stroke=OL, sw=3))
        items.append(path("M%s,%s Q%s,%s %s,%s" % tuple(f(float(v)) for v in (hx - 2, hy - 10, hx + 6, hy - 6, hx + 12, hy - 9)),
                          stroke="#6b3d1e", sw=4))
        items.append(ellipse(hx + 9, hy + 1, 2.6, 3.4, OL))
        items.append(circle(hx + 9.8, hy, 0.9, "#ffffff"))
        items.append(path("M%s,%s L%s,%s" % tuple(f(float(v)) for v in (hx + 5, hy - 5, hx + 13, hy - 6)), stroke=OL, sw=3))
        items.append(path("M%s,%s L%s,%s L%s,%s" % tuple(f(float(v)) for v in (hx + 16, hy + 1, hx + 20, hy + 7, hx + 16, hy + 8)),
                          fill=skin, stroke=OL, sw=2.5))
        items.append(path("M%s,%s Q%s,%s %s,%s" % tuple(f(float(v)) for v in (hx + 9, hy + 11, hx + 12, hy + 12, hx + 15, hy + 10)),
                          stroke=OL, sw=2.5))
        items.append(path("M%s,%s Q%s,%s %s,%s" % tuple(f(float(v)) for v in (hx - 16, hy + 12, hx - 2, hy + 22, hx + 10, hy + 16)),
                          stroke=OL, sw=8))
        items.append(path("M%s,%s Q%s,%s %s,%s" % tuple(f(float(v)) for v in (hx - 16, hy + 12, hx - 2, hy + 22, hx + 10, hy + 16)),
                          stroke=RANGER_D, sw=4))

    # drawing arm: elbow back, hand at the chest ready on the string
    items += limb([(46, 62), (30, 68), (60, 60)], 10, cloak_d if not demon else skin)
    items.append(circle(63, 60, 6.5, skin, OL, 4))
    if demon:
        for k in range(3):
            items.append(poly([(104, 58 + k * 5), (111, 57 + k * 5), (105, 61 + k * 5)], "#f0e0c8", OL, 1.5))
    return g(items, transform="translate(%d %d)" % (ox, oy) if demon else None)


@art("hero_body")
def hero_body():
    s = Svg(110, 150)
    s.add(seated_figure(s, "hero"))
    return s


@art("demon_body")
def demon_body():
    s = Svg(130, 170)
    s.add(seated_figure(s, "demon"))
    return s


def throne_items(s, white=False):
    W = "#ffffff"
    c = (lambda col: W) if white else (lambda col: col)
    ink = W if white else OL
    stone = W if white else shade(s, STONE, 0.3, 0.3)
    stone_h = W if white else shade(s, STONE, 0.3, 0.3, "h")
    gold = W if white else s.lin([(0, GOLD_L), (0.5, GOLD), (1, GOLD_D)])
    velvet = W if white else s.lin([(0, "#e0455a"), (1, "#8e1a34")])
    it = []
    # tall backrest with a pointed top
    back = "M24,150 L24,44 Q24,22 44,10 Q52,4 60,10 Q74,22 72,44 L72,150 Z"
    it.append(path(back, fill=stone, stroke=ink, sw=OLW))
    it.append(path("M34,140 L34,48 Q34,30 48,20 Q56,28 62,48 L62,140 Z", fill=velvet, stroke=ink, sw=4))
    if not white:
        for y in range(56, 136, 16):
            it.append(circle(48, y, 2.4, GOLD_L, OL, 1.5))
        it.append(path("M40,52 Q44,36 50,30", stroke="#ffffff", sw=3, opacity=0.35))
    # crown finial on top
    it.append(poly([(38, 14), (40, 0), (46, 8), (50, -1), (54, 8), (60, 0), (62, 14)], gold, ink, 4))
    if not white:
        it.append(circle(50, 10, 2.6, "#d8343c", OL, 1.5))
    # armrest and its front scroll
    # (kept low so the archer's bow arm stays clear of it)
    it.append(path("M64,112 L134,112 Q144,112 144,121 Q144,130 135,130 L64,130 Z", fill=gold, stroke=ink, sw=OLW))
    it.append(circle(135, 121, 5, c(GOLD_D), ink, 3))
    # cushion and seat block
    it.append(path("M58,134 Q58,128 66,128 L138,128 Q146,128 146,134 L146,138 L58,138 Z", fill=velvet, stroke=ink, sw=4))
    it.append(rect(22, 136, 130, 18, stone_h, rx=3, stroke=ink, sw=OLW))
    it.append(rect(22, 152, 130, 6, gold, stroke=ink, sw=3))
    # legs: lion paws
    for x in (30, 130):
        it.append(rect(x, 158, 16, 26, stone, stroke=ink, sw=4))
        it.append(path("M%d,184 Q%d,172 %d,174 Q%d,172 %d,184 Z" % (x - 4, x - 2, x + 8, x + 18, x + 20), fill=gold, stroke=ink, sw=3))
    it.append(rect(48, 160, 80, 22, c("#3a3046"), opacity=0.55))
    # plinth the feet rest on
    it.append(rect(8, 184, 164, 32, stone_h, rx=4, stroke=ink, sw=OLW))
    it.append(rect(8, 184, 164, 8, gold, rx=3, stroke=ink, sw=3))
    if not white:
        for x in (50, 90, 130):
            it.append(pline([(x, 196), (x, 212)], STONE_D, 2.5))
        it.append(ellipse(90, 204, 8, 6, "#d8343c", OL, 2.5))
        it.append(ellipse(90, 202, 3, 2, "#ff9aa0"))
    return it


@art("throne")
def throne():
    s = Svg(180, 220)
    s.add(g(throne_items(s), transform="translate(0 2)"))
    return s


@art("throne_white")
def throne_white():
    s = Svg(180, 220)
    s.add(g(throne_items(s, white=True), transform="translate(0 2)"))
    return s


@art("throne_pedestal")
def throne_pedestal():
    s = Svg(260, 90)
    st = shade(s, STONE, 0.3, 0.35)
    s.add(rect(4, 34, 252, 52, st, rx=6, stroke=OL, sw=OLW))
    s.add(rect(22, 8, 216, 30, st, rx=5, stroke=OL, sw=OLW))
    s.add(rect(22, 8, 216, 8, s.lin([(0, GOLD_L), (1, GOLD_D)]), rx=4, stroke=OL, sw=3))
    s.add(rect(4, 34, 252, 7, s.lin([(0, GOLD_L), (1, GOLD_D)]), rx=3, stroke=OL, sw=3))
    for x in (60, 110, 160, 210):
        s.add(pline([(x, 18), (x, 34)], STONE_D, 2.5))
    for x in (36, 86, 136, 186, 236):
        s.add(pline([(x, 44), (x, 82)], STONE_D, 2.5))
    s.add(pline([(8, 62), (252, 62)], STONE_D, 2.5))
    # red carpet down the front
    s.add(path("M96,10 L164,10 L170,86 L90,86 Z", fill=s.lin([(0, "#e0455a"), (1, "#9a1f38")]), stroke=OL, sw=4))
    s.add(path("M102,10 L106,86 M158,10 L154,86", stroke=GOLD, sw=3))
    return s


def bow_items(s, w, h, demon=False):
    it = []
    sx = 12  # string x
    top, bot = (sx, 6), (sx, h - 6)
    belly = w - 12
    limb_d = ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s" % tuple(f(float(v)) for v in (
        top[0], top[1], sx + 14, top[1] + 4, belly, h * 0.22, belly, h / 2,
        belly, h * 0.78, sx + 14, bot[1] - 4, bot[0], bot[1])))
    if demon:
        it.append(pline([top, bot], "#ff3a3a", 6, opacity=0.35))
        it.append(pline([top, bot], "#ff5a4a", 2))
        for k in range(5):
            t = 0.15 + k * 0.17
            y = h * t
            xb = belly - (abs(t - 0.5) ** 1.6) * 60
            it.append(poly([(xb - 2, y - 6), (xb + 12, y - 2), (xb - 1, y + 4)], "#e8dcc8", OL, 2.5))
        it += stroke_path(limb_d, 8, "#241a24", 4)
        it.append(path(limb_d, stroke="#b0202e", sw=2.5))
        it.append(rect(belly - 8, h / 2 - 16, 14, 32, "#e8dcc8", rx=4, stroke=OL, sw=3))
        it.append(circle(belly - 1, h / 2, 4, "#ff3a3a", OL, 2))
        for tip in (top, bot):
            it.append(poly([(tip[0] - 4, tip[1] + 2), (tip[0] + 1, tip[1] - 5 if tip == top else tip[1] + 5),
                            (tip[0] + 6, tip[1] + 2 if tip == top else tip[1] - 2)], "#e8dcc8", OL, 2.5))
    else:
        it.append(pline([top, bot], OL, 4))
        it.append(pline([top, bot], CREAM, 1.8))
        it += stroke_path(limb_d, 7, s.lin([(0, WOOD_L), (0.5, WOOD), (1, WOOD_L)]), 4)
        it.append(path(limb_d, stroke="#e0a868", sw=2, opacity=0.6))
        it.append(rect(belly - 7, h / 2 - 14, 12, 28, "#5a3320", rx=3, stroke=OL, sw=3))
        for k in range(4):
            it.append(pline([(belly - 6, h / 2 - 10 + k * 7), (belly + 4, h / 2 - 7 + k * 7)], "#3a2014", 1.5))
        for tip in (top, bot):
            it.append(circle(tip[0] + 2, tip[1], 4, GOLD, OL, 2.5))
    return it


@art("bow")
def bow():
    s = Svg(60, 150)
    s.add(bow_items(s, 60, 150))
    return s


@art("demon_bow")
def demon_bow():
    s = Svg(70, 160)
    s.add(bow_items(s, 70, 160, demon=True))
    return s


def arrow_items(s, w, h, cy, fletch="#d8343c"):
    it = []
    it += limb([(14, cy), (w - 22, cy)], 3.5, s.lin([(0, "#e6b878"), (1, "#a8703a")]), 2.5)
    head = [(w - 28, cy - 7), (w - 4, cy), (w - 28, cy + 7), (w - 23, cy)]
    it.append(poly(head, s.lin([(0, "#f0f2f6"), (1, "#8a94a6")]), OL, 3))
    for sgn in (-1, 1):
        it.append(poly([(6, cy + sgn * 1), (12, cy + sgn * 7.5), (34, cy + sgn * 7.5), (30, cy + sgn * 1)], fletch, OL, 2.5))
    it.append(rect(3, cy - 2.5, 6, 5, "#5a3320", rx=2, stroke=OL, sw=2))
    return it


@art("arrow")
def arrow():
    s = Svg(110, 18)
    s.add(arrow_items(s, 110, 18, 9))
    return s


@art("bow_string_arrow")
def bow_string_arrow():
    s = Svg(110, 20)
    # a faint gleam along the shaft marks the arrow as drawn and ready
    s.add(rect(10, 6, 80, 8, s.lin([(0, "#ffffff", 0), (0.5, "#fff6c0", 0.55), (1, "#ffffff", 0)], 0, 0, 100, 0), rx=4))
    s.add(arrow_items(s, 110, 20, 10, fletch="#f4b630"))
    return s


@art("trajectory_dot")
def trajectory_dot():
    s = Svg(24, 24)
    s.add(circle(12, 12, 11, s.rad([(0, OL, 0.45), (0.7, OL, 0.3), (1, OL, 0)])))
    s.add(circle(12, 12, 7, "#ffffff", "#6a5a70", 2))
    return s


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
