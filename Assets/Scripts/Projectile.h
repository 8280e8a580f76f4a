#pragma once
// Every shot the player fires: the plain arrow and the card shots. Physics flies it; this turns
// it along its flight, settles its damage and handles its first contact (enemy or ground).
#include "Assets/Scripts/PrefKeys.h"
#include "platform/core/Layers.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"

namespace game {

class Enemy;

/// A player's shot; a hit effect marks a card shot, its absence the plain arrow.
class Projectile : public engine::Behaviour {
 public:
  /// Preference key of the skill tree's attack bonus (int, "SkillTree_Attack").
  static constexpr const char* ATTACK = PrefKeys::SkillTreeAttack;

  float radius = 1;                         ///< radius of the area damage, world units (authored)
  engine::LayerMask layerMask{};            ///< layers the area damage reaches (the enemies')
  bool multipleDamage = false;              ///< deals area damage at impact
  bool isAbility = false;                   ///< a fire-ability shot: its impact plays the heavy haptic
  engine::Ref<engine::Rigidbody2D> rb;      ///< own body, found on the first frame
  engine::Ref<engine::FixedJoint2D> joint;  ///< the weld to the enemy it stuck in
  bool isMoving = true;                     ///< in flight; its first contact clears it for good
  bool isGrounded = false;                  ///< area damage due at the next frame
  bool enemyProjectile = false;             ///< moved by `direction` instead of turning with its velocity
  engine::Ref<engine::ParticleSystem> hiteffect;  ///< burst at impact; present only on card shots
  int speed = 1;             ///< scales `direction`; its sign turns the shot the other way
  engine::Vec2 direction{};  ///< world units per second per `speed`; nothing sets it
  int totalDamage = 0;       ///< authored base damage; the final damage after the first frame
  int id = 0;                ///< card id: a matching card's attack replaces the damage

  /// Settles the damage: the card's attack, else base + "SkillTree_Attack".
  void OnFirstFrame() override;
  /// Turns the shot along its flight; deals pending area damage.
  void OnFrame() override;
  /// The first contact only: "Base" stops it, "Enemy" sticks it in the enemy and hurts it.
  void OnTriggerBegin(engine::Collider2D& other) override;

  /// Stops the shot for good (velocity 0, all constraints); a plain arrow goes 1 s later.
  void Freeze();
  /// Welds to `enemy`, moves its hit particles to `hitPos` (enemy-local) and deals the damage.
  void CollideWithEnemy(Enemy& enemy, engine::Vec2 hitPos);

  /// Authored fields.
  static void Reflect(engine::Reflector<Projectile>& r);

 private:
  void TutorialHook();
  /// Detaches the hit effect from the shot (it keeps its world position) with no rotation.
  void ReleaseHitEffect();
};

}  // namespace game
