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

class Projectile : public engine::Behaviour {
 public:
  static constexpr const char* ATTACK = PrefKeys::SkillTreeAttack;

  float radius = 1;
  engine::LayerMask layerMask{};
  bool multipleDamage = false;
  bool isAbility = false;
  engine::Ref<engine::Rigidbody2D> rb;
  engine::Ref<engine::FixedJoint2D> joint;
  bool isMoving = true;
  bool isGrounded = false;
  bool enemyProjectile = false;
  engine::Ref<engine::ParticleSystem> hiteffect;
  int speed = 1;
  engine::Vec2 direction{};
  int totalDamage = 0;
  int id = 0;

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnTriggerBegin(engine::Collider2D& other) override;

  void Freeze();
  void CollideWithEnemy(Enemy& enemy, engine::Vec2 hitPos);

  static void Reflect(engine::Reflector<Projectile>& r);

 private:
  void TutorialHook();
  /// Detaches the hit effect from the shot (it keeps its world position) with no rotation.
  void ReleaseHitEffect();
};

}  // namespace game
