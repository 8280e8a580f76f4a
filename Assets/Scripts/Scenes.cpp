#include "Assets/Scripts/Scenes.h"

#include "platform/data/SceneManager.h"
#include "platform/render/Display.h"

namespace game::scenes {

std::unique_ptr<engine::Preloader> Preload(engine::World& world, std::initializer_list<int> buildIndices) {
  engine::Display* display = world.TryGet<engine::Display>();
  bool rasterise = display && display->isOpen() && !display->headless();
  auto preload = std::make_unique<engine::Preloader>(world, rasterise);
  const auto& files = world.Get<engine::SceneManager>().buildList();
  for (int i : buildIndices)
    if (i >= 0 && i < static_cast<int>(files.size())) preload->Add(files[static_cast<size_t>(i)]);
  return preload;
}

}  // namespace game::scenes
