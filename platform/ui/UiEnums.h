#pragma once
// The UI toolkit's enumerations. Scene data names them by their value names
// ("renderMode": "WorldSpace"); integers are accepted too.
#include <array>
#include <string>
#include <string_view>

#include "platform/core/Reflect.h"

namespace engine::ui {

enum class RenderMode : uint8_t { ScreenSpaceOverlay, WorldSpace };
enum class ScaleMode : uint8_t { ConstantPixelSize, ScaleWithScreenSize };
/// How a canvas that scales with the screen picks its scale from the reference resolution:
/// Expand fits the whole reference rectangle on the screen (the smaller of the two ratios),
/// Shrink covers the screen with it (the larger), MatchWidthOrHeight blends the two ratios.
enum class ScreenMatchMode : uint8_t { MatchWidthOrHeight, Expand, Shrink };
/// Where a text sits in its rectangle; also the alignment of a grid's cells.
enum class TextAnchor : uint8_t {
  UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};
enum class FillMethod : uint8_t { Horizontal };
enum class FontStyle : uint8_t { Normal, Bold };
enum class Corner : uint8_t { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class Axis : uint8_t { Horizontal, Vertical };
enum class GridConstraint : uint8_t { Flexible, FixedColumnCount, FixedRowCount };

/// 0 left, 0.5 centre, 1 right.
inline float HorizontalFactor(TextAnchor a) { return (static_cast<int>(a) % 3) * 0.5f; }
/// 0 bottom, 0.5 middle, 1 top.
inline float VerticalFactor(TextAnchor a) { return 1.0f - (static_cast<int>(a) / 3) * 0.5f; }

template <class E> struct EnumNames;
template <> struct EnumNames<RenderMode> { static constexpr std::array<const char*, 2> names{"ScreenSpaceOverlay", "WorldSpace"}; };
template <> struct EnumNames<ScaleMode> { static constexpr std::array<const char*, 2> names{"ConstantPixelSize", "ScaleWithScreenSize"}; };
template <> struct EnumNames<ScreenMatchMode> {
  static constexpr std::array<const char*, 3> names{"MatchWidthOrHeight", "Expand", "Shrink"};
};
template <> struct EnumNames<TextAnchor> {
  static constexpr std::array<const char*, 9> names{"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                                    "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
};
template <> struct EnumNames<FillMethod> { static constexpr std::array<const char*, 1> names{"Horizontal"}; };
template <> struct EnumNames<FontStyle> { static constexpr std::array<const char*, 2> names{"Normal", "Bold"}; };
template <> struct EnumNames<Corner> { static constexpr std::array<const char*, 4> names{"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"}; };
template <> struct EnumNames<Axis> { static constexpr std::array<const char*, 2> names{"Horizontal", "Vertical"}; };
template <> struct EnumNames<GridConstraint> {
  static constexpr std::array<const char*, 3> names{"Flexible", "FixedColumnCount", "FixedRowCount"};
};

template <class E> std::string_view NameOf(E v) {
  auto i = static_cast<size_t>(v);
  return i < EnumNames<E>::names.size() ? EnumNames<E>::names[i] : "?";
}

template <class E> struct NamedEnumCodec {
  static void Read(const Json& j, E& out, LoadContext& ctx) {
    const auto& names = EnumNames<E>::names;
    if (j.is_number_integer()) {
      int v = j.get<int>();
      if (v < 0 || v >= static_cast<int>(names.size()))
        return ctx.Error("value " + std::to_string(v) + " is out of range 0.." + std::to_string(names.size() - 1));
      out = static_cast<E>(v);
      return;
    }
    if (!j.is_string()) return ctx.Error("expected a name, got " + engine::detail::JsonTypeName(j));
    std::string s = j.get<std::string>();
    for (size_t i = 0; i < names.size(); ++i)
      if (s == names[i]) { out = static_cast<E>(i); return; }
    std::string known;
    for (auto* n : names) known += std::string(known.empty() ? "" : ", ") + n;
    ctx.Error("unknown value \"" + s + "\" (one of: " + known + ")");
  }
  static void Copy(const E& s, E& d, const CloneMap&) { d = s; }
  static Json Write(const E& v) { return std::string(NameOf(v)); }
};

}  // namespace engine::ui

namespace engine {
template <> struct FieldCodec<ui::RenderMode> : ui::NamedEnumCodec<ui::RenderMode> {};
template <> struct FieldCodec<ui::ScaleMode> : ui::NamedEnumCodec<ui::ScaleMode> {};
template <> struct FieldCodec<ui::ScreenMatchMode> : ui::NamedEnumCodec<ui::ScreenMatchMode> {};
template <> struct FieldCodec<ui::TextAnchor> : ui::NamedEnumCodec<ui::TextAnchor> {};
template <> struct FieldCodec<ui::FillMethod> : ui::NamedEnumCodec<ui::FillMethod> {};
template <> struct FieldCodec<ui::FontStyle> : ui::NamedEnumCodec<ui::FontStyle> {};
template <> struct FieldCodec<ui::Corner> : ui::NamedEnumCodec<ui::Corner> {};
template <> struct FieldCodec<ui::Axis> : ui::NamedEnumCodec<ui::Axis> {};
template <> struct FieldCodec<ui::GridConstraint> : ui::NamedEnumCodec<ui::GridConstraint> {};
}  // namespace engine
