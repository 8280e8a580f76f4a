"""The main menu (data/scenes/menu.json): the chapter and its background, the coin balance, the
play button, the deck, ability and skill-tree features behind their locks, their panels, the
not-enough panel, the settings, and the hint overlays of the menu guide.

The card list and the skill tree's nodes are hand-edited (data/lists/cards.json,
data/lists/skillTree.json); here each deck entry names its card id and each node card its node id.

Every panel is laid out for the narrowest screen the game meets (4:3, 1440 canvas units wide);
features sit at the bottom left, the play button at the bottom right, so wider screens only add
room between them."""

import math

from datagen.common import (BOTTOM_LEFT, BOTTOM_RIGHT, CENTRE, TOP_CENTRE, TOP_LEFT, TOP_RIGHT, button, call,
                            comp, image, obj, rect, stretch, text)
from datagen.collection import card

MENU = "#Menu"
AUDIO = "#Audio"
C = "#Canvas/"
LEVEL_COUNT = 11
INK = "#2a1d2e"
CREAM = "#fff4dc"
GOLD = "#ffe27a"

# Panels: one frame size for the deck, ability and skill tree, so their close buttons share a
# place (one hint of the guide points at whichever is open).
PANEL_SIZE = [1400, 860]
CLOSE_POS = [-50, -60]

FEATURES = [
    # name, icon, caption, chapter it opens at, x on the bottom row
    ("Deck", "icon_card", "Deck", 4, 150),
    ("Ability", "icon_ability", "Ability", 4, 390),
    ("Skills", "icon_skill_tree", "Skill Tree", 5, 630),
]
FEATURE_Y = 190

DECK_CARDS = [1, 2, 3]      # the deck panel's entries, by card id
ABILITY_CARD = 4            # the ability panel's entry

# The skill tree's node cards: node id, kind (0 attack, 1 health, 2 speed), place in the panel,
# parents. A node opens when all its parents have reached level 2; node 7 needs two.
SKILL_NODES = [
    dict(id=1, kind=0, at=(-380, 190), parents=[]),
    dict(id=2, kind=0, at=(0, 190), parents=[1]),
    dict(id=5, kind=2, at=(-380, -30), parents=[]),
    dict(id=6, kind=2, at=(0, -30), parents=[5]),
    dict(id=3, kind=1, at=(-380, -250), parents=[]),
    dict(id=4, kind=1, at=(0, -250), parents=[3]),
    dict(id=7, kind=0, at=(380, 80), parents=[2, 6]),
    dict(id=8, kind=1, at=(380, -250), parents=[4]),
]
from datagen.skills import EFFECT_TEXT  # noqa: E402

SKILL_ICONS = {0: "skill_attack", 1: "skill_health", 2: "skill_speed"}
SKILL_NAMES = {1: "Sharp Arrows", 2: "Heavy Draw", 3: "Stone Walls", 4: "Royal Guard", 5: "Quick Hands",
               6: "Swift Wind", 7: "Storm Volley", 8: "Iron Throne"}
SKILL_LEVEL_MARKS = 2


def label(s, size, color=CREAM, **kw):
    kw.setdefault("fontStyle", "Bold")
    return text(s, size, color=color, **kw)


def shadowed(name, r, s, size, color=CREAM):
    """A text with a dark copy under it, readable over any background."""
    return obj(name, [r], [
        obj("Shadow", [comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0],
                            anchoredPosition=[3, -4]), label(s, size, color=[0, 0, 0, 0.6])]),
        obj("Text", [stretch(), label(s, size, color=color)])])


def menu_calls(*extra):
    return [call(MENU, "TapSound")] + list(extra)


# ---- the main screen ---------------------------------------------------------------------------


