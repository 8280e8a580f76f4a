#pragma once
// A UI image: a sprite, or a plain colour without one, filling its rectangle; optionally filled
// only part of the way from the left (bars).
#include "platform/ui/Graphic.h"

namespace engine::ui {

/// A sprite (or a plain colour without one) filling the rectangle.
class Image : public Graphic {
 public:
  const Sprite* sprite = nullptr;
  /// Part drawn, 0..1, from the fill origin (clamped when drawn). Tweens drive it.
  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::Horizontal;
  /// 0: the fill grows from the left edge (the only origin drawn).
  int fillOrigin = 0;
  /// Fits the sprite inside the rectangle with its own aspect ratio, centred.
  bool preserveAspect = false;

  void Populate(std::vector<UiQuad>& out, float pixelsPerUnit) override;

  static void Reflect(Reflector<Image>& r) {
    r.Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("preserveAspect", &Image::preserveAspect);
  }
};

}  // namespace engine::ui
