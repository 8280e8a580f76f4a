/*
 * Holds just the component macro; the class body is in the header.
 */
#include "Assets/Scripts/LevelManager.h"

namespace game {
THRONE_COMPONENT(LevelManager)
}