def feature(name, icon, caption, chapter, x):
    base = C + "Main/Features/" + name
    fields = {}
    if name == "Deck":
        clicks = menu_calls(call(MENU, "DeckOn"), call(C + "DeckPanel", "Show", component="ShowHide"),
                            call(MENU, "TutorialStep", 0))
        fields = dict(badge=base + "/Button/Badge",
                      sources=[entry_path(i, "deck") + "/Badge" for i in range(len(DECK_CARDS))])
    elif name == "Ability":
        clicks = menu_calls(call(MENU, "DeckOn"), call(C + "AbilityPanel", "Show", component="ShowHide"),
                            call(MENU, "TutorialStep", 3))
        fields = dict(badge=base + "/Button/Badge", sources=[entry_path(0, "ability") + "/Badge"])
    else:
        clicks = menu_calls(call(MENU, "SkillTree"), call(C + "SkillTreePanel", "Show", component="ShowHide"),
                            call(MENU, "TutorialStep", 1))
    parts = [stretch(), image("tile_feature"), comp("Button", onClick=clicks)]
    if fields:
        parts.append(comp("SummaryBadge", **fields))
    # The caption goes with the button and with the lock: while the guide hides both, the slot is empty.
    def caption_text():
        return shadowed("Caption", rect([0.5, 0], [0, -32], [300, 56]), caption, 40)
    return obj(name, [rect(BOTTOM_LEFT, [x, FEATURE_Y], [220, 220])], [
        obj("Button", parts, [
            obj("Icon", [rect(CENTRE, [0, 6], [140, 140]), image(icon, preserveAspect=True, raycastTarget=False)]),
            obj("Badge", [rect([1, 1], [-14, -14], [80, 80]), image("icon_badge", raycastTarget=False)],
                active=False),
            caption_text()],
            active=False),
        obj("Lock", [stretch(), image("tile_locked")], [
            obj("Icon", [rect(CENTRE, [0, 22], [110, 110]), image("icon_lock", preserveAspect=True,
                                                                   raycastTarget=False)]),
            obj("Opens", [rect([0.5, 0], [0, 42], [200, 44]), label("Chapter %d" % chapter, 30, color="#e8e0f0")]),
            caption_text()]),
    ])


def main_screen():
    return obj("Main", [stretch()], [
        obj("Logo", [rect(CENTRE, [0, 120], [700, 362]), image("logo", preserveAspect=True, raycastTarget=False)]),
        obj("Chapter", [rect(TOP_CENTRE, [0, -100], [760, 170]), image("ribbon_red", raycastTarget=False)], [
            obj("Text", [rect(CENTRE, [0, 12], [560, 100]), label("Chapter: 1", 62, color="#fff6c8")])]),
        button("Settings", TOP_LEFT, [90, -80], [120, 120], "button_round",
               menu_calls(call(C + "SettingsPanel", "Show", component="ShowHide")), icon="icon_settings"),
        # Top left, under the settings: nowhere near a panel's close button, so a quick second
        # tap on a close never skips a level.
        obj("Skip", [rect(TOP_LEFT, [90, -240], [120, 120])], [
            button("Button", CENTRE, [0, 0], [120, 120], "button_round", menu_calls(call(MENU, "CheatButton")),
                   icon="icon_skip"),
            shadowed("Caption", rect([0.5, 0], [0, -24], [240, 44]), "Skip level", 30)]),
        obj("Features", [stretch()], [feature(*f) for f in FEATURES]),
        obj("Play", [rect(BOTTOM_RIGHT, [-260, 150], [420, 170]), image("button_green"),
                     comp("Button", onClick=menu_calls(call(MENU, "PlayButton")))], [
            obj("Icon", [rect([0, 0.5], [90, 4], [100, 100]), image("icon_play", preserveAspect=True,
                                                                    raycastTarget=False)]),
            obj("Label", [rect(CENTRE, [40, 4], [260, 120]), label("Play", 72)])]),
    ])


def coin_bar():
    return obj("Coins", [rect(TOP_RIGHT, [-210, -80], [340, 110]), image("panel_dark", raycastTarget=False)], [
        obj("Icon", [rect([0, 0.5], [60, 0], [84, 84]), image("icon_coin", preserveAspect=True,
                                                              raycastTarget=False)]),
        obj("Text", [rect([0, 0.5], [205, 0], [220, 90]), label("0", 56, alignment="MiddleLeft")])])


# ---- panels ------------------------------------------------------------------------------------


def close_button(on_click):
    return button("Close", [1, 1], CLOSE_POS, [120, 120], "button_round", on_click, icon="icon_close", active=False)


def menu_panel(name, title, children, close_clicks, comps=(), close_shown=False):
    close = close_button(close_clicks)
    if close_shown:
        del close["active"]
    return obj(name, [stretch(), image("overlay_dark"), comp("ShowHide")] + list(comps), [
        obj("Panel", [rect(CENTRE, [0, -40], PANEL_SIZE), image("panel_menu")], [
            obj("Title", [rect(TOP_CENTRE, [0, 40], [760, 170]), image("ribbon_blue", raycastTarget=False)], [
                obj("Text", [rect(CENTRE, [0, 10], [460, 90]), label(title, 56, color="#fff6c8")])]),
        ] + children + [close])], active=False)


