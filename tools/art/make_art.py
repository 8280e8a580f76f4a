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
import re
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


def embed(dst, src, transform=None, opacity=None):
    """Place another picture inside dst; its gradient ids get a fresh prefix."""
    pre = dst._id("x") + "_"
    ren = lambda t: re.sub(r'url\(#(\w+)\)', lambda m: "url(#%s%s)" % (pre, m.group(1)),
                           re.sub(r'id="(\w+)"', lambda m: 'id="%s%s"' % (pre, m.group(1)), t))
    dst.defs += [ren(d) for d in src.defs]
    return g([ren(b) for b in src.body], transform=transform, opacity=opacity)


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
# Shots, bursts and particles. Shots point right (+x): the game turns them
# along their flight, so the nose is at the right edge.

FIRE_L, FIRE, FIRE_D = "#fff3a0", "#ff9a1f", "#d8341c"
AIR_L, AIR, AIR_D = "#ffffff", "#9fe6ff", "#3a8fd8"


def flame_tail(s, x0, x1, cy, half, rng, tongues=5, cols=(FIRE_D, FIRE, FIRE_L)):
    """Layered flame streaming left from x1 back to x0, `half` px tall each side."""
    out = []
    for layer, (col, sc) in enumerate(zip(cols, (1.0, 0.72, 0.42))):
        top, bot = [], []
        n = tongues
        for i in range(n + 1):
            t = i / float(n)
            x = lerp(x1, x0 + (x1 - x0) * (1 - sc) * 0.5, t)
            h = half * sc * (0.35 + 0.65 * math.sin(math.pi * min(1.0, 0.15 + t * 0.95))) * (1.15 if i % 2 else 0.8)
            h *= 1 - 0.55 * t
            top.append((x, cy - h - rng.uniform(0, 2)))
            bot.append((x, cy + h + rng.uniform(0, 2)))
        tip = (x0 + (x1 - x0) * (1 - sc) * 0.6, cy + rng.uniform(-2, 2))
        shape = [(x1 + 4, cy)] + top + [tip] + bot[::-1]
        out.append(path(smooth_closed(shape, 0.18), fill=col, stroke=OL if layer == 0 else None,
                        sw=3 if layer == 0 else None))
    return out


def wind_tail(s, x0, x1, cy, half, turns):
    """Streaming air ribbons and curls behind a shot."""
    out = []
    for k, dy in enumerate((-half * 0.55, half * 0.55, 0)):
        pts_ = [(x1, cy + dy * 0.2)]
        for i in range(1, 6):
            t = i / 5.0
            pts_.append((lerp(x1, x0, t), cy + dy * (0.4 + t) + math.sin(t * math.pi * turns + k) * half * 0.25))
        d = smooth_open(pts_, 0.25)
        out.append(path(d, stroke=AIR_D, sw=7 - k, opacity=0.7))
        out.append(path(d, stroke=AIR_L if k == 2 else AIR, sw=3.5 - k * 0.5))
    for i in range(turns):
        cx = lerp(x1 - 20, x0 + 14, (i + 0.5) / turns)
        r = half * (0.5 - 0.08 * i)
        out.append(path("M%s,%s a%s,%s 0 1 1 %s,%s" % tuple(f(float(v)) for v in (cx + r, cy, r, r * 0.8, -r * 1.4, r * 0.3)),
                        stroke="#ffffff", sw=3, opacity=0.85))
    return out


def shot_arrow(kind, level):
    rng = random.Random(level * 11 + (1 if kind == "fire" else 2))
    w = 120 + level * 14
    h = 26 + level * 10
    s = Svg(w, h)
    cy = h / 2.0
    half = h / 2.0 - 3
    if kind == "fire":
        glow = s.rad_user([(0, FIRE, 0.55), (1, FIRE, 0)], w * 0.55, cy, w * 0.5, half + 2)
        s.add(ellipse(w * 0.55, cy, w * 0.45, half + 1, glow))
        s.add(flame_tail(s, 2, w * 0.62, cy, half, rng, 4 + level))
        fletch = "#ffcf3a"
    else:
        s.add(ellipse(w * 0.5, cy, w * 0.46, half + 1, s.rad_user([(0, AIR, 0.5), (1, AIR, 0)], w * 0.5, cy, w * 0.46, half + 1)))
        s.add(wind_tail(s, 4, w * 0.6, cy, half, level + 1))
        fletch = "#7fd6ff"
    ax = w - 110
    s.add(g(arrow_items(s, 110, 18, 9, fletch=fletch), transform="translate(%s %s)" % (f(float(ax)), f(cy - 9))))
    # the head glows with its element, brighter with each level
    tip_col = FIRE_L if kind == "fire" else "#ffffff"
    s.add(circle(w - 14, cy, 5 + level * 2.5, s.rad([(0, tip_col, 0.9), (1, tip_col, 0)])))
    if level == 3:
        for k in range(4):
            x = rng.uniform(10, w * 0.5)
            y = cy + rng.uniform(-half, half) * 0.9
            s.add(poly(star_points(x, y, 4, 1.5, 4), FIRE_L if kind == "fire" else "#ffffff"))
    return s


for _k in ("fire", "air"):
    for _lv in (1, 2, 3):
        art("arrow_%s_%d" % (_k, _lv))(lambda k=_k, lv=_lv: shot_arrow(k, lv))


@art("shot_fire_ability")
def shot_fire_ability():
    s = Svg(170, 80)
    rng = random.Random(5)
    s.add(ellipse(100, 40, 70, 36, s.rad_user([(0, "#ff6a00", 0.6), (1, "#ff2a00", 0)], 110, 40, 70, 38)))
    s.add(flame_tail(s, 4, 124, 40, 34, rng, 7, ("#a8121c", "#ff5a1a", "#ffd23a")))
    ball = s.rad([(0, "#ffffff"), (0.3, "#fff27a"), (0.7, "#ff9a1f"), (1, "#e0341c")], 62, 40, 60)
    s.add(circle(132, 40, 26, ball, OL, 4))
    # a grinning skull of fire marks the demon's ability
    s.add(ellipse(136, 36, 12, 11, "#ffe9a0", opacity=0.85))
    for ex in (131, 141):
        s.add(ellipse(ex, 35, 3.2, 4, "#b01a10"))
    s.add(path("M129,45 L133,42 L136,45 L139,42 L143,45", stroke="#b01a10", sw=2.5))
    for k in range(6):
        a = math.radians(-70 + k * 28)
        s.add(poly(star_points(132 + 34 * math.cos(a), 40 + 30 * math.sin(a), 4.5, 1.6, 4), "#fff27a"))
    return s


@art("enemy_orb")
def enemy_orb():
    s = Svg(64, 64)
    s.add(orb(s, 32, 32, 11, True))
    return s


@art("worm_spit")
def worm_spit():
    s = Svg(56, 40)
    spit = s.rad([(0, "#f4ffb0"), (0.45, "#8ee03a"), (1, "#3e9a2a")], 62, 40, 60)
    s.add(path(smooth_closed([(10, 20), (22, 9), (40, 6), (52, 14), (54, 24), (42, 33), (22, 31)], 0.22),
               fill=spit, stroke=OL, sw=3.5))
    s.add(ellipse(40, 14, 6, 3, "#ffffff", opacity=0.6, rot=-10))
    for (x, y, r) in ((6, 12, 3), (4, 28, 2.5), (14, 35, 2)):
        s.add(circle(x, y, r, "#8ee03a", OL, 2))
    return s


@art("particle_dot")
def particle_dot():
    # white so the particle system can tint it
    s = Svg(32, 32)
    s.add(circle(16, 16, 15, s.rad([(0, "#ffffff"), (0.45, "#ffffff", 0.85), (1, "#ffffff", 0)])))
    return s


@art("particle_spark")
def particle_spark():
    s = Svg(48, 48)
    s.add(circle(24, 24, 14, s.rad([(0, "#ffffff", 0.8), (1, "#ffffff", 0)])))
    s.add(poly(star_points(24, 24, 23, 4, 4), "#ffffff"))
    s.add(poly(star_points(24, 24, 12, 3, 4, rot=-45), "#ffffff", opacity=0.8))
    return s


@art("particle_smoke")
def particle_smoke():
    s = Svg(72, 72)
    rng = random.Random(9)
    s.add(path(blob(36, 38, 28, 9, rng, 0.18), fill=s.rad([(0, "#f4f0f6", 0.9), (0.7, "#c9c2d0", 0.75), (1, "#9a92a6", 0.4)], 40, 35, 60)))
    s.add(path(blob(28, 30, 12, 7, rng, 0.2), fill="#ffffff", opacity=0.45))
    return s


def burst(s, cx, cy, r, cols, rng, spikes=12):
    out = []
    out.append(circle(cx, cy, r, s.rad([(0, cols[0], 0.8), (0.6, cols[1], 0.4), (1, cols[1], 0)])))
    pts_ = []
    for i in range(2 * spikes):
        rr = r * (0.82 if i % 2 == 0 else 0.45) * rng.uniform(0.85, 1.1)
        a = math.pi * i / spikes + rng.uniform(-0.08, 0.08)
        pts_.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    out.append(poly(pts_, cols[2], OL, 4))
    out.append(poly([(cx + (x - cx) * 0.6, cy + (y - cy) * 0.6) for x, y in pts_], cols[1]))
    out.append(circle(cx, cy, r * 0.26, cols[0]))
    return out


@art("burst_fire")
def burst_fire():
    s = Svg(180, 180)
    rng = random.Random(21)
    s.add(burst(s, 90, 90, 88, ("#fff8c0", "#ffb02a", "#e8461c"), rng))
    for k in range(7):
        a = rng.uniform(0, 2 * math.pi)
        d = rng.uniform(55, 78)
        s.add(circle(90 + d * math.cos(a), 90 + d * math.sin(a), rng.uniform(3, 6), "#ffd23a", OL, 2))
    return s


@art("burst_air")
def burst_air():
    s = Svg(180, 180)
    s.add(circle(90, 90, 86, s.rad([(0, "#ffffff", 0.1), (0.7, AIR, 0.45), (1, AIR, 0)])))
    for k in range(6):
        a0 = k * 60
        r = 40 + (k % 2) * 22
        a1, a2 = math.radians(a0), math.radians(a0 + 100)
        d = "M%s,%s A%s,%s 0 0 1 %s,%s" % tuple(f(float(v)) for v in (
            90 + r * math.cos(a1), 90 + r * math.sin(a1), r, r, 90 + r * math.cos(a2), 90 + r * math.sin(a2)))
        s.add(path(d, stroke=AIR_D, sw=10, opacity=0.6))
        s.add(path(d, stroke="#ffffff", sw=5))
    s.add(circle(90, 90, 16, "#ffffff", opacity=0.8))
    return s


# ===========================================================================
# Stones dropped by enemies.

def gem(s, cx, cy, r, light, base, dark):
    """Faceted cut gem: crown facets on top, a pointed pavilion below."""
    top = cy - r * 0.55
    mid = cy - r * 0.1
    pts_ = [(cx - r * 0.55, top), (cx + r * 0.55, top), (cx + r, mid), (cx, cy + r), (cx - r, mid)]
    out = [poly(pts_, s.lin([(0, light), (0.5, base), (1, dark)], 0, 0, 100, 100), OL, 4)]
    out.append(poly([(cx - r * 0.55, top), (cx + r * 0.55, top), (cx + r * 0.35, mid), (cx - r * 0.35, mid)],
                    mix(light, "#ffffff", 0.35)))
    out.append(poly([(cx - r * 0.35, mid), (cx + r * 0.35, mid), (cx, cy + r)], base))
    out.append(poly([(cx + r * 0.35, mid), (cx + r, mid), (cx, cy + r)], dark, opacity=0.8))
    out.append(pline([(cx - r, mid), (cx + r, mid)], OL, 2.5))
    out.append(pline([(cx - r * 0.35, mid), (cx, cy + r), (cx + r * 0.35, mid)], OL, 2))
    out.append(poly([(cx - r * 0.42, top + 3), (cx - r * 0.18, top + 3), (cx - r * 0.3, mid - 2)], "#ffffff", opacity=0.8))
    return out


@art("stone_soul")
def stone_soul():
    s = Svg(64, 64)
    s.add(circle(32, 32, 31, s.rad([(0, "#9ff6ff", 0.75), (0.55, "#6ad8ff", 0.3), (1, "#6ad8ff", 0)])))
    # a wispy soul orb with a flame tip
    s.add(path("M32,6 C38,14 48,20 48,34 C48,44 41,52 32,52 C23,52 16,44 16,34 C16,24 24,22 26,12 C28,18 30,20 32,6 Z",
               fill=s.rad([(0, "#ffffff"), (0.4, "#a8f4ff"), (1, "#3a7fe0")], 50, 60, 60), stroke=OL, sw=4))
    s.add(ellipse(26, 36, 3, 4.5, OL))
    s.add(ellipse(38, 36, 3, 4.5, OL))
    s.add(path("M28,45 Q32,48 36,45", stroke=OL, sw=2.5))
    s.add(ellipse(24, 26, 4, 6, "#ffffff", opacity=0.7, rot=20))
    return s


@art("stone_fire")
def stone_fire():
    s = Svg(64, 64)
    s.add(circle(32, 32, 31, s.rad([(0, "#ff8a5a", 0.7), (0.55, "#ff3a2a", 0.3), (1, "#ff3a2a", 0)])))
    s.add(gem(s, 32, 34, 22, "#ff9aa0", "#e02a3a", "#8a0f24"))
    s.add(poly(star_points(46, 16, 6, 1.8, 4), "#ffffff"))
    return s


