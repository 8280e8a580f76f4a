"""The battle tutorial's object and its eleven message panels, which battle.py puts on the battle
canvas (under the pause and end panels, so those stay on top and take the pointer), and the
panels' animations (data/animations/tutorial_*.json).

Each panel is a spotlight: a dark overlay (CutoutInverse) everywhere but a hole over what the
player must look at or touch, a ring around the hole, an arrow or a hand where it helps, and a
speech bubble with the message. Clicks inside the hole reach what lies under it (a card, the
switch); the overlay takes them everywhere else. The taps that complete a message are read by
the bow from the raw pointer, so they count wherever they land.

Holes over the card area are anchored as the card area is (cards.py: bottom centre); holes over
the battlefield follow their world object on the screen (PinToWorld), so both fit every screen
shape from 4:3 to 21:9 and any camera fit."""

from datagen import cards
from datagen.common import BOTTOM_CENTRE, CENTRE, TOP_CENTRE, TOP_LEFT, comp, image, obj, rect, stretch, text

TUTORIAL = "#Canvas/Tutorial"
INK = "#2a1d2e"
HINT = "#9a4f16"
DIM_PAUSED = 0.72      # overlay opacity while the game waits for the message
DIM_RUNNING = 0.42     # while the battle goes on under it (aiming, the last lesson)

TAP = "Tap to continue"


# ---- where the holes go ----------------------------------------------------------------------

def card_area_point(x, y=0):
    """A point of the card area (cards.py), from the middle of its rectangle, as an anchored
    position from the screen's bottom centre."""
    return [x, cards.AREA_Y + y]


def slot_x(i):
    """Centre of place i of the card row, from the card area's middle."""
    return cards.ROW_X - cards.ROW_WIDTH / 2 + cards.CARD_SIZE[0] / 2 + i * (cards.CARD_SIZE[0] + cards.ROW_SPACING)


DECK_X = cards.ROW_X - cards.ROW_WIDTH / 2 - 30 - cards.CARD_SIZE[0] / 2     # the generator (cards.countdown)
SWITCH_X = cards.ROW_X + cards.ROW_WIDTH / 2 + 95                            # the switch (cards.card_area)
CARD_HOLE = [250, 320]   # a card, with room for its selected size (x 1.15) and glow


def on_ui(anchor, pos, size):
    """A hole at a place of the screen's layout."""
    return {"rect": rect(anchor, pos, size)}


def on_world(size, target=None, tag=None, offset=(0, 0)):
    """A hole over a world object (world units), following it on the screen."""
    pin = comp("PinToWorld", offset=list(offset), worldSize=list(size))
    if target:
        pin["target"] = target
    if tag:
        pin["targetTag"] = tag
    return {"rect": rect(CENTRE, [0, 0], [100, 100]), "pin": pin}


# ---- the pieces of a panel -------------------------------------------------------------------

def arrow(side):
    """An arrow beside the hole pointing at it; it bobs towards it. side: "above" or "below"."""
    above = side == "above"
    holder = rect([0.5, 1] if above else [0.5, 0], [0, 95 if above else -95], [110, 155])
    return obj("Arrow", [holder], [
        obj("Art", [stretch(), image("tutorial_arrow", preserveAspect=True, raycastTarget=False),
                    comp("Animator", controller="animations/tutorial_bob_%s.json" % ("down" if above else "up"),
                         unscaledTime=True)],
            rotation=0 if above else 180)])


def hand(controller="tutorial_tap", anchor=(0.56, 0.62), size=(124, 150)):
    """The pointing hand, its fingertip on `anchor` of the hole (fractions of its rectangle)."""
    fingertip = [34 / 140, 1 - 16 / 170]
    return obj("Hand", [rect(list(anchor), [0, 0], [10, 10])], [
        obj("Art", [rect(CENTRE, [0, 0], list(size), pivot=fingertip),
                    image("hand_pointer", preserveAspect=True, raycastTarget=False),
                    comp("Animator", controller="animations/%s.json" % controller, unscaledTime=True)])])


def spotlight(hole, dim, pointers=()):
    """The target: the hole (a mask holding the dark overlay, drawn everywhere but inside it), the
    ring around it and the pointers, all placed with the hole."""
    comps = [hole["rect"]] + ([hole["pin"]] if "pin" in hole else [])
    return obj("Target", comps, [
        obj("Hole", [stretch(), image("cutout_circle", raycastTarget=False), comp("Mask", showMaskGraphic=False)], [
            # Far larger than any screen, wherever the hole is.
            obj("Dark", [rect(CENTRE, [0, 0], [9000, 6000]), comp("CutoutInverse", color=[0.07, 0.04, 0.1, dim])])]),
        obj("Ring", [comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[24, 24]),
                     image("tutorial_ring", raycastTarget=False)]),
    ] + list(pointers))


