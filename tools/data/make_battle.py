#!/usr/bin/env python3
"""Writes the battle's scene and templates into data/ (scenes, templates, animations).

Run from anywhere:  python3 tools/data/make_battle.py

The battle is one scene for all levels; each level is a layout template (background, throne,
health label, demon bar, its own spawner with its waves and enemy kinds). Tuning that a
designer changes often (waves, health, speeds) sits in the tables at the top.

World layout (100 art px = 1 unit): the camera looks at (0, 2) with a half height of 5.4,
so a 16:9 screen shows x -9.6..9.6 and y -3.4..7.4. The backgrounds' walking line is 2.6
units above their bottom edge, at y = -0.8, where the worms' fixed patrol runs too.
"""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")

GROUND_Y = -0.8
LANES_Y = [-0.9, -1.08, -1.26]       # lane 0 at the back, lane 2 in front (drawn over)
SPAWN_X = 10.6
FLYING_SPAWN = [10.6, 2.6]
THRONE_X = -7.6
BASE_ZONE_X = -6.0                   # enemies stop and strike here
BOW_POS = [-6.85, 1.05]

# ---------------------------------------------------------------------------------------------
# Enemy kinds: template file, art prefix and tuning.
KINDS = {
    "ground": dict(art="enemy_ground", size=(100, 140), enemyId=0, health=6, speed=0.9, damage=1),
    "cudgel": dict(art="enemy_cudgel", size=(120, 150), enemyId=1, health=12, speed=0.65, damage=2),
    "spider": dict(art="enemy_spider", size=(140, 90), enemyId=0, health=5, speed=1.4, damage=1,
                   flags={"spoiderMon": True}),
    "worm": dict(art="enemy_worm", size=(140, 100), enemyId=4, health=8, speed=0, damage=1,
                 flags={"isWorm": True, "moveSpeed": 2, "minStopTime": 1.5, "maxStopTime": 3}),
    "flying": dict(art="enemy_flying", size=(130, 100), enemyId=3, health=5, speed=1.1, damage=1,
                   flags={"isFlyingEnemy": True}),
    "wizard": dict(art="enemy_wizard", size=(100, 150), enemyId=2, health=7, speed=0.6, damage=0,
                   flags={"isRanged": True}),
}

# Per level: starting health, the kind each spawner slot clones, and the waves as
# (ground slot, cudgel slot, flying, spider slot, worm) counts.
LEVELS = [
    dict(health=10, slots={}, waves=[(2, 0, 0, 0, 0), (3, 0, 0, 0, 0), (4, 0, 0, 0, 0)]),
    dict(health=10, slots={}, waves=[(3, 0, 0, 0, 0), (3, 1, 0, 0, 0), (4, 2, 0, 0, 0)]),
    dict(health=12, slots={}, waves=[(3, 1, 0, 0, 0), (3, 0, 2, 0, 0), (4, 2, 2, 0, 0), (5, 2, 3, 0, 0)]),
    dict(health=12, slots={}, waves=[(3, 1, 1, 0, 0), (2, 1, 1, 3, 0), (4, 2, 2, 3, 0), (5, 3, 2, 4, 0)]),
    dict(health=14, slots={}, waves=[(4, 1, 1, 1, 0), (3, 2, 1, 2, 1), (4, 2, 3, 2, 1), (6, 3, 3, 3, 2)]),
    dict(health=15, slots={"cudgel": "wizard"},
         waves=[(4, 1, 1, 1, 0), (4, 2, 2, 2, 1), (5, 2, 3, 3, 1), (6, 3, 3, 3, 2)]),
    dict(health=16, slots={"spider": "wizard"},
         waves=[(4, 2, 2, 1, 1), (5, 3, 2, 2, 1), (6, 3, 3, 2, 2), (7, 4, 4, 3, 2)]),
    dict(health=18, slots={"cudgel": "wizard"},
         waves=[(5, 2, 2, 2, 1), (6, 3, 3, 3, 1), (7, 3, 3, 3, 2), (8, 4, 4, 4, 2), (8, 5, 5, 4, 3)]),
    dict(health=20, slots={"spider": "wizard"},
         waves=[(6, 3, 3, 2, 1), (6, 4, 3, 3, 2), (8, 4, 4, 3, 2), (9, 5, 5, 4, 3), (10, 6, 5, 4, 3)]),
    dict(health=22, slots={"cudgel": "wizard"},
         waves=[(6, 3, 3, 3, 2), (8, 4, 4, 3, 2), (9, 5, 5, 4, 3), (10, 6, 6, 5, 3), (12, 6, 6, 6, 4)]),
    dict(health=25, slots={"spider": "wizard"},
         waves=[(8, 4, 4, 3, 2), (9, 5, 5, 4, 3), (10, 6, 6, 5, 3), (12, 7, 7, 6, 4), (14, 8, 8, 7, 5),
                (16, 9, 9, 8, 6)]),
]