def entry_path(index, panel):
    return C + ("DeckPanel" if panel == "deck" else "AbilityPanel") + "/Panel/Entry%d" % index


def deck_entry(index, card_id, x, panel, guide_step):
    c = card(card_id)
    here = entry_path(index, panel)
    upgrade_clicks = [call(here, "UpgradeCard", component="DeckUpgradation"), call(MENU, "UpgradeSound"),
                      call(MENU, "TutorialStep", guide_step)]
    greyed_clicks = [call(here, "NotEnoughCoins", component="DeckUpgradation"), call(MENU, "TapSound"),
                     call(MENU, "TutorialStep", guide_step)]
    fields = dict(
        notificationBadge=here + "/Badge", cardId=card_id, cardLevelText=here + "/Level/Value:Text",
        cardFillImage=here + "/Copies/Fill:Image", cardFillText=here + "/Copies/Text:Text",
        priceText=here + "/Upgrade/Price:Text", DisablePriceText=here + "/Greyed/Price:Text",
        upgradeValue=here + "/Strength/Gain:Text", originalValue=here + "/Strength/Value:Text",
        activeButton=here + "/Upgrade", inactiveButton=here + "/Greyed")

    def price_button(name, art, clicks, shown):
        o = obj(name, [rect(CENTRE, [0, -250], [300, 110]), image(art), comp("Button", onClick=clicks)], [
            obj("Coin", [rect([0, 0.5], [62, 4], [64, 64]), image("icon_coin", preserveAspect=True,
                                                                 raycastTarget=False)]),
            obj("Price", [rect(CENTRE, [30, 4], [180, 80]), label("0", 48)])])
        if not shown:
            o["active"] = False
        return o

    return obj("Entry%d" % index, [rect(CENTRE, [x, -45], [400, 640]), image("deck_entry", raycastTarget=False),
                                   comp("DeckUpgradation", **fields)], [
        obj("Card", [rect(CENTRE, [0, 150], [200, 280]), image(c["art"], preserveAspect=True, raycastTarget=False)]),
        obj("Name", [rect(CENTRE, [0, -20], [380, 50]), label(c["name"], 40, color=INK)]),
        obj("Level", [rect(CENTRE, [0, -72], [380, 44])], [
            obj("Caption", [rect(CENTRE, [-90, 0], [200, 44]), label("Level", 32, color="#6a5a70",
                                                                     alignment="MiddleRight")]),
            obj("Value", [rect(CENTRE, [70, 0], [100, 44]), label("1", 36, color=INK, alignment="MiddleLeft")])]),
        obj("Strength", [rect(CENTRE, [0, -116], [380, 44])], [
            obj("Caption", [rect(CENTRE, [-90, 0], [200, 44]), label("Power", 32, color="#6a5a70",
                                                                     alignment="MiddleRight")]),
            obj("Value", [rect(CENTRE, [60, 0], [80, 44]), label("0", 36, color=INK, alignment="MiddleLeft")]),
            obj("Gain", [rect(CENTRE, [130, 0], [100, 44]), label("(+0)", 30, color="#2f8a2a",
                                                                  alignment="MiddleLeft")])]),
        obj("Copies", [rect(CENTRE, [0, -168], [330, 56]), image("bar_frame", raycastTarget=False)], [
            obj("Fill", [rect(CENTRE, [0, 0], [306, 34]), image("bar_fill_green", raycastTarget=False, fillAmount=0)]),
            obj("Text", [rect(CENTRE, [0, 2], [300, 50]), label("0/0", 34)])]),
        price_button("Upgrade", "button_green", upgrade_clicks, False),
        price_button("Greyed", "button_grey", greyed_clicks, True),
        obj("Badge", [rect([1, 1], [-60, -30], [84, 84]), image("icon_badge", raycastTarget=False)], active=False),
    ])


def deck_panel():
    xs = [-450, 0, 450]
    entries = [deck_entry(i, card_id, xs[i], "deck", 1) for i, card_id in enumerate(DECK_CARDS)]
    return menu_panel("DeckPanel", "Deck", entries,
                      menu_calls(call(C + "DeckPanel", "Hide", component="ShowHide"), call(MENU, "TutorialStep", 2)))