# The speech bubble's body within its picture (tools/art/make_art.py speech_bubble: 520 x 260, the
# body from y 12 to 208, the tail below it), as fractions of the picture from its lower left.
BUBBLE_BODY = ([0.03, 52 / 260], [0.97, 248 / 260])


def bubble(words, place, tap):
    """The message: a speech bubble with its text and, for a message a tap completes, the hint."""
    anchor, pos = place
    children = [obj("Text", [comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1],
                                  sizeDelta=[-80, -90 if tap else -40],
                                  anchoredPosition=[0, 22 if tap else 0]),
                             text(words, 46, color=INK, fontStyle="Bold", lineSpacing=1.05)])]
    if tap:
        children.append(obj("Hint", [rect([1, 0], [-90, 34], [420, 50], pivot=[1, 0.5])], [
            obj("Label", [stretch(), text(TAP, 34, color=HINT, fontStyle="Bold", alignment="MiddleRight")]),
            obj("Tap", [rect([1, 0.5], [52, -4], [10, 10])], [
                obj("Art", [rect(CENTRE, [0, 0], [62, 75], pivot=[34 / 140, 1 - 16 / 170]),
                            image("hand_pointer", preserveAspect=True, raycastTarget=False),
                            comp("Animator", controller="animations/tutorial_tap.json", unscaledTime=True)])])]))
    body = obj("Body", [comp("RectTransform", anchorMin=BUBBLE_BODY[0], anchorMax=BUBBLE_BODY[1], sizeDelta=[0, 0])],
               children)
    return obj("Bubble", [rect(anchor, pos, [1040, 360 if tap else 320]), image("speech_bubble", raycastTarget=False)],
               [body])


def panel(n, words, hole, place, tap=True, dim=DIM_PAUSED, pointers=(), notify=False):
    """Message panel n: hidden until the tutorial shows it. The bubble pops in as it shows; with
    `notify` the end of that tells the tutorial (its Step7Load)."""
    comps = [stretch(), comp("Animator", controller="animations/tutorial_panel%s.json" % ("_notify" if notify else ""),
                             unscaledTime=True)]
    if notify:
        comps.append(comp("EventForwarder", events=[
            {"name": "Shown", "call": {"target": TUTORIAL, "method": "Step7Load", "component": "TutorialData"}}]))
    return obj("Step%d" % n, comps, [spotlight(hole, dim, pointers), bubble(words, place, tap)], active=False)


# ---- the eleven messages ---------------------------------------------------------------------

MIDDLE_RIGHT = (CENTRE, [250, 250])
MIDDLE = (CENTRE, [0, 110])
HIGH = (TOP_CENTRE, [260, -250])

HERO = dict(target="#Human", offset=(0.3, 0.7), size=(3.8, 4.8))
FIELD = dict(target="#Human", offset=(3.4, 0.9), size=(9.5, 6.4))


def panels():
    return [
        panel(1, "Welcome, defender! Monsters are marching on your throne. Shoot them down before they reach it.",
              on_world(HERO["size"], target=HERO["target"], offset=HERO["offset"]), MIDDLE_RIGHT),
        panel(2, "Press anywhere, then drag back to aim. The dots show where your arrow will fly.",
              on_world(FIELD["size"], target=FIELD["target"], offset=FIELD["offset"]), HIGH, tap=False,
              dim=DIM_RUNNING, pointers=[hand("tutorial_drag", anchor=(0.62, 0.55), size=(170, 206))]),
        panel(3, "Good aim! Now let go to shoot.",
              on_world(FIELD["size"], target=FIELD["target"], offset=FIELD["offset"]), HIGH, tap=False,
              dim=DIM_RUNNING),
        panel(4, "This is your demon bar. Each defeated monster leaves a soul; five souls wake the demon in you.",
              on_world((4.8, 1.5), tag="DemonBar"), MIDDLE, pointers=[arrow("below")]),
        panel(5, "A card! Tap it to arm your bow: your next shot is a fire arrow.",
              on_ui(BOTTOM_CENTRE, card_area_point(slot_x(0)), CARD_HOLE), MIDDLE, tap=False,
              pointers=[arrow("above"), hand()]),
        panel(6, "Three equal cards merge into one stronger card. Watch these three become one!",
              on_ui(BOTTOM_CENTRE, card_area_point(slot_x(1)), [3 * (cards.CARD_SIZE[0] + cards.ROW_SPACING) + 90, 330]),
              MIDDLE, pointers=[arrow("above")]),
        panel(7, "These are your red gems. They pay for the fire ability, your strongest shot.",
              on_ui(TOP_LEFT, [200, -150], [380, 210]), MIDDLE, pointers=[arrow("below")], notify=True),
        panel(8, "Tap the switch to turn to your ability cards.",
              on_ui(BOTTOM_CENTRE, card_area_point(SWITCH_X), [230, 230]), MIDDLE, tap=False,
              pointers=[arrow("above"), hand()]),
        panel(9, "Cards come from this deck: a new one every few seconds. Watch it count down.",
              on_ui(BOTTOM_CENTRE, card_area_point(DECK_X, 10), CARD_HOLE), MIDDLE, pointers=[arrow("above")]),
        panel(10, "Tap the fire ability to arm it. Each fire shot costs 5 red gems.",
              on_ui(BOTTOM_CENTRE, card_area_point(cards.ROW_X, 10), CARD_HOLE), MIDDLE, tap=False,
              dim=DIM_RUNNING, pointers=[arrow("above"), hand()]),
        panel(11, "Five souls woke the demon in you! It lasts until the demon bar runs dry.",
              on_world(HERO["size"], target="#Demon", offset=HERO["offset"]), MIDDLE_RIGHT),
    ]


