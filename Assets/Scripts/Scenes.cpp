#include "Assets/Scripts/Scenes.h"

#include <algorithm>

#include "platform/data/SceneManager.h"
#include "platform/render/Display.h"

namespace game::scenes {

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
    if (i >= 0 && i < static_cast<int>(files.size())) preload->Add(files[static_cast<size_t>(i)]);
  return preload;
}

}  // namespace game::scenes
