#pragma once
// Base of everything drawn in the world (sprites, text labels, particles). The world pass walks
// the scene depth first and asks each shown, enabled renderer for its quads; the display then
// draws them by `sortingOrder` (lower first), ties in that scene order.
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"

namespace engine {

/// Something drawn in the world (see the top of this file).
class Renderer2D : public Behaviour {
 public:
  int sortingOrder = 0;  ///< lower is drawn first; equal orders keep the scene's order

  /// Adds this renderer's quads for `view`, with `sortKey` = sortingOrder.
  virtual void Draw(DrawList& out, const View& view) = 0;

  static void Reflect(Reflector<Renderer2D>& r) {
    r.Field("sortingOrder", &Renderer2D::sortingOrder, Rule().Doc("lower is drawn first"));
  }
};

/// Screen position, size scale and angle of a transform for a view: what every world drawer needs.
struct Placement {
  Vec2 position;   ///< screen pixels
  Vec2 scale;      ///< world scale (x, y), signs kept
  float angle;     ///< degrees, counter-clockwise
};
/// Where a transform lands on the screen of a view.
Placement PlaceOnScreen(const Transform& t, const View& view);

}  // namespace engine
