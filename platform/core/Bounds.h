#pragma once
// An axis-aligned box in world space, as a center and half-size (colliders, sprites).
#include "platform/core/Math.h"

namespace engine {

/// An axis-aligned box: centre and half size, world units.
struct Bounds {
  Vec3 center{};  ///< middle point
  Vec3 extents{};  ///< half the size on each axis
  Vec3 size() const { return extents * 2.0f; }  ///< full size on each axis
  Vec3 min() const { return center - extents; }  ///< lowest corner
  Vec3 max() const { return center + extents; }  ///< highest corner
  bool operator==(const Bounds&) const = default;
};

}  // namespace engine
