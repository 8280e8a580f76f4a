#pragma once
// One node card of the skill tree. A click opens the shared pop-up with the node's name, price
// and upgrade button; buying raises the node, adds 1 to the counter of the card's kind, and at
// level 2 locks the card and opens the cards that depend on it.
#include <vector>

#include "Assets/Scripts/SkillTree.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

class SkillTreeManager;

class SkillTreeCard : public engine::Behaviour {
 public:
  static constexpr const char* COINS = "coins";
  /// Counter of attack upgrades bought (adds to a plain arrow's damage).
  static constexpr const char* ATTACK = "SkillTree_Attack";
  /// Counter of health upgrades bought.
  static constexpr const char* HP = "SkillTree_HP";
  /// Counter of speed upgrades bought.
  static constexpr const char* SPEED = "SkillTree_Speed";

  /// The manager whose list holds this card's node.
  engine::Ref<SkillTreeManager> skillTreeManager;
  /// The upgrade pop-up (shared by the cards: it acts for the card that opened it last).
  engine::ObjectRef panel;
  /// Price label of the pop-up.
  engine::Ref<engine::ui::Text> priceOfThis;
  /// Title label of the pop-up.
  engine::Ref<engine::ui::Text> titleText;
  /// The node's name, from the node.
  std::string title;
  /// What one upgrade of this card does in battle ("+2 health"), shown in the pop-up. Authored.
  std::string effect;
  /// The pop-up's line that shows `effect`; may be empty. Authored.
  engine::Ref<engine::ui::Text> effectText;
  /// The pop-up's upgrade button (disabled, under the greyed one, when the balance is short).
  engine::Ref<engine::ui::Button> upgradeButton;
  /// The pop-up's greyed upgrade button.
  engine::Ref<engine::ui::Button> upgradeDisable;
  /// The card's kind: which counter an upgrade raises.
  game::type skillType = game::type::Attack;
  /// Id of the card's node (`SkillTree::skillId`); must exist in the list.
  int skillId = 0;
  /// The node's level, shown capped at 2.
  int skillLevel = 0;
  /// The node's price, from the node.
  int price = 0;
  /// The node's `levelToUnlock`: the level at which the card stops opening its pop-up.
  int maxLevel = 0;
  /// The card itself; a click opens the pop-up.
  engine::Ref<engine::ui::Button> skillButton;
  /// Cards that must reach level 2 before this one opens.
  std::vector<engine::Ref<SkillTreeCard>> parentCard;
  /// Cards that this one can open.
  std::vector<engine::Ref<SkillTreeCard>> dependentCard;
  /// Level marks, at least two; mark i shows level i + 1.
  std::vector<engine::ObjectRef> levelIndicator;
  /// Optional: shown while the card cannot be clicked yet (its parents are not at level 2).
  engine::ObjectRef lockedLook;

  void OnFirstFrame() override;
  void OnFrame() override;

  /// Copies the node's level (capped at 2), price, name and maximum; shows the level marks.
  void GetSkillData();
  /// Opens this card only when every parent is at level 2; locks the parents that are.
  void GetData();
  /// The card's click: opens the pop-up for this card (not at its maximum level).
  void ShowPopUp();
  /// The pop-up's upgrade: charges, raises the node and its counter, opens the dependents.
  void UpgradeSkill();
  /// The pop-up's greyed button: the not-enough panel with the coins message.
  void NotEnoughCoins();
  /// At level 2: locks this card and opens the dependents whose parents are all at level 2.
  void UpdateOtherCards();

  static void Reflect(engine::Reflector<SkillTreeCard>& r);

 private:
  void LogState() const;
};

}  // namespace game
