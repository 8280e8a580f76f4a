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

/// One enemy of any kind; the flags isFlyingEnemy, spoiderMon, isWorm and isRanged tell the kinds apart.
class Enemy : public engine::Behaviour {
 public:
  /// Kind id of the health bonus: 0 "MELEE_1", 1 "MELEE_2", 2 "Wizard", 3 "Flying", 4 "Worm", else none.
  int enemyId = 0;
  bool isMoving = true;                    ///< may walk (and bob); cleared at the base and at death
  float speed = 0.1f;                      ///< walking speed towards -x, world units per second (authored)
  int totalDamage = 0;                     ///< health the player loses per melee strike (authored)
  engine::Ref<engine::Rigidbody2D> rb;     ///< own body, found on the first frame; shots weld to it
  engine::Ref<engine::Collider2D> col;     ///< own collider; off at death, and for a worm unless it stands
  engine::Ref<engine::Animator> animator;  ///< the first child's animator (the visible body)
  engine::ObjectRef gem;                   ///< hidden child: the fire stone, dropped by card-shot kills
  engine::ObjectRef soulStone;             ///< hidden child: the soul stone, shown at death when giveSoul
  engine::Ref<engine::ParticleSystem> deathParticle;  ///< played at death, detached first
  engine::Ref<engine::ParticleSystem> hitParticles;   ///< played at every hit, moved to the impact point
  bool isFlyingEnemy = false;                         ///< flying kind: spawns at the flying point and bobs
  bool spoiderMon = false;                            ///< spider kind: always spawns in lane 1
  bool giveSoul = false;  ///< drops its soul stone at death; also set in level 0 and by chance 1/2
  bool isRanged = false;  ///< ranged wizard: strikes nothing at the base, shoots instead
  float health = 0;       ///< current health; authored base, plus the kind's bonus on the first frame
  engine::Ref<engine::TextLabel> healthText;  ///< shows the health reached on the first frame
  float startY = 0;                           ///< world y the bob swings about (flying; first frame)
  float noiseOffset = 0;    ///< seconds of phase offset of the bob, -5..5 (flying; first frame)
  float flappingValue = 0;  ///< world units of bob amplitude, 0.4..0.9 (flying; first frame)
  engine::Ref<engine::ui::Image> healthBar;  ///< the health bar's fill image
  engine::ObjectRef healthData;  ///< the health display (bar and label): shown at a hit, hidden at death
  float actualHealth = 0;        ///< full health (the bar's 100 %), set on the first frame
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;  ///< fades the health display
  float fadeDuration = 1;                            ///< seconds of one fade of the health display (authored)
  bool isWorm = false;               ///< worm kind: patrols instead of walking, hittable only while it stands
  engine::ObjectRef enemyCharacter;  ///< the visible body; absent: SetOrder does nothing
  /// Every sprite of the body, front first: SetOrder gives them base, base - 1, ...
  std::vector<engine::Ref<engine::SpriteRenderer>> allSprites;
  engine::Ref<RangeEnemy> rangedEnemy;   ///< the wizard's shooting, stopped at death
  bool isDead = false;                   ///< set at death; later hits are ignored
  engine::ObjectRef projectileTemplate;  ///< the worm's spit
  engine::ObjectRef firePoint;           ///< where the spit appears
  engine::ObjectRef player;              ///< the "Player"-tagged object, found on the first frame
  bool hasShot = false;                  ///< the worm has spat (it spits once)
  engine::Vec3 pointA{-3, -0.81f, 0};    ///< left end of the worm's patrol, world units (not authored)
  engine::Vec3 pointB{6.6f, -0.81f, 0};  ///< right end of the worm's patrol, world units (not authored)
  float moveSpeed = 2;                   ///< worm patrol speed, world units per second (authored)
  float minStopTime = 1;                 ///< shortest stand of a worm, seconds (authored)
  float maxStopTime = 3;                 ///< longest stand of a worm, seconds (authored)
  engine::Vec3 targetPoint{};            ///< the patrol end the worm heads for

  /// Set-up once shown: own parts, soul-stone chance, health bonus, the bob, a worm's patrol.
  void OnFirstFrame() override;
  /// Walks towards -x (not a worm) and bobs (flying) while isMoving.
  void OnFrame() override;

  /// Drawing order of the body for lane 0, 1, 2 (base 27, 52, 81); other values are the base itself.
  void SetOrder(int startingLayer);
  /// Takes damage; `yes` lets a kill drop the fire stone. A dead enemy ignores further hits.
  virtual void GetHit(float damage, bool yes);
  /// The death: drops, sound, removal after 2 s, and the battle manager's wave bookkeeping.
  void DeathAnimation(bool giveGems);
  /// Fades the health display in over fadeDuration seconds.
  engine::Routine FadeIn();
  /// Fades the health display out over fadeDuration seconds.
  engine::Routine FadeOut();
  /// Hides the health display 1.5 s from now (bound to animation events).
  void BarOff();
  /// Sets health and its label to `value` (bound to animation events).
  void SetHealth(int value);

  /// Reaching the base: unless ranged, strikes at once and starts striking every 2 s until death.
  void InitiateAttack();
  /// The worm's spit: clones projectileTemplate at firePoint, once in the worm's life.
  void ShootAtPlayer();

  /// Authored fields and the operations data may bind.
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