# The five wave lists of randomized levels (the first wave is always 10/10/10, see the spawner).
RANDOM_LISTS = [
    [(10, 10, 10, 0, 0), (8, 5, 5, 4, 2), (10, 6, 6, 5, 3), (12, 8, 6, 6, 4)],
    [(10, 10, 10, 0, 0), (12, 4, 8, 2, 2), (14, 6, 8, 4, 3), (16, 8, 10, 4, 4)],
    [(10, 10, 10, 0, 0), (6, 8, 4, 6, 3), (8, 10, 4, 8, 4), (10, 12, 6, 8, 5)],
    [(10, 10, 10, 0, 0), (9, 6, 6, 6, 6), (11, 7, 7, 7, 6), (13, 8, 8, 8, 7), (15, 9, 9, 9, 8)],
    [(10, 10, 10, 0, 0), (14, 6, 4, 4, 2), (16, 8, 6, 4, 3), (18, 10, 8, 6, 4)],
]

# The bow's card shots, indexed by a battle card's card id: fire 1-3, air 1-3, fire ability.
CARD_SHOTS = [
    dict(file="fire_1", art="arrow_fire_1", card=1, burst="burst_fire", color="#ff8a2a", radius=0, ability=False),
    dict(file="fire_2", art="arrow_fire_2", card=1, burst="burst_fire", color="#ff6a1a", radius=1.2, ability=False),
    dict(file="fire_3", art="arrow_fire_3", card=1, burst="burst_fire", color="#ff4010", radius=2.0, ability=False),
    dict(file="air_1", art="arrow_air_1", card=2, burst="burst_air", color="#bfefff", radius=0, ability=False),
    dict(file="air_2", art="arrow_air_2", card=2, burst="burst_air", color="#9fe4ff", radius=1.4, ability=False),
    dict(file="air_3", art="arrow_air_3", card=2, burst="burst_air", color="#7fd8ff", radius=2.2, ability=False),
    dict(file="fire_ability", art="shot_fire_ability", card=4, burst="burst_fire", color="#ff3000", radius=2.6,
         ability=True),
]

ARROW_DAMAGE = 2
LAUNCHING_FORCE = 2.6        # full drag (2.5 units) gives 2.6 x 5.2 = 13.5 units/s: across the field
NUMBER_OF_POINTS = 16
SPACE_BTW_POINTS = 0.08      # a multiple of the 0.02 s physics step, so the dots sit on the flight
DEMON_TIME = 10

ENEMY_LAYERS = ["Enemies", "FlyingEnemies"]


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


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


# ---------------------------------------------------------------------------------------------
# Animations


def enemy_controller(kind, k):
    art = k["art"]
    walk = [{"property": "sprite", "keys": [[0, art + "_body"], [0.3, art + "_walk2"]]},
            {"property": "rotation", "interpolation": "smooth",
             "keys": [[0, 0], [0.15, -3], [0.3, 0], [0.45, 3], [0.6, 0]]}]
    strike = {"name": "Attack", "clip": {"length": 0.5, "curves": [
        {"property": "sprite", "keys": [[0, art + "_strike"], [0.4, art + "_body"]]},
        {"property": "rotation", "interpolation": "smooth", "keys": [[0, 0], [0.15, -12], [0.4, 0]]}]}}
    if kind == "worm":
        # The surfacing worm rears up and spits (once in its life: the enemy keeps count).
        strike["clip"]["events"] = [{"time": 0.2, "function": "Attack", "component": "WormEnemy"}]
    return {
        "comment": "Body of the %s enemy: walks; 'Hit' plays its strike." % kind,
        "parameters": [{"name": "Hit", "type": "trigger"}],
        "defaultState": "Walk",
        "states": [{"name": "Walk", "clip": {"length": 0.6, "loop": True, "curves": walk}}, strike],
        "transitions": [{"from": "Any State", "to": "Attack", "conditions": [{"trigger": "Hit"}]},
                        {"from": "Attack", "to": "Walk", "exitTime": 1}],
    }


def player_controller(body_art):
    return {
        "comment": "Body of a player form: breathes while idle, leans into the draw while 'Attack' is on.",
        "parameters": [{"name": "Attack", "type": "bool"}],
        "defaultState": "Idle",
        "states": [
            {"name": "Idle", "clip": {"length": 2, "loop": True, "curves": [
                {"property": "scale", "interpolation": "smooth", "keys": [[0, 1], [1, [1, 1.02]], [2, 1]]}]}},
            {"name": "Draw", "clip": {"length": 0.2, "curves": [
                {"property": "rotation", "interpolation": "smooth", "keys": [[0, 0], [0.2, 4]]}]}},
        ],
        "transitions": [
            {"from": "Idle", "to": "Draw", "conditions": [{"bool": "Attack"}], "duration": 0.05},
            {"from": "Draw", "to": "Idle", "conditions": [{"bool": "Attack", "equals": False}], "duration": 0.1},
        ],
    }


