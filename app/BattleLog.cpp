/*
 * Polls for the start and end of a battle instead of being told. AfterFrame takes a changed battle
 * manager handle as a start, then reports the first end panel; AddTo writes the stored figures,
 * but reads upgrades and card levels as they stand at the call. Call it before the next battle's
 * first AfterFrame, or the new starting coins are paired with the previous battle's length.
 */
#include "app/BattleLog.h"

#include <string>

#include "Assets/Scripts/GameManager.h"
#include "Assets/Scripts/PrefKeys.h"
#include "Assets/Scripts/Shop.h"
#include "platform/core/Ref.h"
#include "platform/device/Prefs.h"

namespace app {

bool BattleLog::AfterFrame(engine::World& world) {
  // Only a battle has a battle manager: elsewhere there is nothing to follow.
  game::GameManager* gm = game::GameManager::Instance.get();
  if (!gm) return false;
  double now = world.time().time;
  if (!(gm->gameObject().handle() == battle_)) {  // a new battle, or the same level again
    battle_ = gm->gameObject().handle();
    startSeconds_ = now;
    startCoins_ = engine::Prefs::GetInt(game::Shop::COINS);
    endSeen_ = false;
  }
  // The panel stays up over many frames; endSeen_ lets it count once and is cleared only by a new
  // handle.
  if (endSeen_ || !(engine::IsShown(gm->levelCompletePanel) || engine::IsShown(gm->levelFailedPanel))) return false;
  endSeen_ = true;
  lastSeconds_ = now - startSeconds_;
  ++ended_;
  return true;
}

void BattleLog::AddTo(engine::Json& report) const {
  using engine::Prefs;
  report["battle"] = ended_;
  report["battleSeconds"] = lastSeconds_;
  report["startCoins"] = startCoins_;
  engine::Json upgrades = engine::Json::object();
  upgrades["attack"] = Prefs::GetInt(game::PrefKeys::SkillTreeAttack);
  upgrades["health"] = Prefs::GetInt(game::PrefKeys::SkillTreeHP);
  upgrades["speed"] = Prefs::GetInt(game::PrefKeys::SkillTreeSpeed);
  engine::Json cards = engine::Json::object();
  if (game::Shop* shop = game::Shop::Instance.get())
    for (const game::CardData& c : shop->allStats->characterList) cards[std::to_string(c.cardID)] = c.currentLevel;
  upgrades["cards"] = cards;
  report["upgrades"] = upgrades;
}

}  // namespace app
