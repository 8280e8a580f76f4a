#pragma once
// An enemy's shot: turns along its flight, costs health when it touches the throne, bursts on
// the ground, and removes itself after its life time.
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Rigidbody2D.h"

namespace game {

/// An enemy's shot; the shooter sets its body's velocity.
class EnemyProjectile : public engine::Behaviour {
 public:
  engine::ObjectRef hiteffect;          ///< hidden child shown for 0.3 s where the shot ends
  float lifeTime = 5;                   ///< seconds until the shot removes itself (authored)
  int damage = 1;                       ///< health the player loses when it touches the "Throne" (authored)
  engine::Ref<engine::Rigidbody2D> rb;  ///< own body, found on the first frame

  /// Takes the body and schedules removal after lifeTime.
  void OnFirstFrame() override;
  /// Turns the shot along its velocity.
  void OnFrame() override;
  /// "Throne": costs `damage` and bursts; "Base": bursts only; anything else: flies on.
  void OnTriggerBegin(engine::Collider2D& other) override;

  /// Authored fields.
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
