/*
 * Carries a shot from launch to impact: its damage is settled on the first frame, OnFrame moves or
 * turns it while isMoving holds, and the first contact with "Base" or "Enemy" ends the flight.
 * Both contacts go through Freeze, which clears isMoving, so later triggers return at once. Area
 * damage is deferred: the contact sets isGrounded, and OnFrame then queries the physics world and
 * clears the flag. The delayed destroys leave the object time for that frame.
 */
#include "Assets/Scripts/Projectile.h"

#include <cmath>

#include "Assets/Scripts/AudioManager.h"
#include "Assets/Scripts/Enemy.h"
#include "Assets/Scripts/GameManager.h"
#include "Assets/Scripts/PrefKeys.h"
#include "Assets/Scripts/Require.h"
#include "Assets/Scripts/Shop.h"
#include "Assets/Scripts/TutorialData.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Prefs.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics.h"

namespace game {

THRONE_COMPONENT(Projectile)

using engine::Vec2;
using engine::Vec3;

void Projectile::Reflect(engine::Reflector<Projectile>& r) {
  r.Field("radius", &Projectile::radius)
      .Field("layerMask", &Projectile::layerMask)
      .Field("multipleDamage", &Projectile::multipleDamage)
      .Field("isAbility", &Projectile::isAbility)
      .Field("enemyProjectile", &Projectile::enemyProjectile)
      .Field("hiteffect", &Projectile::hiteffect)
      .Field("speed", &Projectile::speed)
      .Field("totalDamage", &Projectile::totalDamage)
      .Field("id", &Projectile::id);
}

void Projectile::OnFirstFrame() {
  rb = GetComponent<engine::Rigidbody2D>();
  Shop* shop = Require(Shop::Instance, "shot");
  const CardData* card = shop ? shop->GetCardData(id) : nullptr;
  // A card's attack replaces the authored value, while the skill bonus adds to it: authored 5 with
  // a bonus of 2 gives 7, but a card with attack 12 gives 12 whatever the bonus.
  if (card) totalDamage = card->attack;
  else totalDamage += engine::Prefs::GetInt(ATTACK);
  engine::Log::Info("shot", "Total Damage = {0}", totalDamage);
}

void Projectile::OnFrame() {
  if (isMoving) {
    if (enemyProjectile) {
      Vec2 step = direction * static_cast<float>(speed) * world().time().deltaTime;
      transform().Translate(transform().rotation().Rotate({step.x, step.y, 0}));
    } else if (auto* body = rb.get()) {
      Vec2 v = body->velocity();
      // Radians to degrees: velocity (3, 3) gives 45, so speed 1 sets 45, speed -1 sets -45 and
      // speed 0 sets 0.
      float angle = std::atan2(v.y, v.x) * 57.29578f;
      // Turning about (0, 0, speed): a negative speed turns the other way, 0 does not turn.
      transform().SetRotation(engine::Quat::Z(angle * static_cast<float>(speed > 0) -
                                              angle * static_cast<float>(speed < 0)));
    }
  }
  // Stands apart from the isMoving branch because Freeze has already cleared isMoving by the time
  // a contact sets this flag.
  if (isGrounded) {
    Vec3 p = transform().position();
    auto hits = world().Get<engine::Physics>().OverlapCircleAll({p.x, p.y}, radius, layerMask);
    // Handles, not pointers: a hit may kill an enemy and change what the others hold.
    std::vector<engine::Ref<Enemy>> enemies;
    for (engine::Collider2D* c : hits)
      if (Enemy* e = c->gameObject().GetComponent<Enemy>()) enemies.emplace_back(e);
    for (auto& e : enemies)
      if (Enemy* enemy = e.get()) enemy->GetHit(static_cast<float>(totalDamage), true);
    // Cleared after one pass, or the damage would repeat every frame until the delayed destroy.
    isGrounded = false;
  }
}

void Projectile::OnTriggerBegin(engine::Collider2D& other) {
  if (!isMoving) return;
  engine::GameObject& hit = other.gameObject();
  if (hit.tag == "Base") {
    // Without a hit effect, Freeze itself schedules the removal; with one, the 0.25 s destroy
    // below does.
    Freeze();
    if (hiteffect) {
      hiteffect->Play();
      // Detached so that the burst does not vanish with the shot 0.25 s later.
      ReleaseHitEffect();
      if (auto* a = Require(AudioManager::instance, "shot")) a->FireDeathSound();
      if (multipleDamage) isGrounded = true;
      world().Destroy(gameObject(), 0.25f);
      if (isAbility)
        if (auto* gm = Require(GameManager::Instance, "shot")) gm->HeavyImpactHaptic();
    }
    TutorialHook();
  } else if (hit.tag == "Enemy") {
    engine::Collider2D* own = GetComponent<engine::Collider2D>();
    engine::Bounds a = own ? own->bounds() : engine::Bounds{transform().position(), {}};
    engine::Bounds b = other.bounds();
    // Estimates the contact point: from the shot's centre towards the enemy's, by 0.9 of the
    // length of the shot's extents. With the shot at (0, 0), extents (0.3, 0.4) and the enemy at
    // (4, 0), r is 0.5 and p is (0.45, 0).
    Vec3 d = b.center - a.center;
    float len = d.Length();
    // Centres that coincide give a zero direction instead of a division by zero; p is then the
    // shot's own centre.
    Vec3 n = len > 1e-5f ? d / len : Vec3{};
    float r = a.extents.Length();
    Vec2 p{a.center.x + n.x * r * 0.9f, a.center.y + n.y * r * 0.9f};
    // Converted to the enemy's space because CollideWithEnemy sets it as a local position.
    Vec3 local = hit.transform().InverseTransformPoint({p.x, p.y, 0});
    if (Enemy* enemy = hit.GetComponent<Enemy>()) CollideWithEnemy(*enemy, {local.x, local.y});
    TutorialHook();
  }
}

void Projectile::TutorialHook() {
  if (engine::Prefs::GetInt(PrefKeys::Tutorial) != 0 || !hiteffect) return;
  GameManager* gm = Require(GameManager::Instance, "shot");
  TutorialData* t = gm ? gm->tutorialData.get() : nullptr;
  if (!t) return;
  bool step6Shown = t->step6 && t->step6->activeInHierarchy();
  // Step 6 loads only between the end of step 5 and its own first showing, so further hits do not
  // load it again.
  if (t->step5Completed && !step6Shown && !t->step6Completed) {
    engine::Log::Info("shot", "HEre");
    t->Step6Load();
  }
}

void Projectile::Freeze() {
  if (auto* body = rb.get()) {
    body->SetVelocity({0, 0});
    body->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
  }
  isMoving = false;
  if (!hiteffect) world().Destroy(gameObject(), 1.0f);
}

void Projectile::ReleaseHitEffect() {
  if (auto* fx = hiteffect.get()) {
    fx->transform().SetParent(nullptr, true);
    fx->transform().SetRotation(engine::Quat{});
  }
}

void Projectile::CollideWithEnemy(Enemy& enemy, Vec2 hitPos) {
  // Counted once per shot, since the isMoving test lets one contact through.
  if (GameManager* gm = Require(GameManager::Instance, "shot")) ++gm->shotsHit;
  auto* weld = gameObject().AddComponent<engine::FixedJoint2D>();
  weld->SetConnectedBody(enemy.rb.get());
  joint = weld;
  if (auto* body = rb.get()) body->SetVelocity({0, 0});
  if (auto* fx = enemy.hitParticles.get()) fx->transform().SetLocalPosition({hitPos.x, hitPos.y, 0});
  Freeze();
  // A plain arrow ends here: it hangs on the enemy, hidden, until the 1 s destroy from Freeze, and
  // skips the area damage and the haptic below.
  if (!hiteffect) {
    transform().SetParent(&enemy.transform(), true);
    gameObject().SetActive(false);
    enemy.GetHit(static_cast<float>(totalDamage), false);
    return;
  }
  enemy.GetHit(static_cast<float>(totalDamage), true);
  if (multipleDamage) isGrounded = true;
  if (auto* fx = hiteffect.get()) fx->transform().SetRotation(engine::Quat{});
  // For id 3 against a flying enemy the effect is neither detached nor played.
  if (!(enemy.isFlyingEnemy && id == 3)) {
    ReleaseHitEffect();
    if (auto* fx = hiteffect.get()) fx->Play();
  }
  world().Destroy(gameObject(), 0.3f);
  if (isAbility)
    if (auto* gm = Require(GameManager::Instance, "shot")) gm->HeavyImpactHaptic();
}

}  // namespace game
