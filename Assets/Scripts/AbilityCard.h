#pragma once
// A bare ability card: arms the bow with its shot and costs nothing. Scene data may put it on a
// card object; the bow fires such an object like any selected card.
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"

namespace game {

class AbilityCard : public engine::Behaviour {
 public:
  /// Index of this card's shot in the bow's allProjectiles. Authored.
  int cardId = 0;

  /// Arms the enabled bow with this object and its cardId; the battle manager is not told.
  void UseCard();
  /// Destroys this card's object 0.5 s (scaled) from now.
  void CombinedDestroy();

  static void Reflect(engine::Reflector<AbilityCard>& r) {
    r.Field("cardId", &AbilityCard::cardId)
        .Method("UseCard", &AbilityCard::UseCard)
        .Method("CombinedDestroy", &AbilityCard::CombinedDestroy);
  }
};

}  // namespace game
