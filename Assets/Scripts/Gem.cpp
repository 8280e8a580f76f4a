/*
 * Takes a dropped stone from its hop to its counter in a chain of steps: touching the floor starts
 * a routine, the routine starts a tween, and the tween's end does the counting. The battle manager
 * is looked up again at each stage. Without one, the stone is still destroyed but adds to no
 * counter.
 */
#include "Assets/Scripts/Gem.h"

#include "Assets/Scripts/GameManager.h"
#include "Assets/Scripts/Require.h"
#include "Assets/Scripts/SkillCard.h"
#include "platform/anim/Tween.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"

namespace game {

THRONE_COMPONENT(Gem)

void Gem::Reflect(engine::Reflector<Gem>& r) {
  r.Field("gemType", &Gem::gemType).Field("button", &Gem::button);
}

void Gem::OnFirstFrame() {
  GameManager* gm = Require(GameManager::Instance, "stones");
  thisCard = gemType != GemType::SoulStone && gm ? gm->fireAbility : engine::Ref<SkillCard>{};
  rb = GetComponent<engine::Rigidbody2D>();
  SpawnAnimation();
}

void Gem::SpawnAnimation() {
  if (auto* body = rb.get()) body->AddForce(engine::Vec2{0, 1} * kHopForce, engine::ForceMode2D::Force);
}

void Gem::OnTriggerBegin(engine::Collider2D& other) {
  // `animate` lets only the first floor contact start a flight.
  if (other.gameObject().tag != "Base" || animate) return;
  animate = true;
  // A trigger does not hold the body up, so freezing keeps it in place during the rest.
  if (auto* body = rb.get()) body->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
  StartRoutine(MoveToCorner());
}

engine::Routine Gem::MoveToCorner() {
  co_await engine::WaitSeconds{kRestSeconds};
  // Physics must let go of the body before the tween moves the object.
  if (auto* body = rb.get()) body->SetSimulated(false);
  // The target is read now: a counter that moves later does not turn a stone already flying.
  engine::Vec2 target{};
  if (GameManager* gm = Require(GameManager::Instance, "stones"))
    target = gemType != GemType::SoulStone ? gm->redGemPos : gm->SoulStonePos;
  engine::Tween::Move(gameObject(), engine::Vec3{target.x, target.y, 0}, kFlightSeconds)
      .OnComplete([self = engine::Ref<Gem>(this)] {
        if (Gem* gem = self.get()) gem->TweenComplete();
      });
}

void Gem::TweenComplete() {
  // Guards against counting one stone twice.
  if (counted_) return;
  counted_ = true;
  gameObject().SetActive(false);
  GameManager* gm = Require(GameManager::Instance, "stones");
  if (gm) {
    if (gemType == GemType::FireStone) gm->UpdateRedGems();
    else gm->ProgressBarUpdate();
  }
  // Runs after the count, so this stone helps pay: at price 3 with 2 held, it enables the card.
  if (SkillCard* card = thisCard.get(); card && gm && gm->redGemsCount >= card->price)
    card->AbilityCardButtonActive();
  world().Destroy(gameObject());
}

void Gem::Report(engine::Json& out) const {
  if (!gameObject().activeInHierarchy() || counted_) return;
  out["stonesInFlight"] = out.value("stonesInFlight", 0) + 1;
}

}  // namespace game
