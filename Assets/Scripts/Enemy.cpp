/*
 * Runs one enemy from its first frame to its death. OnFirstFrame finds the parts and fixes full
 * health, then OnFrame moves walkers and fliers, while a worm is moved by its own endless
 * MoveRoutine. GetHit lowers health and starts two routines beside it, one for the health display
 * and one for the red blink. At zero health it calls DeathAnimation, which sets isDead, releases
 * the drops and takes the enemy off the battle manager's list. That list decides when a wave is
 * over, so a death must pass through there exactly once.
 */
#include "Assets/Scripts/Enemy.h"

#include <algorithm>
#include <cmath>

#include "Assets/Scripts/AudioManager.h"
#include "Assets/Scripts/EnemyUpgrades.h"
#include "Assets/Scripts/GameManager.h"
#include "Assets/Scripts/PrefKeys.h"
#include "Assets/Scripts/RangeEnemy.h"
#include "Assets/Scripts/Require.h"
#include "platform/anim/Tween.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/device/Prefs.h"

namespace game {

THRONE_COMPONENT(Enemy)

using engine::Vec3;

namespace {
// Callers test the result before use, so an enemy still works in a scene without an audio manager.
AudioManager* Audio() { return Require(AudioManager::instance, "enemy"); }
}  // namespace

void Enemy::Reflect(engine::Reflector<Enemy>& r) {
  // The strings are the names under which data reaches the members. Run-time state such as
  // actualHealth, isDead and hasShot is not listed.
  r.Field("enemyId", &Enemy::enemyId)
      .Field("speed", &Enemy::speed)
      .Field("totalDamage", &Enemy::totalDamage)
      .Field("gem", &Enemy::gem)
      .Field("soulStone", &Enemy::soulStone)
      .Field("deathParticle", &Enemy::deathParticle)
      .Field("hitParticles", &Enemy::hitParticles)
      .Field("isFlyingEnemy", &Enemy::isFlyingEnemy)
      .Field("spoiderMon", &Enemy::spoiderMon)
      .Field("giveSoul", &Enemy::giveSoul)
      .Field("isRanged", &Enemy::isRanged)
      .Field("health", &Enemy::health)
      .Field("healthText", &Enemy::healthText)
      .Field("healthBar", &Enemy::healthBar)
      .Field("healthData", &Enemy::healthData)
      .Field("canvasGroup", &Enemy::canvasGroup)
      .Field("fadeDuration", &Enemy::fadeDuration)
      .Field("isWorm", &Enemy::isWorm)
      .Field("enemyCharacter", &Enemy::enemyCharacter)
      .Field("allSprites", &Enemy::allSprites)
      .Field("rangedEnemy", &Enemy::rangedEnemy)
      .Field("projectileTemplate", &Enemy::projectileTemplate)
      .Field("firePoint", &Enemy::firePoint)
      .Field("moveSpeed", &Enemy::moveSpeed)
      .Field("minStopTime", &Enemy::minStopTime)
      .Field("maxStopTime", &Enemy::maxStopTime)
      .Method("BarOff", &Enemy::BarOff)
      .Method("SetHealth", &Enemy::SetHealth);
}

// ---- set-up and movement ----------------------------------------------------------------------

void Enemy::OnFirstFrame() {
  player = world().FindWithTag("Player");
  rb = GetComponent<engine::Rigidbody2D>();
  col = GetComponent<engine::Collider2D>();
  auto& children = transform().children();
  // The animator is looked up on the first child only, so the visible body has to stay first in
  // the hierarchy.
  if (!children.empty()) animator = children.front()->GetComponent<engine::Animator>();
  if (isWorm) {
    targetPoint = pointB;
    StartRoutine(MoveRoutine());
    // A worm starts out of reach; StopAndWaitAt turns the collider on for the length of each
    // stand.
    if (auto* c = col.get()) c->SetEnabled(false);
  }
  // The integer range excludes its upper end, so the draw is 0 or 1. An authored true is kept,
  // since nothing here clears the flag.
  if (engine::Prefs::GetInt(PrefKeys::LevelNumber) == 0 || engine::Random::Range(0, 2) == 1) giveSoul = true;
  EnemyUpgrades* upgrades = Require(EnemyUpgrades::Instance, "enemy");
  int bonus = upgrades ? upgrades->GetHealth(enemyId) : 0;
  health += static_cast<float>(bonus);
  // Full health is taken after the bonus, so the bar starts at 100 %. With 10 authored and a bonus
  // of 5, a hit of 3 leaves 12 of 15 and the bar goes to 0.8.
  actualHealth = health;
  if (auto* label = healthText.get()) label->text = engine::ShortestDecimal(health);
  if (isFlyingEnemy) {
    flappingValue = engine::Random::Range(0.4f, 0.9f);
    // The height is read here, after the spawner has placed the enemy and shown it; the bob never
    // leaves this line by more than its amplitude and a little noise.
    startY = transform().position().y;
    noiseOffset = engine::Random::Range(-5.0f, 5.0f);
  }
}

void Enemy::OnFrame() {
  if (!isMoving) return;
  float dt = world().time().deltaTime;
  if (!isWorm) transform().Translate(Vec3{-1, 0, 0} * (speed * dt));
  if (isFlyingEnemy) {
    float t = static_cast<float>(world().time().time);
    Vec3 p = transform().position();
    // The height is computed afresh from startY and not added up, so it cannot drift. The sine
    // repeats about every 3.14 s, and the noise term adds roughly 0.05 either way. Only y is
    // replaced: x already holds this frame's walk.
    p.y = startY + flappingValue * std::sin(2 * (t + noiseOffset)) +
          0.1f * (engine::PerlinNoise(0.5f * t + noiseOffset, 0) - 0.5f);
    transform().SetPosition(p);
  }
}

void Enemy::SetOrder(int startingLayer) {
  if (!enemyCharacter) return;
  // The bases leave room between lanes: a body of three sprites in lane 1 gets 52, 51 and 50. Up
  // to 25 sprites fit before lane 1 would reach down to lane 0's 27.
  int base = startingLayer == 0 ? 27 : startingLayer == 1 ? 52 : startingLayer == 2 ? 81 : startingLayer;
  for (size_t i = 0; i < allSprites.size(); ++i)
    if (auto* s = allSprites[i].get()) s->sortingOrder = base - static_cast<int>(i);
}

// ---- hits and death ---------------------------------------------------------------------------

void Enemy::GetHit(float damage, bool yes) {
  // A second hit in the step of the killing one, or a shot into a dead worm that surfaced
  // again, must not run the death (and the wave's end) a second time.
  if (isDead) return;
  if (auto* h = healthData.get()) h->SetActive(true);
  // The sequence reads health only after its fade-in, so the bar moves to what is left by then,
  // this hit included.
  StartRoutine(FadeSequence());
  health -= damage;
  // The number drops with the bar, so that a hit reads as one.
  if (auto* label = healthText.get()) label->text = engine::ShortestDecimal(std::max(health, 0.0f));
  // The previous flash is stopped first, or its delayed restore would end the new blink early.
  StopRoutine(hitFlash_);
  hitFlash_ = StartRoutine(HitFlash());
  if (auto* a = Audio()) a->EnemyHitSound();
  if (auto* p = hitParticles.get()) p->Play();
  if (health > 0) return;
  // Damage beyond the remaining health is dropped: 5 against 3 gives -2, stored as 0.
  health = 0;
  isMoving = false;
  if (auto* h = healthData.get()) h->SetActive(false);
  DeathAnimation(yes);
}

void Enemy::DeathAnimation(bool giveGems) {
  if (isRanged)
    if (auto* r = rangedEnemy.get()) r->dead = true;
  // From here GetHit returns at once, and the strike loop in Attack ends at its next check.
  isDead = true;
  // Detached with its world position kept, so that the effect outlives both the hidden body and
  // the enemy itself.
  if (auto* p = deathParticle.get()) p->transform().SetParent(nullptr, true);
  if (auto* c = col.get()) c->SetEnabled(false);
  if (auto* a = animator.get()) {
    a->SetEnabled(false);
    a->gameObject().SetActive(false);
  }
  if (auto* p = deathParticle.get()) p->Play();
  // Without the tutorial flag at 1, even a card-shot kill drops no fire stone and plays the
  // ordinary death sound.
  if (giveGems && engine::Prefs::GetInt(PrefKeys::Tutorial) == 1) {
    if (auto* g = gem.get()) {
      // The stone must leave the enemy's hierarchy, or it would vanish with the enemy 2 s later.
      g->transform().SetParent(nullptr, true);
      g->SetActive(true);
    }
    if (auto* a = Audio()) a->FireDeathSound();
  } else if (auto* a = Audio()) {
    a->EnemyDeathSound();
  }
  if (giveSoul)
    if (auto* s = soulStone.get()) s->SetActive(true);
  world().Destroy(gameObject(), 2.0f);
  if (GameManager* gm = Require(GameManager::Instance, "enemy")) {
    auto& list = gm->enemiesThisWave;
    // The entry is matched by object identity and erased now, not when the object is removed.
    // WaveComplete therefore already sees the list without this enemy.
    auto it = std::find_if(list.begin(), list.end(), [&](const engine::ObjectRef& e) { return e.get() == &gameObject(); });
    if (it != list.end()) list.erase(it);
    gm->WaveComplete();
  }
}

engine::Routine Enemy::FadeSequence() {
  // With a fadeDuration of 1, the bar starts moving 1 s after the hit, the fade-out begins at 3 s
  // and ends at 4 s. The 0.2 s bar movement is not awaited, so it runs inside the 2 s hold.
  co_await engine::Run(FadeIn());
  if (auto* bar = healthBar.get()) engine::Tween::Fill(*bar, ProgressBar(health, 0, actualHealth), 0.2f);
  co_await engine::WaitSeconds{2};
  co_await engine::Run(FadeOut());
}

// The body blinks red for a moment: at phone size the bar alone is easy to miss.
engine::Routine Enemy::HitFlash() {
  // Colours are saved only when no flash is running. A second hit within 0.12 s would otherwise
  // save the red tint as the body's own colour and leave it red for good.
  if (!flashing_) {
    flashColors_.clear();
    // A missing sprite still gets an entry, which keeps both lists matched by index for the
    // restore.
    for (auto& s : allSprites) flashColors_.push_back(s ? s->color : engine::Color::White());
    flashing_ = true;
  }
  for (auto& s : allSprites)
    if (auto* sprite = s.get()) sprite->color = kHitTint;
  co_await engine::WaitSeconds{kHitFlashSeconds};
  for (size_t i = 0; i < allSprites.size() && i < flashColors_.size(); ++i)
    if (auto* sprite = allSprites[i].get()) sprite->color = flashColors_[i];
  flashing_ = false;
}

void Enemy::SetDisplayAlpha(float alpha) {
  if (auto* g = canvasGroup.get()) g->alpha = alpha;
  // The label is drawn among the sprites, outside the canvas group: it fades with the bar.
  if (auto* label = healthText.get()) label->color.a = alpha;
}

void Enemy::SetCanvasGroupActive(bool on) {
  if (auto* g = canvasGroup.get()) {
    g->interactable = on;
    g->blocksRaycasts = on;
  }
}

engine::Routine Enemy::FadeIn() {
  SetCanvasGroupActive(true);
  float elapsed = 0;
  // The last step may overshoot the duration, so the clamp makes the fade end at exactly 1. A
  // duration of 0 never enters the loop and so never divides by it.
  while (elapsed < fadeDuration) {
    elapsed += world().time().deltaTime;
    SetDisplayAlpha(std::clamp(elapsed / fadeDuration, 0.0f, 1.0f));
    co_await engine::NextFrame{};
  }
}

engine::Routine Enemy::FadeOut() {
  float elapsed = 0;
  while (elapsed < fadeDuration) {
    elapsed += world().time().deltaTime;
    SetDisplayAlpha(1 - std::clamp(elapsed / fadeDuration, 0.0f, 1.0f));
    co_await engine::NextFrame{};
  }
  // Input is released only once the display has faded out.
  SetCanvasGroupActive(false);
}

void Enemy::BarOff() { StartRoutine(OffBar()); }

engine::Routine Enemy::OffBar() {
  co_await engine::WaitSeconds{1.5f};
  if (auto* h = healthData.get()) h->SetActive(false);
}

// The lower bound is ignored and max must be above zero. 9 of 12 gives 0.75.
float Enemy::ProgressBar(float x, float, float max) const { return std::clamp(x / max, 0.0f, 1.0f); }

void Enemy::SetHealth(int value) {
  // actualHealth is left alone, so the bar still measures against the full health of the first
  // frame.
  health = static_cast<float>(value);
  if (auto* label = healthText.get()) label->text = std::to_string(value);
}

// ---- melee strike -----------------------------------------------------------------------------

void Enemy::InitiateAttack() {
  if (isRanged) return;
  if (GameManager* gm = Require(GameManager::Instance, "enemy")) gm->getHit(totalDamage, 0.2f);
  if (auto* a = animator.get()) a->SetTrigger("Hit");
  StartRoutine(Attack());
}

engine::Routine Enemy::Attack() {
  // The strike comes before the wait, and isDead is checked again after each 2 s, so a dead enemy
  // strikes no more.
  while (!isDead) {
    if (GameManager* gm = Require(GameManager::Instance, "enemy")) gm->getHit(totalDamage, 0.2f);
    if (auto* a = animator.get()) a->SetTrigger("Hit");
    if (auto* a = Audio()) a->TowerHit();
    co_await engine::WaitSeconds{2};
  }
}

// ---- the worm ---------------------------------------------------------------------------------

engine::Routine Enemy::MoveRoutine() {
  for (;;) {
    // Within 0.05 of its target the worm turns to the other end. The ends must lie more than 0.1
    // apart, or this loop could spin without ever yielding a frame; the defaults are 9.6 apart.
    while (engine::Distance(transform().position(), targetPoint) <= 0.05f)
      targetPoint = (targetPoint - pointA).SqrLength() < 1e-10f ? pointB : pointA;
    transform().SetPosition(engine::MoveTowards(transform().position(), targetPoint,
                                                moveSpeed * world().time().deltaTime));
    // The chance is drawn per frame: about one stop in 200 frames, or every 3.3 s of patrol at 60
    // frames per second.
    if (engine::Random::Range(0.0f, 1.0f) < 0.005f) {
      float t = engine::Random::Range(0.0f, 1.0f);
      // The stop may lie on either side of the worm: t = 0.25 gives x = -3 + 9.6 * 0.25 = -0.6.
      // targetPoint is untouched, so the patrol then resumes towards the same end.
      co_await engine::Run(StopAndWaitAt(pointA + (pointB - pointA) * t));
    }
    co_await engine::NextFrame{};
  }
}

engine::Routine Enemy::StopAndWaitAt(Vec3 stopPosition) {
  while (engine::Distance(transform().position(), stopPosition) > 0.05f) {
    transform().SetPosition(engine::MoveTowards(transform().position(), stopPosition,
                                                moveSpeed * world().time().deltaTime));
    co_await engine::NextFrame{};
  }
  // Only now, standing still, can the worm be hit; the walk to the stop is made with the collider
  // off.
  if (auto* c = col.get()) c->SetEnabled(true);
  if (auto* a = animator.get()) a->SetTrigger("Hit");
  co_await engine::WaitSeconds{engine::Random::Range(minStopTime, maxStopTime)};
  if (auto* c = col.get()) c->SetEnabled(false);
}

void Enemy::ShootAtPlayer() {
  if (hasShot || !player || !projectileTemplate || !firePoint) return;
  world().Clone(*projectileTemplate, firePoint->transform().position(), engine::Quat{});
  // Set only after the clone is made, so a call that returned early for a missing reference does
  // not use up the single spit.
  hasShot = true;
}

}  // namespace game
