#pragma once
// One aimed shot each time its animation calls Shoot.
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"

namespace game {

class EnemyShooter : public engine::Behaviour {
 public:
  engine::ObjectRef projectileTemplate;
  engine::ObjectRef firePoint;
  float projectileSpeed = 10;
  engine::ObjectRef player;

  void OnFirstFrame() override;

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
