#pragma once
// Keeps a UI element over a thing of the battlefield: a tutorial spotlight's hole over the hero,
// the demon bar or the demon form, sized to the thing, on every screen shape and camera fit
// (the mirror of PinToUi). Placed when shown and again every frame, so a refitted camera or a
// resized screen moves it at once.
//
// The element must be anchored to the middle of its parent (anchorMin = anchorMax = 0.5), and
// the parent centred on its own origin (pivot 0.5), as a panel stretched over the canvas is.
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"

namespace game {

class PinToWorld : public engine::Behaviour {
 public:
  /// The world object to sit over; found by `targetTag` when empty.
  engine::ObjectRef target;
  /// Tag of the target, for one that the scene cannot name (a level layout's part).
  std::string targetTag;
  /// World units from the target's position to the point the element's pivot sits on.
  engine::Vec2 offset{};
  /// The element's size in world units; (0, 0) keeps its authored size.
  engine::Vec2 worldSize{};

  /// Places the element before it is first drawn.
  void OnEnabled() override;
  /// Follows the target, the camera and the screen.
  void OnFrame() override;

  /// Moves the element's pivot to the target's point on the screen and sizes it; nothing without
  /// a target, a main camera or a canvas.
  void Place();

  static void Reflect(engine::Reflector<PinToWorld>& r);

 private:
  bool warned_ = false;
};

}  // namespace game
