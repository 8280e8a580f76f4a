#pragma once
// On the worm's visible body: its animation calls Attack, which makes the worm spit (once).
#include "Assets/Scripts/Enemy.h"

namespace game {

/// Passes the worm body's animation call on to its Enemy.
class WormEnemy : public engine::Behaviour {
 public:
  engine::Ref<Enemy> enemy;  ///< the parent's Enemy, found on the first frame

  /// Finds the parent's Enemy.
  void OnFirstFrame() override;
  /// Makes the worm spit (once in its life): Enemy::ShootAtPlayer.
  void Attack();

  /// The operation data may bind.
  static void Reflect(engine::Reflector<WormEnemy>& r) { r.Method("Attack", &WormEnemy::Attack); }
};

}  // namespace game