def ability_panel():
    c = card(ABILITY_CARD)
    about = ("The %s is your ability card. Fire stones won in battle pay for it; once charged, "
             "it throws a burning skull that sets every enemy around it ablaze. "
             "Upgrade it to make the blast stronger." % c["name"])
    children = [
        deck_entry(0, ABILITY_CARD, -330, "ability", 4),
        obj("About", [rect(CENTRE, [250, -40], [640, 420])], [
            obj("Rarity", [rect([0.5, 1], [0, -30], [640, 60]), label(c["rarity"] + " card", 44, color="#a04ad8")]),
            obj("Text", [rect(CENTRE, [0, -30], [620, 320]), text(about, 38, color=INK, alignment="UpperLeft",
                                                                  lineSpacing=1.1)])]),
    ]
    return menu_panel("AbilityPanel", "Ability", children,
                      menu_calls(call(C + "AbilityPanel", "Hide", component="ShowHide"),
                                 call(MENU, "TutorialStep", 5)))


def node_path(node):
    return C + "SkillTreePanel/Panel/Tree/Node%d" % node["id"]


def skill_link(a, b):
    (x1, y1), (x2, y2) = a["at"], b["at"]
    length = math.hypot(x2 - x1, y2 - y1)
    angle = math.degrees(math.atan2(y2 - y1, x2 - x1))
    return obj("Link%d_%d" % (a["id"], b["id"]),
               [rect(CENTRE, [(x1 + x2) / 2.0, (y1 + y2) / 2.0], [round(length, 1), 30]),
                image("skill_link", raycastTarget=False)], rotation=round(angle, 3))


def skill_node(node):
    here = node_path(node)
    popup = C + "SkillTreePanel/Panel/Popup"
    by_id = {n["id"]: n for n in SKILL_NODES}
    dependents = [n for n in SKILL_NODES if node["id"] in n["parents"]]
    # A dependent that needs other parents goes last: the walk that opens dependents stops at the
    # first one still waiting for a parent.
    dependents.sort(key=lambda n: len(n["parents"]))
    fields = dict(
        skillTreeManager=C + "SkillTreePanel:SkillTreeManager", panel=popup, priceOfThis=popup + "/Price/Text:Text",
        titleText=popup + "/Title:Text", effect=EFFECT_TEXT[node["kind"]] + " per level",
        effectText=popup + "/Effect:Text", upgradeButton=popup + "/Upgrade:Button",
        upgradeDisable=popup + "/Greyed:Button", skillType=node["kind"], skillId=node["id"],
        skillButton=here + ":Button", parentCard=[node_path(by_id[p]) + ":SkillTreeCard" for p in node["parents"]],
        dependentCard=[node_path(d) + ":SkillTreeCard" for d in dependents],
        levelIndicator=[here + "/Marks/Mark%d/Full" % i for i in range(SKILL_LEVEL_MARKS)],
        lockedLook=here + "/Locked")
    clicks = [call(here, "ShowPopUp", component="SkillTreeCard"), call(MENU, "TapSound"), call(MENU, "TutorialStep", 2)]
    x, y = node["at"]
    return obj("Node%d" % node["id"], [rect(CENTRE, [x, y], [140, 150]), image("skill_node"),
                                        comp("Button", onClick=clicks), comp("SkillTreeCard", **fields)], [
        obj("Icon", [rect(CENTRE, [0, 4], [84, 84]), image(SKILL_ICONS[node["kind"]], preserveAspect=True,
                                                           raycastTarget=False)]),
        obj("Locked", [stretch(), image("skill_node_locked", raycastTarget=False)], active=False),
        obj("Marks", [rect([0.5, 0], [0, -4], [110, 48])], [
            obj("Mark%d" % i, [rect(CENTRE, [(i - (SKILL_LEVEL_MARKS - 1) / 2.0) * 50, 0], [46, 46]),
                               image("level_pip_empty", raycastTarget=False)], [
                obj("Full", [stretch(), image("level_pip_full", raycastTarget=False)], active=False)])
            for i in range(SKILL_LEVEL_MARKS)]),
        obj("Name", [rect([0.5, 0], [0, -52], [300, 44]), label(SKILL_NAMES[node["id"]], 32, color=INK)]),
    ])