def banner_controller(event):
    return {
        "comment": "A banner pops in, holds, then tells the battle manager it has been seen.",
        "parameters": [],
        "states": [{"name": "Show", "clip": {"length": 1.3, "curves": [
            {"property": "scale", "interpolation": "smooth",
             "keys": [[0, 0.2], [0.25, 1.12], [0.4, 1], [1.3, 1]]}],
            "events": [{"time": 1.3, "function": "Forward", "arg": event}]}}],
        "transitions": [],
    }


FIGHT_CONTROLLER = {
    "comment": "The fight caption: punches in and fades away.",
    "parameters": [],
    "states": [{"name": "Show", "clip": {"length": 3.6, "curves": [
        {"property": "scale", "interpolation": "smooth", "keys": [[0, 2.2], [1.8, 2.2], [2.1, 1], [3.6, 1.1]]},
        {"property": "color", "keys": [[0, "#ffffff00"], [1.8, "#ffffff00"], [1.9, "#ffffff"], [3, "#ffffff"],
                                       [3.6, "#ffffff00"]]}]}}],
    "transitions": [],
}

SWITCH_CONTROLLER = {
    "comment": "The card-row switch: 'Shift' turns the button to show which row is out.",
    "parameters": [{"name": "Shift", "type": "bool"}],
    "states": [
        {"name": "Elements", "clip": {"length": 0.2, "curves": [
            {"property": "rotation", "interpolation": "smooth", "keys": [[0, 180], [0.2, 0]]}]}},
        {"name": "Abilities", "clip": {"length": 0.2, "curves": [
            {"property": "rotation", "interpolation": "smooth", "keys": [[0, 0], [0.2, 180]]}]}},
    ],
    "transitions": [
        {"from": "Elements", "to": "Abilities", "conditions": [{"bool": "Shift"}]},
        {"from": "Abilities", "to": "Elements", "conditions": [{"bool": "Shift", "equals": False}]},
    ],
}


# ---------------------------------------------------------------------------------------------
# Templates


def enemy_template(kind):
    k = KINDS[kind]
    w, h = k["size"][0] / 100.0, k["size"][1] / 100.0
    flying = kind == "flying"
    fields = dict(enemyId=k["enemyId"], speed=k["speed"], totalDamage=k["damage"], health=k["health"],
                  gem="#FireStone", soulStone="#SoulStone", deathParticle="#DeathParticles:ParticleSystem",
                  hitParticles="#HitParticles:ParticleSystem", healthText="#HealthData/Label:TextLabel",
                  healthBar="#HealthData/Canvas/Fill:Image", healthData="#HealthData",
                  canvasGroup="#HealthData/Canvas:CanvasGroup", fadeDuration=0.5,
                  enemyCharacter="#Body", allSprites=["#Body:SpriteRenderer"])
    fields.update(k.get("flags", {}))
    components = [comp("Rigidbody2D", bodyType="Kinematic"),
                  comp("BoxCollider2D", size=[w * 0.7, h * 0.9], offset=[0, h * 0.5], isTrigger=True)]
    body_components = [sprite(k["art"] + "_body", 20),
                       comp("Animator", controller="animations/enemy_%s.json" % kind)]
    children = []
    if kind == "worm":
        fields.update(projectileTemplate="@templates/shots/worm_spit.json", firePoint="#FirePoint")
        body_components.append(comp("WormEnemy"))
        children.append(obj("FirePoint", position=[-0.5, h * 0.7]))
    if kind == "wizard":
        fields.update(rangedEnemy="#:RangeEnemy")
        components.append(comp("RangeEnemy", projectileTemplate="@templates/shots/enemy_orb.json",
                               firePoint="#FirePoint", projectileSpeed=7, shootInterval=4, waitTime=2.5,
                               animator="#Body:Animator"))
        children.append(obj("FirePoint", position=[-0.45, h * 0.75]))
    components.insert(2, comp("Enemy", **fields))
    body = obj("Body", body_components, position=[0, h * 0.5])
    health = obj("HealthData", active=False, position=[0, h + 0.25], children=[
        obj("Canvas", [comp("Canvas", renderMode="WorldSpace", sortingOrder=90),
                       comp("RectTransform", sizeDelta=[104, 20]),
                       comp("CanvasGroup", alpha=0, interactable=False, blocksRaycasts=False)],
            scale=[0.01, 0.01, 1], children=[
                obj("Back", [comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
                             comp("Image", sprite="health_bar_bg", raycastTarget=False)]),
                obj("Fill", [comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[-8, -8]),
                             comp("Image", sprite="health_bar_fill", fillAmount=1, raycastTarget=False)])]),
        obj("Label", [comp("TextLabel", text="", fontSize=0.28, sortingOrder=91, color="#ffffff")],
            position=[0, 0.25])])
    stones = [obj("SoulStone", [sprite("stone_soul", 70)], active=False, position=[0, h * 0.5], scale=0.6),
              obj("FireStone", [sprite("stone_fire", 70)], active=False, position=[0.2, h * 0.5], scale=0.6)]
    effects = [particles("DeathParticles", "#b9b3c4", 24, speed=(1, 3.5), life=(0.4, 0.8), size=(0.15, 0.35),
                         art="particle_smoke", gravity=-0.2, position=[0, h * 0.5]),
               particles("HitParticles", "#ff4040", 10, speed=(1.5, 3), life=(0.2, 0.4), position=[0, h * 0.5])]
    layer = "FlyingEnemies" if flying else "Enemies"
    return obj(kind.capitalize() + "Enemy", components, [body, health] + stones + effects + children,
               tag="Enemy", layer=layer, position=[SPAWN_X + 5, 0])


