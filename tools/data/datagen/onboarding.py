"""The two scenes that bring a new player in: the splash (data/scenes/splash.json: logo, jingle,
loading bar; SplashLoader routes the player on) and the intro cut-scene
(data/scenes/walkthrough.json: eight story panels with their captions and a skip button;
WalkthroughCutscene shows them on its timings).

Both fill any landscape screen from 4:3 to 21:9: the backdrop stretches over the whole canvas,
pictures keep their aspect inside rectangles anchored to the edges, and the captions and buttons
are anchored to the bottom."""

from datagen.common import BOTTOM_CENTRE, CENTRE, comp, image, obj, rect, stretch, text

CREAM = "#fff4dc"
CUTSCENE = "#Cutscene"

# The story, one caption per panel (pictures splash_panel_1..8, tools/art/make_art.py). Each stays up
# for the cut-scene's fixed time: 10, 7.9, 10, 10.5, 8.5, 10.4, 16 and 12.3 s.
CAPTIONS = [
    "Long ago the Archer King kept the Sun Throne. While he sat on it, the land lived in peace.",
    "Then one night a portal tore open in the mountains.",
    "Out marched the Dark Horde: goblins, ogres, spiders, worms, imps and wizards.",
    "They came for the throne. Whoever holds it rules the land.",
    "Everyone fled. Only the king stayed, his bow in hand.",
    "Every foe he fells leaves a soul behind. Five souls wake the demon within him.",
    "With fire and wind arrows he breaks their waves, one after another.",
    "Now the throne is yours to hold. Draw, aim, release: let none of them reach it!",
]


def camera():
    return obj("Main Camera", [comp("Camera", orthographicSize=5.4, backgroundColor=[0.07, 0.05, 0.12])],
               tag="MainCamera", position=[0, 0, -10])


def backdrop(art):
    return obj("Backdrop", [stretch(), image(art, raycastTarget=False)])


# ---- splash ----------------------------------------------------------------------------------

BAR_SCALE = 2          # bar_frame is 420 x 56 with its window 10 px in from each side
BAR_SIZE = [420 * BAR_SCALE, 56 * BAR_SCALE]


def loading_bar():
    inset = 10 * BAR_SCALE
    fill = obj("Fill", [comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[-2 * inset, -2 * inset]),
                        image("bar_fill_gold", fillAmount=0, fillMethod="Horizontal", raycastTarget=False)])
    return obj("LoadingBar", [rect(BOTTOM_CENTRE, [0, 150], BAR_SIZE, pivot=[0.5, 0]),
                              image("bar_frame", raycastTarget=False)], [fill])


def splash_scene():
    canvas = obj("Canvas", [comp("Canvas"), comp("RectTransform")], [
        backdrop("bg_splash"),
        obj("Logo", [rect(CENTRE, [0, 110], [1150, 594]), image("logo", preserveAspect=True, raycastTarget=False)]),
        obj("Loading", [rect(BOTTOM_CENTRE, [0, 150 + BAR_SIZE[1] + 10], [800, 70], pivot=[0.5, 0]),
                        text("Loading...", 44, color=CREAM)]),
        loading_bar(),
    ])
    splash = obj("Splash", [comp("SplashLoader", loadingBar="#Canvas/LoadingBar/Fill:Image",
                                 logoSound="#Splash:AudioSource"),
                            comp("AudioSource", clip="logo_jingle", volume=0.9)])
    return {"objects": [camera(), canvas, splash]}


# ---- cut-scene -------------------------------------------------------------------------------

PANEL_TOP_MARGIN = 40
PANEL_HEIGHT = 740       # panels are 16:9 pictures: 1316 x 740 on every screen from 4:3 up
CAPTION_BOTTOM = 36
CAPTION_HEIGHT = 230     # three lines: a 4:3 screen leaves the captions 800 units
CAPTION_SIDE_ROOM = 320  # each side: keeps the captions clear of the skip button
SKIP_SIZE = [260, 110]


def panel(i):
    return obj("Panel%d" % i, [comp("RectTransform", anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1],
                                    anchoredPosition=[0, -PANEL_TOP_MARGIN], sizeDelta=[-80, PANEL_HEIGHT]),
                               image("splash_panel_%d" % i, preserveAspect=True, raycastTarget=False)],
               active=False)


def caption(i, words):
    return obj("Caption%d" % i, [comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0],
                                      anchoredPosition=[0, CAPTION_BOTTOM],
                                      sizeDelta=[-2 * CAPTION_SIDE_ROOM, CAPTION_HEIGHT]),
                                 text(words, 48, color=CREAM, lineSpacing=1.05)],
               active=False)


def skip_button():
    return obj("Skip", [rect([1, 0], [-40, 40], SKIP_SIZE, pivot=[1, 0]), image("button_blue"),
                        comp("Button", onClick=[{"target": CUTSCENE, "method": "SkipButton"}])], [
        obj("Label", [comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[-90, 0],
                           anchoredPosition=[-35, 0]),
                      text("Skip", 46, fontStyle="Bold", color=CREAM)]),
        obj("Icon", [rect([1, 0.5], [-20, 0], [70, 70], pivot=[1, 0.5]),
                     image("icon_skip", preserveAspect=True, raycastTarget=False)]),
    ], active=False)


def walkthrough_scene():
    n = len(CAPTIONS)
    canvas = obj("Canvas", [comp("Canvas"), comp("RectTransform")],
                 [backdrop("bg_story")] + [panel(i) for i in range(1, n + 1)] +
                 [caption(i, CAPTIONS[i - 1]) for i in range(1, n + 1)] + [skip_button()])
    fields = {}
    for i in range(1, n + 1):
        fields["panel%d" % i] = "#Canvas/Panel%d" % i
        fields["text%d" % i] = "#Canvas/Caption%d" % i
    cutscene = obj("Cutscene", [comp("WalkthroughCutscene", skip="#Canvas/Skip", **fields)])
    return {"objects": [camera(), canvas, cutscene]}


def write_all(files):
    files.add("scenes/splash.json", splash_scene(), "onboarding")
    files.add("scenes/walkthrough.json", walkthrough_scene(), "onboarding")
