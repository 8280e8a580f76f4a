#include "Assets/Scripts/Scenes.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Assets/Scripts/PrefKeys.h"
#include "Assets/Scripts/SavedProgress.h"
#include "platform/data/Assets.h"
#include "platform/data/SceneManager.h"
#include "platform/device/Prefs.h"
#include "platform/render/Display.h"

namespace game::scenes {

namespace {

/// The level layouts a battle scene's GameManager lists ("levels"), in order; empty if the file
/// cannot be read.
std::vector<std::string> LevelFiles(const std::string& battleFile) {
  std::string text, error;
  engine::Json scene;
  if (!engine::Assets::Read(battleFile, text) || !engine::ParseJson(text, battleFile, scene, error)) return {};
  std::vector<const engine::Json*> open{&scene};
  while (!open.empty()) {
    const engine::Json& j = *open.back();
    open.pop_back();
    if (j.is_object() && j.value("type", "") == "GameManager" && j.contains("levels") && j["levels"].is_array()) {
      std::vector<std::string> files;
      for (const engine::Json& f : j["levels"])
        files.push_back(f.is_string() && f.get<std::string>().starts_with("@") ? f.get<std::string>().substr(1) : "");
      return files;
    }
    if (j.is_array() || j.is_object())
      for (const engine::Json& child : j) open.push_back(&child);
  }
  return {};
}

/// A battle shows one level's layout: the other layouts' backgrounds (3.7 MB each at 720p) are
/// left to be made if ever drawn. The level is the one the battle will pick from the save; a
/// replay's layout not drawn yet, or a retried one that only the shop knows, may differ, and
/// then its pictures are made at the battle's first frame. Read from the save only: a preload
/// must not draw from the random source, or a seeded run would play otherwise in a window.
void LeaveOtherLevels(engine::Preloader& preload, const std::string& battleFile) {
  int next = engine::Prefs::GetInt(PrefKeys::LevelNumber);
  if (next > SavedProgress::kLastLevel) next = engine::Prefs::GetInt(PrefKeys::LevelToPlay);
  if (next < 0 || next > SavedProgress::kLastLevel) return;
  const std::vector<std::string> files = LevelFiles(battleFile);
  for (size_t i = 0; i < files.size(); ++i)
    if (static_cast<int>(i) != next && !files[i].empty()) preload.Leave(files[i]);
}

}  // namespace

std::unique_ptr<engine::Preloader> Preload(engine::World& world, std::initializer_list<int> buildIndices) {
  engine::Display* display = world.TryGet<engine::Display>();
  bool rasterise = display && display->isOpen() && !display->headless();
  auto preload = std::make_unique<engine::Preloader>(world, rasterise);
  if (rasterise) {
    // The battle shows its background's whole width (FitCamera), so on a screen wider than the
    // art's 16:9 it shows the art larger than the splash does; the menu shows it at the splash's
    // scale, which a picture made for the battle's still serves (Display's ScaleFits).
    const engine::ScreenInfo screen = display->screen();
    float widerThanArt = screen.height > 0 ? (static_cast<float>(screen.width) / screen.height) / (16.0f / 9.0f) : 1;
    preload->SetArtScale(display->neededArtScale() * std::max(1.0f, widerThanArt));
  }
  const auto& files = world.Get<engine::SceneManager>().buildList();
  for (int i : buildIndices)
    if (rasterise && i == kBattle && i < static_cast<int>(files.size()))
      LeaveOtherLevels(*preload, files[static_cast<size_t>(i)]);
  for (int i : buildIndices)
    if (i >= 0 && i < static_cast<int>(files.size())) preload->Add(files[static_cast<size_t>(i)]);
  return preload;
}

}  // namespace game::scenes