def skill_popup():
    """The pop-up every node card shares: it acts for the card that opened it last."""
    popup = C + "SkillTreePanel/Panel/Popup"
    greyed = obj("Greyed", [rect(CENTRE, [0, -120], [320, 120]), image("button_grey"),
                            comp("Button", onClick=[call(MENU, "TapSound"), call(MENU, "TutorialStep", 3)])], [
        obj("Label", [stretch(), label("Upgrade", 48)])], active=False)
    return obj("Popup", [rect(CENTRE, [0, 0], [640, 440]), image("panel"), comp("ShowHide")], [
        obj("Title", [rect(TOP_CENTRE, [0, -70], [560, 80]), label("", 50, color=INK)]),
        obj("Effect", [rect(TOP_CENTRE, [0, -130], [560, 50]), label("", 34, color=INK, fontStyle="Normal")]),
        obj("Price", [rect(CENTRE, [0, 10], [400, 90])], [
            obj("Coin", [rect(CENTRE, [-80, 0], [80, 80]), image("icon_coin", preserveAspect=True,
                                                                 raycastTarget=False)]),
            obj("Text", [rect(CENTRE, [50, 0], [180, 80]), label("0", 56, color=INK, alignment="MiddleLeft")])]),
        obj("Upgrade", [rect(CENTRE, [0, -120], [320, 120]), image("button_green"),
                        comp("Button", onClick=[call(MENU, "UpgradeSound"), call(MENU, "TutorialStep", 3)])], [
            obj("Label", [stretch(), label("Upgrade", 48)])]),
        greyed,
        button("Close", [1, 1], [-30, -30], [100, 100], "button_round",
               menu_calls(call(popup, "Hide", component="ShowHide")), icon="icon_close"),
    ], active=False)


def skill_tree_panel():
    by_id = {n["id"]: n for n in SKILL_NODES}
    links = [skill_link(by_id[p], n) for n in SKILL_NODES for p in n["parents"]]
    tree = obj("Tree", [stretch()], links + [skill_node(n) for n in SKILL_NODES])
    here = C + "SkillTreePanel"
    manager = comp("SkillTreeManager", allCards=[node_path(n) + ":SkillTreeCard" for n in SKILL_NODES],
                   notificationBadge=C + "Main/Features/Skills/Button/Badge", coinsText=here + "/Panel/Coins/Text:Text")
    coins = obj("Coins", [rect(TOP_LEFT, [190, -70], [300, 90]), image("panel_dark", raycastTarget=False)], [
        obj("Icon", [rect([0, 0.5], [50, 0], [70, 70]), image("icon_coin", preserveAspect=True,
                                                              raycastTarget=False)]),
        obj("Text", [rect([0, 0.5], [175, 0], [190, 80]), label("0", 48, alignment="MiddleLeft")])])
    return menu_panel("SkillTreePanel", "Skill Tree", [coins, tree, skill_popup()],
                      menu_calls(call(here, "Hide", component="ShowHide"), call(MENU, "TutorialStep", 4)),
                      comps=[manager])


def switch_row(name, caption, y, icon_on, icon_off, method):
    return obj(name, [rect(CENTRE, [0, y], [440, 130])], [
        obj("Caption", [rect([0, 0.5], [110, 0], [220, 100]), label(caption, 46, color=INK)]),
        obj("Switch", [rect([1, 0.5], [-70, 0], [120, 120])], [
            button("On", CENTRE, [0, 0], [120, 120], "button_round",
                   menu_calls(call(AUDIO, method, 1)), icon=icon_on),
            button("Off", CENTRE, [0, 0], [120, 120], "button_round",
                   menu_calls(call(AUDIO, method, 0)), icon=icon_off, active=False)])])


def settings_panel():
    here = C + "SettingsPanel"
    return obj("SettingsPanel", [stretch(), image("overlay_dark"), comp("ShowHide")], [
        obj("Panel", [rect(CENTRE, [0, 0], [700, 520]), image("panel")], [
            obj("Title", [rect(TOP_CENTRE, [0, 40], [560, 130]), image("ribbon_blue", raycastTarget=False)], [
                obj("Text", [rect(CENTRE, [0, 10], [420, 80]), label("Settings", 50, color="#fff6c8")])]),
            switch_row("Music", "Music", 40, "icon_music_on", "icon_music_off", "BGM_Button"),
            switch_row("Sound", "Sound", -120, "icon_sound_on", "icon_sound_off", "SFX_Button"),
            button("Close", [1, 1], [-30, -30], [110, 110], "button_round",
                   menu_calls(call(here, "Hide", component="ShowHide")), icon="icon_close")])], active=False)


