"""Enemy templates (data/templates/enemies/): the six kinds, their art and tuning."""

from datagen.common import comp, obj, particles, sprite
from datagen.world import SPAWN_X

# Enemy kinds: art prefix, picture size in art px, and tuning (health in hit points, speed in
# world units per second, damage per strike at the base).
KINDS = {
    "ground": dict(art="enemy_ground", size=(100, 140), enemyId=0, health=6, speed=0.9, damage=1),
    "cudgel": dict(art="enemy_cudgel", size=(120, 150), enemyId=1, health=12, speed=0.65, damage=2),
    "spider": dict(art="enemy_spider", size=(140, 90), enemyId=0, health=5, speed=1.4, damage=1,
                   flags={"spoiderMon": True}),
    "worm": dict(art="enemy_worm", size=(140, 100), enemyId=4, health=8, speed=0, damage=1,
                 flags={"isWorm": True, "moveSpeed": 2, "minStopTime": 1.5, "maxStopTime": 3}),
    "flying": dict(art="enemy_flying", size=(130, 100), enemyId=3, health=5, speed=1.1, damage=1,
                   flags={"isFlyingEnemy": True}),
    "wizard": dict(art="enemy_wizard", size=(100, 150), enemyId=2, health=6, speed=0.6, damage=0,
                   flags={"isRanged": True}),
}

# The wizard's orbs: the first this many seconds after it is shown (held while it is off screen), then
# one every WIZARD_SHOT_EVERY seconds.
WIZARD_FIRST_SHOT = 4
WIZARD_SHOT_EVERY = 4


# Dropped stones. The hop is a force of 20 over one 0.02 s step: 4 units/s up at this mass. Double
# gravity keeps the whole drop short: a soul stone stays under its enemy, which is removed 2 s after
# its death, so even one dropped by a flying enemy at the top of its bob (about 4 units above the
# floor) must land (~0.95 s), rest (0.5 s) and fly (0.25 s) within that time.
STONE_MASS = 0.1
STONE_GRAVITY = 2
STONE_SCALE = 0.9            # 0.58 units across: big enough to follow on a phone
STONE_RADIUS = 0.25          # local units


def stone(name, art, position):
    gem_type = name  # the object is named after its kind
    return obj(name, [sprite(art, 70),
                      comp("Rigidbody2D", bodyType="Dynamic", mass=STONE_MASS, gravityScale=STONE_GRAVITY),
                      comp("CircleCollider2D", radius=STONE_RADIUS, isTrigger=True),
                      comp("Gem", gemType=gem_type)],
               active=False, layer="Stones", position=position, scale=STONE_SCALE)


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
                               firePoint="#FirePoint", projectileSpeed=7, shootInterval=WIZARD_SHOT_EVERY, waitTime=WIZARD_FIRST_SHOT,
                               animator="#Body:Animator"))
        children.append(obj("FirePoint", position=[-0.45, h * 0.75]))
    components.insert(2, comp("Enemy", **fields))
    body = obj("Body", body_components, position=[0, h * 0.5])
    # The health display must read at phone size: a wide bar, and a bold number with a dark rim
    # that stands out on grass and sky alike.
    health = obj("HealthData", active=False, position=[0, h + 0.25], children=[
        obj("Canvas", [comp("Canvas", renderMode="WorldSpace", sortingOrder=90),
                       comp("RectTransform", sizeDelta=[130, 26]),
                       comp("CanvasGroup", alpha=0, interactable=False, blocksRaycasts=False)],
            scale=[0.01, 0.01, 1], children=[
                obj("Back", [comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
                             comp("Image", sprite="health_bar_bg", raycastTarget=False)]),
                obj("Fill", [comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[-8, -8]),
                             comp("Image", sprite="health_bar_fill", fillAmount=1, raycastTarget=False)])]),
        obj("Label", [comp("TextLabel", text="", fontSize=0.42, sortingOrder=91, color="#ffffff", bold=True,
                           outlineColor="#2a1d2e", outlineWidth=0.045)],
            position=[0, 0.4])])
    stones = [stone("SoulStone", "stone_soul", [0, h * 0.5]), stone("FireStone", "stone_fire", [0.2, h * 0.5])]
    effects = [particles("DeathParticles", "#b9b3c4", 24, speed=(1, 3.5), life=(0.4, 0.8), size=(0.15, 0.35),
                         art="particle_smoke", gravity=-0.2, position=[0, h * 0.5]),
               particles("HitParticles", "#ff4040", 10, speed=(1.5, 3), life=(0.2, 0.4), position=[0, h * 0.5])]
    layer = "FlyingEnemies" if flying else "Enemies"
    return obj(kind.capitalize() + "Enemy", components, [body, health] + stones + effects + children,
               tag="Enemy", layer=layer, position=[SPAWN_X + 5, 0])



def write_all(files):
    for kind in KINDS:
        files.add("templates/enemies/%s.json" % kind, enemy_template(kind), "enemies")
