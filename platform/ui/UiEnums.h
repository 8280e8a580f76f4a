#pragma once
// The UI toolkit's enumerations. Scene data names them by their value names
// ("renderMode": "WorldSpace"); the names are listed in EnumNames below.
#include <array>
#include <string>
#include <string_view>

#include "platform/core/Reflect.h"

namespace engine::ui {

/// Where a canvas is: over the screen, or in the world.
enum class RenderMode : uint8_t { ScreenSpaceOverlay, WorldSpace };
/// How an overlay canvas turns canvas units into pixels.
enum class ScaleMode : uint8_t { ConstantPixelSize, ScaleWithScreenSize };
/// How a canvas that scales with the screen picks its scale from the reference resolution:
/// Expand fits the whole reference rectangle on the screen (the smaller of the two ratios),
/// Shrink covers the screen with it (the larger), MatchWidthOrHeight blends the two ratios.
enum class ScreenMatchMode : uint8_t { MatchWidthOrHeight, Expand, Shrink };
/// Where a text sits in its rectangle; also the alignment of a grid's cells.
enum class TextAnchor : uint8_t {
  UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};
/// How an image is filled part of the way.
enum class FillMethod : uint8_t { Horizontal };
/// Regular or bold text.
enum class FontStyle : uint8_t { Normal, Bold };
/// A corner of a rectangle.
enum class Corner : uint8_t { UpperLeft, UpperRight, LowerLeft, LowerRight };
/// Horizontal or vertical.
enum class Axis : uint8_t { Horizontal, Vertical };
/// What fixes the shape of a grid layout.
enum class GridConstraint : uint8_t { Flexible, FixedColumnCount, FixedRowCount };

/// 0 left, 0.5 centre, 1 right.
inline float HorizontalFactor(TextAnchor a) { return (static_cast<int>(a) % 3) * 0.5f; }
/// 0 bottom, 0.5 middle, 1 top.
inline float VerticalFactor(TextAnchor a) { return 1.0f - (static_cast<int>(a) / 3) * 0.5f; }

}  // namespace engine::ui

namespace engine {
template <> struct EnumNames<ui::RenderMode> {
  static constexpr std::array<const char*, 2> names{"ScreenSpaceOverlay", "WorldSpace"};
  static constexpr const char* what = "render mode";
};
template <> struct EnumNames<ui::ScaleMode> {
  static constexpr std::array<const char*, 2> names{"ConstantPixelSize", "ScaleWithScreenSize"};
  static constexpr const char* what = "scale mode";
};
template <> struct EnumNames<ui::ScreenMatchMode> {
  static constexpr std::array<const char*, 3> names{"MatchWidthOrHeight", "Expand", "Shrink"};
  static constexpr const char* what = "screen match mode";
};
template <> struct EnumNames<ui::TextAnchor> {
  static constexpr std::array<const char*, 9> names{"UpperLeft",  "UpperCenter", "UpperRight",
                                                    "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                    "LowerLeft",  "LowerCenter", "LowerRight"};
  static constexpr const char* what = "anchor";
};
template <> struct EnumNames<ui::FillMethod> {
  static constexpr std::array<const char*, 1> names{"Horizontal"};
  static constexpr const char* what = "fill method";
};
template <> struct EnumNames<ui::FontStyle> {
  static constexpr std::array<const char*, 2> names{"Normal", "Bold"};
  static constexpr const char* what = "font style";
};
template <> struct EnumNames<ui::Corner> {
  static constexpr std::array<const char*, 4> names{"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"};
  static constexpr const char* what = "corner";
};
template <> struct EnumNames<ui::Axis> {
  static constexpr std::array<const char*, 2> names{"Horizontal", "Vertical"};
  static constexpr const char* what = "axis";
};
template <> struct EnumNames<ui::GridConstraint> {
  static constexpr std::array<const char*, 3> names{"Flexible", "FixedColumnCount", "FixedRowCount"};
  static constexpr const char* what = "grid constraint";
};
}  // namespace engine
