#pragma once
// Blending into 32-bit pixels in memory, for the display's offscreen (software) target: SDL's
// software blitters spend several milliseconds on one translucent full-screen rectangle, which
// the dark overlays of panels and spotlights are. Pixels are 0xAARRGGBB words (ARGB8888, or
// XRGB8888 whose top byte is ignored); colours and alphas are 0..255.
#include <cstdint>

namespace engine::detail {

/// A pixel buffer: `pitch` bytes per row.
struct PixelTarget {
  uint32_t* pixels = nullptr;
  int pitch = 0;
  int width = 0, height = 0;
};

/// A rectangle of whole pixels, x right and y down from the top-left.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
};

/// The overlap of two rectangles (empty when they do not meet).
PixelRect Intersect(const PixelRect& a, const PixelRect& b);

/// A straight (not premultiplied) colour with alpha.
struct Rgba8 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
};

/// dst = colour * a + dst * (1 - a) over `area` (clipped to the target), as SDL's "blend" mode.
void BlendFill(const PixelTarget& target, PixelRect area, Rgba8 colour);

/// As BlendFill, with the alpha of each pixel scaled by a coverage map: `map` holds `mapArea.w`
/// x `mapArea.h` bytes (0..255) placed at `mapArea` on the target; `invert` uses 255 - coverage.
/// Only pixels inside both `area` and `mapArea` are touched.
void BlendCoverage(const PixelTarget& target, PixelRect area, const uint8_t* map, PixelRect mapArea, bool invert,
                   Rgba8 colour);

}  // namespace engine::detail
