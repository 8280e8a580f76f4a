#pragma once
// Value handles with a generation: they read as empty once what they name is gone.
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

/// Names a scene object. Index 0 is never used, so a default handle is empty.
struct ObjectHandle {
  uint32_t index = 0;  ///< slot in the world's object table; 0: empty
  uint32_t generation = 0;  ///< the slot's use it names
  /// The empty handle (it names nothing).
  constexpr bool IsNull() const { return index == 0; }
  constexpr bool operator==(const ObjectHandle&) const = default;
};

/// Names a timed routine. Stopping an ended or empty routine does nothing.
struct RoutineHandle {
  uint32_t index = 0;  ///< slot in the world's routine table
  uint32_t generation = 0;  ///< the slot's use it names; 0: empty
  /// The empty handle (it names nothing).
  constexpr bool IsNull() const { return generation == 0; }
  constexpr bool operator==(const RoutineHandle&) const = default;
};

/// Index of a free slot of `slots` (taken from `freeList`), or of a new one appended at the end.
/// `fresh` reports which, so the caller can set up a new slot.
template <class Slots> uint32_t TakeSlot(std::vector<uint32_t>& freeList, Slots& slots, bool* fresh = nullptr) {
  if (fresh) *fresh = freeList.empty();
  if (!freeList.empty()) {
    uint32_t index = freeList.back();
    freeList.pop_back();
    return index;
  }
  slots.emplace_back();
  return static_cast<uint32_t>(slots.size() - 1);
}

}  // namespace engine

/// Handles as keys of unordered maps.
template <> struct std::hash<engine::ObjectHandle> {
  size_t operator()(const engine::ObjectHandle& h) const noexcept {
    return (static_cast<size_t>(h.generation) << 32) ^ h.index;
  }
};
