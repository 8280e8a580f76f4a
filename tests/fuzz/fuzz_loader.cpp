// A scene or template file as anything at all: the loader builds it or reports why not, and a
// scene it builds runs its first frame.
#include <cstdint>
#include <string>
#include <vector>

#include "Assets/Scripts/AllCharacterStats.h"
#include "Assets/Scripts/SkillTreeData.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/data/Loader.h"
#include "platform/device/Haptics.h"
#include "platform/device/Prefs.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Setup();
  static const bool started = [] {
    std::string error;
    if (!engine::Layers::Load(engine::Assets::Path("layers.json"), error)) std::abort();
    engine::Mixer::Init(true);
    engine::Haptics::Init(true);
    return true;
  }();
  (void)started;
  // Every input starts a run of its own: no saved state, the authored lists, one random sequence.
  fuzz::Files().files.clear();
  engine::Prefs::ResetForTests();
  game::AllCharacterStats::ResetToAuthored();
  game::SkillTreeData::ResetToAuthored();
  engine::Random::Seed(1);

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // One world for the run: the templates of data/ that inputs name are built once and cached,
  // as in the game; everything an input builds goes again before the next one.
  static engine::World& world = *new engine::World();
  auto& loader = world.Get<engine::DataLoader>();
  std::vector<std::string> errors;
  if (loader.LoadSceneText(text, "fuzz-scene.json", errors)) world.Frame(1.0f / 60.0f);
  else fuzz::Check(!errors.empty(), "a scene refused says why");
  world.ClearScene();
  errors.clear();
  if (engine::GameObject* t = loader.LoadTemplateText(text, "fuzz-template.json", errors)) world.DestroyTemplate(*t);
  else fuzz::Check(!errors.empty(), "a template refused says why");
  world.Frame(0);
  engine::Prefs::ResetForTests();
  fuzz::Files().files.clear();
  return 0;
}
