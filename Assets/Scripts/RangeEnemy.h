#pragma once
// The wizard's shooting: a first delay after it is shown (and until its fire point is on
// screen), then an aimed shot every interval, until it dies.
#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"

namespace game {

/// The wizard's shooting at the "Player"-tagged object while its enemy lives.
class RangeEnemy : public engine::Behaviour {
 public:
  engine::ObjectRef projectileTemplate;    ///< the shot to clone (needs a Rigidbody2D to fly)
  engine::ObjectRef firePoint;             ///< where shots appear
  float projectileSpeed = 10;              ///< shot speed, world units per second (authored)
  float shootInterval = 0;                 ///< seconds between shots (authored)
  float waitTime = 0;                      ///< seconds from being shown to the first shot (authored)
  engine::Ref<engine::Animator> animator;  ///< the wizard's body (trigger "Hit" at each shot)
  engine::ObjectRef player;                ///< the aim point, found on the first frame
  bool dead = false;                       ///< set at death; ends the shooting

  /// Finds the "Player"-tagged object.
  void OnFirstFrame() override;
  /// Starts shooting (each time the wizard is shown).
  void OnEnabled() override;
  /// Stops the shooting at its next step (bound in data; the death sets `dead` itself).
  void Dead();

  /// Authored fields and the operations data may bind.
  static void Reflect(engine::Reflector<RangeEnemy>& r);

 private:
  engine::Routine Shoot();
  void StartShooting();
  /// The fire point (else the wizard) lies in the main camera's view; true without a camera.
  bool OnScreen() const;
};

}  // namespace game
