"""The base layout every level instances (data/templates/levels/base.json): background and the sky
above it, throne with its health label, demon bar, and a spawner with its lanes and the five enemy
slots.

Each level is a short hand-edited file beside it (level_N.json) that names what differs: health,
background and its sky, waves, and which enemy kind a slot brings. The base holds level 0's values,
so it is a playable layout on its own."""

from datagen.common import comp, obj, sprite
from datagen.world import BACKGROUND_POS, BACKGROUND_SIZE, FLYING_SPAWN, GROUND_Y, LANES_Y, SPAWN_X, THRONE_X

BASE_HEALTH = 10
BASE_WAVES = [dict(groundEnemy=2, melee2Enemy=0, flyingEnemy=0, spiderEnemy=0, WormEnemy=0),
              dict(groundEnemy=3, melee2Enemy=0, flyingEnemy=0, spiderEnemy=0, WormEnemy=0),
              dict(groundEnemy=4, melee2Enemy=0, flyingEnemy=0, spiderEnemy=0, WormEnemy=0)]


def enemy(kind):
    return "@templates/enemies/%s.json" % kind


SKY_CAP_HEIGHT = 60          # world units of sky above the picture: a window 6 times taller than wide
SKY_CAP_ART_HEIGHT = 0.16    # the cap's picture is 64 x 16 art pixels


def sky_cap():
    """Above the background: its top colour, stretched across the view like the picture itself.
    Drawn behind the picture and reaching a little into it, so no seam shows."""
    bottom = BACKGROUND_POS[1] + BACKGROUND_SIZE[1] / 2 - 0.05
    return obj("Sky", [sprite("bg_level_0_sky", -101), comp("FitSpriteToScreen")],
               position=[BACKGROUND_POS[0], bottom + SKY_CAP_HEIGHT / 2],
               scale=[1, round(SKY_CAP_HEIGHT / SKY_CAP_ART_HEIGHT, 3), 1])


def base_layout():
    return obj("Level", [
        comp("LevelManager", demonBarFill="#DemonBar/Fill:SpriteRenderer", playerHealth=BASE_HEALTH,
             playerHealthText="#Throne/Health/Label:TextLabel", throne="#Throne/Seat:SpriteRenderer",
             whiteThrone="throne_white")], [
        obj("Background", [sprite("bg_level_0", -100), comp("FitSpriteToScreen")], tag="BG",
            position=BACKGROUND_POS),
        sky_cap(),
        obj("Throne", position=[THRONE_X, GROUND_Y], children=[
            obj("Pedestal", [sprite("throne_pedestal", 5)], position=[0, 0.45]),
            obj("Seat", [sprite("throne", 6)], position=[0, 1.9]),
            obj("Health", position=[0, 3.35], children=[
                obj("Plate", [sprite("panel_dark", 95)], scale=[0.22, 0.14, 1]),
                obj("Heart", [sprite("icon_heart", 96)], position=[-0.42, 0], scale=0.35),
                obj("Label", [comp("TextLabel", text=str(BASE_HEALTH), fontSize=0.42, sortingOrder=97,
                                   color="#ffffff")], position=[0.15, 0])])]),
        # Drawn in the world (its fill is a material parameter) but placed on the UI's demon bar
        # slot, so it sits at the top-left corner on every screen shape. Tagged for the tutorial's
        # spotlight, which cannot name a part of the cloned layout.
        obj("DemonBar", [comp("PinToUi", rectTag="DemonBarSlot", widthFrom="#DemonBar/Frame:SpriteRenderer")],
            tag="DemonBar", position=[-5.6, 6.55], children=[
            obj("Frame", [sprite("demon_bar_frame", 110)]),
            obj("Fill", [sprite("demon_bar_fill", 111, material={"_FillAmount": 0})], position=[0.18, 0])]),
        obj("Spawner", [comp("EnemySpawner", flyingPos="#Spawner/Flying", enemyTemplate=enemy("ground"),
                             cudgolTemplate=enemy("cudgel"), flyingEnemy=enemy("flying"),
                             SpiderTemplate=enemy("spider"), wormTemplate=enemy("worm"),
                             minSpawnInterval=1, maxSpawnInterval=3, wavesSetting=BASE_WAVES,
                             spawnPos=["#Spawner/Lane0", "#Spawner/Lane1", "#Spawner/Lane2"])], [
            obj("Lane0", position=[SPAWN_X, LANES_Y[0]]),
            obj("Lane1", position=[SPAWN_X, LANES_Y[1]]),
            obj("Lane2", position=[SPAWN_X, LANES_Y[2]]),
            obj("Flying", position=FLYING_SPAWN)])])


def write_all(files):
    files.add("templates/levels/base.json", base_layout(), "levels")
