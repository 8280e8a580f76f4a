/*
 * Looks up the parent's Enemy once, so Attack quietly does nothing when no parent or Enemy was
 * found.
 */
#include "Assets/Scripts/WormEnemy.h"

namespace game {

THRONE_COMPONENT(WormEnemy)

void WormEnemy::OnFirstFrame() {
  if (engine::Transform* parent = transform().parent()) enemy = parent->gameObject().GetComponent<Enemy>();
}

void WormEnemy::Attack() {
  if (auto* e = enemy.get()) e->ShootAtPlayer();
}

}  // namespace game
