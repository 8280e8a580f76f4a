#pragma once
// The skill tree of the main menu: keeper of the node list and its "/skillTree.json" file, the
// panel's coin label, and the badge that tells the player some node is within reach.
#include <string>
#include <vector>

#include "Assets/Scripts/PrefKeys.h"
#include "Assets/Scripts/SkillTreeData.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Text.h"

namespace game {

class SkillTreeCard;

/// The main menu's skill tree: the node list, its badge, its coin label.
class SkillTreeManager : public engine::Behaviour {
 public:
  /// Preference key of the coin balance (int, "coins").
  static constexpr const char* COINS = PrefKeys::Coins;
  /// The live manager (set at its creation when empty).
  static engine::Ref<SkillTreeManager> Instance;

  /// The run's skill list (the same asset for every holder).
  SkillTreeData* data = &SkillTreeData::Asset();
  /// Every node card of the panel.
  std::vector<engine::Ref<SkillTreeCard>> allCards;
  /// Badge shown while some node's price is below the balance.
  engine::ObjectRef notificationBadge;
  /// The panel's coin label.
  engine::Ref<engine::ui::Text> coinsText;

  /// Becomes `Instance` if none is alive; loads the skill list.
  void OnCreate() override;
  /// Each opening of the panel shows the balance.
  void OnEnabled() override;
  void OnDestroyed() override;

  /// One upgrade of the node with that id (level + 1, price x 1.5 rounded half to even), then
  /// saves in every case and sets the badge.
  void UpgradeSkill(int charID);
  /// The first node with that id, or none.
  SkillTree* ReturnCardData(int cardId);
  /// Replaces `stats` from DataDir + "/skillTree.json" when that file exists.
  void LoadStats(SkillTreeData& stats);
  /// Writes `stats` to the file, then reads the file back into `data`.
  void SaveStats(SkillTreeData& stats);
  /// The data directory + "/skillTree.json".
  static std::string FilePath();

  /// The coin label shows the balance.
  void CoinsUpdate();
  /// Reloads the list, sets the badge and refreshes every card.
  void Notification();
  /// GetSkillData on every card, in order.
  void UpdateCardsData();
  /// The badge alone: shown when some node's price is strictly below the balance.
  void UpdateNotifications();

  /// The price after one upgrade: price x 1.5 in single precision, rounded half to even.
  static int NextPrice(int price);

  static void Reflect(engine::Reflector<SkillTreeManager>& r);
};

}  // namespace game
