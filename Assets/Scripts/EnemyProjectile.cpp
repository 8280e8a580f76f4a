/*
 * Flies an enemy's shot to its end: each frame turns it along its velocity, and the first contact
 * with the throne or the ground passes through Burst, which marks it spent.
 */
#include "Assets/Scripts/EnemyProjectile.h"

#include <cmath>

#include "Assets/Scripts/AudioManager.h"
#include "Assets/Scripts/GameManager.h"
#include "Assets/Scripts/Require.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"

namespace game {

THRONE_COMPONENT(EnemyProjectile)

void EnemyProjectile::OnFirstFrame() {
  rb = GetComponent<engine::Rigidbody2D>();
  // Scheduled at once, so a shot that touches nothing is still removed.
  world().Destroy(gameObject(), lifeTime);
}

void EnemyProjectile::OnFrame() {
  if (auto* body = rb.get()) {
    engine::Vec2 v = body->velocity();
    // The factor turns radians into degrees: a velocity of (0, 1) gives 90. The sprite is thus
    // expected to point along +x.
    transform().SetRotation(engine::Quat::Z(std::atan2(v.y, v.x) * 57.29578f));
  }
}

void EnemyProjectile::OnTriggerBegin(engine::Collider2D& other) {
  // Destroyed now means at the end of the frame: a second contact in the same step must not
  // cost the player twice.
  if (spent_) return;
  const std::string& tag = other.gameObject().tag;
  if (tag == "Throne") {
    engine::Log::Info("enemy", "Player hit!");
    if (GameManager* gm = Require(GameManager::Instance, "enemy")) gm->getHit(damage, 0);
    Burst();
    if (auto* a = Require(AudioManager::instance, "enemy")) a->FlyingHit();
  } else if (tag == "Base") {
    Burst();
  }
}

void EnemyProjectile::Burst() {
  spent_ = true;
  if (auto* fx = hiteffect.get()) {
    // Detached before the shot is destroyed, or the effect would disappear with it.
    fx->transform().SetParent(nullptr, true);
    fx->SetActive(true);
    world().Destroy(*fx, 0.3f);
  }
  world().Destroy(gameObject());
}

}  // namespace game
