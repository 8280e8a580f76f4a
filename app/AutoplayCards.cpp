#include "app/AutoplayCards.h"

#include <cmath>

#include "Assets/Scripts/Controller.h"
#include "Assets/Scripts/Enemy.h"
#include "Assets/Scripts/GameManager.h"
#include "Assets/Scripts/Projectile.h"
#include "Assets/Scripts/SkillCard.h"
#include "Assets/Scripts/Skills.h"
#include "app/UiTaps.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace app {

using engine::GameObject;
using engine::Vec2;
using game::SkillCard;

namespace {
constexpr float kDangerX = -2.0f;       // an enemy left of this is near the throne's base
constexpr float kPlainReach = 1.5f;     // a card shot without area damage: count close neighbours
constexpr int kNearlyFullRow = 5;

// A row at rest: shown and facing the player (not in the middle of a switch).
bool Settled(const engine::ObjectRef& row) {
  if (!engine::IsShown(row)) return false;
  engine::Quat q = row->transform().rotation();
  return std::fabs(q.w) > 0.9999f;
}

bool Clickable(const SkillCard& c) {
  engine::ui::Button* b = c.myButton.get();
  return b && b->isActiveAndEnabled() && b->IsInteractable() && !c.merging && !c.lifted &&
         !c.gameObject().isDestroyed();
}
}  // namespace

bool AutoplayCards::CardArmed() const {
  game::Controller* bow = game::Controller::instance.get();
  return bow && bow->useCard;
}

bool AutoplayCards::ClickPoint(GameObject& object, Vec2& at) {
  return ScreenCentre(world_, object, at) && Tappable(world_, object);
}

bool AutoplayCards::Danger(const game::GameManager& gm) const {
  for (auto& ref : gm.enemiesThisWave) {
    if (!engine::IsShown(ref)) continue;
    auto* e = ref->GetComponent<game::Enemy>();
    if (e && !e->isDead && ref->transform().position().x < kDangerX) return true;
  }
  return false;
}

bool AutoplayCards::PlanClick(Vec2& at) {
  game::GameManager* gm = game::GameManager::Instance.get();
  game::Controller* bow = game::Controller::instance.get();
  if (!gm || !bow || !bow->isActiveAndEnabled() || CardArmed()) return false;
  // The first tutorial battles have no switch yet: only the element row is there.
  bool canSwitch = engine::IsShown(gm->switchButton);
  game::Skills* skills = gm->skillCardGenerator ? gm->skillCardGenerator->GetComponent<game::Skills>() : nullptr;

  // The fire ability whenever it can be paid for: it comes back for the next shot.
  SkillCard* ability = gm->fireAbility.get();
  bool abilityReady = ability && ability->isActive && ability->price <= gm->redGemsCount;
  bool wantAbilities = abilityReady && (canSwitch || gm->switchButtonPressed);

  SkillCard* best = nullptr;
  int inRow = 0;
  if (!wantAbilities && skills && skills->myBg) {
    for (GameObject* child : skills->myBg->transform().children()) {
      SkillCard* c = child->GetComponent<SkillCard>();
      if (!c || child->isDestroyed()) continue;
      ++inRow;
      if (Clickable(*c) && (!best || c->cardLevel > best->cardLevel)) best = c;
    }
  }
  bool useBest = best && (best->cardLevel == SkillCard::Level::level3 || inRow >= kNearlyFullRow ||
                          (Danger(*gm) && (best->cardLevel != SkillCard::Level::level1 || inRow >= 3)));

  auto click = [&](GameObject& o) {
    if (!ClickPoint(o, at)) return false;
    ++clicks_;
    return true;
  };
  engine::ObjectRef shownRow = gm->switchButtonPressed ? gm->abilityCardHolder : gm->skillCardHolder;
  if (!Settled(shownRow)) return false;  // a switch is still turning
  // The ability row is wanted while the ability can pay; otherwise the element row, where the
  // cards are dealt.
  if (gm->switchButtonPressed != wantAbilities) return canSwitch && click(*gm->switchButton);
  SkillCard* pick = wantAbilities ? ability : (useBest ? best : nullptr);
  return pick && click(pick->gameObject());
}

float AutoplayCards::ArmedReach() const {
  game::Controller* bow = game::Controller::instance.get();
  if (!bow || bow->cardId < 0 || bow->cardId >= static_cast<int>(bow->allProjectiles.size())) return kPlainReach;
  GameObject* shot = bow->allProjectiles[bow->cardId].get();
  auto* p = shot ? shot->GetComponent<game::Projectile>() : nullptr;
  return p && p->multipleDamage ? p->radius : kPlainReach;
}

game::Enemy* AutoplayCards::ThickestGroup(const std::vector<game::Enemy*>& enemies) const {
  float reach = ArmedReach();
  game::Enemy* best = nullptr;
  int bestCount = -1;
  for (game::Enemy* e : enemies) {
    engine::Vec3 p = e->transform().position();
    int count = 0;
    for (game::Enemy* o : enemies) {
      engine::Vec3 q = o->transform().position();
      float dx = q.x - p.x, dy = q.y - p.y;
      count += dx * dx + dy * dy <= reach * reach;
    }
    if (count > bestCount || (count == bestCount && p.x < best->transform().position().x)) {
      best = e;
      bestCount = count;
    }
  }
  return best;
}

}  // namespace app