def arrow_template():
    return obj("Arrow", [
        comp("Rigidbody2D", bodyType="Dynamic", gravityScale=1, mass=0.1),
        comp("BoxCollider2D", size=[0.9, 0.12], offset=[0.1, 0], isTrigger=True),
        comp("Projectile", totalDamage=ARROW_DAMAGE, id=0, speed=1, layerMask=ENEMY_LAYERS),
        sprite("arrow", 80)], layer="Projectiles")


def card_shot_template(s):
    fields = dict(totalDamage=ARROW_DAMAGE, id=s["card"], speed=1, layerMask=ENEMY_LAYERS,
                  hiteffect="#HitEffect:ParticleSystem", isAbility=s["ability"])
    if s["radius"] > 0:
        fields.update(multipleDamage=True, radius=s["radius"])
    burst_count = 30 if s["radius"] > 0 else 16
    return obj(s["file"].replace("_", " ").title().replace(" ", ""), [
        comp("Rigidbody2D", bodyType="Dynamic", gravityScale=1, mass=0.1),
        comp("BoxCollider2D", size=[1.1, 0.2], offset=[0.1, 0], isTrigger=True),
        comp("Projectile", **fields),
        sprite(s["art"], 80)], [
        obj("HitEffect", [comp("ParticleSystem", playOnAwake=False, looping=False, duration=0.4,
                               bursts=[{"time": 0, "count": burst_count}],
                               startSpeed=[2, 3 + 2 * s["radius"]], startLifetime=[0.3, 0.7],
                               startSize=[0.2, 0.45], startColor=s["color"], gravityModifier=0.2,
                               sprite=s["burst"], sortingOrder=85, fadeOut=True)])],
        layer="Projectiles")


def enemy_orb_template():
    return obj("EnemyOrb", [
        comp("Rigidbody2D", bodyType="Dynamic", gravityScale=0, mass=0.1),
        comp("CircleCollider2D", radius=0.2, isTrigger=True),
        comp("EnemyProjectile", hiteffect="#Hit", lifeTime=5, damage=1),
        sprite("enemy_orb", 75)],
        [obj("Hit", [comp("ParticleSystem", playOnAwake=True, looping=False, duration=0.3,
                          bursts=[{"time": 0, "count": 14}], startSpeed=[1, 2.5], startLifetime=[0.2, 0.3],
                          startSize=[0.1, 0.25], startColor="#c070ff", gravityModifier=0,
                          sprite="particle_spark", sortingOrder=76, fadeOut=True)], active=False)],
        layer="EnemyProjectiles")


def worm_spit_template():
    t = enemy_orb_template()
    t["name"] = "WormSpit"
    t["components"] = [
        comp("Rigidbody2D", bodyType="Dynamic", gravityScale=1, mass=0.1),
        comp("CircleCollider2D", radius=0.18, isTrigger=True),
        comp("EnemyProjectile", hiteffect="#Hit", lifeTime=4, damage=1),
        comp("LaunchVelocity", velocity=[-7.5, 5]),
        sprite("worm_spit", 75)]
    t["children"][0]["components"][0]["startColor"] = "#8fe04a"
    return t


def dot_template():
    return obj("Dot", [sprite("trajectory_dot", 78, color=[1, 1, 1, 0.9])], scale=0.85)


