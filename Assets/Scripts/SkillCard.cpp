#include "Assets/Scripts/SkillCard.h"

#include "Assets/Scripts/GameManager.h"

namespace game {

THRONE_COMPONENT(SkillCard)

void SkillCard::ChangeSprite() {
  if (GameManager* gm = GameManager::Instance.get()) gm->RemoveRedGems(price);
}

}  // namespace game
