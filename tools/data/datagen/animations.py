"""Animation state machines of the battle (data/animations/): enemies, player forms, banners,
the fight caption and the card-row switch."""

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


# The ready banner holds 1.3 s, waits 0.5 s and flies 1 s to the wave banner's place: the fight
# caption punches in where it stood only once it has gone.
FIGHT_IN = 2.8

FIGHT_CONTROLLER = {
    "comment": "The fight caption: punches in once the ready banner has flown, and fades away.",
    "parameters": [],
    "states": [{"name": "Show", "clip": {"length": FIGHT_IN + 1.8, "curves": [
        {"property": "scale", "interpolation": "smooth",
         "keys": [[0, 2.2], [FIGHT_IN, 2.2], [FIGHT_IN + 0.3, 1], [FIGHT_IN + 1.8, 1.1]]},
        {"property": "color", "keys": [[0, "#ffffff00"], [FIGHT_IN, "#ffffff00"], [FIGHT_IN + 0.1, "#ffffff"],
                                       [FIGHT_IN + 1.2, "#ffffff"], [FIGHT_IN + 1.8, "#ffffff00"]]}]}}],
    "transitions": [],
}

SWITCH_CONTROLLER = {
    "comment": "The card-row switch: 'Shift' turns the button over to show which row is out. Each "
               "state holds its pose and the transitions blend, so a press in the middle of a turn "
               "turns it back from where it is.",
    "parameters": [{"name": "Shift", "type": "bool"}],
    "defaultState": "Elements",
    "states": [
        {"name": "Elements", "clip": {"length": 0.2, "loop": True, "curves": [
            {"property": "rotation", "keys": [[0, 0], [0.2, 0]]}]}},
        {"name": "Abilities", "clip": {"length": 0.2, "loop": True, "curves": [
            {"property": "rotation", "keys": [[0, 180], [0.2, 180]]}]}},
    ],
    "transitions": [
        {"from": "Elements", "to": "Abilities", "conditions": [{"bool": "Shift"}], "duration": 0.2},
        {"from": "Abilities", "to": "Elements", "conditions": [{"bool": "Shift", "equals": False}],
         "duration": 0.2},
    ],
}



def write_all(files):
    from datagen.enemies import KINDS
    for kind, k in KINDS.items():
        files.add("animations/enemy_%s.json" % kind, enemy_controller(kind, k), "animations")
    files.add("animations/hero.json", player_controller("hero_body"), "animations")
    files.add("animations/demon.json", player_controller("demon_body"), "animations")
    files.add("animations/banner_ready.json", banner_controller("Shown"), "animations")
    files.add("animations/banner_wave_completed.json", banner_controller("Shown"), "animations")
    files.add("animations/fight_caption.json", FIGHT_CONTROLLER, "animations")
    files.add("animations/card_switch.json", SWITCH_CONTROLLER, "animations")