def level_template(index):
    lv = LEVELS[index]
    slots = {"ground": "ground", "cudgel": "cudgel", "flying": "flying", "spider": "spider", "worm": "worm"}
    slots.update(lv["slots"])
    waves = [dict(groundEnemy=g, melee2Enemy=m, flyingEnemy=f, spiderEnemy=s, WormEnemy=w)
             for (g, m, f, s, w) in lv["waves"]]
    enemy = lambda slot: "@templates/enemies/%s.json" % slots[slot]
    return obj("Level%d" % index, [
        comp("LevelManager", demonBarFill="#DemonBar/Fill:SpriteRenderer", playerHealth=lv["health"],
             playerHealthText="#Throne/Health/Label:TextLabel", throne="#Throne/Seat:SpriteRenderer",
             whiteThrone="throne_white")], [
        obj("Background", [sprite("bg_level_%d" % index, -100)], tag="BG", position=[0, 2]),
        obj("Throne", position=[THRONE_X, GROUND_Y], children=[
            obj("Pedestal", [sprite("throne_pedestal", 5)], position=[0, 0.45]),
            obj("Seat", [sprite("throne", 6)], position=[0, 1.9]),
            obj("Health", position=[0, 3.35], children=[
                obj("Plate", [sprite("panel_dark", 95)], scale=[0.22, 0.14, 1]),
                obj("Heart", [sprite("icon_heart", 96)], position=[-0.42, 0], scale=0.35),
                obj("Label", [comp("TextLabel", text=str(lv["health"]), fontSize=0.42, sortingOrder=97,
                                   color="#ffffff")], position=[0.15, 0])])]),
        obj("DemonBar", position=[-5.6, 6.55], children=[
            obj("Frame", [sprite("demon_bar_frame", 110)]),
            obj("Fill", [sprite("demon_bar_fill", 111, material={"_FillAmount": 0})], position=[0.18, 0])]),
        obj("Spawner", [comp("EnemySpawner", flyingPos="#Spawner/Flying", enemyTemplate=enemy("ground"),
                             cudgolTemplate=enemy("cudgel"), flyingEnemy=enemy("flying"),
                             SpiderTemplate=enemy("spider"), wormTemplate=enemy("worm"),
                             minSpawnInterval=1, maxSpawnInterval=3, wavesSetting=waves,
                             spawnPos=["#Spawner/Lane0", "#Spawner/Lane1", "#Spawner/Lane2"])], [
            obj("Lane0", position=[SPAWN_X, LANES_Y[0]]),
            obj("Lane1", position=[SPAWN_X, LANES_Y[1]]),
            obj("Lane2", position=[SPAWN_X, LANES_Y[2]]),
            obj("Flying", position=FLYING_SPAWN)])])


# ---------------------------------------------------------------------------------------------
# The battle scene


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


def call(target, method, arg=None, component=None):
    b = {"target": target, "method": method}
    if component:
        b["component"] = component
    if arg is not None:
        b["arg"] = arg
    return b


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


GM = "#GameManager"
AUDIO = "#Audio"

AUDIO_SOURCES = [
    ("strechSound", "bow_stretch"), ("shoot", "shoot"), ("enemyDeath", "enemy_death"),
    ("fireAttack", "fire_attack"), ("fireDeath", "fire_death"), ("popupSound", "popup"), ("hitSound", "hit"),
    ("winSound", "win"), ("loseSound", "lose"), ("cardSelect", "card_tap"), ("cardAppear", "card_appear"),
    ("cardMerges", "card_merge"), ("towerHit", "tower_hit"), ("flyingHit", "flying_hit"), ("clickSound", "click"),
    ("backToHuman", "back_to_human"), ("humanToDemon", "to_demon"),
]


def audio_manager():
    fields = {field: "#Audio/%s:AudioSource" % field for field, _ in AUDIO_SOURCES}
    fields.update(bgm="#Audio/bgm:AudioSource",
                  BGMon="#Canvas/PausePanel/Music/On", BGMoff="#Canvas/PausePanel/Music/Off",
                  SFXon="#Canvas/PausePanel/Sound/On", SFXoff="#Canvas/PausePanel/Sound/Off")
    children = [obj(field, [comp("AudioSource", clip=clip, volume=0.9)]) for field, clip in AUDIO_SOURCES]
    children.append(obj("bgm", [comp("AudioSource", clip="music_battle", loop=True, playOnAwake=True, volume=0.5)]))
    return obj("Audio", [comp("AudioManager", **fields)], children)


def player_form(name, body_art, bow_art, demon):
    other = "#Demon" if not demon else "#Human"
    return obj(name, [comp("Controller",
                           allProjectiles=["@templates/shots/%s.json" % s["file"] for s in CARD_SHOTS],
                           bowMover="#%s/Bow/Mover" % name, projectileTemplate="@templates/shots/arrow.json",
                           spawnPos="#%s/Bow/Mover/Spawn" % name, bow="#%s/Bow" % name,
                           arrowHead="#%s/Bow/Mover/ArrowHead" % name, LaunchingForce=LAUNCHING_FORCE,
                           pointTemplate="@templates/trajectory_dot.json", numberOfPoints=NUMBER_OF_POINTS,
                           spaceBtwPoints=SPACE_BTW_POINTS, trajectory="#%sTrajectory" % name,
                           otherForm=other, appearParticles="#%s/Appear:ParticleSystem" % name, isDemon=demon)],
               [obj("Body", [sprite(body_art, 10), comp("Animator", controller="animations/%s.json" %
                                                         ("demon" if demon else "hero"))],
                    position=[0, 0.0]),
                obj("Bow", position=[BOW_POS[0] - THRONE_X, BOW_POS[1] - (GROUND_Y + 1.75)], children=[
                    obj("Sprite", [sprite(bow_art, 12)]),
                    obj("Mover", children=[
                        obj("ArrowHead", [sprite("bow_string_arrow", 13)], active=False, position=[0.2, 0]),
                        obj("Spawn", position=[0.55, 0])])]),
                particles("Appear", "#b040ff" if demon else "#ffe27a", 40, speed=(1.5, 4), life=(0.4, 0.9),
                          size=(0.25, 0.5), art="particle_smoke", gravity=-0.3, order=30)],
               position=[THRONE_X, GROUND_Y + 1.75], active=not demon)


