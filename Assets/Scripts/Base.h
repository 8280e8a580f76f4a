#pragma once
// The zone in front of the throne: an enemy that enters it stops and starts striking.
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"

namespace game {

class Base : public engine::Behaviour {
 public:
  void OnTriggerBegin(engine::Collider2D& other) override;
  static void Reflect(engine::Reflector<Base>&) {}
};

}  // namespace game
