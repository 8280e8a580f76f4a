#pragma once
// The skill tree of the main menu. Here: its list and the "/skillTree.json" file operations.
#include <string>

#include "Assets/Scripts/PrefKeys.h"
#include "Assets/Scripts/SkillTreeData.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"

namespace game {

/// The main menu's skill tree.
class SkillTreeManager : public engine::Behaviour {
 public:
  /// Preference key of the coin balance (int, "coins").
  static constexpr const char* COINS = PrefKeys::Coins;
  /// The menu's skill tree: the first one created while none is alive.
  static engine::Ref<SkillTreeManager> Instance;

  /// The run's skill list (the same asset for every holder).
  SkillTreeData* data = &SkillTreeData::Asset();

  /// Becomes `Instance` if none is alive; loads the skill list.
  void OnCreate() override;
  /// Clears `Instance` when it is this one.
  void OnDestroyed() override;

  /// Replaces `stats` from DataDir + "/skillTree.json" when that file exists.
  void LoadStats(SkillTreeData& stats);
  /// Writes `stats` to the file, then reads the file back into `data`.
  void SaveStats(SkillTreeData& stats);
  /// The data directory + "/skillTree.json".
  static std::string FilePath();

  /// No fields, no operations for data.
  static void Reflect(engine::Reflector<SkillTreeManager>&) {}
};

}  // namespace game
