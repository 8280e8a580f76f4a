/*
 * Clones a shot at firePoint and sets its velocity once, so the shot does not follow a player who
 * moves afterwards.
 */
#include "Assets/Scripts/EnemyShooter.h"

#include "Assets/Scripts/EnemyAim.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody2D.h"

namespace game {

THRONE_COMPONENT(EnemyShooter)

void EnemyShooter::OnFirstFrame() { player = world().FindWithTag("Player"); }

void EnemyShooter::Shoot() {
  // A missing target, template or fire point makes the call do nothing.
  if (!player || !projectileTemplate || !firePoint) return;
  engine::Vec3 from = firePoint->transform().position();
  engine::GameObject& shot = world().Clone(*projectileTemplate, from, engine::Quat{});
  if (auto* rb = shot.GetComponent<engine::Rigidbody2D>())
    rb->SetVelocity(AimVelocity(from, player->transform().position(), projectileSpeed));
}

}  // namespace game