def battle_scene():
    top_left = [0, 1]
    top_right = [1, 1]
    centre = [0.5, 0.5]
    objects = [
        obj("Main Camera", [comp("Camera", orthographicSize=5.4, backgroundColor=[0.1, 0.08, 0.14])],
            tag="MainCamera", position=[0, 2, -10]),
        obj("Shop", [comp("Shop")]),
        audio_manager(),
        obj("EnemyUpgrades", [comp("EnemyUpgrades")]),
        obj("DummyProgression", [comp("DummyProgression", **{
            "wavesSettings%d" % (i + 1): [dict(groundEnemy=g, melee2Enemy=m, flyingEnemy=f, spiderEnemy=s,
                                              WormEnemy=w) for (g, m, f, s, w) in lst]
            for i, lst in enumerate(RANDOM_LISTS)})]),
        obj("Ground", [comp("BoxCollider2D", size=[60, 4], offset=[0, -2])], tag="Base", layer="Ground",
            position=[5, GROUND_Y - 0.05]),
        obj("BaseZone", [comp("BoxCollider2D", size=[1, 14], isTrigger=True), comp("Base")], layer="Triggers",
            position=[BASE_ZONE_X, 3]),
        obj("PlayerAim", tag="Player", position=[THRONE_X + 0.3, GROUND_Y + 2.3]),
        obj("ThroneHitBox", [comp("BoxCollider2D", size=[2.2, 3.6], isTrigger=True)], tag="Throne",
            position=[THRONE_X, GROUND_Y + 1.8]),
        player_form("Human", "hero_body", "bow", False),
        player_form("Demon", "demon_body", "demon_bow", True),
        obj("HumanTrajectory", [comp("TrajectoryOnOFF")], active=False),
        obj("DemonTrajectory", [comp("TrajectoryOnOFF")], active=False),
        obj("DemonShade", [sprite("demon_shade", 200, color=[1, 1, 1, 0.55])], active=False, position=[0, 2],
            scale=[4.2, 4.2, 1]),
        obj("Canvas", [comp("Canvas", sortingOrder=0), comp("RectTransform")], battle_ui()),
        obj("Tutorial", [comp("TutorialData")], active=False),
        obj("GameManager", [comp("GameManager", **game_manager_fields())]),
    ]
    return {"objects": objects}


def game_manager_fields():
    c = "#Canvas/"
    return dict(
        levels=["@templates/levels/level_%d.json" % i for i in range(len(LEVELS))],
        dummyProgression="#DummyProgression", waveNumberText=c + "WaveCounter/Text:Text",
        waveCompleted=c + "WaveCompleted", ready=c + "Ready", redGemsText=c + "RedGems/Count:Text",
        redGemsHolder=c + "RedGems", fireAbility=c + "Cards/Abilities/FireAbility:SkillCard",
        progressCount=0, totalDemonTime=DEMON_TIME, demonShade="#DemonShade", switchButton=c + "Cards/Switch",
        skillCardHolder=c + "Cards/Elements", abilityCardHolder=c + "Cards/Abilities",
        commonCard=c + "LevelComplete/Rewards/Common", rareCard=c + "LevelComplete/Rewards/Rare",
        epicCard=c + "LevelComplete/Rewards/Epic", legendCard=c + "LevelComplete/Rewards/Legend",
        common=c + "LevelComplete/Rewards/Common/Count:Text", rare=c + "LevelComplete/Rewards/Rare/Count:Text",
        epic=c + "LevelComplete/Rewards/Epic/Count:Text", legend=c + "LevelComplete/Rewards/Legend/Count:Text",
        levelCompletePanel=c + "LevelComplete", levelFailedPanel=c + "LevelFailed",
        skillCardGenerator=c + "Cards/Generator", pauseButton=c + "Pause", restartButton=c + "Restart",
        fightText=c + "Fight", WaveText=c + "WaveCounter", textShadow=c + "WaveCounter/Shadow",
        speedButton=c + "Speed/Icon:Image", oneXspeed="icon_speed_1x", onePointTwoXspeed="icon_speed_2x")


