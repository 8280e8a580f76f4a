#pragma once
// The 32 named object layers (names come from data/layers.json) and layer masks.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Reflect.h"

namespace engine {

/// The layer names of the run (process-wide).
class Layers {
 public:
  /// Number of layers.
  static constexpr int kCount = 32;
  /// Index of a layer name, or -1 when no layer has that name.
  static int IndexOf(std::string_view name);
  /// The name of layer `index`; empty for an unused or out-of-range one.
  static const std::string& NameOf(int index);
  /// Replaces the names; index i gets names[i]. Empty names are unused layers.
  static void Set(const std::array<std::string, kCount>& names);
  /// Reads {"layers": ["Default", ...], "collisions": {...}} (at most 32 names; the matrix is
  /// optional); false with `error` set on bad data, and then nothing changes.
  static bool Load(const std::string& path, std::string& error);

  // ---- which layers meet ----
  // Shapes on two layers touch (and collide) only when the layers meet. The matrix is symmetric:
  // in data, "collisions" maps a layer to the layers it meets, and naming a pair in either row
  // is enough. Without a matrix every layer meets every layer.

  /// The layers `layer` meets, one bit per layer index (all of them without a matrix).
  static uint32_t MeetMask(int layer);
  /// Whether shapes on layers `a` and `b` may touch. Layers outside 0..31 count as layer 0.
  static bool Meet(int a, int b) { return (MeetMask(a) >> Index(b)) & 1u; }
  /// Replaces the matrix: bit b of meets[a] lets a meet b. Made symmetric here.
  static void SetCollisions(const std::array<uint32_t, kCount>& meets);
  /// Every layer meets every layer again.
  static void ClearCollisions();
  /// The layer `layer` counts as: itself, or 0 outside 0..31.
  static int Index(int layer) { return layer >= 0 && layer < kCount ? layer : 0; }
};

/// A set of layers, one bit per layer index.
struct LayerMask {
  uint32_t bits = 0;  ///< bit i: layer i is in the set; default none
  /// Layer `layer` is in the set.
  bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
  /// Every layer.
  static LayerMask Everything() { return {0xFFFFFFFFu}; }
  bool operator==(const LayerMask&) const = default;
};

/// Layer masks are written in data as a list of layer names: ["Enemies", "Flying"].
template <> struct FieldCodec<LayerMask> {
  static void Read(const Json& j, LayerMask& out, LoadContext& ctx);
  static void Copy(const LayerMask& s, LayerMask& d, const CloneMap&) { d = s; }
  static Json Write(const LayerMask& v);
};

}  // namespace engine
