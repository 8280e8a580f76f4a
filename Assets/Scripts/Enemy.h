#pragma once
// Every enemy kind (ground melee, cudgel melee, spider, worm, flying, wizard): one class told apart
// by authored flags. Set-up on the first frame, walking and bobbing, hits with a fading health
// display, the death with its drops, the melee strike at the base and the worm's patrol and spit.
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace game {

class RangeEnemy;

class Enemy : public engine::Behaviour {
 public:
  int enemyId = 0;
  bool isMoving = true;
  float speed = 0.1f;
  int totalDamage = 0;
  engine::Ref<engine::Rigidbody2D> rb;
  engine::Ref<engine::Collider2D> col;
  engine::Ref<engine::Animator> animator;
  engine::ObjectRef gem;
  engine::ObjectRef soulStone;
  engine::Ref<engine::ParticleSystem> deathParticle;
  engine::Ref<engine::ParticleSystem> hitParticles;
  bool isFlyingEnemy = false;
  bool spoiderMon = false;
  bool giveSoul = false;
  bool isRanged = false;
  float health = 0;
  engine::Ref<engine::TextLabel> healthText;
  float startY = 0;
  float noiseOffset = 0;
  float flappingValue = 0;
  engine::Ref<engine::ui::Image> healthBar;
  engine::ObjectRef healthData;
  float actualHealth = 0;
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  float fadeDuration = 1;
  bool isWorm = false;
  engine::ObjectRef enemyCharacter;
  std::vector<engine::Ref<engine::SpriteRenderer>> allSprites;
  engine::Ref<RangeEnemy> rangedEnemy;
  bool isDead = false;
  engine::ObjectRef projectileTemplate;
  engine::ObjectRef firePoint;
  engine::ObjectRef player;
  bool hasShot = false;
  engine::Vec3 pointA{-3, -0.81f, 0};
  engine::Vec3 pointB{6.6f, -0.81f, 0};
  float moveSpeed = 2;
  float minStopTime = 1;
  float maxStopTime = 3;
  engine::Vec3 targetPoint{};

  void OnFirstFrame() override;
  void OnFrame() override;

  void SetOrder(int startingLayer);
  /// Takes damage; `yes` lets a kill drop the fire stone. A dead enemy ignores further hits.
  virtual void GetHit(float damage, bool yes);
  void DeathAnimation(bool giveGems);
  engine::Routine FadeIn();
  engine::Routine FadeOut();
  void BarOff();
  void SetHealth(int value);

  void InitiateAttack();
  void ShootAtPlayer();

  static void Reflect(engine::Reflector<Enemy>& r);

 private:
  engine::Routine FadeSequence();
  engine::Routine OffBar();
  float ProgressBar(float x, float min, float max) const;
  engine::Routine Attack();
  engine::Routine MoveRoutine();
  engine::Routine StopAndWaitAt(engine::Vec3 stopPosition);
  void SetCanvasGroupActive(bool on);
  /// Alpha of the whole health display: the canvas group and the label.
  void SetDisplayAlpha(float alpha);
  engine::Routine HitFlash();

  static constexpr engine::Color kHitTint{1.0f, 0.45f, 0.45f, 1.0f};
  static constexpr float kHitFlashSeconds = 0.12f;
  engine::RoutineHandle hitFlash_;
  bool flashing_ = false;
  std::vector<engine::Color> flashColors_;  // the body's colours before the flash
};

}  // namespace game
