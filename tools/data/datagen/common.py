"""What every data module shares: the file set being written, and builders of objects,
components and UI pieces in the loader's JSON form (see platform/data/Loader.h)."""

import json
import os

DATA_ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "data"))

# The member that marks a file as written by the generator; the loader ignores its text.
STAMP_KEY = "generated"


def stamp(module):
    return "by tools/data/make_data.py (datagen/%s.py): change the generator and run it, never this file" % module


class Files:
    """The generated files, by path below data/, each stamped with the module that made it."""

    def __init__(self):
        self.files = {}

    def add(self, rel, data, module):
        if rel in self.files:
            raise ValueError("two writers for data/" + rel)
        stamped = {STAMP_KEY: stamp(module)}
        stamped.update(data)
        self.files[rel] = stamped

    def write(self, root):
        for rel, data in sorted(self.files.items()):
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text_of(data))


def text_of(data):
    return json.dumps(data, indent=1) + "\n"


# ---- objects and components ----------------------------------------------------------------


def obj(name, components=(), children=(), **kw):
    o = {"name": name}
    o.update(kw)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def comp(type_, **fields):
    c = {"type": type_}
    c.update(fields)
    return c


def sprite(name, order, **kw):
    return comp("SpriteRenderer", sprite=name, sortingOrder=order, **kw)


def particles(name, color, count, speed=(1, 3), life=(0.3, 0.6), size=(0.1, 0.25), gravity=0.5,
              art="particle_dot", order=60, **kw):
    return obj(name, [comp("ParticleSystem", playOnAwake=False, looping=False, duration=0.3,
                           bursts=[{"time": 0, "count": count}], startSpeed=list(speed),
                           startLifetime=list(life), startSize=list(size), startColor=color,
                           gravityModifier=gravity, sprite=art, sortingOrder=order, fadeOut=True)], **kw)


def call(target, method, arg=None, component=None):
    """A binding: a button click or an event calling `method` on `target`."""
    b = {"target": target, "method": method}
    if component:
        b["component"] = component
    if arg is not None:
        b["arg"] = arg
    return b


# ---- UI --------------------------------------------------------------------------------------

TOP_LEFT, TOP_RIGHT, TOP_CENTRE = [0, 1], [1, 1], [0.5, 1]
BOTTOM_LEFT, BOTTOM_RIGHT, BOTTOM_CENTRE = [0, 0], [1, 0], [0.5, 0]
CENTRE = [0.5, 0.5]


def rect(anchor, pos, size, pivot=None):
    r = comp("RectTransform", anchorMin=anchor, anchorMax=anchor, anchoredPosition=pos, sizeDelta=size)
    if pivot:
        r["pivot"] = pivot
    return r


def stretch():
    return comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])


def image(sprite_name, **kw):
    return comp("Image", sprite=sprite_name, **kw)


def text(s, size, **kw):
    kw.setdefault("alignment", "MiddleCenter")
    kw.setdefault("raycastTarget", False)
    return comp("Text", text=s, fontSize=size, **kw)


def button(name, anchor, pos, size, art, clicks, icon=None, label=None, active=True, pivot=None, extra=()):
    children = []
    if icon:
        children.append(obj("Icon", [stretch(), image(icon, preserveAspect=True, raycastTarget=False)]))
    if label:
        children.append(obj("Label", [stretch(), text(label, 46, fontStyle="Bold", color="#fff4dc")]))
    o = obj(name, [rect(anchor, pos, size, pivot), image(art), comp("Button", onClick=clicks)] + list(extra),
            children)
    if not active:
        o["active"] = False
    return o
