#pragma once
// The aim of enemy shooters: straight at where the player is when the shot leaves.
#include "platform/core/Math.h"

namespace game {

/// Velocity of `projectileSpeed` (world units per second) from `from` towards `target`; 0 when they meet.
inline engine::Vec2 AimVelocity(engine::Vec3 from, engine::Vec3 target, float projectileSpeed) {
  engine::Vec3 d = target - from;
  float len = d.Length();
  engine::Vec3 dir = len > 1e-5f ? d / len : engine::Vec3{};
  return engine::Vec2{dir.x, dir.y} * projectileSpeed;
}

}  // namespace game
