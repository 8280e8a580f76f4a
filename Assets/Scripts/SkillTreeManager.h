#pragma once
// The skill tree of the main menu. Here: its list and the "/skillTree.json" file operations.
#include <string>

#include "Assets/Scripts/PrefKeys.h"
#include "Assets/Scripts/SkillTreeData.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"

namespace game {

class SkillTreeManager : public engine::Behaviour {
 public:
  static constexpr const char* COINS = PrefKeys::Coins;
  static engine::Ref<SkillTreeManager> Instance;

  /// The run's skill list (the same asset for every holder).
  SkillTreeData* data = &SkillTreeData::Asset();

  void OnCreate() override;
  void OnDestroyed() override;

  /// Replaces `stats` from DataDir + "/skillTree.json" when that file exists.
  void LoadStats(SkillTreeData& stats);
  /// Writes `stats` to the file, then reads the file back into `data`.
  void SaveStats(SkillTreeData& stats);
  static std::string FilePath();

  static void Reflect(engine::Reflector<SkillTreeManager>&) {}
};

}  // namespace game