def tutorial():
    """The tutorial's object on the battle canvas: hidden; the battle manager shows it in the
    battles of the tutorial."""
    steps = {"step%d" % n: "%s/Step%d" % (TUTORIAL, n) for n in range(1, 12)}
    return obj("Tutorial", [stretch(), comp("TutorialData", cardGenerator="#Canvas/Cards/Generator:Skills",
                                            carGeneratorImage="#Canvas/Cards/Elements/Places", **steps)],
               panels(), active=False)


# ---- animations (real time: most messages show while the game is paused) ---------------------

def panel_controller(notify):
    clip = {"length": 0.35, "curves": [{"path": "Bubble", "property": "scale", "interpolation": "smooth",
                                        "keys": [[0, 0.86], [0.22, 1.04], [0.35, 1]]}]}
    if notify:
        clip["events"] = [{"time": 0.35, "function": "Forward", "arg": "Shown"}]
    return {"comment": "A tutorial message pops in as it shows%s." % (
                "; then tells the tutorial it is up" if notify else ""),
            "parameters": [], "states": [{"name": "Show", "clip": clip}], "transitions": []}


def loop(comment, length, curves):
    return {"comment": comment, "parameters": [],
            "states": [{"name": "Loop", "clip": {"length": length, "loop": True, "curves": curves}}],
            "transitions": []}


TAP_CONTROLLER = loop("The tutorial's hand taps: it dips towards what it points at and lifts.", 1.2, [
    {"property": "position", "interpolation": "smooth", "keys": [[0, [0, 0]], [0.25, [-10, 12]], [0.45, [0, 0]],
                                                                   [1.2, [0, 0]]]},
    {"property": "scale", "interpolation": "smooth", "keys": [[0, 1], [0.25, 0.88], [0.45, 1], [1.2, 1]]}])

DRAG_CONTROLLER = loop("The tutorial's hand presses, drags back (down and to the left) and lets go.", 2.4, [
    {"property": "position", "interpolation": "smooth",
     "keys": [[0, [0, 0]], [0.3, [0, 0]], [1.3, [-230, -120]], [1.9, [-230, -120]], [2.4, [0, 0]]]},
    {"property": "scale", "interpolation": "smooth",
     "keys": [[0, 1.08], [0.3, 0.92], [1.6, 0.92], [1.8, 1.08], [2.4, 1.08]]},
    {"property": "color", "component": "Image",
     "keys": [[0, "#ffffff"], [1.8, "#ffffff"], [2.0, "#ffffff00"], [2.3, "#ffffff00"], [2.4, "#ffffff"]]}])

def bob_controller(dy):
    return loop("A tutorial arrow bobs towards what it points at (%s)." % ("down" if dy < 0 else "up"), 0.9, [
        {"property": "position", "interpolation": "smooth", "keys": [[0, [0, 0]], [0.45, [0, dy]], [0.9, [0, 0]]]}])


def write_all(files):
    files.add("animations/tutorial_panel.json", panel_controller(False), "tutorial")
    files.add("animations/tutorial_panel_notify.json", panel_controller(True), "tutorial")
    files.add("animations/tutorial_tap.json", TAP_CONTROLLER, "tutorial")
    files.add("animations/tutorial_drag.json", DRAG_CONTROLLER, "tutorial")
    files.add("animations/tutorial_bob_down.json", bob_controller(-22), "tutorial")
    files.add("animations/tutorial_bob_up.json", bob_controller(22), "tutorial")
