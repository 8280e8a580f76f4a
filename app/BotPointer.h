#pragma once
// Where the bot's finger goes on the UI: the screen point of a button, and the buttons a panel
// offers, found by the operation their click calls (the scene data binds it), never by name.
#include <string_view>

#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"

namespace app {

/// The centre of `object`'s rectangle in screen pixels (y down); true when a press there reaches
/// its button (nothing shown above it).
bool ButtonPoint(engine::World& world, engine::GameObject& object, engine::Vec2& at);
/// The first shown, interactable button under `root` (itself included) whose click calls `method`.
engine::ui::Button* ButtonCalling(engine::GameObject& root, std::string_view method);
/// The same among every shown object of the scene.
engine::ui::Button* ButtonCalling(engine::World& world, std::string_view method);

}  // namespace app
