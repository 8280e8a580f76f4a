"""Where things stand in the battle's world (100 art px = 1 unit).

The camera looks at (0, 2); the backgrounds' walking line is 2.6 units above their bottom edge, at
y = -0.8, where the worms' fixed patrol runs too.
"""

GROUND_Y = -0.8
LANES_Y = [-0.9, -1.08, -1.26]       # lane 0 at the back, lane 2 in front (drawn over)
SPAWN_X = 10.6
FLYING_SPAWN = [10.6, 2.6]
THRONE_X = -7.6
BASE_ZONE_X = -6.0                   # enemies stop and strike here
BOW_POS = [-6.85, 1.05]
CAMERA_POS = [0, 2, -10]
CAMERA_HALF_HEIGHT = 5.4

ENEMY_LAYERS = ["Enemies", "FlyingEnemies"]