def not_enough_panel():
    """The not-enough panel: its first child holds the coins message (0) and the cards message (1).
    It rises from below the screen when shown; a tap sends it back down."""
    def message(name, icon, words):
        return obj(name, [comp("RectTransform")], [
            obj("Icon", [rect([0, 0.5], [150, 0], [70, 70]), image(icon, preserveAspect=True, raycastTarget=False)]),
            obj("Text", [rect(CENTRE, [40, 0], [560, 70]), label(words, 46, alignment="MiddleLeft")])], active=False)
    return obj("NotEnough", [rect(CENTRE, [0, -330], [900, 190]), image("panel_dark"),
                             comp("Button", onClick=[call(MENU, "NotEnoughCoinsOff")]),
                             comp("SlideIn", **{"from": [0, -635], "rest": [0, -330], "seconds": 0.25})], [
        obj("Messages", [stretch(), comp("GridLayoutGroup", cellSize=[860, 72], constraint="FixedColumnCount",
                                          constraintCount=1, childAlignment="MiddleCenter")], [
            message("Coins", "icon_coin", "Not enough coins!"),
            message("Cards", "icon_card", "Not enough cards!")]),
        obj("Tap", [rect([1, 0], [-20, 14], [240, 36], pivot=[1, 0]), label("tap to close", 26, color="#c8b8e0",
                                                                             alignment="LowerRight")]),
    ], active=False)


# ---- the menu guide ----------------------------------------------------------------------------

HINTS = [
    # field, what the hand points at (first shown), the bubble's words, bubble offset from the fingertip
    ("DeckUpgradation_Step1", [C + "Main/Features/Deck/Button"], "Your deck is open! Tap it.", [40, 260]),
    ("DeckUpgradation_Step2", [entry_path(0, "deck") + "/Upgrade", entry_path(0, "deck") + "/Greyed"],
     "Upgrade your Fire Arrow.", [120, 230]),
    ("CloseStep", [C + "DeckPanel/Panel/Close", C + "AbilityPanel/Panel/Close"], "Close the panel.", [-620, -40]),
    ("AbilityUpgradation_Step1", [C + "Main/Features/Ability/Button"], "Now the ability: tap it.", [40, 260]),
    ("AbilityUpgradation_Step2", [entry_path(0, "ability") + "/Upgrade", entry_path(0, "ability") + "/Greyed"],
     "Upgrade the Fireball.", [180, 120]),
    ("SKILLUpgradation_Step1", [C + "Main/Features/Skills/Button"], "The skill tree is open!", [40, 260]),
    ("SKILLUpgradation_Step2", [node_path(SKILL_NODES[0])], "Tap Sharp Arrows.", [120, 40]),
    ("SKILLUpgradation_Step3", [C + "SkillTreePanel/Panel/Popup/Upgrade", C + "SkillTreePanel/Panel/Popup/Greyed"],
     "Buy it with coins.", [200, 60]),
    ("SKILLUpgradation_Step4", [C + "SkillTreePanel/Panel/Close"], "Close the tree.", [-620, -40]),
]

HINT_CONTROLLER = {
    "comment": "The guide's hand taps the control it points at, over and over.",
    "parameters": [],
    "states": [{"name": "Tap", "clip": {"length": 1.0, "loop": True, "curves": [
        {"property": "position", "interpolation": "smooth", "keys": [[0, [22, -22]], [0.45, [0, 0]], [0.6, [0, 0]],
                                                                       [1.0, [22, -22]]]},
        {"property": "scale", "interpolation": "smooth", "keys": [[0, 1], [0.45, 0.9], [0.6, 0.9], [1.0, 1]]}]}}],
    "transitions": [],
}


def hint(field, targets, words, bubble_at):
    # The pointer's pivot is the hand's fingertip (34, 16 of 140 x 170).
    pivot = [34 / 140.0, 1 - 16 / 170.0]
    bubble = obj("Bubble", [rect([0, 1], bubble_at, [520, 260], pivot=[100 / 520.0, 8 / 260.0]),
                            image("speech_bubble", raycastTarget=False)], [
        obj("Text", [rect(CENTRE, [0, 22], [440, 170]), text(words, 40, color=INK, fontStyle="Bold")])])
    pointer = obj("Pointer", [rect([0, 0], [0, 0], [140, 170], pivot=pivot)], [
        obj("Hand", [rect([0, 1], [34, -16], [140, 170], pivot=pivot), image("hand_pointer", raycastTarget=False),
                     comp("Animator", controller="animations/menu_hint.json")]),
        bubble], active=False)
    return obj(field, [stretch(), comp("GuideHint", targets=targets, pointer=C + "Hints/%s/Pointer" % field,
                                       offset=[10, -10])], [pointer], active=False)