def reward(name, art, x):
    return obj(name, [rect([0.5, 0.5], [x, 10], [150, 210]), image(art, preserveAspect=True)],
               [obj("Count", [rect([0.5, 0], [0, -30], [150, 50]), text("x0", 44, fontStyle="Bold",
                                                                         color="#2a1d2e")])],
               active=False)


def panel(name, title, children, size=(900, 640)):
    return obj(name, [stretch(), image(None, color=[0, 0, 0, 0.55])], [
        obj("Panel", [rect([0.5, 0.5], [0, 0], list(size)), image("panel")], [
            obj("Title", [rect([0.5, 1], [0, 10], [700, 160]), image(title, preserveAspect=True,
                                                                       raycastTarget=False)])] + children)],
        active=False)


def switch(name, y, icon_on, icon_off, method):
    return obj(name, [rect([0.5, 0.5], [0, y], [360, 120])], [
        obj("Caption", [rect([0, 0.5], [60, 0], [220, 100]),
                        text("Music" if name == "Music" else "Sound", 44, color="#2a1d2e", fontStyle="Bold")]),
        button("On", [1, 0.5], [-70, 0], [120, 120], "button_round", [call(AUDIO, method, 1)], icon=icon_on),
        button("Off", [1, 0.5], [-70, 0], [120, 120], "button_round", [call(AUDIO, method, 0)], icon=icon_off,
               active=False)])


def battle_ui():
    tl, tr, tc, bc = [0, 1], [1, 1], [0.5, 1], [0.5, 0]
    pause_panel = "#Canvas/PausePanel"
    return [
        obj("WaveCounter", [rect(tc, [0, -60], [420, 90]), image("panel_dark", raycastTarget=False)], [
            obj("Shadow", [rect([0.5, 0.5], [4, -4], [420, 90]), text("Wave 1/1", 50, color=[0, 0, 0, 0.6],
                                                                      fontStyle="Bold")]),
            obj("Text", [rect([0.5, 0.5], [0, 0], [420, 90]), text("Wave 1/1", 50, color="#ffe27a",
                                                                     fontStyle="Bold")])]),
        obj("RedGems", [rect(tl, [200, -150], [240, 90]), image("panel_dark", raycastTarget=False)], [
            obj("Icon", [rect([0, 0.5], [55, 0], [80, 80]), image("icon_red_gem", preserveAspect=True,
                                                                  raycastTarget=False)]),
            obj("Count", [rect([0, 0.5], [170, 0], [140, 90]), text("0", 56, color="#ffffff", fontStyle="Bold")])]),
        button("Pause", tr, [-90, -80], [120, 120], "button_round",
               [call(GM, "PauseButton", 0), call(pause_panel, "Show", component="ShowHide")], icon="icon_pause"),
        button("Restart", tr, [-230, -80], [120, 120], "button_round", [call(GM, "Restart")], icon="icon_restart"),
        obj("Speed", [rect(tr, [-370, -80], [120, 120]), image("button_round"),
                      comp("Button", onClick=[call(GM, "ChangeSpeed")])],
            [obj("Icon", [stretch(), image("icon_speed_1x", preserveAspect=True, raycastTarget=False)])]),
        button("Privacy", [1, 0], [-80, 70], [100, 100], "button_round",
               [call(GM, "PrivacyPolicy", "https://www.example.com/throne-archer/privacy")], icon="icon_privacy"),
        obj("Cards", [rect(bc, [0, 130], [1100, 240])], [
            obj("Generator", [comp("RectTransform"), comp("Skills")], active=False),
            obj("Elements", [stretch(), comp("GridLayoutGroup", cellSize=[150, 210], spacing=[20, 0],
                                              childAlignment="MiddleCenter")],
                [obj("Slot%d" % i, [comp("RectTransform"), image("card_slot", raycastTarget=False)])
                 for i in range(5)]),
            obj("Abilities", [stretch()], [
                obj("FireAbility", [rect([0.5, 0.5], [0, 0], [150, 210]), image("card_ability_inactive"),
                                    comp("Button", interactable=False),
                                    comp("SkillCard", cardType=2, cardLevel=3, cardId=6, price=5, isAbility=True)])],
                active=False),
            button("Switch", [1, 0.5], [80, 0], [120, 120], "button_round", [call(GM, "SwitchButton")],
                   icon="icon_switch", extra=[comp("Animator", controller="animations/card_switch.json")])]),
        obj("Fight", [rect([0.5, 0.5], [0, 120], [500, 180]), image("caption_fight", raycastTarget=False),
                      comp("Animator", controller="animations/fight_caption.json")], active=False),
        obj("WaveCompleted", [rect([0.5, 0.5], [0, 260], [700, 200]),
                              image("banner_wave_completed", preserveAspect=True, raycastTarget=False),
                              comp("Animator", controller="animations/banner_wave_completed.json"),
                              comp("EventForwarder", events=[{"name": "Shown",
                                                              "call": call(GM, "WaveCompletedAnimation")}])],
            active=False),
        obj("Ready", [rect([0.5, 0.5], [0, 40], [700, 200]), image("banner_ready", preserveAspect=True,
                                                                     raycastTarget=False),
                      comp("Animator", controller="animations/banner_ready.json"),
                      comp("EventForwarder", events=[{"name": "Shown", "call": call(GM, "ReadyAnimation")}])]),
        panel("PausePanel", "title_paused", [
            button("Resume", [0.5, 0.5], [0, 40], [320, 120], "button_green",
                   [call(GM, "PauseButton", 1), call(pause_panel, "Hide", component="ShowHide")], label="Resume"),
            button("Restart", [0.5, 0.5], [-180, -100], [300, 110], "button_red", [call(GM, "Restart")],
                   label="Restart"),
            button("Menu", [0.5, 0.5], [180, -100], [300, 110], "button_blue", [call(GM, "BackToMenu")],
                   label="Menu"),
            obj("Switches", [rect([0.5, 0], [0, 90], [800, 130])], [
                obj("MusicRow", [rect([0, 0.5], [200, 0], [360, 120])], [switch("Music", 0, "icon_music_on",
                                                                                 "icon_music_off", "BGM_Button")]),
                obj("SoundRow", [rect([1, 0.5], [-200, 0], [360, 120])], [switch("Sound", 0, "icon_sound_on",
                                                                                  "icon_sound_off", "SFX_Button")])])]),
        panel("LevelComplete", "title_victory", [
            obj("Rewards", [rect([0.5, 0.5], [0, 20], [800, 260])], [
                reward("Common", "card_common", -270), reward("Rare", "card_rare", -90),
                reward("Epic", "card_epic", 90), reward("Legend", "card_legend", 270)]),
            button("Continue", [0.5, 0], [0, 90], [340, 120], "button_green", [call(GM, "CompleteLevel")],
                   label="Continue")]),
        panel("LevelFailed", "title_defeat", [
            button("Restart", [0.5, 0.5], [-180, -40], [300, 120], "button_red", [call(GM, "Restart")],
                   label="Retry"),
            button("Menu", [0.5, 0.5], [180, -40], [300, 120], "button_blue", [call(GM, "BackToMenu")],
                   label="Menu")], size=(900, 500)),
    ]


