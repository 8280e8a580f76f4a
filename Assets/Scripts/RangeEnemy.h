#pragma once
// The wizard's shooting: a first delay after it is shown (and until its fire point is on
// screen), then an aimed shot every interval, until it dies.
#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"

namespace game {

class RangeEnemy : public engine::Behaviour {
 public:
  engine::ObjectRef projectileTemplate;
  engine::ObjectRef firePoint;
  float projectileSpeed = 10;
  float shootInterval = 0;
  float waitTime = 0;
  engine::Ref<engine::Animator> animator;
  engine::ObjectRef player;
  bool dead = false;

  void OnFirstFrame() override;
  void OnEnabled() override;
  void Dead();

  static void Reflect(engine::Reflector<RangeEnemy>& r);

 private:
  engine::Routine Shoot();
  void StartShooting();
  /// The fire point (else the wizard) lies in the main camera's view; true without a camera.
  bool OnScreen() const;
};

}  // namespace game
