#pragma once
// Build indices of the game's scenes, in the order of data/build.json (a test holds the two
// together), and the preload that the front-end scenes run for the scenes they open next.
#include <initializer_list>
#include <memory>

#include "platform/data/Preloader.h"

namespace game::scenes {

constexpr int kSplash = 0;       ///< logo and loading bar; routes the player on
constexpr int kMenu = 1;         ///< the main menu
constexpr int kBattle = 2;       ///< the battle
constexpr int kWalkthrough = 3;  ///< the intro cut-scene

/// A preload of the scenes of these build indices, in that order (an index twice or outside the
/// build list adds nothing). Headless runs, which draw only for a screenshot, leave the pictures
/// to be rasterised then.
std::unique_ptr<engine::Preloader> Preload(engine::World& world, std::initializer_list<int> buildIndices);

}  // namespace game::scenes
