#pragma once
// A hint overlay of the menu guide: a pointing hand (with its speech bubble) kept over the
// control the player should press next, wherever the screen's shape puts that control.
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Reflect.h"

namespace game {

class GuideHint : public engine::Behaviour {
 public:
  /// The controls the hint points at, in order of preference: the first one shown is used
  /// (an upgrade button, then the greyed button that stands in for it).
  std::vector<engine::ObjectRef> targets;
  /// The pointer (a UI element under the same canvas), moved onto the target every frame.
  engine::ObjectRef pointer;
  /// From the target's centre to where the pointer's pivot goes, canvas units.
  engine::Vec2 offset{};

  /// The control pointed at now: the first shown target, or none.
  engine::GameObject* target() const;

  void OnEnabled() override;
  void OnFrame() override;

  static void Reflect(engine::Reflector<GuideHint>& r) {
    r.Field("targets", &GuideHint::targets).Field("pointer", &GuideHint::pointer).Field("offset", &GuideHint::offset);
  }

 private:
  int framesShown_ = 0;
};

}  // namespace game