def fix_pause_panel_paths(scene):
    """The switches sit in rows; the audio manager refers to them by their real paths."""
    audio = scene["objects"][2]["components"][0]
    for key, row, which in (("BGMon", "MusicRow/Music", "On"), ("BGMoff", "MusicRow/Music", "Off"),
                            ("SFXon", "SoundRow/Sound", "On"), ("SFXoff", "SoundRow/Sound", "Off")):
        audio[key] = "#Canvas/PausePanel/Panel/Switches/%s/%s" % (row, which)
    # Panels hold their content in an inner "Panel" object.
    gm = scene["objects"][-1]["components"][0]
    for key in ("commonCard", "rareCard", "epicCard", "legendCard", "common", "rare", "epic", "legend"):
        gm[key] = gm[key].replace("#Canvas/LevelComplete/", "#Canvas/LevelComplete/Panel/")
    return scene


def show_hide_components(scene):
    """Panels opened by buttons carry ShowHide."""
    for o in scene["objects"]:
        if o["name"] == "Canvas":
            for child in o["children"]:
                if child["name"] == "PausePanel":
                    child["components"].append(comp("ShowHide"))
    return scene


def main():
    for kind, k in KINDS.items():
        write("animations/enemy_%s.json" % kind, enemy_controller(kind, k))
        write("templates/enemies/%s.json" % kind, enemy_template(kind))
    write("animations/hero.json", player_controller("hero_body"))
    write("animations/demon.json", player_controller("demon_body"))
    write("animations/banner_ready.json", banner_controller("Shown"))
    write("animations/banner_wave_completed.json", banner_controller("Shown"))
    write("animations/fight_caption.json", FIGHT_CONTROLLER)
    write("animations/card_switch.json", SWITCH_CONTROLLER)
    write("templates/shots/arrow.json", arrow_template())
    for s in CARD_SHOTS:
        write("templates/shots/%s.json" % s["file"], card_shot_template(s))
    write("templates/shots/enemy_orb.json", enemy_orb_template())
    write("templates/shots/worm_spit.json", worm_spit_template())
    write("templates/trajectory_dot.json", dot_template())
    for i in range(len(LEVELS)):
        write("templates/levels/level_%d.json" % i, level_template(i))
    write("scenes/battle.json", show_hide_components(fix_pause_panel_paths(battle_scene())))


if __name__ == "__main__":
    main()
