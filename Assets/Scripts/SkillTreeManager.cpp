/*
 * Keeps the skill-tree nodes in step with their save file and with what the menu shows. OnCreate
 * loads the file into the shared list; an upgrade changes a node there, saves, reads the list back
 * and sets the badge. Cards hold their own copies, which change only when GetSkillData runs on
 * them; Notification does that for the cards in allCards.
 */
#include "Assets/Scripts/SkillTreeManager.h"

#include <cmath>
#include <limits>

#include "Assets/Scripts/SkillTreeCard.h"
#include "platform/core/Log.h"
#include "platform/data/SavedAsset.h"
#include "platform/device/Prefs.h"

namespace game {

THRONE_COMPONENT(SkillTreeManager)

engine::Ref<SkillTreeManager> SkillTreeManager::Instance;

void SkillTreeManager::Reflect(engine::Reflector<SkillTreeManager>& r) {
  r.Field("allCards", &SkillTreeManager::allCards)
      .Field("notificationBadge", &SkillTreeManager::notificationBadge)
      .Field("coinsText", &SkillTreeManager::coinsText)
      .Method("Notification", &SkillTreeManager::Notification)
      .Method("CoinsUpdate", &SkillTreeManager::CoinsUpdate)
      .Method("UpdateCardsData", &SkillTreeManager::UpdateCardsData)
      .Method("UpdateNotifications", &SkillTreeManager::UpdateNotifications);
}

void SkillTreeManager::OnCreate() {
  // A later manager leaves a live Instance alone, and OnDestroyed clears it only when it is the
  // one registered.
  if (!Instance) Instance = this;
  LoadStats(*data);
  engine::Log::Info("skills", "skill tree manager created");
}

void SkillTreeManager::OnEnabled() { CoinsUpdate(); }

void SkillTreeManager::OnDestroyed() {
  if (Instance.get() == this) Instance = nullptr;
}

std::string SkillTreeManager::FilePath() { return engine::files::DataDir() + "/skillTree.json"; }

void SkillTreeManager::LoadStats(SkillTreeData& stats) { engine::LoadSavedAsset(stats, FilePath()); }

void SkillTreeManager::SaveStats(SkillTreeData& stats) {
  // After a failed save the file is not read back, so the list in memory keeps its changes.
  if (engine::SaveAsset(stats, FilePath())) LoadStats(*data);
}

SkillTree* SkillTreeManager::ReturnCardData(int cardId) { return data->Find(cardId); }

int SkillTreeManager::NextPrice(int price) {
  // Price 5 gives 7.5 and becomes 8, while 3 gives 4.5 and becomes 4.
  float raised = static_cast<float>(price) * 1.5f;
  // A price beyond an int stays at the limit (2^31 is the first float past it).
  if (!(raised < 2147483648.0f)) return std::numeric_limits<int>::max();
  if (raised < -2147483648.0f) return std::numeric_limits<int>::min();
  // lrint rounds in the current mode; nearest (halves to even) is the default one.
  return static_cast<int>(std::lrint(raised));
}

void SkillTreeManager::UpgradeSkill(int charID) {
  // The node is used only before SaveStats, whose reload may replace the list it points into.
  if (SkillTree* node = ReturnCardData(charID)) {
    node->level = engine::AddSaturated(node->level, 1);
    node->price = NextPrice(node->price);
  }
  SaveStats(*data);
  UpdateNotifications();
}

void SkillTreeManager::CoinsUpdate() {
  if (auto* label = coinsText.get()) label->SetText(std::to_string(engine::Prefs::GetInt(COINS)));
}

void SkillTreeManager::UpdateNotifications() {
  int balance = engine::Prefs::GetInt(COINS);
  for (const SkillTree& node : data->treeData) {
    // One node within reach decides it, so the loop stops there; an empty list leaves the badge as
    // it was.
    if (node.price < balance) {
      engine::SetShown(notificationBadge, true);
      return;
    }
    engine::SetShown(notificationBadge, false);
  }
}

void SkillTreeManager::Notification() {
  // Loading comes first, so that the badge and the cards both work from the reloaded list.
  LoadStats(*data);
  UpdateNotifications();
  UpdateCardsData();
}

void SkillTreeManager::UpdateCardsData() {
  for (auto& card : allCards)
    if (auto* c = card.get()) c->GetSkillData();
}

}  // namespace game
