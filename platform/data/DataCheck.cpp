/*
 * Runs the build list, scenes, templates, sounds and animation files through their loaders in a
 * temporary world, collecting errors in one list so a bad file does not hide later ones.
 */
#include "platform/data/DataCheck.h"

#include <cstdio>

#include "platform/anim/Animator.h"
#include "platform/audio/Synth.h"
#include "platform/core/World.h"
#include "platform/data/Assets.h"
#include "platform/data/Loader.h"
#include "platform/data/SceneManager.h"

namespace engine {

bool CheckAllData() {
  std::vector<std::string> errors;
  World world;
  std::string error;
  SceneManager& scenes = world.Get<SceneManager>();
  if (!scenes.LoadBuildList(error)) errors.push_back(error);
  for (const std::string& s : scenes.buildList())
    if (!Assets::Exists(s)) errors.push_back(Assets::Path("build.json") + ": scene file '" + s + "' does not exist");

  DataLoader& loader = world.Get<DataLoader>();
  int files = 0;
  for (const char* folder : {"scenes", "templates"}) {
    // The list comes from the data index, so a file on disk that the index lacks is neither
    // checked nor counted.
    for (const std::string& f : Assets::List(folder, ".json")) {
      ++files;
      loader.CheckFile(f, errors);
    }
  }
  for (const std::string& f : Assets::List("audio", ".json")) {
    ++files;
    Pcm pcm;
    // Takes the rooted path, "data/audio/x.json" under the default root, unlike the relative names
    // passed above.
    if (!LoadSoundFile(Assets::Path(f), pcm, error)) errors.push_back(error);
  }
  for (const std::string& f : Assets::List("animations", ".json")) {
    ++files;
    AnimatorController::Load(f, errors);
  }
  for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
  // Build list errors count here but that file does not.
  std::fprintf(stderr, "[data] checked %d files: %zu error%s\n", files, errors.size(), errors.size() == 1 ? "" : "s");
  return errors.empty();
}

}  // namespace engine
