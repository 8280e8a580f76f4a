// Makes the shot tests' enemy stand-in known to scene data.
#include "ShotFixture.h"

THRONE_COMPONENT(RecordingEnemy)
