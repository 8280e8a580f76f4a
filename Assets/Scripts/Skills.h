#pragma once
// The card generator of the battle's card row. Dealing comes with the cards' own work.
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"

namespace game {

/// The card generator on GameManager::skillCardGenerator.
class Skills : public engine::Behaviour {
 public:
  /// Starts dealing a card every few seconds (real time).
  void StartGeneratingCard();
  /// Times dealing was started (what the battle manager's tests check).
  int dealingStarts = 0;

  /// No fields, no operations for data.
  static void Reflect(engine::Reflector<Skills>&) {}
};

}  // namespace game
