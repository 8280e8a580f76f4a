#pragma once
// An enemy's shot: turns along its flight, costs health when it touches the throne, bursts on
// the ground, and removes itself after its life time.
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Rigidbody2D.h"

namespace game {

class EnemyProjectile : public engine::Behaviour {
 public:
  engine::ObjectRef hiteffect;
  float lifeTime = 5;
  int damage = 1;
  engine::Ref<engine::Rigidbody2D> rb;

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnTriggerBegin(engine::Collider2D& other) override;

  static void Reflect(engine::Reflector<EnemyProjectile>& r) {
    r.Field("hiteffect", &EnemyProjectile::hiteffect)
        .Field("lifeTime", &EnemyProjectile::lifeTime)
        .Field("damage", &EnemyProjectile::damage);
  }

 private:
  void Burst();
  bool spent_ = false;
};

}  // namespace game
