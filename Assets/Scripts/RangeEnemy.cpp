/*
 * Fires at the player from a single coroutine, Shoot, which OnEnabled starts and data can also
 * start through StartShooting. It waits, holds until the fire point is in view, then clones the
 * template and gives the clone an aimed velocity on each turn. Dead does not cancel the routine;
 * it sets a flag that the loop reads between shots.
 */
#include "Assets/Scripts/RangeEnemy.h"

#include "Assets/Scripts/EnemyAim.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"

namespace game {

THRONE_COMPONENT(RangeEnemy)

void RangeEnemy::Reflect(engine::Reflector<RangeEnemy>& r) {
  r.Field("projectileTemplate", &RangeEnemy::projectileTemplate)
      .Field("firePoint", &RangeEnemy::firePoint)
      .Field("projectileSpeed", &RangeEnemy::projectileSpeed)
      .Field("shootInterval", &RangeEnemy::shootInterval)
      .Field("waitTime", &RangeEnemy::waitTime)
      .Field("animator", &RangeEnemy::animator)
      .Method("StartShooting", &RangeEnemy::StartShooting)
      .Method("Dead", &RangeEnemy::Dead);
}

void RangeEnemy::OnFirstFrame() { player = world().FindWithTag("Player"); }

void RangeEnemy::OnEnabled() { StartRoutine(Shoot()); }

void RangeEnemy::StartShooting() { StartRoutine(Shoot()); }

void RangeEnemy::Dead() { dead = true; }

bool RangeEnemy::OnScreen() const {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return true;  // nothing decides what is seen
  engine::Vec3 from = firePoint ? firePoint->transform().position() : transform().position();
  return cam->Sees({from.x, from.y});
}

engine::Routine RangeEnemy::Shoot() {
  co_await engine::WaitSeconds{waitTime};
  // A wizard that walks in from beyond the screen's edge holds its first shot until it can be
  // seen: a shot out of nowhere cannot be answered.
  if (!OnScreen()) co_await engine::WaitUntil{[this] { return OnScreen(); }};
  // Read after every wait, so a death during the interval prevents the next shot but leaves those
  // in flight alone.
  while (!dead) {
    if (auto* a = animator.get()) a->SetTrigger("Hit");
    // Tested on each turn, as the objects may go away between shots; a missing one ends this
    // routine rather than skipping one shot.
    if (!player || !firePoint || !projectileTemplate) {
      engine::Log::Warning("enemy", "Missing setup for shooting!");
      co_return;
    }
    engine::Vec3 from = firePoint->transform().position();
    engine::GameObject& shot = world().Clone(*projectileTemplate, from, engine::Quat{});
    if (auto* rb = shot.GetComponent<engine::Rigidbody2D>())
      rb->SetVelocity(AimVelocity(from, player->transform().position(), projectileSpeed));
    else
      engine::Log::Error("enemy", "projectile template '{0}' has no Rigidbody2D", projectileTemplate->name);
    // With waitTime 2 and shootInterval 3, a wizard in view fires at about 2, 5 and 8 seconds.
    co_await engine::WaitSeconds{shootInterval};
  }
}

}  // namespace game
