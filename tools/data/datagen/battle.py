"""The battle scene (data/scenes/battle.json): camera, shop, audio, the player's two forms with
their bows, the ground and the base, the battle manager and the screen UI.

Levels and the wave lists of randomized levels are hand-edited files (data/templates/levels/level_N.json,
data/templates/random_waves.json); the scene only refers to them."""

from datagen.collection import card
from datagen.common import (TOP_CENTRE, TOP_LEFT, TOP_RIGHT, button, call, comp, image, obj,
                            particles, rect, sprite, stretch, text)
from datagen import cards, tutorial
from datagen.shots import CARD_SHOTS
from datagen.skills import HEALTH_PER_UPGRADE, SPEED_PER_UPGRADE
from datagen.world import BASE_ZONE_X, BOW_POS, CAMERA_HALF_HEIGHT, CAMERA_POS, GROUND_Y, THRONE_X

LEVEL_COUNT = 11
LAUNCHING_FORCE = 2.6        # full drag (2.5 units) gives 2.6 x 5.2 = 13.5 units/s: across the field
NUMBER_OF_POINTS = 16
SPACE_BTW_POINTS = 0.08      # a multiple of the 0.02 s physics step, so the dots sit on the flight
DEMON_TIME = 10              # seconds in demon form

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
    switches = "#Canvas/PausePanel/Panel/Switches/"
    fields.update(bgm="#Audio/bgm:AudioSource",
                  BGMon=switches + "MusicRow/Music/On", BGMoff=switches + "MusicRow/Music/Off",
                  SFXon=switches + "SoundRow/Sound/On", SFXoff=switches + "SoundRow/Sound/Off")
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
                           speedPerUpgrade=SPEED_PER_UPGRADE,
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



def main_camera():
    """The camera fits the background's width to every screen and keeps the ground at the bottom;
    its two converters turn the red-gem counter and the demon bar slot into the stones' targets."""
    cam = "#Main Camera/"
    return obj("Main Camera", [
        comp("Camera", orthographicSize=CAMERA_HALF_HEIGHT, backgroundColor=[0.1, 0.08, 0.14]),
        comp("FitCamera", redPos=cam + "RedGemTarget:GetPosition", soulPos=cam + "SoulTarget:GetPosition",
             keepBottomEdge=True)], [
        obj("RedGemTarget", [comp("GetPosition", gemType="FireStone",
                                  rectTransformToMatch="#Canvas/RedGems/Icon:RectTransform")]),
        obj("SoulTarget", [comp("GetPosition", gemType="SoulStone",
                                rectTransformToMatch="#Canvas/DemonBar:RectTransform")])],
        tag="MainCamera", position=CAMERA_POS)


def battle_scene():
    objects = [
        main_camera(),
        obj("Shop", [comp("Shop")]),
        audio_manager(),
        obj("EnemyUpgrades", [comp("EnemyUpgrades")]),
        {"template": "templates/random_waves.json"},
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
        obj("Canvas", [comp("Canvas", sortingOrder=0), comp("RectTransform")], battle_ui()),
        obj("GameManager", [comp("GameManager", **game_manager_fields())]),
    ]
    return {"objects": objects}


def game_manager_fields():
    c = "#Canvas/"
    rewards = c + "LevelComplete/Panel/Rewards/"
    return dict(
        levels=["@templates/levels/level_%d.json" % i for i in range(LEVEL_COUNT)],
        healthPerUpgrade=HEALTH_PER_UPGRADE,
        dummyProgression="#DummyProgression", waveNumberText=c + "WaveCounter/Text:Text",
        waveCompleted=c + "WaveCompleted", ready=c + "Ready", redGemsText=c + "RedGems/Count:Text",
        redGemsHolder=c + "RedGems", fireAbility=c + "Cards/Abilities/FireAbility:SkillCard",
        progressCount=0, totalDemonTime=DEMON_TIME, demonShade=c + "DemonShade", switchButton=c + "Cards/Switch",
        skillCardHolder=c + "Cards/Elements", abilityCardHolder=c + "Cards/Abilities",
        commonCard=rewards + "Common", rareCard=rewards + "Rare",
        epicCard=rewards + "Epic", legendCard=rewards + "Legend",
        common=rewards + "Common/Count:Text", rare=rewards + "Rare/Count:Text",
        epic=rewards + "Epic/Count:Text", legend=rewards + "Legend/Count:Text",
        rewardCoins=c + "LevelComplete/Panel/Coins/Count:Text",
        levelCompletePanel=c + "LevelComplete", levelFailedPanel=c + "LevelFailed",
        tutorialData=c + "Tutorial:TutorialData",
        skillCardGenerator=c + "Cards/Generator", pauseButton=c + "Pause", restartButton=c + "Restart",
        pausePanel=c + "PausePanel",
        fightText=c + "Fight", WaveText=c + "WaveCounter", textShadow=c + "WaveCounter/Shadow",
        speedButton=c + "Speed/Icon:Image", oneXspeed="icon_speed_1x", onePointTwoXspeed="icon_speed_2x")


