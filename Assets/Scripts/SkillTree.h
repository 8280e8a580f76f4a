#pragma once
// One node of the skill tree and its upgrade state, as saved in "/skillTree.json".
#include <string>

#include "platform/core/Reflect.h"

namespace game {

/// The skill type of a node.
enum class type : int { Attack = 0, Health = 1, Speed = 2 };

}  // namespace game

// Saved files hold the numbers (the names are accepted too).
template <> struct engine::EnumNames<game::type> {
  static constexpr std::array<const char*, 3> names{"Attack", "Health", "Speed"};
  static constexpr const char* what = "skill type";
  static constexpr bool numbers = true;
};

namespace game {

/// One skill-tree node. Every field is saved; upgrades change `level` and `price`.
struct SkillTree {
  type skillType = type::Attack;  ///< stored only: the counters follow the kind set on the node's card
  int skillId = 0;                ///< identifies the node; matched with the card's skillId
  bool unlocked = false;          ///< stored only: no rule reads or writes it
  int level = 0;                  ///< upgrades bought
  int levelToUnlock = 0;          ///< the node's highest level (its card stops upgrades there)
  int price = 0;                  ///< coins the next upgrade costs; times 1.5, rounded, per upgrade
  std::string skillName;          ///< title of the node's pop-up

  /// Field by field.
  bool operator==(const SkillTree&) const = default;

  /// The saved fields; declaration order is the file's member order.
  static void Reflect(engine::Reflector<SkillTree>& r) {
    r.Field("skillType", &SkillTree::skillType)
        .Field("skillId", &SkillTree::skillId)
        .Field("unlocked", &SkillTree::unlocked)
        .Field("level", &SkillTree::level)
        .Field("levelToUnlock", &SkillTree::levelToUnlock)
        .Field("price", &SkillTree::price)
        .Field("skillName", &SkillTree::skillName);
  }
};

}  // namespace game
