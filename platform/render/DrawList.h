#pragma once
// The contract between whatever draws (world sprites, text labels, particles, UI canvases)
// and the display: each pass submits textured quads in screen pixels; the display sorts
// them by pass, then by sort key, then by submission order, and draws them.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

/// A texture the display owns (art, rendered text). 0 is none: the quad is a plain colour.
using TextureId = uint32_t;

/// How a quad takes part in masking. A mask is a set of quads that write `maskId`; a quad
/// drawn Inside shows only where that mask was written, Outside only where it was not.
enum class StencilOp : uint8_t { None, WriteMask, Inside, Outside };

/// One textured quad to draw, in screen pixels.
struct DrawCommand {
  TextureId texture = 0;  ///< what is drawn; 0: plain colour
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  ///< region of the texture, 0..1, v down
  Vec2 position{};                       ///< screen pixels (y down) of the pivot
  Vec2 size{};                           ///< pixels, before rotation
  Vec2 pivot{0.5f, 0.5f};                ///< in the quad, 0..1 from its top-left
  float angle = 0;                       ///< degrees, counter-clockwise as seen on screen
  bool flipX = false, flipY = false;  ///< mirrored left-right / top-bottom
  Color color = Color::White();  ///< multiplies the texture
  float fillAmount = 1;                  ///< horizontal fill from the left, 0..1
  StencilOp stencil = StencilOp::None;  ///< part in masking
  int maskId = 0;  ///< the mask it writes or is tested against
  int64_t sortKey = 0;                   ///< lower first; ties keep submission order
  /// Every field equal (a frame the same as the last shows the same picture).
  bool operator==(const DrawCommand&) const = default;
};

/// The size of the drawing target.
struct ScreenInfo {
  int width = 1280, height = 720;  ///< pixels of the drawing target
};

/// Quads submitted for one frame, in submission order.
class DrawList {
 public:
  /// Adds a quad.
  void Add(const DrawCommand& c) { commands_.push_back(c); }
  /// The quads so far.
  std::vector<DrawCommand>& commands() { return commands_; }
  /// Forgets every quad.
  void Clear() { commands_.clear(); }

 private:
  std::vector<DrawCommand> commands_;
};

/// One stage of drawing (world, then screen-space UI). Registered with the display; passes
/// run in increasing `PassOrder()` and each one's quads are drawn over the previous ones.
class DrawPass {
 public:
  virtual ~DrawPass() = default;
  /// Lower passes are drawn first.
  virtual int PassOrder() const = 0;
  /// Adds this pass's quads for a screen of that size.
  virtual void Submit(DrawList& out, const ScreenInfo& screen) = 0;
};

}  // namespace engine
