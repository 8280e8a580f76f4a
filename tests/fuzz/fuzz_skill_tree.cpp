// "/skillTree.json" as anything at all (see FuzzSavedList.h).
#include "Assets/Scripts/SkillTreeData.h"
#include "tests/fuzz/FuzzSavedList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzSavedList<game::SkillTreeData>("/skillTree.json", data, size);
  return 0;
}
