"""Where things stand in the battle's world (100 art px = 1 unit).

The camera shows the background's full width on every screen and keeps its lower edge on the
background's lower edge (y = -3.4); the backgrounds' walking line is 2.6 units above it, at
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
CAMERA_HALF_HEIGHT = 5.4             # as authored; FitCamera refits it to every screen's shape

# The background picture (1920 x 1080 art). The camera always shows exactly its width, so a spawn
# x beyond its right edge is beyond the screen's right edge on every shape.
BACKGROUND_POS = [0, 2]
BACKGROUND_SIZE = [19.2, 10.8]

ENEMY_LAYERS = ["Enemies", "FlyingEnemies"]
