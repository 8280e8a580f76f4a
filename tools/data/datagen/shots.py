"""The player's shots (data/templates/shots/): the plain arrow, the card shots the bow indexes by
a battle card's card id, and the enemies' shots; the aiming dot."""

from datagen.common import comp, obj, sprite
from datagen.world import ENEMY_LAYERS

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



def write_all(files):
    files.add("templates/shots/arrow.json", arrow_template(), "shots")
    for s in CARD_SHOTS:
        files.add("templates/shots/%s.json" % s["file"], card_shot_template(s), "shots")
    files.add("templates/shots/enemy_orb.json", enemy_orb_template(), "shots")
    files.add("templates/shots/worm_spit.json", worm_spit_template(), "shots")
    files.add("templates/trajectory_dot.json", dot_template(), "shots")
