#pragma once
// One aimed shot each time its animation calls Shoot.
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"

namespace game {

/// Fires one shot at the "Player"-tagged object each time data calls Shoot.
class EnemyShooter : public engine::Behaviour {
 public:
  engine::ObjectRef projectileTemplate;  ///< the shot to clone (needs a Rigidbody2D to fly)
  engine::ObjectRef firePoint;           ///< where shots appear
  float projectileSpeed = 10;            ///< shot speed, world units per second (authored)
  engine::ObjectRef player;              ///< the aim point, found on the first frame

  /// Finds the "Player"-tagged object.
  void OnFirstFrame() override;

  /// Authored fields and the operations data may bind.
  static void Reflect(engine::Reflector<EnemyShooter>& r) {
    r.Field("projectileTemplate", &EnemyShooter::projectileTemplate)
        .Field("firePoint", &EnemyShooter::firePoint)
        .Field("projectileSpeed", &EnemyShooter::projectileSpeed)
        .Method("Shoot", &EnemyShooter::Shoot);
  }

 private:
  void Shoot();
};

}  // namespace game
