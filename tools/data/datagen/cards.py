"""The battle's cards: the card templates (data/templates/cards/) and the card area of the battle
UI, which battle.py places on its canvas: the generator with its countdown (a deck, the seconds
left and a filling bar), the card row with its six places, the ability holder with the fire-ability
card and its price, and the card-row switch.

A battle card's cardId indexes the bow's card shots (shots.CARD_SHOTS), one shot per level: a card
of level 1 fires the shot at its cardId, and each merge moves it one shot on."""

from datagen.common import button, call, comp, image, obj, rect, stretch, text
from datagen.shots import CARD_SHOTS

GM = "#GameManager"
AREA = "#Canvas/Cards/"

CARD_SIZE = [150, 210]
ROW_SPACING = 18
ROW_PLACES = 6                 # the row holds six cards (Skills::kRowSize)
ROW_WIDTH = ROW_PLACES * CARD_SIZE[0] + (ROW_PLACES - 1) * ROW_SPACING
ROW_X = 60                     # the row's centre, right of the screen's centre (the deck sits left)
AREA_Y = 130                   # the card area's centre above the bottom edge
FIRST_COUNTDOWN = 6            # seconds before the first card, as every later one
ABILITY_PRICE = 5              # red gems per fire-ability shot

# Sparkle colour of a card by level step: bronze, silver, gold, as the card frames.
LEVEL_COLORS = ["#ffa55a", "#e2f0ff", "#ffe04a"]


def shot_index(name):
    """Index of a card shot in the bow's allProjectiles."""
    return [s["file"] for s in CARD_SHOTS].index(name)


def sparkles(color, rate=5, spread_radius=70):
    """A card's gentle sparkles, drawn on the canvas; their colour follows the card's level."""
    return obj("Sparkles", [
        comp("RectTransform"),
        comp("ParticleSystem", playOnAwake=True, looping=True, duration=1, emissionRate=rate, maxParticles=14,
             startLifetime=[0.6, 1.1], startSpeed=[12, 36], startSize=[16, 30], startColor=color,
             direction=90, spread=70, shapeRadius=spread_radius, gravityModifier=0, fadeOut=True,
             sprite="particle_spark"),
        comp("UiParticles", raycastTarget=False)])


def card_parts(face, glow_name="Glow", glow_color=None):
    """The children every card has: its shadow (skillImage), face, sparkles and selection glow."""
    glow = image("card_selected_glow", raycastTarget=False)
    if glow_color:
        glow["color"] = glow_color
    return [
        obj("Shadow", [rect([0.5, 0.5], [5, -7], CARD_SIZE), image(face, color=[0, 0, 0, 0.35],
                                                                 raycastTarget=False)]),
        obj("Face", [stretch(), image(face)]),
        sparkles(LEVEL_COLORS[0]),
        obj(glow_name, [rect([0.5, 0.5], [0, 0], [CARD_SIZE[0] * 1.2, CARD_SIZE[1] * 1.15]), glow], active=False),
    ]


def card_template(name, kind, card_type, shot):
    """A card the generator deals: level 1 of `kind`, three faces for its three levels."""
    faces = ["card_%s_%d" % (kind, lv) for lv in (1, 2, 3)]
    return obj(name, [
        rect([0.5, 0.5], [0, 0], CARD_SIZE),
        comp("SkillCard", cardType=card_type, cardLevel=0, cardId=shot_index(shot), myButton="#:Button",
             skillImage="#Shadow:Image", card="#Face:Image", selectedParticle="#Glow",
             selectedParticles="#Sparkles:ParticleSystem", colors=LEVEL_COLORS, cardSprites=faces),
        # Dealt for the tutorial's merge lesson a card waits, not clickable, and must still look whole.
        comp("Button", targetGraphic="#Face:Image", disabledColor=[0.86, 0.86, 0.86, 1],
             onClick=[call("#", "UseCard", component="SkillCard")])],
        card_parts(faces[0]))


