/*
 * Hands out the run's one skill-tree list and finds nodes in it by id.
 */
#include "Assets/Scripts/SkillTreeData.h"

#include "platform/data/SavedAsset.h"
#include "platform/tools/DataCheck.h"

namespace game {

namespace {
constexpr const char* kAuthored = "lists/skillTree.json";
}

THRONE_AUTHORED_ASSET(SkillTreeData, kAuthored)

SkillTree* SkillTreeData::Find(int skillId) {
  // The result points into the vector, so replacing or resizing treeData invalidates it.
  for (auto& s : treeData)
    if (s.skillId == skillId) return &s;
  return nullptr;
}

SkillTreeData& SkillTreeData::Asset() { return engine::RunAsset<SkillTreeData>::Get(kAuthored); }
void SkillTreeData::ResetToAuthored() { engine::RunAsset<SkillTreeData>::Reset(kAuthored); }

}  // namespace game
