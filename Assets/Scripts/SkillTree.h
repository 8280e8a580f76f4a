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

struct SkillTree {
  type skillType = type::Attack;
  int skillId = 0;
  bool unlocked = false;
  int level = 0;
  int levelToUnlock = 0;
  int price = 0;
  std::string skillName;

  bool operator==(const SkillTree&) const = default;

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
