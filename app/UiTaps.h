#pragma once
// What the autoplay needs to press UI controls as a player would: where a control is on the
// screen, whether a tap there would reach it, and a tap (press, then release a frame later).
#include <string_view>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"

namespace app {

/// The centre of a UI element on the screen, pixels with y down; false without a rectangle.
bool ScreenCentre(engine::World& world, const engine::GameObject& control, engine::Vec2& out);

/// The control's button would take a tap at its centre now: shown, enabled, interactable, and
/// nothing else on top of it there.
bool Tappable(engine::World& world, const engine::GameObject& control);

/// The first shown button at or below `root` with a binding that calls `method` (any method
/// when empty) on `target` (any object when null), or none.
engine::ui::Button* FindButton(const engine::GameObject& root, std::string_view method = {},
                               const engine::GameObject* target = nullptr);

/// Presses and releases pointer 0 over one spot: the press in the frame Start is called for,
/// the release in the next one.
class Tap {
 public:
  /// Queues the press at the control's centre; false (nothing queued) when it has no rectangle.
  bool Start(engine::World& world, const engine::GameObject& control);
  /// Queues the release when it is due; call once per frame before World::Frame.
  void BeforeFrame(engine::World& world);
  /// A press is waiting for its release.
  bool pending() const { return pending_; }

 private:
  bool pending_ = false;
  engine::Vec2 at_{};
};

}  // namespace app