def fire_ability_card():
    """The fire-ability card: usable while the red gems pay for its shot, greyed (button off) else."""
    faces = ["card_ability_active"] * 3 + ["card_ability_inactive"]
    me = AREA + "Abilities/FireAbility"
    return obj("FireAbility", [
        rect([0.5, 0.5], [0, 10], CARD_SIZE),
        comp("SkillCard", cardType=2, cardLevel=3, cardId=shot_index("fire_ability"), price=ABILITY_PRICE,
             isAbility=True, myButton=me + ":Button", skillImage=me + "/Shadow:Image", card=me + "/Face:Image",
             selectedParticleAbility=me + "/AbilityGlow", selectedParticles=me + "/Sparkles:ParticleSystem",
             colors=["#ff7a2a"], cardSprites=faces, activeAbilitySprite="card_ability_active",
             priceText=me + "/Price/Count:Text"),
        # Off until the red gems pay for a shot; the card stays in view with its greyed face.
        comp("Button", enabled=False, targetGraphic=me + "/Face:Image",
             onClick=[call(me, "UseCard", component="SkillCard")])],
        card_parts("card_ability_inactive", "AbilityGlow", "#ff8a3a") + [
            # The price tag covers the card's footer.
            obj("Price", [rect([0.5, 0], [0, 22], [112, 48]), image("panel_dark", raycastTarget=False)], [
                obj("Gem", [rect([0, 0.5], [30, 0], [40, 40]), image("icon_red_gem", preserveAspect=True,
                                                                      raycastTarget=False)]),
                obj("Count", [rect([1, 0.5], [-32, 0], [56, 48]), text(str(ABILITY_PRICE), 38, fontStyle="Bold",
                                                                        color="#ffffff")])])])


def countdown():
    """The generator: a deck with the seconds to the next card and a bar that fills meanwhile.
    Hidden with the generator (paused, battle over)."""
    g = AREA + "Generator/"
    return obj("Generator", [
        rect([0.5, 0.5], [ROW_X - ROW_WIDTH / 2 - 30 - CARD_SIZE[0] / 2, 10], CARD_SIZE),
        comp("Skills", cardTimer=g + "Seconds:Text", timer=FIRST_COUNTDOWN, myBg=AREA + "Elements/Row",
             fillImage=g + "Bar/Fill:Image", grid=AREA + "Elements/Row:GridLayoutGroup",
             waterLevel1CardTemplate="@templates/cards/fire_card.json", flightLayer=AREA + "Elements/Flights")], [
        obj("Deck", [stretch(), image("card_deck", raycastTarget=False)]),
        obj("Seconds", [rect([0.5, 0.5], [0, 12], [120, 110]), text(str(FIRST_COUNTDOWN), 80, fontStyle="Bold",
                                                                    color="#fff4dc")]),
        obj("Bar", [rect([0.5, 0], [0, 30], [160, 30]), image("bar_frame", raycastTarget=False)], [
            obj("Fill", [rect([0.5, 0.5], [0, 0], [146, 18]), image("bar_fill_gold", fillAmount=0,
                                                                   raycastTarget=False)])])],
        active=False)


def row_grid(**kw):
    return comp("GridLayoutGroup", cellSize=CARD_SIZE, spacing=[ROW_SPACING, 0], childAlignment="MiddleLeft", **kw)


def card_area():
    """The card area at the bottom of the battle screen (battle.py puts it on the canvas)."""
    def row_rect():
        return rect([0.5, 0.5], [ROW_X, 0], [ROW_WIDTH, CARD_SIZE[1]])
    return obj("Cards", [rect([0.5, 0], [0, AREA_Y], [1400, 240])], [
        countdown(),
        obj("Elements", [row_rect()], [
            # The six places, drawn under the cards; the cards' own grid lays them on the places.
            obj("Places", [stretch(), row_grid()],
                [obj("Place%d" % i, [comp("RectTransform"), image("card_slot", raycastTarget=False)])
                 for i in range(ROW_PLACES)]),
            # Merging cards fly here, under the cards of the row, into the card they join.
            obj("Flights", [stretch()]),
            obj("Row", [stretch(), row_grid()])]),
        obj("Abilities", [row_rect()], [
            obj("Place", [rect([0.5, 0.5], [0, 10], CARD_SIZE), image("card_slot", raycastTarget=False)]),
            fire_ability_card()], active=False),
        button("Switch", [0.5, 0.5], [ROW_X + ROW_WIDTH / 2 + 95, 0], [120, 120], "button_round",
               [call(GM, "SwitchButton")], icon="icon_switch",
               extra=[comp("Animator", controller="animations/card_switch.json")]),
    ])


def write_all(files):
    files.add("templates/cards/fire_card.json",
              card_template("FireCard", "fire", 2, "fire_1"), "cards")
    files.add("templates/cards/air_card.json",
              card_template("AirCard", "air", 3, "air_1"), "cards")
