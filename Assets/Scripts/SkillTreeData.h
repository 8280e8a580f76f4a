#pragma once
// The skill-tree list: one data asset per run, shared by every holder.
#include <vector>

#include "Assets/Scripts/SkillTree.h"

namespace game {

/// The skill-tree nodes as one list, saved whole as "/skillTree.json".
struct SkillTreeData {
  /// The nodes in authored order; lookups by id take the first match.
  std::vector<SkillTree> treeData;

  /// The first node with that id, or none.
  SkillTree* Find(int skillId);

  /// The run's asset: the authored list (data/lists/skillTree.json) until a save file replaces it.
  static SkillTreeData& Asset();
  /// Tests: back to the authored list, as at the start of a run.
  static void ResetToAuthored();

  /// The saved field (the file's one member).
  static void Reflect(engine::Reflector<SkillTreeData>& r) { r.Field("treeData", &SkillTreeData::treeData); }
};

}  // namespace game
