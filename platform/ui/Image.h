#pragma once
// A UI image: a sprite, or a plain colour without one, filling its rectangle; optionally filled
// only part of the way from the left (bars).
#include "platform/ui/Graphic.h"

namespace engine::ui {

/// A sprite (or a plain colour without one) filling the rectangle.
class Image : public Graphic {
 public:
  const Sprite* sprite = nullptr;  ///< the picture; none: a plain colour
  /// Part drawn, 0..1, from the fill origin (clamped when drawn). Tweens drive it.
  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::Horizontal;  ///< the only method drawn
  /// 0: the fill grows from the left edge (the only origin drawn).
  int fillOrigin = 0;
  /// Fits the sprite inside the rectangle with its own aspect ratio, centred.
  bool preserveAspect = false;

  void Populate(std::vector<UiQuad>& out, float pixelsPerUnit) override;

  static void Reflect(Reflector<Image>& r) {
    r.Base<Graphic>()
        .Field("sprite", &Image::sprite, Rule().Doc("a picture of data/art/; none: a plain colour"))
        .Field("fillAmount", &Image::fillAmount, Rule().Range(0, 1).Doc("part drawn from the fill origin"))
        .Field("fillMethod", &Image::fillMethod, Rule().Doc("Horizontal"))
        .Field("fillOrigin", &Image::fillOrigin, Rule().Range(0, 0).Doc("0: from the left edge (the only origin drawn)"))
        .Field("preserveAspect", &Image::preserveAspect, Rule().Doc("fits the sprite with its own aspect ratio"));
  }
};

}  // namespace engine::ui