# ===========================================================================
# UI: panels, buttons, icons and bars. Icons are 128 px squares of a white
# glyph with the ink outline, so they read on any button colour.

def panel_items(s, w, h, face, face_d, rim=WOOD, rim_d=WOOD_D, r=34):
    it = [rect(6, 12, w - 12, h - 14, OL, rx=r, opacity=0.35)]
    it.append(rect(4, 4, w - 8, h - 12, s.lin([(0, mix(rim, "#ffffff", 0.25)), (1, rim_d)]), rx=r, stroke=OL, sw=OLW + 1))
    it.append(rect(20, 20, w - 40, h - 44, s.lin([(0, face), (1, face_d)]), rx=r - 14, stroke=OL, sw=4))
    it.append(rect(30, 28, w - 60, 10, "#ffffff", rx=5, opacity=0.22))
    for (x, y) in ((20, 20), (w - 20, 20), (20, h - 24), (w - 20, h - 24)):
        it.append(circle(x, y, 8, s.lin([(0, GOLD_L), (1, GOLD_D)]), OL, 3))
    return it


@art("panel")
def panel():
    s = Svg(600, 420)
    s.add(panel_items(s, 600, 420, "#fff4dc", "#f0d8a8"))
    return s


@art("panel_dark")
def panel_dark():
    s = Svg(600, 420)
    s.add(panel_items(s, 600, 420, "#4a3a5e", "#2e2240", rim="#6a5a80", rim_d="#3a2e50"))
    return s


def button(name, col):
    def make():
        s = Svg(320, 130)
        s.add(rect(6, 16, 308, 110, OL, rx=40, opacity=0.3))
        s.add(rect(4, 10, 312, 110, mix(col, OL, 0.45), rx=40, stroke=OL, sw=OLW))
        s.add(rect(4, 4, 312, 106, s.lin([(0, mix(col, "#ffffff", 0.35)), (0.5, col), (1, mix(col, OL, 0.2))]),
                   rx=40, stroke=OL, sw=OLW))
        s.add(rect(26, 14, 268, 26, "#ffffff", rx=13, opacity=0.3))
        return s
    art(name)(make)


button("button_green", "#4cbf3a")
button("button_red", "#e0443a")
button("button_blue", "#3a8fe0")
button("button_grey", "#9a94a6")


@art("button_round")
def button_round():
    s = Svg(140, 140)
    s.add(circle(70, 76, 62, OL, opacity=0.3))
    s.add(circle(70, 72, 62, mix(GOLD, OL, 0.45), OL, OLW))
    s.add(circle(70, 66, 62, s.lin([(0, GOLD_L), (0.55, GOLD), (1, GOLD_D)]), OL, OLW))
    s.add(circle(70, 66, 48, s.lin([(0, "#4a9ae8"), (1, "#1e4f98")]), OL, 4))
    s.add(ellipse(70, 40, 34, 12, "#ffffff", opacity=0.25))
    return s


W_ = "#ffffff"


def icon(name):
    def deco(fn):
        def make():
            s = Svg(128, 128)
            s.add(fn(s))
            return s
        art(name)(make)
        return fn
    return deco


def glyph(items_fn, ink=OL, w=8):
    """Draw the same outline twice: an ink layer wider than the coloured one."""
    return [items_fn(ink, w), items_fn(None, 0)]


@icon("icon_pause")
def _ip(s):
    return [rect(30, 22, 26, 84, W_, rx=8, stroke=OL, sw=7), rect(72, 22, 26, 84, W_, rx=8, stroke=OL, sw=7)]


@icon("icon_play")
def _ipl(s):
    return [path("M40,22 L104,64 L40,106 Z", fill=W_, stroke=OL, sw=8)]


@icon("icon_speed_1x")
def _is1(s):
    return [path("M40,26 L96,64 L40,102 Z", fill=W_, stroke=OL, sw=8)]


@icon("icon_speed_2x")
def _is2(s):
    return [path("M16,28 L64,64 L16,100 Z", fill=W_, stroke=OL, sw=8),
            path("M62,28 L110,64 L62,100 Z", fill=GOLD_L, stroke=OL, sw=8)]


@icon("icon_restart")
def _ir(s):
    d = "M96,50 A36,36 0 1 0 98,80"
    return [path(d, stroke=OL, sw=24), path(d, stroke=W_, sw=12),
            poly([(78, 40), (112, 34), (104, 68)], W_, OL, 6)]


@icon("icon_home")
def _ih(s):
    return [path("M30,62 L30,108 L56,108 L56,82 L72,82 L72,108 L98,108 L98,62", fill=W_, stroke=OL, sw=7),
            path("M14,66 L64,20 L114,66", stroke=OL, sw=22), path("M14,66 L64,20 L114,66", stroke="#e0443a", sw=10)]


