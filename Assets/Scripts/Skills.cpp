#include "Assets/Scripts/Skills.h"

namespace game {

THRONE_COMPONENT(Skills)

void Skills::StartGeneratingCard() { ++dealingStarts; }

}  // namespace game
