#pragma once
// The tutorial's dark overlay with a see-through hole: a UI image that draws everywhere except
// inside the mask above it (a plain image under a mask draws only inside it).
//
//   Hole    (Image with the hole's shape, e.g. "cutout_circle", + Mask, showMaskGraphic false)
//     Dark  (CutoutInverse, colour (0, 0, 0, 0.7), rectangle covering the screen)
#include "platform/core/Reflect.h"
#include "platform/ui/Image.h"

namespace game {

/// An image drawn with the inverse of its mask's stencil test ("_StencilComp" 6, not equal).
class CutoutInverse : public engine::ui::Image {
 public:
  /// A new copy of the material the plain image would draw with, its "_StencilComp" set to 6.
  /// The UI asks for it only when the material or the mask above changes, not every frame.
  engine::MaterialPtr materialForRendering() override;

  static void Reflect(engine::Reflector<CutoutInverse>& r) { r.Base<engine::ui::Image>(); }
};

}  // namespace game
