#pragma once
// Gives the body on its object a velocity on its first frame: shots that bring their own motion.
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"

namespace engine {

/// Sets its body's velocity on the first frame.
class LaunchVelocity : public Behaviour {
 public:
  Vec2 velocity{};  ///< world units per second; default 0
  void OnFirstFrame() override;
  static void Reflect(Reflector<LaunchVelocity>& r) {
    r.Field("velocity", &LaunchVelocity::velocity, Rule().Doc("world units per second"));
  }
};

}  // namespace engine
