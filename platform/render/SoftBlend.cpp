#include "platform/render/SoftBlend.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::detail {

namespace {

// Two 8-bit channels packed 16 bits apart (0x00XX00YY) are blended in one multiply: each product
// stays below 65536, so the channels never spill into each other. A 64-bit word does two pixels.
constexpr uint32_t kLowChannels = 0x00ff00ffu;
constexpr uint64_t kLowChannels2 = 0x00ff00ff00ff00ffull;

inline uint32_t Div255Packed(uint32_t v) {
  v += 0x00800080u;
  return ((v + ((v >> 8) & kLowChannels)) >> 8) & kLowChannels;
}

/// src over dst with coverage a (0..255); srcRB = 0x00RR00BB, srcAG = 0x00AA00GG of the colour
/// at full opacity (AA = 255).
inline uint32_t Over(uint32_t dst, uint32_t srcRB, uint32_t srcAG, uint32_t a) {
  uint32_t inv = 255 - a;
  uint32_t rb = Div255Packed((dst & kLowChannels) * inv + srcRB * a);
  uint32_t ag = Div255Packed(((dst >> 8) & kLowChannels) * inv + srcAG * a);
  return rb | (ag << 8);
}

/// Over for two pixels at once with one coverage; `addRB` / `addAG` hold src * a + 128 per lane.
inline uint64_t Over2(uint64_t dst, uint64_t addRB, uint64_t addAG, uint64_t inv) {
  uint64_t rb = (dst & kLowChannels2) * inv + addRB;
  uint64_t ag = ((dst >> 8) & kLowChannels2) * inv + addAG;
  rb = ((rb + ((rb >> 8) & kLowChannels2)) >> 8) & kLowChannels2;
  ag = ((ag + ((ag >> 8) & kLowChannels2)) >> 8) & kLowChannels2;
  return rb | (ag << 8);
}

uint32_t* Row(const PixelTarget& t, int y) {
  return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(t.pixels) + static_cast<std::ptrdiff_t>(y) * t.pitch);
}

}  // namespace

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void BlendFill(const PixelTarget& target, PixelRect area, Rgba8 colour) {
  area = Intersect(area, {0, 0, target.width, target.height});
  if (area.empty() || colour.a == 0 || !target.pixels) return;
  uint32_t rb = (static_cast<uint32_t>(colour.r) << 16) | colour.b;
  uint32_t ag = (255u << 16) | colour.g;
  uint32_t a = colour.a;
  if (a == 255) {
    uint32_t solid = 0xff000000u | (static_cast<uint32_t>(colour.r) << 16) | (static_cast<uint32_t>(colour.g) << 8) | colour.b;
    for (int y = area.y; y < area.y + area.h; ++y) std::fill_n(Row(target, y) + area.x, area.w, solid);
    return;
  }
  uint64_t inv = 255 - a;
  uint64_t addRB = ((static_cast<uint64_t>(rb) << 32) | rb) * a + 0x0080008000800080ull;
  uint64_t addAG = ((static_cast<uint64_t>(ag) << 32) | ag) * a + 0x0080008000800080ull;
#if defined(__SSE2__)
  // Four pixels at a time in 16-bit lanes: the same arithmetic, lane by lane.
  const __m128i zero = _mm_setzero_si128();
  const __m128i inv16 = _mm_set1_epi16(static_cast<short>(inv));
  uint32_t solidPx = 0xff000000u | (static_cast<uint32_t>(colour.r) << 16) | (static_cast<uint32_t>(colour.g) << 8) |
                     colour.b;
  const __m128i add16 = _mm_add_epi16(
      _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(solidPx)), zero), _mm_set1_epi16(static_cast<short>(a))),
      _mm_set1_epi16(128));
#endif
  for (int y = area.y; y < area.y + area.h; ++y) {
    uint32_t* p = Row(target, y) + area.x;
    int x = 0;
#if defined(__SSE2__)
    for (; x + 3 < area.w; x += 4) {
      __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x));
      __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(px, zero), inv16), add16);
      __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(px, zero), inv16), add16);
      lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
      hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p + x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x + 1 < area.w; x += 2) {
      uint64_t two;
      std::memcpy(&two, p + x, 8);
      two = Over2(two, addRB, addAG, inv);
      std::memcpy(p + x, &two, 8);
    }
    if (x < area.w) p[x] = Over(p[x], rb, ag, a);
  }
}

void BlendCoverage(const PixelTarget& target, PixelRect area, const uint8_t* map, PixelRect mapArea, bool invert,
                   Rgba8 colour) {
  PixelRect r = Intersect(Intersect(area, mapArea), {0, 0, target.width, target.height});
  if (r.empty() || colour.a == 0 || !target.pixels || !map) return;
  uint32_t rb = (static_cast<uint32_t>(colour.r) << 16) | colour.b;
  uint32_t ag = (255u << 16) | colour.g;
  uint32_t alpha = colour.a;
  for (int y = r.y; y < r.y + r.h; ++y) {
    uint32_t* p = Row(target, y) + r.x;
    const uint8_t* m = map + static_cast<std::ptrdiff_t>(y - mapArea.y) * mapArea.w + (r.x - mapArea.x);
    for (int x = 0; x < r.w; ++x) {
      uint32_t cov = invert ? 255u - m[x] : m[x];
      uint32_t a = (alpha * cov + 127) / 255;
      if (a) p[x] = Over(p[x], rb, ag, a);
    }
  }
}

}  // namespace engine::detail
