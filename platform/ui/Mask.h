#pragma once
// A mask: the Graphic on the same object writes its shape (the sprite's alpha) into a stencil,
// and the graphics below it draw only inside that shape. A graphic whose material has
// "_StencilComp" 6 draws instead everywhere except inside it: a dark overlay with a hole.
// Hit testing follows the drawing: below a mask a point outside the mask's rectangle misses
// (inside it, for the "everywhere except" kind). Masks inside masks clip to the innermost one.
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"

namespace engine::ui {

/// Clips the graphics below to the shape of its own graphic (see the top of this file).
class Mask : public Behaviour {
 public:
  /// Draws the mask's own graphic too; false: it only shapes the stencil.
  bool showMaskGraphic = true;

  /// The stencil id this mask writes; fixed for the mask's life.
  int id() const;

  void OnEnabled() override;
  void OnDisabled() override;

  static void Reflect(Reflector<Mask>& r) {
    r.Field("showMaskGraphic", &Mask::showMaskGraphic, Rule().Doc("draws the mask's own graphic too"));
  }

 private:
  mutable int id_ = 0;
};

}  // namespace engine::ui
