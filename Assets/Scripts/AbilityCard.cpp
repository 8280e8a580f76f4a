/*
 * Arming a card writes three fields of the enabled bow, which its next release reads; with no bow
 * around nothing changes.
 */
#include "Assets/Scripts/AbilityCard.h"

#include "Assets/Scripts/Controller.h"
#include "Assets/Scripts/Require.h"
#include "platform/core/World.h"

namespace game {

THRONE_COMPONENT(AbilityCard)

void AbilityCard::UseCard() {
  Controller* bow = Require(Controller::instance, "cards");
  if (!bow) return;
  bow->useCard = true;
  bow->selectedCard = gameObject();
  bow->cardId = cardId;
}

void AbilityCard::CombinedDestroy() { world().Destroy(gameObject(), 0.5f); }

}  // namespace game
