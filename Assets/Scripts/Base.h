#pragma once
// The zone in front of the throne: an enemy that enters it stops and starts striking.
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"

namespace game {

/// On the trigger zone in front of the base; no fields.
class Base : public engine::Behaviour {
 public:
  /// An "Enemy"-tagged collider entering: that enemy stops walking and InitiateAttack starts.
  void OnTriggerBegin(engine::Collider2D& other) override;
  /// No fields, no operations for data.
  static void Reflect(engine::Reflector<Base>&) {}
};

}  // namespace game
