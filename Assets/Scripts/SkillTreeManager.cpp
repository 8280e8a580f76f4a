#include "Assets/Scripts/SkillTreeManager.h"

#include "platform/data/SavedAsset.h"

namespace game {

THRONE_COMPONENT(SkillTreeManager)

engine::Ref<SkillTreeManager> SkillTreeManager::Instance;

void SkillTreeManager::OnCreate() {
  if (!Instance) Instance = this;
  LoadStats(*data);
}

void SkillTreeManager::OnDestroyed() {
  if (Instance.get() == this) Instance = nullptr;
}

std::string SkillTreeManager::FilePath() { return engine::files::DataDir() + "/skillTree.json"; }

void SkillTreeManager::LoadStats(SkillTreeData& stats) { engine::LoadSavedAsset(stats, FilePath()); }

void SkillTreeManager::SaveStats(SkillTreeData& stats) {
  if (engine::SaveAsset(stats, FilePath())) LoadStats(*data);
}

}  // namespace game
