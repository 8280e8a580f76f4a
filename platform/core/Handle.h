#pragma once
// Value handles with a generation: they read as empty once what they name is gone.
#include <cstdint>
#include <functional>

namespace engine {

/// Names a scene object. Index 0 is never used, so a default handle is empty.
struct ObjectHandle {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr bool IsNull() const { return index == 0; }
  constexpr bool operator==(const ObjectHandle&) const = default;
};

/// Names a timed routine. Stopping an ended or empty routine does nothing.
struct RoutineHandle {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr bool IsNull() const { return generation == 0; }
  constexpr bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine

template <> struct std::hash<engine::ObjectHandle> {
  size_t operator()(const engine::ObjectHandle& h) const noexcept {
    return (static_cast<size_t>(h.generation) << 32) ^ h.index;
  }
};
