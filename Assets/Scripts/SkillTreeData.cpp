#include "Assets/Scripts/SkillTreeData.h"

#include "platform/data/SavedAsset.h"

namespace game {

namespace {
constexpr const char* kAuthored = "lists/skillTree.json";
}

SkillTree* SkillTreeData::Find(int skillId) {
  for (auto& s : treeData)
    if (s.skillId == skillId) return &s;
  return nullptr;
}

SkillTreeData& SkillTreeData::Asset() { return engine::RunAsset<SkillTreeData>::Get(kAuthored); }
void SkillTreeData::ResetToAuthored() { engine::RunAsset<SkillTreeData>::Reset(kAuthored); }

}  // namespace game