def reward(name, card_id, x):
    c = card(card_id)
    return obj(name, [rect([0.5, 0.5], [x, 45], [150, 210]), image(c["art"], preserveAspect=True)],
               [obj("Name", [rect([0.5, 0], [0, -26], [200, 44]), text(c["name"], 30, fontStyle="Bold",
                                                                        color="#6a5a70")]),
                obj("Count", [rect([0.5, 0], [0, -72], [150, 50]), text("x0", 44, fontStyle="Bold",
                                                                         color="#2a1d2e")])],
               active=False)


def reward_coins():
    return obj("Coins", [rect([0.5, 0.5], [0, 215], [300, 80])], [
        obj("Icon", [rect([0.5, 0.5], [-60, 0], [70, 70]), image("icon_coin", preserveAspect=True, raycastTarget=False)]),
        obj("Count", [rect([0.5, 0.5], [45, 0], [160, 70]), text("+0", 52, fontStyle="Bold", color="#2a1d2e",
                                                                 alignment="MiddleLeft")])])



def panel(name, title, children, size=(900, 640), extra=()):
    return obj(name, [stretch(), image(None, color=[0, 0, 0, 0.55])] + list(extra), [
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
    tl, tr, tc = TOP_LEFT, TOP_RIGHT, TOP_CENTRE
    pause_panel = "#Canvas/PausePanel"
    return [
        # The demon form's vignette: over the whole battlefield on every screen shape, under the HUD.
        obj("DemonShade", [stretch(), image("demon_shade", color=[1, 1, 1, 0.55], raycastTarget=False)],
            active=False),
        obj("WaveCounter", [rect(tc, [0, -60], [420, 90]), image("panel_dark", raycastTarget=False)], [
            # The shadow shows whatever the caption says (the spawner writes only the caption).
            obj("Shadow", [rect([0.5, 0.5], [4, -4], [420, 90]), text("", 50, color=[0, 0, 0, 0.6],
                                                                      fontStyle="Bold",
                                                                      textFrom="#Canvas/WaveCounter/Text:Text")]),
            obj("Text", [rect([0.5, 0.5], [0, 0], [420, 90]), text("Wave 1/1", 50, color="#ffe27a",
                                                                     fontStyle="Bold")])]),
        # Where the level layout's demon bar (a world sprite) is placed; soul stones fly here.
        obj("DemonBar", [rect(tl, [250, -70], [380, 80])], tag="DemonBarSlot"),
        obj("RedGems", [rect(tl, [170, -165], [240, 90]), image("panel_dark", raycastTarget=False)], [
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
        cards.card_area(),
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
        # The tutorial's messages: over the battle, under the pause and end panels.
        tutorial.tutorial(),
        panel("PausePanel", "title_paused", extra=[comp("ShowHide")], children=[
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
            reward_coins(),
            obj("Rewards", [rect([0.5, 0.5], [0, 20], [880, 330])], [
                reward("Common", 1, -300), reward("Rare", 2, -100), reward("Epic", 3, 100), reward("Legend", 4, 300)]),
            button("Continue", [0.5, 0], [0, 90], [340, 120], "button_green", [call(GM, "CompleteLevel")],
                   label="Continue")], size=(960, 720)),
        panel("LevelFailed", "title_defeat", [
            button("Restart", [0.5, 0.5], [-180, -40], [300, 120], "button_red", [call(GM, "Restart")],
                   label="Retry"),
            button("Menu", [0.5, 0.5], [180, -40], [300, 120], "button_blue", [call(GM, "BackToMenu")],
                   label="Menu")], size=(900, 500)),
    ]



def write_all(files):
    files.add("scenes/battle.json", battle_scene(), "battle")