# ---- the scene ---------------------------------------------------------------------------------


def audio_manager():
    switches = C + "SettingsPanel/Panel/"
    fields = dict(popupSound="#Audio/popupSound:AudioSource", clickSound="#Audio/clickSound:AudioSource",
                  bgm="#Audio/bgm:AudioSource",
                  BGMon=switches + "Music/Switch/On", BGMoff=switches + "Music/Switch/Off",
                  SFXon=switches + "Sound/Switch/On", SFXoff=switches + "Sound/Switch/Off")
    return obj("Audio", [comp("AudioManager", **fields)], [
        obj("popupSound", [comp("AudioSource", clip="popup", volume=0.9)]),
        obj("clickSound", [comp("AudioSource", clip="click", volume=0.9)]),
        # The music starts with the scene, muted while the switch is off, so switching it on in
        # the settings is heard at once; the menu's first frame starts it again from the top.
        obj("bgm", [comp("AudioSource", clip="music_menu", loop=True, playOnAwake=True, volume=0.5)])])


def menu_manager():
    main = C + "Main/"
    features = main + "Features/"
    hints = {field: C + "Hints/" + field for field, _, _, _ in HINTS}
    entries = [entry_path(i, "deck") + ":DeckUpgradation" for i in range(len(DECK_CARDS))]
    entries.append(entry_path(0, "ability") + ":DeckUpgradation")
    fields = dict(
        tapSound="#Menu/Tap:AudioSource", upgradeSound="#Menu/Upgrade:AudioSource", mainBG="#Audio/bgm:AudioSource",
        bgSprites=["bg_level_%d" % i for i in range(LEVEL_COUNT)], bgHolder=C + "Background:Image",
        coinText=C + "Coins/Text:Text", playButton=main + "Play:Button",
        DeckUpgradationButton=features + "Deck/Button:Button",
        AbilityUpgradationButton=features + "Ability/Button:Button",
        SkillUpgradationButton=features + "Skills/Button:Button",
        ChapterNumber=main + "Chapter/Text:Text", notEnoughCoins=C + "NotEnough",
        lockDeck=features + "Deck/Lock", lockAbility=features + "Ability/Lock", lockSkillTree=features + "Skills/Lock",
        skillTreeManager=C + "SkillTreePanel:SkillTreeManager", deckManagers=entries,
        closeButtonDeck=C + "DeckPanel/Panel/Close", closeButtonAbility=C + "AbilityPanel/Panel/Close",
        closeButtonSKill=C + "SkillTreePanel/Panel/Close", **hints)
    return obj("Menu", [comp("MainMenuManager", **fields)], [
        obj("Tap", [comp("AudioSource", clip="click", volume=0.9)]),
        obj("Upgrade", [comp("AudioSource", clip="upgrade", volume=0.9)])])


def menu_scene():
    canvas = [
        # 16:9 and larger than any screen shape's canvas: the chapter's picture covers the screen.
        obj("Background", [rect(CENTRE, [0, 0], [2400, 1350]), image("bg_level_0", raycastTarget=False)]),
        obj("Shade", [stretch(), image("menu_shade", raycastTarget=False)]),
        main_screen(),
        deck_panel(),
        ability_panel(),
        skill_tree_panel(),
        settings_panel(),
        coin_bar(),
        not_enough_panel(),
        obj("Hints", [stretch()], [hint(*h) for h in HINTS]),
    ]
    return {"objects": [
        obj("Main Camera", [comp("Camera", orthographicSize=5.4, backgroundColor=[0.1, 0.08, 0.14])],
            tag="MainCamera", position=[0, 0, -10]),
        obj("Shop", [comp("Shop")]),
        audio_manager(),
        obj("Canvas", [comp("Canvas", sortingOrder=0), comp("RectTransform")], canvas),
        menu_manager(),
    ]}


def write_all(files):
    files.add("scenes/menu.json", menu_scene(), "menu")
    files.add("animations/menu_hint.json", HINT_CONTROLLER, "menu")
