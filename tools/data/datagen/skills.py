"""What a skill-tree upgrade does in battle, per upgrade bought: the battle's data and the menu's
labels both take it from here."""

ATTACK_PER_UPGRADE = 1        # the plain arrow's damage ("SkillTree_Attack" is added as it stands)
HEALTH_PER_UPGRADE = 2        # health points at the start of every battle ("SkillTree_HP")
SPEED_PER_UPGRADE = 0.05      # launch speed of every shot, as a fraction ("SkillTree_Speed")

# Shown under each node of the skill tree, by kind (0 attack, 1 health, 2 speed).
EFFECT_TEXT = {
    0: "+%d damage" % ATTACK_PER_UPGRADE,
    1: "+%d health" % HEALTH_PER_UPGRADE,
    2: "+%d%% arrow speed" % round(SPEED_PER_UPGRADE * 100),
}
