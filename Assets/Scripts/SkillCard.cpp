#include "Assets/Scripts/SkillCard.h"

#include "Assets/Scripts/GameManager.h"
#include "Assets/Scripts/Require.h"

namespace game {

THRONE_COMPONENT(SkillCard)

void SkillCard::ChangeSprite() {
  if (GameManager* gm = Require(GameManager::Instance, "cards")) gm->RemoveRedGems(price);
}

// The card's face and button come with the cards' own work.
void SkillCard::AbilityCardButtonActive() {
  if (isActive) return;
  isActive = true;
}

}  // namespace game
