#pragma once
// On the worm's visible body: its animation calls Attack, which makes the worm spit (once).
#include "Assets/Scripts/Enemy.h"

namespace game {

class WormEnemy : public engine::Behaviour {
 public:
  engine::Ref<Enemy> enemy;

  void OnFirstFrame() override;
  void Attack();

  static void Reflect(engine::Reflector<WormEnemy>& r) { r.Method("Attack", &WormEnemy::Attack); }
};

}  // namespace game
