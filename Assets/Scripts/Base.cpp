/*
 * Filters trigger entries by tag and then by Enemy component, and halts the enemy before its
 * attack is started.
 */
#include "Assets/Scripts/Base.h"

#include "Assets/Scripts/Enemy.h"
#include "platform/physics/Collider2D.h"

namespace game {

THRONE_COMPONENT(Base)

void Base::OnTriggerBegin(engine::Collider2D& other) {
  engine::GameObject& o = other.gameObject();
  if (o.tag != "Enemy") return;
  Enemy* enemy = o.GetComponent<Enemy>();
  if (!enemy) return;
  enemy->isMoving = false;
  enemy->InitiateAttack();
}

}  // namespace game