@icon("icon_settings")
def _iset(s):
    pts_ = []
    for i in range(32):
        a = math.radians(i * 360 / 32.0 + 5)
        r = 50 if (i // 2) % 2 == 0 else 38
        pts_.append((64 + r * math.cos(a), 64 + r * math.sin(a)))
    return [poly(pts_, W_, OL, 7), circle(64, 64, 16, "#8e879c", OL, 6)]


def note_glyph(col):
    return [path("M44,88 L44,30 L100,20 L100,78", stroke=OL, sw=16), path("M44,88 L44,30 L100,20 L100,78", stroke=col, sw=6),
            ellipse(34, 90, 16, 12, col, OL, 6, rot=-20), ellipse(90, 80, 16, 12, col, OL, 6, rot=-20),
            path("M44,40 L100,30", stroke=OL, sw=12), path("M44,40 L100,30", stroke=col, sw=4)]


def slash():
    return [path("M22,22 L106,106", stroke=OL, sw=22), path("M22,22 L106,106", stroke="#e0443a", sw=10)]


@icon("icon_music_on")
def _imon(s):
    return note_glyph(W_)


@icon("icon_music_off")
def _imoff(s):
    return [g(note_glyph("#c9c2d0"), opacity=0.8), slash()]


def speaker(col):
    return [path("M18,48 L40,48 L68,22 L68,106 L40,80 L18,80 Z", fill=col, stroke=OL, sw=7)]


@icon("icon_sound_on")
def _ison(s):
    out = speaker(W_)
    for r in (22, 42):
        a = math.radians(48)
        d = "M%s,%s A%d,%d 0 0 1 %s,%s" % (f(66 + r * math.cos(a)), f(64 - r * math.sin(a)), r, r,
                                          f(66 + r * math.cos(a)), f(64 + r * math.sin(a)))
        out += [path(d, stroke=OL, sw=16), path(d, stroke=W_, sw=6)]
    return out


@icon("icon_sound_off")
def _isoff(s):
    out = [g(speaker("#c9c2d0"), opacity=0.9)]
    for d in ("M82,46 L112,82", "M112,46 L82,82"):
        out += [path(d, stroke=OL, sw=20), path(d, stroke="#e0443a", sw=9)]
    return out


def coin(s, cx, cy, r, ol=OLW):
    return [ellipse(cx, cy + r * 0.12, r, r, mix(GOLD_D, OL, 0.2), OL, ol),
            circle(cx, cy, r, s.lin([(0, GOLD_L), (0.6, GOLD), (1, GOLD_D)]), OL, ol),
            circle(cx, cy, r * 0.7, "none", GOLD_D, r * 0.09),
            poly([(cx - r * 0.36, cy + r * 0.28), (cx - r * 0.42, cy - r * 0.3), (cx - r * 0.16, cy - r * 0.06),
                  (cx, cy - r * 0.38), (cx + r * 0.16, cy - r * 0.06), (cx + r * 0.42, cy - r * 0.3),
                  (cx + r * 0.36, cy + r * 0.28)], GOLD_L, GOLD_D, r * 0.08),
            ellipse(cx - r * 0.4, cy - r * 0.5, r * 0.22, r * 0.12, "#ffffff", opacity=0.7, rot=-35)]


@icon("icon_coin")
def _icoin(s):
    return coin(s, 64, 60, 50)


def card_shape(s, x, y, w, h, fill, r=10):
    return [rect(x, y, w, h, fill, rx=r, stroke=OL, sw=6)]


@icon("icon_card")
def _icard(s):
    return [g(card_shape(s, 22, 18, 62, 88, s.lin([(0, "#6ab0ff"), (1, "#2a5ab0")])), transform="rotate(-12 53 62)"),
            g(card_shape(s, 44, 22, 62, 88, s.lin([(0, "#ffe27a"), (1, "#e0882a")])), transform="rotate(10 75 66)"),
            g([poly(star_points(75, 66, 18, 8, 5), W_, OL, 4)], transform="rotate(10 75 66)")]


def lock_items(s, cx, cy, sc=1.0):
    k = sc
    d = "M%s,%s L%s,%s A%s,%s 0 0 1 %s,%s L%s,%s" % tuple(f(float(v)) for v in (
        cx - 22 * k, cy - 4 * k, cx - 22 * k, cy - 22 * k, 22 * k, 22 * k, cx + 22 * k, cy - 22 * k, cx + 22 * k, cy - 4 * k))
    return [path(d, stroke=OL, sw=20 * k), path(d, stroke=STONE_L, sw=8 * k),
            rect(cx - 36 * k, cy - 8 * k, 72 * k, 58 * k, s.lin([(0, GOLD_L), (1, GOLD_D)]), rx=10 * k, stroke=OL, sw=6 * k),
            circle(cx, cy + 14 * k, 8 * k, OL), rect(cx - 3.5 * k, cy + 14 * k, 7 * k, 18 * k, OL, rx=3 * k)]


@icon("icon_lock")
def _ilock(s):
    return lock_items(s, 64, 60)


@icon("icon_check")
def _icheck(s):
    d = "M22,66 L52,96 L108,32"
    return [path(d, stroke=OL, sw=32), path(d, stroke="#4cd13a", sw=18), path(d, stroke="#a8f08a", sw=5, opacity=0.7)]


@icon("icon_close")
def _iclose(s):
    out = []
    for d in ("M30,30 L98,98", "M98,30 L30,98"):
        out += [path(d, stroke=OL, sw=32)]
    for d in ("M30,30 L98,98", "M98,30 L30,98"):
        out += [path(d, stroke="#e8443a", sw=18)]
    return out


@icon("icon_privacy")
def _ipriv(s):
    sh = "M64,12 L108,28 C108,70 92,100 64,116 C36,100 20,70 20,28 Z"
    return [path(sh, fill=s.lin([(0, "#6ab0ff"), (1, "#2a5ab0")]), stroke=OL, sw=7),
            path("M64,24 L96,36 C96,68 84,92 64,104 Z", fill="#ffffff", opacity=0.2),
            circle(64, 56, 12, W_, OL, 5), path("M58,62 L54,86 L74,86 L70,62 Z", fill=W_, stroke=OL, sw=5)]


@icon("icon_switch")
def _isw(s):
    out = []
    for d, col in (("M24,50 L92,50", W_), ("M104,80 L36,80", GOLD_L)):
        out += [path(d, stroke=OL, sw=22), path(d, stroke=col, sw=10)]
    out.append(poly([(88, 30), (114, 50), (88, 70)], W_, OL, 6))
    out.append(poly([(40, 60), (14, 80), (40, 100)], GOLD_L, OL, 6))
    return out


@icon("icon_skip")
def _iskip(s):
    return [path("M14,30 L56,64 L14,98 Z", fill=W_, stroke=OL, sw=7),
            path("M54,30 L96,64 L54,98 Z", fill=W_, stroke=OL, sw=7), rect(96, 28, 16, 72, W_, rx=5, stroke=OL, sw=7)]


@icon("icon_badge")
def _ibadge(s):
    return [circle(64, 64, 52, s.lin([(0, "#ff7a6a"), (1, "#c81e2a")]), OL, 7),
            ellipse(64, 34, 30, 10, "#ffffff", opacity=0.3),
            path("M64,34 L64,72", stroke=OL, sw=20), path("M64,34 L64,72", stroke=W_, sw=10),
            circle(64, 94, 10, W_, OL, 5)]


@icon("icon_heart")
def _iheart(s):
    heart = ("M64,112 C40,94 12,74 12,46 C12,26 28,14 44,14 C54,14 60,20 64,28 "
             "C68,20 74,14 84,14 C100,14 116,26 116,46 C116,74 88,94 64,112 Z")
    return [path(heart, fill=s.lin([(0, "#ff8a8a"), (0.55, "#e0303e"), (1, "#9a1428")]), stroke=OL, sw=7),
            ellipse(40, 40, 14, 9, "#ffffff", opacity=0.45, rot=-30)]


@icon("icon_red_gem")
def _irg(s):
    return gem(s, 64, 66, 46, "#ff9aa0", "#e02a3a", "#8a0f24")


@icon("icon_soul")
def _isoul(s):
    return [embed(s, stone_soul(), "scale(2)")]


# --- bars ----------------------------------------------------------------
# Fill pictures are plain full-width strips: the game crops them from the
# left by the fill amount, and lays them into the frame's window.

def bar_frame_items(s, w, h, face="#2a1d2e"):
    return [rect(2, 4, w - 4, h - 4, OL, rx=h / 2 - 2, opacity=0.35),
            rect(2, 2, w - 4, h - 6, s.lin([(0, STONE_L), (1, STONE_D)]), rx=(h - 6) / 2, stroke=OL, sw=4),
            rect(10, 9, w - 20, h - 20, face, rx=(h - 20) / 2, opacity=0.8)]


def bar_fill(name, w, h, col):
    def make():
        s = Svg(w, h)
        s.add(rect(0, 0, w, h, s.lin([(0, mix(col, "#ffffff", 0.35)), (0.5, col), (1, mix(col, OL, 0.35))]), rx=h / 2))
        s.add(rect(h * 0.3, h * 0.14, w - h * 0.6, h * 0.22, "#ffffff", rx=h * 0.11, opacity=0.45))
        return s
    art(name)(make)


@art("bar_frame")
def bar_frame():
    s = Svg(420, 56)
    s.add(bar_frame_items(s, 420, 56))
    return s


bar_fill("bar_fill_red", 400, 36, "#e0443a")
bar_fill("bar_fill_green", 400, 36, "#4cbf3a")
bar_fill("bar_fill_gold", 400, 36, GOLD)
bar_fill("demon_bar_fill", 300, 30, "#b03ad8")
bar_fill("health_bar_fill", 96, 12, "#e0443a")


@art("health_bar_bg")
def health_bar_bg():
    s = Svg(104, 20)
    s.add(rect(2, 2, 100, 16, "#2a1d2e", rx=8, stroke=OL, sw=3, opacity=0.9))
    return s


@art("demon_bar_frame")
def demon_bar_frame():
    # a bone-and-horn frame for the soul charge, with a skull on the left end
    s = Svg(380, 80)
    s.add(rect(52, 18, 320, 44, OL, rx=22, opacity=0.3))
    s.add(rect(50, 14, 322, 44, s.lin([(0, "#6a4a7a"), (1, "#2e1a3a")]), rx=22, stroke=OL, sw=4))
    s.add(rect(60, 21, 302, 30, "#1a1020", rx=15))
    for x in range(110, 360, 50):
        s.add(pline([(x, 22), (x, 50)], "#6a4a7a", 2, opacity=0.6))
    s.add(horn(356, 20, 376, 2, 10, -4, s.lin([(0, "#3a2030"), (1, "#e8d8c0")])))
    s.add(horn(356, 52, 376, 70, 10, 4, s.lin([(0, "#e8d8c0"), (1, "#3a2030")])))
    s.add(circle(38, 38, 34, s.rad([(0, "#c84aff", 0.6), (1, "#c84aff", 0)])))
    s.add(path("M16,34 C16,14 60,14 60,34 C60,46 54,50 52,58 L24,58 C22,50 16,46 16,34 Z",
               fill=s.lin([(0, "#f4ead8"), (1, "#b8a890")]), stroke=OL, sw=4))
    s.add(ellipse(29, 36, 7, 8, "#2a0a28"))
    s.add(ellipse(47, 36, 7, 8, "#2a0a28"))
    s.add(circle(29, 37, 3, "#ff5ad8"))
    s.add(circle(47, 37, 3, "#ff5ad8"))
    s.add(path("M30,52 L30,58 M38,52 L38,58 M46,52 L46,58", stroke=OL, sw=2.5))
    return s


# ===========================================================================
# Battle backgrounds, 1920 x 1080. The walking line of every chapter lies at
# GROUND_Y px from the top (2.6 units above the bottom edge): the throne's
# plinth, the lanes and the dropped stones all rest on it.

BG_W, BG_H = 1920, 1080
GROUND_Y = 820


def ridge(rng, base, amp, n, w=BG_W, bottom=BG_H, k=0.3, sharp=False):
    """A horizon line of hills (or peaks when sharp) closed down to `bottom`."""
    p = []
    for i in range(n + 1):
        x = -40 + (w + 80) * i / float(n)
        y = base - amp * (rng.uniform(0.35, 1.0) if (not sharp or i % 2 == 0) else rng.uniform(0.0, 0.3))
        p.append((x, y))
    if sharp:
        d = "M%s,%s " % (f(-40.0), f(float(bottom))) + " ".join("L%s,%s" % (f(x), f(y)) for x, y in p)
    else:
        d = smooth_open(p, k)
        d = "M%s,%s L%s" % (f(-40.0), f(float(bottom)), d[1:])
    return d + " L%s,%s Z" % (f(w + 40.0), f(float(bottom)))


def cloud(cx, cy, sc, col, opacity=1.0, shade_col=None):
    out = [ellipse(cx, cy + 14 * sc, 90 * sc, 22 * sc, shade_col or mix(col, "#8aa0c0", 0.35), opacity=opacity)]
    for dx, dy, r in ((-52, 4, 34), (-14, -16, 46), (34, -4, 38), (66, 10, 26), (0, 10, 40)):
        out.append(circle(cx + dx * sc, cy + dy * sc, r * sc, col, opacity=opacity))
    return out


def pine(x, base, h, col, dark, snow=False):
    w = h * 0.42
    out = [rect(x - w * 0.07, base - h * 0.2, w * 0.14, h * 0.22, WOOD_D)]
    for i in range(3):
        t = i / 3.0
        top = base - h + h * 0.22 * i
        bw = w * (0.55 + 0.25 * i)
        yb = base - h * 0.18 - h * 0.2 * (2 - i)
        tri = [(x, top), (x + bw, yb), (x - bw, yb)]
        out.append(poly(tri, col if i % 2 == 0 else mix(col, dark, 0.4), OL, 3))
        out.append(poly([(x, top), (x + bw, yb), (x + bw * 0.2, yb)], dark, opacity=0.45))
        if snow:
            out.append(poly([(x, top), (x + bw * 0.45, top + (yb - top) * 0.45), (x + bw * 0.1, top + (yb - top) * 0.38),
                             (x - bw * 0.2, top + (yb - top) * 0.5), (x - bw * 0.45, top + (yb - top) * 0.45)], "#ffffff"))
    return out


def round_tree(x, base, r, col, dark, rng):
    out = [path("M%s,%s L%s,%s L%s,%s L%s,%s Z" % tuple(f(float(v)) for v in (
        x - r * 0.12, base, x - r * 0.08, base - r * 1.2, x + r * 0.08, base - r * 1.2, x + r * 0.12, base)),
        fill=WOOD, stroke=OL, sw=3)]
    out.append(path(blob(x, base - r * 1.55, r, 9, rng, 0.15), fill=col, stroke=OL, sw=3))
    out.append(path(blob(x + r * 0.2, base - r * 1.35, r * 0.7, 7, rng, 0.15), fill=dark, opacity=0.35))
    out.append(circle(x - r * 0.35, base - r * 1.9, r * 0.3, "#ffffff", opacity=0.15))
    return out


def dead_tree(x, base, h, col, rng):
    d = "M%s,%s L%s,%s" % (f(x - 10.0), f(float(base)), f(x - 4.0), f(base - h * 0.6))
    out = []
    limbs = ["M%s,%s L%s,%s" % tuple(f(float(v)) for v in (x - 12, base, x - 2, base - h))]
    for k in range(4):
        y = base - h * (0.45 + 0.13 * k)
        side = 1 if k % 2 == 0 else -1
        ex, ey = x + side * h * rng.uniform(0.25, 0.4), y - h * rng.uniform(0.12, 0.25)
        limbs.append("M%s,%s Q%s,%s %s,%s" % tuple(f(float(v)) for v in (x - 4, y, (x + ex) / 2, y, ex, ey)))
    for d in limbs:
        out.append(path(d, stroke=OL, sw=h * 0.07 + 6))
    for i, d in enumerate(limbs):
        out.append(path(d, stroke=col, sw=h * 0.07 if i == 0 else h * 0.035))
    return out


def tombstone(x, base, w, h, col, cross=False):
    if cross:
        return [path("M%s,%s L%s,%s M%s,%s L%s,%s" % tuple(f(float(v)) for v in (
            x, base, x, base - h, x - w * 0.4, base - h * 0.7, x + w * 0.4, base - h * 0.7)), stroke=OL, sw=w * 0.3 + 6),
            path("M%s,%s L%s,%s M%s,%s L%s,%s" % tuple(f(float(v)) for v in (
                x, base, x, base - h, x - w * 0.4, base - h * 0.7, x + w * 0.4, base - h * 0.7)), stroke=col, sw=w * 0.3)]
    d = "M%s,%s L%s,%s A%s,%s 0 0 1 %s,%s L%s,%s Z" % tuple(f(float(v)) for v in (
        x - w / 2, base, x - w / 2, base - h + w / 2, w / 2, w / 2, x + w / 2, base - h + w / 2, x + w / 2, base))
    return [path(d, fill=col, stroke=OL, sw=4),
            path("M%s,%s L%s,%s" % tuple(f(float(v)) for v in (x - w * 0.22, base - h * 0.6, x + w * 0.22, base - h * 0.6)),
                 stroke=mix(col, OL, 0.4), sw=4),
            path("M%s,%s L%s,%s" % tuple(f(float(v)) for v in (x - w * 0.22, base - h * 0.45, x + w * 0.12, base - h * 0.45)),
                 stroke=mix(col, OL, 0.4), sw=4)]


def crystal(x, base, h, w, col, light, rot=0):
    tip = (x, base - h)
    pts_ = [(x - w / 2, base), (x - w / 2, base - h * 0.72), tip, (x + w / 2, base - h * 0.72), (x + w / 2, base)]
    return [g([poly(pts_, col, OL, 4), poly([(x - w / 2, base - h * 0.72), tip, (x, base - h * 0.7), (x, base)], light, opacity=0.6),
               pline([(x, base - h * 0.7), (x, base)], OL, 2, opacity=0.5)],
              transform="rotate(%s %s %s)" % (f(float(rot)), f(float(x)), f(float(base))) if rot else None)]


def castle(x, base, sc, col, dark, flag):
    out = []
    def tower(tx, tw, th):
        o = [rect(tx - tw / 2, base - th, tw, th, col, stroke=OL, sw=4)]
        for k in range(3):
            o.append(rect(tx - tw / 2 + k * tw / 3 + 2, base - th - tw * 0.16, tw / 3 - 6, tw * 0.18, col, stroke=OL, sw=3))
        o.append(poly([(tx - tw * 0.62, base - th - tw * 0.14), (tx, base - th - tw * 1.1), (tx + tw * 0.62, base - th - tw * 0.14)],
                      dark, OL, 4))
        o.append(pline([(tx, base - th - tw * 1.1), (tx, base - th - tw * 1.5)], OL, 3))
        o.append(poly([(tx, base - th - tw * 1.5), (tx + tw * 0.5, base - th - tw * 1.4), (tx, base - th - tw * 1.3)], flag, OL, 2))
        o.append(rect(tx - tw * 0.1, base - th * 0.75, tw * 0.2, tw * 0.3, OL, rx=tw * 0.1))
        return o
    out += tower(x - 150 * sc, 70 * sc, 230 * sc)
    out += tower(x + 150 * sc, 70 * sc, 230 * sc)
    out.append(rect(x - 130 * sc, base - 160 * sc, 260 * sc, 160 * sc, col, stroke=OL, sw=4))
    for k in range(7):
        out.append(rect(x - 130 * sc + k * 38 * sc + 4, base - 180 * sc, 26 * sc, 22 * sc, col, stroke=OL, sw=3))
    out.append(path("M%s,%s L%s,%s A%s,%s 0 0 1 %s,%s L%s,%s Z" % tuple(f(float(v)) for v in (
        x - 36 * sc, base, x - 36 * sc, base - 70 * sc, 36 * sc, 36 * sc, x + 36 * sc, base - 70 * sc, x + 36 * sc, base)),
        fill=dark, stroke=OL, sw=4))
    out += tower(x, 90 * sc, 300 * sc)
    return out


def ground_band(s, rng, top_col, body_col, deep_col, lip_col=None, blades=None, stones_col=None, wobble=6):
    """The earth below GROUND_Y: a lip (grass, sand, snow...) then darker soil."""
    out = []
    gy = GROUND_Y
    p = [(-20 + i * 80, gy + rng.uniform(-wobble, wobble)) for i in range(27)]
    d = "M-40,%d L" % BG_H + smooth_open(p, 0.3)[1:] + " L1960,%d Z" % BG_H
    out.append(path(d, fill=s.lin([(0, body_col), (1, deep_col)]), stroke=OL, sw=5))
    if stones_col:
        for k in range(26):
            x = rng.uniform(0, BG_W)
            y = rng.uniform(gy + 90, BG_H - 20)
            r = rng.uniform(8, 22)
            out.append(ellipse(x, y, r * 1.4, r, stones_col, mix(stones_col, OL, 0.5), 2.5, opacity=0.8))
    # darker band where the ground falls away to the bottom of the screen
    out.append(rect(-10, BG_H - 60, BG_W + 20, 70, deep_col, opacity=0.6))
    if lip_col:
        # a wide top surface, so the three lanes all stand on it
        lip = [(x, y + 56 + rng.uniform(-5, 5)) for x, y in p]
        top = [(x, y - 4) for x, y in p]
        d2 = smooth_open(top, 0.3) + " L" + smooth_open(lip[::-1], 0.3)[1:] + " Z"
        out.append(path(d2, fill=s.lin([(0, lip_col), (1, mix(lip_col, top_col, 0.5))]), stroke=OL, sw=4))
        out.append(path(smooth_open([(x, y - 8) for x, y in lip], 0.3), stroke=mix(lip_col, OL, 0.25), sw=5, opacity=0.5))
        out.append(path(smooth_open([(x, y + 1) for x, y in p], 0.3), stroke="#ffffff", sw=3, opacity=0.3))
    if blades:
        zig = "M-20,%d" % (gy + 4)
        for i in range(160):
            x = -20 + i * 12.4
            zig += " L%s,%s L%s,%s" % (f(x + 4.0), f(gy - 6 - rng.uniform(0, 12)), f(x + 8.0), f(gy + 2.0))
        out.append(path(zig + " L1940,%d L1940,%d L-20,%d Z" % (gy + 10, gy + 10, gy + 10), fill=blades, stroke=OL, sw=2.5))
    return out


def sky(s, top, bot, horizon=GROUND_Y):
    return [rect(0, 0, BG_W, BG_H, s.lin([(0, top), (horizon / float(BG_H), bot), (1, bot)]))]


def glow_disc(s, cx, cy, r, core, halo, halo_r=None):
    hr = halo_r or r * 3
    return [circle(cx, cy, hr, s.rad([(0, halo, 0.55), (0.4, halo, 0.2), (1, halo, 0)])),
            circle(cx, cy, r, core, mix(core, OL, 0.25), 4)]


def stars(rng, n, ymax, col="#ffffff"):
    out = []
    for k in range(n):
        x, y = rng.uniform(0, BG_W), rng.uniform(0, ymax)
        if k % 6 == 0:
            out.append(poly(star_points(x, y, 9, 2.5, 4), col, opacity=0.9))
        else:
            out.append(circle(x, y, rng.uniform(1.5, 3.2), col, opacity=rng.uniform(0.5, 0.95)))
    return out


def bg_meadow(s, rng):
    it = sky(s, "#5fb8f0", "#c8f0ff")
    it += glow_disc(s, 1580, 190, 80, "#fff6b0", "#fff2a0")
    for (x, y, sc) in ((300, 180, 1.2), (900, 120, 0.9), (1320, 260, 0.8), (1800, 120, 1.0)):
        it += cloud(x, y, sc, "#ffffff")
    it.append(path(ridge(rng, 560, 120, 8), fill="#a8d8a0"))
    it.append(path(ridge(rng, 660, 100, 6), fill="#7cc46a", stroke=OL, sw=4))
    for k in range(9):
        it += round_tree(rng.uniform(500, 1900), rng.uniform(690, 720), rng.uniform(30, 45), "#4ea848", "#2a6432", rng)
    it.append(path(ridge(rng, 770, 50, 5), fill="#62b44e", stroke=OL, sw=4))
    it += ground_band(s, rng, "#6fc04a", "#9a6a3e", "#5a3a22", lip_col="#6fc04a", blades="#5aaa3a", stones_col="#b08a5a")
    for k in range(22):
        x, y = rng.uniform(20, 1900), rng.uniform(760, 805)
        col = rng.choice(["#ffffff", "#ffd23a", "#ff7aa8", "#b48aff"])
        it.append(poly(star_points(x, y, 7, 3.5, 5), col, OL, 1.5))
        it.append(circle(x, y, 2.2, "#ffb02a"))
    return it


def bg_forest(s, rng):
    it = sky(s, "#3f8f8a", "#c6ecc0")
    for k in range(7):
        x = 80 + k * 300
        it.append(poly([(x - 40, 0), (x + 40, 0), (x + 220, 820), (x + 60, 820)], "#ffffff", opacity=0.08))
    for k in range(16):
        it += pine(rng.uniform(-20, 1940), 700, rng.uniform(320, 420), "#5a9a78", "#3a7a60")
    it.append(path(ridge(rng, 720, 40, 8), fill="#3f7a5a"))
    for k in range(13):
        it += pine(rng.uniform(300, 1940), 790, rng.uniform(260, 360), "#2f7a45", "#1e5030")
    it.append(path(ridge(rng, 800, 30, 8), fill="#2f6a3a", stroke=OL, sw=4))
    it += ground_band(s, rng, "#4a9a3a", "#6a4a2e", "#3a2616", lip_col="#4a9a3a", blades="#3f8a30", stones_col="#7a8a6a")
    for k in range(10):
        x = rng.uniform(30, 1890)
        y = rng.uniform(790, 808)
        it.append(rect(x - 3, y - 14, 6, 16, "#f4ead8", rx=2, stroke=OL, sw=2))
        it.append(path("M%s,%s A12,10 0 0 1 %s,%s Z" % (f(x - 13), f(y - 12), f(x + 13), f(y - 12)), fill="#e0443a", stroke=OL, sw=2.5))
        it.append(circle(x - 4, y - 18, 2.4, "#ffffff"))
    return it


def bg_desert(s, rng):
    it = sky(s, "#f4a04a", "#ffe8a8")
    it += glow_disc(s, 1380, 300, 130, "#fff2c0", "#ffd27a")
    it.append(path(ridge(rng, 600, 180, 10, sharp=True), fill="#e8a86a", opacity=0.7))
    it.append(path(ridge(rng, 690, 90, 5), fill="#e8b06a", stroke=OL, sw=4))
    # a far pyramid and mesa
    it.append(poly([(380, 690), (560, 470), (740, 690)], "#d49050", OL, 4))
    it.append(poly([(560, 470), (740, 690), (600, 690)], "#b8743c", opacity=0.8))
    it.append(path("M1500,700 L1530,560 L1760,560 L1790,700 Z", fill="#c87a48", stroke=OL, sw=4))
    it.append(path(ridge(rng, 780, 60, 5), fill="#f0c078", stroke=OL, sw=4))
    for (x, h) in ((260, 150), (1120, 120), (1720, 170)):
        base = 800
        cac = "#5aa84a"
        it.append(rect(x - 16, base - h, 32, h, cac, rx=16, stroke=OL, sw=4))
        it.append(path("M%s,%s L%s,%s L%s,%s" % tuple(f(float(v)) for v in (x - 14, base - h * 0.45, x - 44, base - h * 0.45,
                                                                        x - 44, base - h * 0.8)), stroke=OL, sw=24))
        it.append(path("M%s,%s L%s,%s L%s,%s" % tuple(f(float(v)) for v in (x - 14, base - h * 0.45, x - 44, base - h * 0.45,
                                                                        x - 44, base - h * 0.8)), stroke=cac, sw=16))
        it.append(path("M%s,%s L%s,%s L%s,%s" % tuple(f(float(v)) for v in (x + 14, base - h * 0.6, x + 40, base - h * 0.6,
                                                                        x + 40, base - h * 0.9)), stroke=OL, sw=22))
        it.append(path("M%s,%s L%s,%s L%s,%s" % tuple(f(float(v)) for v in (x + 14, base - h * 0.6, x + 40, base - h * 0.6,
                                                                        x + 40, base - h * 0.9)), stroke=cac, sw=14))
        it.append(rect(x - 6, base - h + 10, 6, h - 20, "#8ad070", rx=3, opacity=0.6))
    it += ground_band(s, rng, "#f4cc80", "#e0a860", "#a8703c", lip_col="#f8d890", stones_col="#c89050")
    for k in range(6):
        x = rng.uniform(100, 1800)
        it.append(path("M%s,%s q30,-14 60,0" % (f(x), f(rng.uniform(880, 1000))), stroke="#f8d890", sw=4, opacity=0.7))
    return it


def bg_snow(s, rng):
    it = sky(s, "#8ab8e8", "#e8f6ff")
    peaks = []
    for i in range(9):
        x = -40 + i * 250 + rng.uniform(-40, 40)
        top = rng.uniform(300, 420)
        peaks.append((x, top))
    for x, top in peaks:
        w = (620 - top) * 0.9
        it.append(poly([(x - w, 640), (x, top), (x + w, 640)], "#9ab8dc", OL, 4))
        it.append(poly([(x, top), (x + w, 640), (x + w * 0.2, 640)], "#7a98c0", opacity=0.6))
        c = 0.32
        it.append(poly([(x, top), (x + w * c, top + (640 - top) * c), (x + w * c * 0.4, top + (640 - top) * c * 0.8),
                        (x, top + (640 - top) * c * 1.05), (x - w * c * 0.5, top + (640 - top) * c * 0.8),
                        (x - w * c, top + (640 - top) * c)], "#ffffff", OL, 3))
    it.append(path(ridge(rng, 700, 80, 6), fill="#dcecf8", stroke=OL, sw=4))
    for k in range(12):
        it += pine(rng.uniform(0, 1920), rng.uniform(770, 800), rng.uniform(180, 260), "#3f7a6a", "#2a5a4a", snow=True)
    it += ground_band(s, rng, "#ffffff", "#b8cce0", "#7a90b0", lip_col="#ffffff", stones_col="#98aac4")
    for k in range(70):
        it.append(circle(rng.uniform(0, BG_W), rng.uniform(0, 1000), rng.uniform(2.5, 6), "#ffffff", opacity=0.85))
    return it


def bg_swamp(s, rng):
    it = sky(s, "#56705a", "#b8c8a0")
    it += glow_disc(s, 420, 230, 70, "#f0f0c0", "#e0e8b0")
    it.append(path(ridge(rng, 640, 80, 7), fill="#6a8468"))
    for k in range(8):
        it += dead_tree(rng.uniform(0, 1920), 720, rng.uniform(220, 320), "#4a4a3a", rng)
    it.append(path(ridge(rng, 740, 40, 7), fill="#4a6a46", stroke=OL, sw=4))
    it.append(rect(0, 600, BG_W, 200, s.lin([(0, "#d8e8c8", 0), (0.6, "#d8e8c8", 0.5), (1, "#d8e8c8", 0)])))
    it += ground_band(s, rng, "#5a7a3a", "#4a4a2e", "#2a2a1a", lip_col="#5a7a3a", blades="#4a6a2a")
    for (x, w) in ((300, 260), (1000, 340), (1600, 220)):
        y = rng.uniform(900, 980)
        it.append(ellipse(x, y, w / 2, 30, "#3a5a4a", OL, 4))
        it.append(ellipse(x - w * 0.1, y - 6, w * 0.3, 10, "#8ab0a0", opacity=0.45))
        it.append(path("M%s,%s a22,14 0 1 0 10,-10 Z" % (f(x + w * 0.2), f(y)), fill="#6aa84a", stroke=OL, sw=2.5))
    for k in range(10):
        x = rng.uniform(20, 1900)
        it.append(pline([(x, 812), (x + rng.uniform(-8, 8), 740)], "#3a4a2a", 4))
        it.append(rect(x - 5, 730, 10, 30, "#7a4a2a", rx=5, stroke=OL, sw=2.5))
    return it


def bg_volcano(s, rng):
    it = sky(s, "#3a1620", "#e0603a")
    it.append(poly([(700, 760), (980, 260), (1120, 260), (1420, 760)], "#4a2a2e", OL, 5))
    it.append(ellipse(1050, 262, 72, 14, "#ffb02a", OL, 4))
    it.append(path("M1010,268 Q1000,400 960,520 Q990,430 1040,270 Z M1080,268 Q1120,380 1180,470 Q1110,400 1090,268 Z",
                   fill="#ff7a1a"))
    for k in range(6):
        it += cloud(1050 + rng.uniform(-80, 80) + k * 30, 200 - k * 40, 0.6 + k * 0.15, "#5a4a50", 0.8, "#3a2a30")
    it.append(path(ridge(rng, 700, 120, 10, sharp=True), fill="#2e1a22", stroke=OL, sw=4))
    it.append(path(ridge(rng, 790, 40, 6), fill="#3a2228", stroke=OL, sw=4))
    it += ground_band(s, rng, "#4a2e2e", "#3a2226", "#1e1014", lip_col="#7e5046", stones_col="#2a1418")
    for k in range(8):
        x, y = rng.uniform(0, 1800), rng.uniform(870, 1040)
        d = "M%s,%s l%s,%s l%s,%s l%s,%s" % tuple(f(float(v)) for v in (
            x, y, 40, rng.uniform(-14, 14), 40, rng.uniform(-14, 14), 50, rng.uniform(-10, 10)))
        it.append(path(d, stroke="#ff6a1a", sw=8))
        it.append(path(d, stroke="#ffd23a", sw=3))
    for k in range(40):
        it.append(circle(rng.uniform(0, BG_W), rng.uniform(0, 780), rng.uniform(2, 4.5), "#ffb02a", opacity=rng.uniform(0.4, 0.9)))
    return it


def bg_night(s, rng):
    it = sky(s, "#0e1640", "#3a4a8a")
    it += stars(rng, 110, 600)
    it += glow_disc(s, 1500, 200, 90, "#f4f0d0", "#c8d0ff")
    it.append(circle(1470, 180, 18, "#d8d4b8", opacity=0.7))
    it.append(circle(1530, 235, 12, "#d8d4b8", opacity=0.7))
    it.append(path(ridge(rng, 620, 140, 8), fill="#243060"))
    it.append(path(ridge(rng, 720, 80, 6), fill="#1c2650", stroke=OL, sw=4))
    for k in range(8):
        it += round_tree(rng.uniform(0, 1920), rng.uniform(790, 810), rng.uniform(32, 48), "#1e3a4a", "#0a1a2a", rng)
    it += ground_band(s, rng, "#2a4a4a", "#2a2a3e", "#12121e", lip_col="#3e6e5c", blades="#2e5a4a", stones_col="#3a3a50")
    for k in range(26):
        x, y = rng.uniform(0, BG_W), rng.uniform(500, 900)
        it.append(circle(x, y, 9, s.rad([(0, "#f4ff8a", 0.9), (1, "#f4ff8a", 0)])))
        it.append(circle(x, y, 2.5, "#ffffc0"))
    return it


def bg_castle(s, rng):
    it = sky(s, "#f08a5a", "#ffd8a0")
    it += glow_disc(s, 960, 620, 140, "#fff0a0", "#ffb060")
    for (x, y, sc) in ((240, 200, 1.0), (1600, 160, 1.2)):
        it += cloud(x, y, sc, "#ffd0b0", 0.9, "#e89a80")
    it.append(path(ridge(rng, 700, 60, 6), fill="#b86a5a"))
    it += castle(1300, 720, 1.2, "#9a7a8a", "#6a4a62", "#e0443a")
    it.append(path(ridge(rng, 740, 20, 6), fill="#8a5a5a", stroke=OL, sw=4))
    # stone road of the courtyard
    it += ground_band(s, rng, "#a8a0b0", "#8e879c", "#4a4458", lip_col="#b9b3c4", wobble=2)
    for row in range(5):
        y = GROUND_Y + 30 + row * 48
        off = (row % 2) * 60
        for k in range(17):
            it.append(rect(k * 120 - off, y, 116, 44, STONE if (k + row) % 3 else STONE_L, rx=6, stroke=STONE_D, sw=3,
                           opacity=0.55))
    for x in (120, 620, 1820):
        it.append(rect(x - 12, 560, 24, 260, WOOD_D, stroke=OL, sw=4))
        it.append(path("M%d,570 L%d,570 L%d,700 L%d,680 L%d,700 Z" % (x + 12, x + 110, x + 110, x + 61, x + 12),
                       fill=s.lin([(0, "#e0443a"), (1, "#9a1f38")]), stroke=OL, sw=4))
        it.append(poly(star_points(x + 61, 620, 18, 8, 5), GOLD_L, OL, 2))
    return it


def bg_graveyard(s, rng):
    it = sky(s, "#2a1a40", "#7a5a90")
    it += stars(rng, 50, 400)
    it += glow_disc(s, 400, 220, 110, "#f0eedc", "#c8b8ff")
    it.append(path(ridge(rng, 660, 100, 6), fill="#3a2a50"))
    it.append(path("M1400,700 L1400,520 L1440,460 L1480,520 L1480,700 Z M1480,700 L1480,580 L1620,580 L1620,700 Z",
                   fill="#2a1e3a", stroke=OL, sw=4))
    it.append(poly([(1430, 460), (1440, 400), (1450, 460)], "#2a1e3a", OL, 3))
    it.append(rect(1430, 540, 20, 28, "#ffd27a", rx=10, opacity=0.8))
    it += dead_tree(260, 790, 340, "#2e2238", rng)
    it.append(path(ridge(rng, 760, 30, 6), fill="#2e2440", stroke=OL, sw=4))
    for k in range(14):
        x = 300 + k * 120 + rng.uniform(-30, 30)
        it += tombstone(x, 800 + rng.uniform(-4, 6), rng.uniform(46, 70), rng.uniform(70, 110), "#8a8098", cross=(k % 4 == 1))
    it += ground_band(s, rng, "#4a4a3e", "#3a3040", "#1a1420", lip_col="#62705a", blades="#4e5e46", stones_col="#4a4058")
    it.append(rect(0, 680, BG_W, 180, s.lin([(0, "#c8b8e0", 0), (0.5, "#c8b8e0", 0.35), (1, "#c8b8e0", 0)])))
    return it


def bg_crystal_cave(s, rng):
    it = [rect(0, 0, BG_W, BG_H, s.lin([(0, "#120c2a"), (0.7, "#2e2058"), (1, "#1a1232")]))]
    it.append(ellipse(960, 520, 900, 380, s.rad_user([(0, "#6a4ad0", 0.5), (1, "#6a4ad0", 0)], 960, 520, 900, 380)))
    it.append(path(ridge(rng, 700, 160, 12, sharp=True), fill="#2a1e4a"))
    for k in range(7):
        x = rng.uniform(100, 1800)
        it += crystal(x, 720, rng.uniform(120, 220), rng.uniform(40, 60), "#4ad8e8", "#c8ffff", rng.uniform(-18, 18))
    it.append(path(ridge(rng, 790, 40, 8), fill="#241a40", stroke=OL, sw=4))
    # stalactites hanging from the roof
    d = "M-20,0"
    x = -20
    while x < 1940:
        w = rng.uniform(50, 110)
        d += " L%s,%s L%s,0" % (f(x + w / 2), f(rng.uniform(60, 220)), f(x + w))
        x += w
    it.append(path(d + " Z", fill="#1a1232", stroke=OL, sw=4))
    it += ground_band(s, rng, "#3a2a60", "#2e2250", "#140e26", lip_col="#5e4e98", stones_col="#3a2e60")
    for k in range(9):
        x = rng.uniform(0, 1900)
        col = rng.choice([("#e05cff", "#ffd0ff"), ("#4ad8e8", "#c8ffff"), ("#7a8aff", "#d8dcff")])
        it.append(circle(x, 800, 60, s.rad([(0, col[0], 0.45), (1, col[0], 0)])))
        it += crystal(x, 812, rng.uniform(50, 90), rng.uniform(20, 30), col[0], col[1], rng.uniform(-25, 25))
    return it


def bg_demon_realm(s, rng):
    it = sky(s, "#1a0610", "#b0202e")
    # a burning eye where the moon would be
    it += glow_disc(s, 960, 230, 100, "#ffb02a", "#ff3a1a", 380)
    it.append(ellipse(960, 230, 22, 80, "#2a0608"))
    for k in range(5):
        it += cloud(rng.uniform(0, 1920), rng.uniform(80, 400), rng.uniform(0.8, 1.3), "#4a1420", 0.85, "#2a0a12")
    it.append(path(ridge(rng, 650, 300, 14, sharp=True), fill="#2a0a14", stroke=OL, sw=4))
    for (x, y, r) in ((360, 420, 70), (1540, 360, 90), (1780, 520, 50)):
        it.append(path("M%s,%s L%s,%s L%s,%s L%s,%s Z" % tuple(f(float(v)) for v in (
            x - r, y, x + r, y, x + r * 0.3, y + r * 1.3, x - r * 0.4, y + r * 0.9)), fill="#3a1420", stroke=OL, sw=4))
        it.append(rect(x - r, y - 8, 2 * r, 12, "#5a2a2e", rx=6, stroke=OL, sw=3))
    it.append(path(ridge(rng, 790, 40, 8), fill="#3a0e16", stroke=OL, sw=4))
    it += ground_band(s, rng, "#4a1a1e", "#36121a", "#12040a", lip_col="#7e3832", stones_col="#220810")
    it.append(path("M-20,990 C300,950 600,1030 960,980 C1300,940 1600,1020 1940,970 L1940,1040 C1600,1080 1300,1000 960,1040 "
                   "C600,1080 300,1010 -20,1050 Z", fill=s.lin([(0, "#ffd23a"), (1, "#ff4a1a")]), stroke=OL, sw=4))
    for k in range(40):
        it.append(circle(rng.uniform(0, BG_W), rng.uniform(0, 800), rng.uniform(2, 4), "#ff7a3a", opacity=rng.uniform(0.4, 0.9)))
    return it


BG_LEVELS = [bg_meadow, bg_forest, bg_desert, bg_snow, bg_swamp, bg_volcano, bg_night, bg_castle, bg_graveyard,
             bg_crystal_cave, bg_demon_realm]


def make_bg(fn, seed):
    s = Svg(BG_W, BG_H)
    s.add(fn(s, random.Random(seed)))
    return s


for _i, _fn in enumerate(BG_LEVELS):
    art("bg_level_%d" % _i)(lambda fn=_fn, i=_i: make_bg(fn, 100 + i))


# ===========================================================================
# Cards, 200 x 280. Battle cards show their shot and level pips; the four
# collectible cards carry a rarity frame (bronze, silver, violet, gold).

CW, CH = 200, 280
RARITY = {"bronze": ("#f0b880", "#b8703a", "#6a3a1a"), "silver": ("#ffffff", "#b8c4d8", "#5a6a88"),
          "violet": ("#e8b8ff", "#a04ad8", "#4a1a7a"), "gold": (GOLD_L, GOLD, GOLD_D)}


def card_base(s, face_top, face_bot, frame="gold", dim=False):
    fl, fb, fd = RARITY[frame]
    it = [rect(6, 10, CW - 8, CH - 8, OL, rx=22, opacity=0.3)]
    it.append(rect(4, 4, CW - 8, CH - 10, s.lin([(0, fl), (0.5, fb), (1, fd)], 0, 0, 100, 100), rx=22, stroke=OL, sw=OLW))
    it.append(rect(18, 18, CW - 36, CH - 66, s.lin([(0, face_top), (1, face_bot)]), rx=14, stroke=OL, sw=4))
    # light rays behind the emblem
    for k in range(8):
        a = math.radians(k * 45 + 22)
        it.append(poly([(100, 118), (100 + 130 * math.cos(a - 0.16), 118 + 130 * math.sin(a - 0.16)),
                        (100 + 130 * math.cos(a + 0.16), 118 + 130 * math.sin(a + 0.16))], "#ffffff", opacity=0.0 if dim else 0.1))
    it.append(rect(18, 18, CW - 36, CH - 66, "none", rx=14, stroke=OL, sw=4))
    it.append(rect(26, CH - 44, CW - 52, 28, mix(fd, OL, 0.3), rx=12, stroke=OL, sw=3))
    return it


def pips(n, total=3, cy=CH - 30, col=GOLD_L):
    out = []
    for i in range(total):
        x = 100 + (i - (total - 1) / 2.0) * 30
        out.append(poly(star_points(x, cy, 12, 5.5, 5), col if i < n else "#5a4a60", OL, 2.5))
    return out


def card_emblem_shot(s, shot, sc=1.3):
    return embed(s, shot, "translate(100 120) rotate(-40) scale(%s) translate(%s %s)" % (
        f(sc), f(-shot.w / 2.0), f(-shot.h / 2.0)))


def battle_card(kind, level):
    s = Svg(CW, CH)
    frame = ["bronze", "silver", "gold"][level - 1]
    if kind == "fire":
        s.add(card_base(s, "#ffb060", "#c8341c", frame))
    else:
        s.add(card_base(s, "#c8f4ff", "#3a7fd0", frame))
    s.add(circle(100, 118, 70, s.rad([(0, "#ffffff", 0.55), (1, "#ffffff", 0)])))
    s.add(card_emblem_shot(s, shot_arrow(kind, level), 1.05 + 0.08 * level))
    s.add(pips(level))
    return s


for _k in ("fire", "air"):
    for _lv in (1, 2, 3):
        art("card_%s_%d" % (_k, _lv))(lambda k=_k, lv=_lv: battle_card(k, lv))


def ability_card(active):
    s = Svg(CW, CH)
    if active:
        s.add(card_base(s, "#7a1a3a", "#2a0a1a", "gold"))
        s.add(circle(100, 118, 80, s.rad([(0, "#ff7a1a", 0.7), (1, "#ff3a1a", 0)])))
        s.add(embed(s, shot_fire_ability(), "translate(100 120) rotate(-35) scale(1.05) translate(-100 -40)"))
    else:
        s.add(card_base(s, "#6a6474", "#3a3444", "silver", dim=True))
        s.add(embed(s, shot_fire_ability(), "translate(100 120) rotate(-35) scale(1.05) translate(-100 -40)", opacity=0.35))
        s.add(rect(18, 18, CW - 36, CH - 66, "#2a1d2e", rx=14, opacity=0.35))
        s.add(g(lock_items(s, 100, 130, 0.8)))
    # the red gem price marker in the footer
    s.add(g(gem(s, 100, CH - 30, 13, "#ff9aa0", "#e02a3a", "#8a0f24")))
    return s


art("card_ability_active")(lambda: ability_card(True))
art("card_ability_inactive")(lambda: ability_card(False))


def boulder_shot():
    s = Svg(130, 60)
    rng = random.Random(17)
    for k in range(4):
        s.add(circle(18 + k * 14, 30 + rng.uniform(-8, 8), 5 + k, "#a88a6a", OL, 2, opacity=0.5 + k * 0.1))
    s.add(path(blob(92, 30, 26, 9, rng, 0.16), fill=shade(s, "#9a7a5a", 0.3, 0.3), stroke=OL, sw=4))
    s.add(path("M80,20 L92,32 L104,24 M92,32 L90,46", stroke=OL, sw=3))
    for k in range(3):
        s.add(poly([(78 + k * 14, 8 + (k % 2) * 4), (84 + k * 14, -2 + (k % 2) * 4), (90 + k * 14, 8 + (k % 2) * 4)],
                   "#6ad05a", OL, 2.5))
    return s


COLLECTIBLE = [
    ("card_common", "bronze", ("#ffb060", "#c8341c"), lambda: shot_arrow("fire", 2), 1),
    ("card_rare", "silver", ("#c8f4ff", "#3a7fd0"), lambda: shot_arrow("air", 2), 2),
    ("card_epic", "violet", ("#d8c0a0", "#6a4a2e"), boulder_shot, 3),
    ("card_legend", "gold", ("#7a1a3a", "#2a0a1a"), shot_fire_ability, 4),
]


def collectible_card(frame, face, shot_fn, stars_n):
    s = Svg(CW, CH)
    s.add(card_base(s, face[0], face[1], frame))
    s.add(circle(100, 118, 76, s.rad([(0, "#ffffff", 0.5), (1, "#ffffff", 0)])))
    shot = shot_fn()
    sc = 150.0 / shot.w * 1.15
    s.add(card_emblem_shot(s, shot, sc))
    s.add(pips(stars_n, 4, col=RARITY[frame][0] if frame != "bronze" else GOLD_L))
    if frame == "gold":
        s.add(poly([(74, 6), (82, -4 + 10), (90, 4), (100, -6 + 10), (110, 4), (118, 6), (126, 6), (122, 22), (78, 22)],
                   s.lin([(0, GOLD_L), (1, GOLD_D)]), OL, 3))
    return s


for _name, _fr, _face, _shot, _n in COLLECTIBLE:
    art(_name)(lambda fr=_fr, face=_face, shot=_shot, n=_n: collectible_card(fr, face, shot, n))


@art("card_frame")
def card_frame():
    # the frame alone, with an open window, for faces drawn by the game
    s = Svg(CW, CH)
    fl, fb, fd = RARITY["gold"]
    d = ("M26,4 L174,4 Q196,4 196,26 L196,248 Q196,270 174,270 L26,270 Q4,270 4,248 L4,26 Q4,4 26,4 Z "
         "M32,18 Q18,18 18,32 L18,200 Q18,214 32,214 L168,214 Q182,214 182,200 L182,32 Q182,18 168,18 Z")
    s.add(path(d, fill=s.lin([(0, fl), (0.5, fb), (1, fd)], 0, 0, 100, 100), stroke=OL, sw=OLW, fill_rule="evenodd"))
    s.add(rect(26, CH - 44, CW - 52, 28, mix(fd, OL, 0.3), rx=12, stroke=OL, sw=3))
    return s


@art("card_back")
def card_back():
    s = Svg(CW, CH)
    s.add(rect(6, 10, CW - 8, CH - 8, OL, rx=22, opacity=0.3))
    s.add(rect(4, 4, CW - 8, CH - 10, s.lin([(0, "#5a4aa8"), (1, "#2a1e5a")]), rx=22, stroke=OL, sw=OLW))
    s.add(rect(18, 18, CW - 36, CH - 38, "none", rx=14, stroke=GOLD, sw=4))
    for y in range(40, 250, 28):
        for x in range(40, 180, 28):
            s.add(poly(star_points(x + (14 if (y // 28) % 2 else 0), y, 6, 2.5, 4), "#8a7ad8", opacity=0.5))
    s.add(circle(100, 135, 46, s.lin([(0, GOLD_L), (1, GOLD_D)]), OL, OLW))
    s.add(poly([(74, 150), (70, 118), (86, 132), (100, 110), (114, 132), (130, 118), (126, 150)], "#ffffff", OL, 4))
    return s


@art("card_slot")
def card_slot():
    s = Svg(CW, CH)
    s.add(rect(6, 6, CW - 12, CH - 12, OL, rx=22, opacity=0.3))
    s.add(rect(6, 6, CW - 12, CH - 12, "none", rx=22, stroke="#ffffff", sw=6, stroke_dasharray="20,14", opacity=0.7))
    s.add(path("M100,110 L100,170 M70,140 L130,140", stroke="#ffffff", sw=10, opacity=0.55))
    return s


@art("card_merge_glow")
def card_merge_glow():
    s = Svg(320, 400)
    s.add(ellipse(160, 200, 158, 198, s.rad([(0, "#ffffff", 0.9), (0.35, "#fff27a", 0.6), (1, "#ffb02a", 0)])))
    for k in range(12):
        a = math.radians(k * 30)
        s.add(poly([(160, 200), (160 + 190 * math.cos(a - 0.07), 200 + 190 * math.sin(a - 0.07)),
                    (160 + 190 * math.cos(a + 0.07), 200 + 190 * math.sin(a + 0.07))], "#fff6c0", opacity=0.35))
    return s


@art("card_selected_glow")
def card_selected_glow():
    s = Svg(240, 320)
    for k, (w, op) in enumerate(((28, 0.18), (18, 0.3), (8, 0.8))):
        s.add(rect(20, 20, 200, 280, "none", rx=28, stroke="#fff27a", sw=w, opacity=op))
    return s


# ===========================================================================
# Main menu: skill-tree pictures, chapter nodes, rewards.

@icon("skill_attack")
def _sk_att(s):
    return [embed(s, sword_icon(), None)]


def sword_icon():
    s = Svg(128, 128)
    s.add(g([sword(s, 30, 100, 45, 96), sword(s, 98, 100, -45, 96)]))
    return s


@icon("skill_health")
def _sk_hp(s):
    d = "M64,112 C30,88 10,66 10,42 C10,22 26,12 40,12 C52,12 60,20 64,30 C68,20 76,12 88,12 C102,12 118,22 118,42 C118,66 98,88 64,112 Z"
    return [path(d, fill=s.lin([(0, "#ff7a8a"), (0.6, "#e0243a"), (1, "#9a1024")]), stroke=OL, sw=7),
            ellipse(38, 36, 14, 9, "#ffffff", opacity=0.55, rot=-30),
            path("M64,46 L64,82 M46,64 L82,64", stroke=OL, sw=18), path("M64,46 L64,82 M46,64 L82,64", stroke="#ffffff", sw=9)]


@icon("skill_speed")
def _sk_spd(s):
    d = "M72,8 L28,70 L60,70 L48,120 L100,50 L68,50 Z"
    return [path(d, fill=s.lin([(0, "#fff6a0"), (1, "#f4a020")]), stroke=OL, sw=7),
            path("M66,20 L40,62", stroke="#ffffff", sw=4, opacity=0.7)]


@icon("skill_coins")
def _sk_coins(s):
    return [coin(s, 44, 78, 30), coin(s, 84, 82, 30), coin(s, 64, 48, 32)]


def node_items(s, locked):
    rim = s.lin([(0, STONE_L), (1, STONE_D)]) if locked else s.lin([(0, GOLD_L), (0.5, GOLD), (1, GOLD_D)])
    face = s.lin([(0, "#6a6474"), (1, "#3a3444")]) if locked else s.lin([(0, "#5aa0f0"), (1, "#1e4f98")])
    pts_ = [(80 + 74 * math.cos(math.radians(a)), 80 + 74 * math.sin(math.radians(a))) for a in range(-90, 270, 60)]
    inner = [(80 + 58 * math.cos(math.radians(a)), 80 + 58 * math.sin(math.radians(a))) for a in range(-90, 270, 60)]
    return [poly([(x, y + 5) for x, y in pts_], OL, opacity=0.3), poly(pts_, rim, OL, OLW), poly(inner, face, OL, 4),
            poly([inner[5], inner[0], inner[1], (80, 70)], "#ffffff", opacity=0.15)]


@art("skill_node")
def skill_node():
    s = Svg(160, 170)
    s.add(node_items(s, False))
    return s


@art("skill_node_locked")
def skill_node_locked():
    s = Svg(160, 170)
    s.add(node_items(s, True))
    s.add(g(lock_items(s, 80, 78, 0.7)))
    return s


@art("skill_link")
def skill_link():
    s = Svg(120, 28)
    s.add(rect(2, 4, 116, 20, STONE_D, rx=10, stroke=OL, sw=4))
    s.add(rect(8, 9, 104, 8, GOLD, rx=4))
    return s


def chapter_node(state):
    s = Svg(150, 160)
    s.add(circle(75, 82, 66, OL, opacity=0.3))
    if state == "locked":
        rim, face = s.lin([(0, STONE_L), (1, STONE_D)]), s.lin([(0, "#6a6474"), (1, "#3a3444")])
    elif state == "done":
        rim, face = s.lin([(0, GOLD_L), (1, GOLD_D)]), s.lin([(0, "#7ae05a"), (1, "#2a8a2a")])
    else:
        rim, face = s.lin([(0, GOLD_L), (1, GOLD_D)]), s.lin([(0, "#ff8a5a"), (1, "#c8241c")])
    if state == "current":
        s.add(circle(75, 76, 74, s.rad([(0, "#fff27a", 0.8), (1, "#fff27a", 0)])))
    s.add(circle(75, 76, 64, rim, OL, OLW))
    s.add(circle(75, 76, 50, face, OL, 4))
    s.add(ellipse(75, 50, 34, 12, "#ffffff", opacity=0.25))
    if state == "locked":
        s.add(g(lock_items(s, 75, 74, 0.62)))
    elif state == "done":
        s.add(g([path("M48,78 L68,98 L104,56", stroke=OL, sw=22), path("M48,78 L68,98 L104,56", stroke="#ffffff", sw=10)]))
    else:
        s.add(embed(s, sword_icon(), "translate(27 28) scale(0.75)"))
    return s


for _st in ("current", "done", "locked"):
    art("chapter_node_%s" % _st)(lambda st=_st: chapter_node(st))


@art("chapter_path_dot")
def chapter_path_dot():
    s = Svg(28, 28)
    s.add(circle(14, 14, 10, "#fff4dc", OL, 4))
    return s


def chest_items(s, opened):
    wood = s.lin([(0, WOOD_L), (1, WOOD_D)])
    band = s.lin([(0, GOLD_L), (1, GOLD_D)])
    it = [ellipse(100, 170, 86, 10, OL, opacity=0.3)]
    if opened:
        it.append(circle(100, 90, 90, s.rad([(0, "#fff6c0", 0.9), (1, "#ffd23a", 0)])))
        # lid thrown back: its dark inside faces us
        it.append(path("M26,86 L174,86 L190,14 L10,14 Z", fill=s.lin([(0, WOOD_D), (1, "#3a2010")]), stroke=OL, sw=OLW))
        it.append(path("M40,80 L160,80 L172,24 L28,24 Z", fill="#2a1608", opacity=0.5))
        for k in range(7):
            it += coin(s, 48 + k * 17, 86 - (k % 2) * 8, 14, 3)
    it.append(rect(18, 84, 164, 84, wood, rx=10, stroke=OL, sw=OLW))
    for x in (38, 150):
        it.append(rect(x, 84, 14, 84, band, stroke=OL, sw=3))
    if not opened:
        it.append(path("M18,86 L182,86 L182,60 Q100,20 18,60 Z", fill=wood, stroke=OL, sw=OLW))
        it.append(path("M38,84 L38,48 L52,42 L52,84 Z M150,84 L150,42 L164,48 L164,84 Z", fill=band, stroke=OL, sw=3))
        it.append(rect(84, 70, 32, 38, band, rx=6, stroke=OL, sw=4))
        it.append(circle(100, 84, 5, OL))
        it.append(path("M30,58 Q100,26 170,58", stroke="#ffffff", sw=4, opacity=0.3))
    else:
        it.append(rect(84, 84, 32, 26, band, rx=6, stroke=OL, sw=4))
    return it


@art("chest")
def chest():
    s = Svg(200, 184)
    s.add(chest_items(s, False))
    return s


@art("chest_open")
def chest_open():
    s = Svg(200, 184)
    s.add(chest_items(s, True))
    return s


@art("coins_pile")
def coins_pile():
    s = Svg(200, 140)
    s.add(ellipse(100, 130, 90, 8, OL, opacity=0.3))
    rng = random.Random(4)
    spots = [(40, 110), (70, 112), (100, 114), (130, 112), (160, 110), (55, 92), (85, 94), (115, 94), (145, 92),
             (70, 74), (100, 76), (130, 74), (85, 56), (115, 56), (100, 38)]
    for (x, y) in spots:
        s.add(ellipse(x, y + 6, 26, 12, GOLD_D, OL, 3.5))
        s.add(ellipse(x, y, 26, 12, s.lin([(0, GOLD_L), (1, GOLD)]), OL, 3.5))
        s.add(ellipse(x, y, 16, 6, "none", GOLD_D, 2))
    s.add(poly(star_points(150, 40, 12, 3, 4), "#ffffff"))
    return s


# ===========================================================================
# Tutorial pieces.

@art("hand_pointer")
def hand_pointer():
    # a gloved hand whose fingertip (the pointing spot) is at the top-left (20, 14)
    s = Svg(140, 170)
    glove = s.lin([(0, "#ffffff"), (1, "#d8d0e0")], 0, 0, 100, 100)
    s.add(g([
        path("M30,16 C30,4 48,4 48,16 L48,70 L60,66 C66,56 80,58 82,68 C88,60 102,62 104,72 C110,66 124,70 124,80 "
             "L124,118 C124,146 106,160 82,160 L66,160 C46,160 34,146 26,128 L10,92 C6,82 18,74 26,82 L30,88 Z",
             fill=glove, stroke=OL, sw=OLW),
        path("M60,66 L62,96 M82,68 L82,98 M104,72 L104,100", stroke=OL, sw=3.5),
        path("M36,20 L36,60", stroke="#ffffff", sw=4, opacity=0.8),
        rect(50, 140, 64, 22, s.lin([(0, "#e0443a"), (1, "#9a1f38")]), rx=8, stroke=OL, sw=4),
    ], transform="translate(8 12) rotate(-18 40 16) scale(0.86)"))
    return s


@art("tutorial_arrow")
def tutorial_arrow():
    # points straight down; the tip is at the bottom centre
    s = Svg(120, 170)
    d = "M36,6 L84,6 L84,96 L114,96 L60,164 L6,96 L36,96 Z"
    s.add(path(d, fill=s.lin([(0, "#fff6a0"), (1, "#f4a020")]), stroke=OL, sw=OLW))
    s.add(path("M46,16 L46,100", stroke="#ffffff", sw=6, opacity=0.6))
    return s


@art("cutout_circle")
def cutout_circle():
    # opaque middle with a soft rim; the overlay is kept out where this is drawn
    s = Svg(256, 256)
    s.add(circle(128, 128, 126, s.rad([(0, "#ffffff"), (0.82, "#ffffff"), (1, "#ffffff", 0)])))
    return s


@art("speech_bubble")
def speech_bubble():
    s = Svg(520, 260)
    d = ("M50,12 L470,12 Q508,12 508,50 L508,170 Q508,208 470,208 L150,208 L96,252 L104,208 L50,208 "
         "Q12,208 12,170 L12,50 Q12,12 50,12 Z")
    s.add(path(d, fill=OL, opacity=0.3, transform="translate(4 6)"))
    s.add(path(d, fill=s.lin([(0, "#ffffff"), (1, CREAM)]), stroke=OL, sw=OLW))
    s.add(rect(40, 24, 440, 14, "#ffffff", rx=7, opacity=0.8))
    return s


@art("overlay_dark")
def overlay_dark():
    s = Svg(64, 64)
    s.add(rect(0, 0, 64, 64, "#120a1a", opacity=0.7))
    return s


@art("demon_shade")
def demon_shade():
    # red vignette over the battlefield while the demon form lasts
    s = Svg(480, 270)
    s.add(rect(0, 0, 480, 270, s.rad([(0, "#ff1a3a", 0), (0.55, "#a0102a", 0.15), (1, "#3a0010", 0.7)])))
    return s


# ===========================================================================
# Title, splash and the intro cut-scene.

def crown(s, cx, cy, w):
    h = w * 0.62
    pts_ = [(cx - w / 2, cy + h / 2), (cx - w / 2 - w * 0.04, cy - h * 0.35), (cx - w * 0.24, cy), (cx, cy - h / 2),
            (cx + w * 0.24, cy), (cx + w / 2 + w * 0.04, cy - h * 0.35), (cx + w / 2, cy + h / 2)]
    out = [poly(pts_, s.lin([(0, GOLD_L), (0.6, GOLD), (1, GOLD_D)]), OL, OLW + 1)]
    out.append(rect(cx - w / 2, cy + h * 0.3, w, h * 0.26, s.lin([(0, GOLD), (1, GOLD_D)]), rx=4, stroke=OL, sw=OLW))
    for (x, y, col) in ((cx - w / 2 - w * 0.04, cy - h * 0.35, "#4ad8e8"), (cx, cy - h / 2, "#e02a3a"),
                        (cx + w / 2 + w * 0.04, cy - h * 0.35, "#4ad8e8")):
        out.append(circle(x, y, w * 0.06, col, OL, 3))
    for k in range(3):
        out.append(ellipse(cx + (k - 1) * w * 0.3, cy + h * 0.43, w * 0.06, w * 0.045, ["#4cbf3a", "#e02a3a", "#3a8fe0"][k], OL, 2.5))
    return out


def big_arrow(s, x0, x1, cy):
    """A long arrow with proper head and fletching, for titles."""
    it = limb([(x0 + 40, cy), (x1 - 50, cy)], 9, s.lin([(0, "#e6b878"), (1, "#a8703a")]), 5)
    it.append(poly([(x1 - 70, cy - 22), (x1, cy), (x1 - 70, cy + 22), (x1 - 56, cy)],
                   s.lin([(0, "#ffffff"), (1, "#8a94a6")]), OL, 5))
    for sgn in (-1, 1):
        it.append(poly([(x0, cy + sgn * 3), (x0 + 20, cy + sgn * 24), (x0 + 96, cy + sgn * 24), (x0 + 82, cy + sgn * 3)],
                       s.lin([(0, "#ff6a6a"), (1, "#a81a2a")]), OL, 4))
    return it


@art("logo")
def logo():
    s = Svg(1200, 620)
    s.add(ellipse(600, 330, 590, 290, s.rad([(0, "#fff2a0", 0.55), (1, "#ffb02a", 0)])))
    s.add(crown(s, 600, 78, 190))
    s.add(title_text(s, "THRONE", 600, 226, 184, "#ffffff", "#ffd23a", depth=0.12, depth_color="#9a4a12", max_w=1080))
    # the arrow shot through the gap between the words
    s.add(g(big_arrow(s, 70, 1130, 0), transform="translate(0 350) rotate(-3 600 0)"))
    s.add(title_text(s, "ARCHER", 600, 478, 200, "#ffe0d0", "#e0443a", depth=0.12, depth_color="#6a1424", max_w=1120))
    return s


def rays(s, cx, cy, r, n, col, op):
    out = []
    for k in range(n):
        a = 2 * math.pi * k / n
        out.append(poly([(cx, cy), (cx + r * math.cos(a - math.pi / n / 2), cy + r * math.sin(a - math.pi / n / 2)),
                         (cx + r * math.cos(a + math.pi / n / 2), cy + r * math.sin(a + math.pi / n / 2))], col, opacity=op))
    return out


@art("bg_splash")
def bg_splash():
    s = Svg(BG_W, BG_H)
    s.add(rect(0, 0, BG_W, BG_H, s.rad([(0, "#5a3aa8"), (0.6, "#2a1a5a"), (1, "#120a2a")])))
    s.add(rays(s, 960, 460, 1400, 24, "#ffffff", 0.05))
    rng = random.Random(8)
    s.add(stars(rng, 60, 1080, "#d8c8ff"))
    s.add(path(ridge(rng, 960, 80, 8), fill="#1a0e3a", stroke=OL, sw=4))
    return s


@art("bg_menu")
def bg_menu():
    # the throne hall: pillars, banners and a carpet leading to the seat
    s = Svg(BG_W, BG_H)
    s.add(rect(0, 0, BG_W, BG_H, s.lin([(0, "#3a2a4e"), (0.7, "#5a4a6e"), (1, "#2a1e3a")])))
    for k in range(5):
        x = 160 + k * 400
        s.add(path("M%d,560 L%d,240 A110,110 0 0 1 %d,240 L%d,560 Z" % (x - 110, x - 110, x + 110, x + 110),
                   fill=s.lin([(0, "#7ab0ff"), (1, "#3a5aa8")]), stroke=OL, sw=5))
        s.add(path("M%d,240 L%d,560 M%d,330 L%d,330" % (x, x, x - 110, x + 110), stroke=OL, sw=6))
        s.add(rays(s, x, 300, 260, 6, "#ffffff", 0.03))
    for k in range(6):
        x = -40 + k * 400
        s.add(rect(x - 60, 80, 120, 760, s.lin([(0, STONE_L), (0.5, STONE), (1, STONE_D)], 0, 0, 100, 0), stroke=OL, sw=5))
        s.add(rect(x - 80, 60, 160, 40, STONE_L, rx=6, stroke=OL, sw=5))
        s.add(rect(x - 80, 820, 160, 40, STONE_L, rx=6, stroke=OL, sw=5))
    for k in range(5):
        x = 160 + k * 400
        s.add(path("M%d,40 L%d,40 L%d,420 L%d,370 L%d,420 Z" % (x - 60, x + 60, x + 60, x, x - 60),
                   fill=s.lin([(0, "#e0443a"), (1, "#8e1a34")]), stroke=OL, sw=5))
        s.add(g(crown(s, x, 170, 70)))
    s.add(rect(0, 860, BG_W, 220, s.lin([(0, "#6a5a7a"), (1, "#2a2238")]), stroke=OL, sw=5))
    for row in range(4):
        for k in range(14):
            s.add(rect(k * 150 - (row % 2) * 75, 868 + row * 54, 146, 50, "none", stroke="#3a3048", sw=3, opacity=0.7))
    s.add(path("M760,1080 L860,860 L1060,860 L1160,1080 Z", fill=s.lin([(0, "#c8344a"), (1, "#7a0e24")]), stroke=OL, sw=5))
    s.add(path("M790,1080 L876,860 M1130,1080 L1044,860", stroke=GOLD, sw=6))
    return s


# --- cut-scene panels, 1600 x 900, one moment of the story each -------------

PW, PH = 1600, 900


def panel_frame(s):
    return [rect(4, 4, PW - 8, PH - 8, "none", rx=30, stroke=OL, sw=10),
            rect(14, 14, PW - 28, PH - 28, "none", rx=22, stroke=GOLD, sw=5)]


def panel_land(s, rng, sky_top, sky_bot, hill, ground, gy=720):
    it = [rect(0, 0, PW, PH, s.lin([(0, sky_top), (0.8, sky_bot)]))]
    it.append(path(ridge(rng, gy - 100, 110, 7, w=PW, bottom=PH), fill=hill, stroke=OL, sw=4))
    it.append(path(ridge(rng, gy, 20, 6, w=PW, bottom=PH), fill=ground, stroke=OL, sw=5))
    return it


def seated_hero(s, x, y, sc, demon=False):
    """Throne with its archer, feet of the plinth at (x, y)."""
    out = [g(throne_items(s), transform="translate(%s %s) scale(%s) translate(-90 -218)" % (f(float(x)), f(float(y)), f(sc)))]
    fig = demon_body() if demon else hero_body()
    bw = demon_bow() if demon else bow()
    hx, hy = (x - 30 * sc, y - 218 * sc + 0 * sc) if not demon else (x - 40 * sc, y - 228 * sc)
    out.append(embed(s, fig, "translate(%s %s) scale(%s)" % (f(float(hx)), f(float(hy)), f(sc))))
    out.append(embed(s, bw, "translate(%s %s) scale(%s)" % (f(float(hx + (fig.w - 12) * sc)), f(float(hy + (64 - bw.h / 2) * sc)), f(sc))))
    return out


def enemy_at(s, name_fn, x, y, sc, flip=False):
    e = name_fn()
    tr = "translate(%s %s) scale(%s %s) translate(%s %s)" % (f(float(x)), f(float(y)), f(-sc if flip else sc), f(sc),
                                                             f(-e.w / 2.0), f(-float(e.h)))
    return embed(s, e, tr)


@art("splash_panel_1")
def splash_panel_1():
    # the kingdom at peace: the archer king on his throne, the castle behind
    s = Svg(PW, PH)
    rng = random.Random(31)
    s.add(panel_land(s, rng, "#5fb8f0", "#d8f4ff", "#7cc46a", "#6fc04a"))
    s.add(glow_disc(s, 1320, 160, 70, "#fff6b0", "#fff2a0"))
    s.add(cloud(300, 150, 1.0, "#ffffff"), cloud(900, 110, 0.8, "#ffffff"))
    s.add(castle(1150, 640, 1.0, "#c8c0d8", "#7a6a98", "#3a8fe0"))
    s.add(seated_hero(s, 520, 760, 2.2))
    s.add(panel_frame(s))
    return s


@art("splash_panel_2")
def splash_panel_2():
    # a dark portal tears open in the mountains
    s = Svg(PW, PH)
    rng = random.Random(32)
    s.add(panel_land(s, rng, "#1a0e3a", "#5a3a7a", "#2a1a4a", "#3a2a4a"))
    s.add(stars(rng, 40, 400))
    s.add(ellipse(1000, 420, 200, 260, s.rad([(0, "#ffffff"), (0.25, "#e05cff"), (0.7, "#6a1a9a"), (1, "#2a0a4a", 0)])))
    for k in range(5):
        r = 60 + k * 36
        s.add(path("M%s,%s A%s,%s 0 0 1 %s,%s" % tuple(f(float(v)) for v in (1000 - r, 420, r, r * 1.3, 1000 + r * 0.6, 420 - r)),
                   stroke="#ffd6ff", sw=5, opacity=0.6 - k * 0.08))
    for k, x in enumerate((760, 880, 1240)):
        s.add(enemy_at(s, _gb, x, 760, 1.6))
    s.add(panel_frame(s))
    return s


@art("splash_panel_3")
def splash_panel_3():
    # the horde marches on the kingdom
    s = Svg(PW, PH)
    rng = random.Random(33)
    s.add(panel_land(s, rng, "#e06a3a", "#ffc880", "#a8503a", "#7a4a3a"))
    s.add(glow_disc(s, 800, 520, 120, "#fff0a0", "#ffb060"))
    s.add(path(ridge(rng, 700, 30, 6, w=PW, bottom=PH), fill="#6a3a2e", stroke=OL, sw=5))
    for (fn, x, y, sc) in ((_cb, 1350, 790, 1.8), (_gb, 1100, 800, 1.7), (_sb, 850, 810, 1.6), (_zb, 620, 800, 1.6),
                           (_gw, 380, 810, 1.6)):
        s.add(enemy_at(s, fn, x, y, sc))
    s.add(enemy_at(s, _fb, 1000, 360, 1.6), enemy_at(s, _fw, 560, 280, 1.4))
    s.add(panel_frame(s))
    return s


@art("splash_panel_4")
def splash_panel_4():
    # the king alone takes up his bow
    s = Svg(PW, PH)
    rng = random.Random(34)
    s.add(panel_land(s, rng, "#3a5a9a", "#a8c8f0", "#5a7aa8", "#5a8a4a"))
    s.add(rays(s, 500, 500, 1300, 18, "#ffffff", 0.07))
    s.add(seated_hero(s, 500, 800, 2.8))
    s.add(enemy_at(s, _gb, 1250, 780, 1.8), enemy_at(s, _cb, 1450, 790, 1.9))
    s.add(panel_frame(s))
    return s


@art("splash_panel_5")
def splash_panel_5():
    # fallen foes give up their souls
    s = Svg(PW, PH)
    rng = random.Random(35)
    s.add(panel_land(s, rng, "#101a3a", "#3a4a8a", "#24305a", "#2a4a4a"))
    s.add(stars(rng, 50, 500))
    for k in range(7):
        x, y = 300 + k * 170, 300 + 120 * math.sin(k * 1.3)
        s.add(embed(s, stone_soul(), "translate(%s %s) scale(2.4)" % (f(x), f(y))))
    s.add(path("M1100,760 C1140,730 1200,730 1260,760 Z", fill="#1a2a2a", stroke=OL, sw=4))
    s.add(g(arrow_items(s, 110, 18, 9), transform="translate(1150 700) rotate(60)"))
    s.add(panel_frame(s))
    return s


@art("splash_panel_6")
def splash_panel_6():
    # the souls wake the demon within the king
    s = Svg(PW, PH)
    rng = random.Random(36)
    s.add(rect(0, 0, PW, PH, s.rad([(0, "#ff6a3a"), (0.45, "#a0102a"), (1, "#1a0410")])))
    s.add(rays(s, 800, 450, 1300, 22, "#ffd23a", 0.1))
    s.add(path(ridge(rng, 800, 20, 6, w=PW, bottom=PH), fill="#2a0a14", stroke=OL, sw=5))
    s.add(seated_hero(s, 760, 840, 3.0, demon=True))
    for k in range(12):
        a = k * 30
        s.add(embed(s, stone_soul(), "translate(%s %s) scale(1.2)" % (f(760 + 420 * math.cos(math.radians(a)) - 38),
                                                                     f(440 + 300 * math.sin(math.radians(a)) - 38))))
    s.add(panel_frame(s))
    return s


@art("splash_panel_7")
def splash_panel_7():
    # arrows of fire and wind rain on the horde
    s = Svg(PW, PH)
    rng = random.Random(37)
    s.add(panel_land(s, rng, "#f08a5a", "#ffd8a0", "#b86a5a", "#8a6a4a"))
    for (fn, x, y, sc) in ((_cb, 1300, 800, 1.8), (_gs, 1050, 800, 1.7), (_ss, 800, 810, 1.5)):
        s.add(enemy_at(s, fn, x, y, sc))
    for k, (kind, x, y, a) in enumerate((("fire", 700, 260, 20), ("air", 980, 200, 28), ("fire", 1200, 320, 34),
                                        ("air", 450, 380, 14))):
        shot = shot_arrow(kind, 3)
        s.add(embed(s, shot, "translate(%d %d) rotate(%d) scale(1.8)" % (x, y, a)))
    s.add(embed(s, burst_fire(), "translate(1180 560) scale(1.3)"))
    s.add(embed(s, burst_air(), "translate(700 600)"))
    s.add(panel_frame(s))
    return s


@art("splash_panel_8")
def splash_panel_8():
    # dawn: the king holds the throne
    s = Svg(PW, PH)
    rng = random.Random(38)
    s.add(panel_land(s, rng, "#ffb070", "#fff0c0", "#8ac46a", "#6fc04a"))
    s.add(rays(s, 800, 700, 1300, 20, "#ffffff", 0.12))
    s.add(glow_disc(s, 800, 700, 150, "#fff6b0", "#fff2a0", 500))
    s.add(path(ridge(rng, 760, 10, 6, w=PW, bottom=PH), fill="#5aaa3a", stroke=OL, sw=5))
    s.add(embed(s, throne_pedestal(), "translate(470 650) scale(2.5)"))
    s.add(seated_hero(s, 800, 660, 2.3))
    s.add(g(crown(s, 800, 90, 130)))
    s.add(panel_frame(s))
    return s


# ===========================================================================
# data/art/README.md is written from this table, so names and notes stay in step.

README_HEAD = """# Pictures of Throne Archer

Written by `tools/art/make_art.py` (run it again after any change; never edit the SVGs by
hand). SDL2_image rasterises them at load; 100 SVG px = 1 world unit. Characters face
left (they come from the right), the hero faces right, shots point right (+x) and are
turned along their flight.

- Backgrounds are 1920 x 1080 (19.2 x 10.8 units). Their walking line lies at y = %d px
  from the top, %s units above the bottom edge; the top surface below it is about 56 px deep,
  room for the three lanes. The throne's plinth and every enemy's feet go on that line.
- Enemy pictures have their feet (the ground shadow) at the bottom edge.
- Bar fills are full-width strips cropped from the left by the fill amount; a fill sits in
  its frame's inner window (bar_frame: 10 px in from each side).
- Icons are 128 px squares of a white glyph in the ink outline, made to sit on the
  buttons; particles are white so the particle system can tint them.
- Cards are 200 x 280.

| name | what it shows |
|---|---|
"""

DESCRIPTIONS = {
    "arrow": "the plain arrow in flight",
    "bow_string_arrow": "the arrow resting on the drawn string, with a gleam",
    "bow": "the hero's wooden bow, string on the left",
    "demon_bow": "the demon form's bone bow",
    "hero_body": "the archer seated, facing right, bow hand at the right edge",
    "demon_body": "the demon form seated, 20 px larger than the hero",
    "throne": "the throne the archer sits on",
    "throne_white": "white silhouette of the throne for the hit flash",
    "throne_pedestal": "stone steps with a carpet that the throne stands on",
    "trajectory_dot": "one dot of the aiming line",
    "banner_ready": "red ribbon banner \"READY\"",
    "banner_wave_completed": "blue ribbon banner \"WAVE COMPLETED\"",
    "caption_fight": "burst caption \"FIGHT!\"",
    "title_victory": "title \"VICTORY\" of the level-complete panel",
    "title_defeat": "title \"DEFEAT\" of the level-failed panel",
    "title_paused": "title \"PAUSED\" of the pause panel",
    "arrow_fire_1": "fire card shot, level 1", "arrow_fire_2": "fire card shot, level 2",
    "arrow_fire_3": "fire card shot, level 3, with sparks",
    "arrow_air_1": "air card shot, level 1", "arrow_air_2": "air card shot, level 2",
    "arrow_air_3": "air card shot, level 3",
    "shot_fire_ability": "the fire ability's fireball with a skull in it",
    "enemy_orb": "the wizard's magic orb",
    "worm_spit": "the worm's green spit",
    "particle_dot": "soft white dot (tinted by the particle system)",
    "particle_spark": "white four-point spark",
    "particle_smoke": "grey puff of smoke",
    "burst_fire": "fire impact burst",
    "burst_air": "air impact swirl",
    "stone_soul": "soul stone: a glowing blue spirit flame",
    "stone_fire": "fire stone: a cut red gem",
    "panel": "cream panel with a wooden rim",
    "panel_dark": "dark purple panel",
    "button_green": "green button (play, continue, upgrade)",
    "button_red": "red button (quit, restart)",
    "button_blue": "blue button",
    "button_grey": "grey button (an upgrade that cannot be paid)",
    "button_round": "round gold-rimmed button for icons",
    "icon_pause": "pause", "icon_play": "play / resume",
    "icon_speed_1x": "speed button at normal speed (one arrow)",
    "icon_speed_2x": "speed button at raised speed (two arrows)",
    "icon_restart": "restart", "icon_home": "back to the menu", "icon_settings": "settings gear",
    "icon_music_on": "music on", "icon_music_off": "music off",
    "icon_sound_on": "sound effects on", "icon_sound_off": "sound effects off",
    "icon_coin": "a gold coin", "icon_card": "cards (the deck button)", "icon_lock": "padlock of a locked feature",
    "icon_check": "green tick", "icon_close": "red cross (close)", "icon_privacy": "shield (privacy policy)",
    "icon_switch": "card-row switch (two opposite arrows)",
    "icon_skip": "skip the cut-scene",
    "icon_badge": "red notification badge with \"!\"",
    "icon_red_gem": "red-gem counter",
    "icon_heart": "the player's health (the throne's label)",
    "icon_soul": "soul counter",
    "bar_frame": "frame of a wide bar (player health, loading, card countdown), 420 x 56",
    "bar_fill_red": "health fill, 400 x 36", "bar_fill_green": "green fill, 400 x 36",
    "bar_fill_gold": "gold fill (loading bar, card countdown), 400 x 36",
    "demon_bar_frame": "the demon (soul) bar frame with a skull at its left end; window x 60..362, y 21..51",
    "demon_bar_fill": "purple demon bar fill, 300 x 30",
    "health_bar_bg": "back of an enemy's health bar, 104 x 20",
    "health_bar_fill": "fill of an enemy's health bar, 96 x 12",
    "card_frame": "gold card frame with an open window",
    "card_fire_1": "battle card: fire arrow, level 1 (bronze)", "card_fire_2": "battle card: fire arrow, level 2 (silver)",
    "card_fire_3": "battle card: fire arrow, level 3 (gold)",
    "card_air_1": "battle card: air arrow, level 1 (bronze)", "card_air_2": "battle card: air arrow, level 2 (silver)",
    "card_air_3": "battle card: air arrow, level 3 (gold)",
    "card_ability_active": "fire ability card, usable",
    "card_ability_inactive": "fire ability card, greyed and locked (not enough red gems)",
    "card_common": "collectible card 1, common: fire arrow, bronze frame",
    "card_rare": "collectible card 2, rare: air arrow, silver frame",
    "card_epic": "collectible card 3, epic: boulder shot, violet frame",
    "card_legend": "collectible card 4, legendary: the fire ability, gold frame with a crown",
    "card_back": "back of a card",
    "card_slot": "empty card place in the row (dashed)",
    "card_merge_glow": "flash behind three cards merging",
    "card_selected_glow": "glowing outline round a selected card, 240 x 320",
    "skill_attack": "skill tree: attack (crossed swords)",
    "skill_health": "skill tree: health (heart)",
    "skill_speed": "skill tree: speed (lightning)",
    "skill_coins": "skill tree / shop: coins",
    "skill_node": "skill tree node frame, open",
    "skill_node_locked": "skill tree node frame, locked",
    "skill_link": "connector between skill nodes",
    "chapter_node_current": "level map: the chapter to play next",
    "chapter_node_done": "level map: a won chapter",
    "chapter_node_locked": "level map: a locked chapter",
    "chapter_path_dot": "level map: a dot of the path between chapters",
    "chest": "closed reward chest",
    "chest_open": "open reward chest full of coins",
    "coins_pile": "pile of coins (reward)",
    "hand_pointer": "tutorial hand; the fingertip is near the top left (about 34, 16)",
    "tutorial_arrow": "tutorial arrow pointing down, tip at the bottom centre",
    "cutout_circle": "soft white disc: the hole of the tutorial's dark overlay",
    "speech_bubble": "tutorial speech bubble, tail at the bottom left",
    "overlay_dark": "dark see-through square, stretched over the screen behind panels",
    "demon_shade": "red vignette over the battle during the demon form",
    "logo": "the title \"THRONE ARCHER\" with a crown and an arrow",
    "bg_splash": "splash screen backdrop: violet rays and stars",
    "bg_menu": "main menu backdrop: the throne hall",
    "splash_panel_1": "cut-scene 1: the kingdom at peace, the archer king on his throne",
    "splash_panel_2": "cut-scene 2: a dark portal opens and goblins come out",
    "splash_panel_3": "cut-scene 3: the horde marches: goblins, ogre, spider, wizard, imps",
    "splash_panel_4": "cut-scene 4: the king alone takes up his bow",
    "splash_panel_5": "cut-scene 5: fallen foes leave their souls behind",
    "splash_panel_6": "cut-scene 6: the souls wake the demon in the king",
    "splash_panel_7": "cut-scene 7: fire and wind arrows rain on the horde",
    "splash_panel_8": "cut-scene 8: dawn, the king holds the throne",
}

CHAPTERS = ["meadow", "forest", "desert", "snow", "swamp", "volcano", "night", "castle", "graveyard",
            "crystal cave", "demon realm"]
for _i, _c in enumerate(CHAPTERS):
    DESCRIPTIONS["bg_level_%d" % _i] = "battle background of level %d: %s" % (_i, _c)
for _kind, _what in (("ground", "goblin swordsman"), ("cudgel", "ogre with a cudgel"), ("spider", "spider"),
                     ("worm", "worm in its mound"), ("flying", "flying imp"), ("wizard", "dark wizard")):
    DESCRIPTIONS["enemy_%s_body" % _kind] = "%s: first walk frame" % _what
    DESCRIPTIONS["enemy_%s_walk2" % _kind] = "%s: second walk frame" % _what
    DESCRIPTIONS["enemy_%s_strike" % _kind] = "%s: attack frame" % _what


def readme_text():
    missing = sorted(n for n in OUTPUTS if n not in DESCRIPTIONS)
    if missing:
        raise SystemExit("[art] no README description for: " + ", ".join(missing))
    lines = [README_HEAD % (GROUND_Y, f((BG_H - GROUND_Y) / 100.0))]
    for n in sorted(OUTPUTS):
        lines.append("| `%s` | %s |\n" % (n, DESCRIPTIONS[n]))
    return "".join(lines)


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
    if not a.only:
        with open(os.path.join(a.out, "README.md"), "w") as fh:
            fh.write(readme_text())
    print("[art] wrote %d pictures to %s" % (len(names), a.out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
