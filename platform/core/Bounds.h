#pragma once
// An axis-aligned box in world space, as a center and half-size (colliders, sprites).
#include "platform/core/Math.h"

namespace engine {

struct Bounds {
  Vec3 center{};
  Vec3 extents{};  ///< half the size on each axis
  Vec3 size() const { return extents * 2.0f; }
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  bool operator==(const Bounds&) const = default;
};

}  // namespace engine
