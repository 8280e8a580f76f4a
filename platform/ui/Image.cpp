/*
 * Emits exactly one quad per call, textured when a sprite is set.
 */
#include "platform/ui/Image.h"

namespace engine::ui {

void Image::Populate(std::vector<UiQuad>& out, float /*pixelsPerUnit*/) {
  UiQuad q;
  q.rect = localRect();
  q.color = drawColor();
  q.fillAmount = Clamp01(fillAmount);
  if (sprite) {
    q.texture = sprite->texture;
    q.u0 = sprite->u0;
    q.v0 = sprite->v0;
    q.u1 = sprite->u1;
    q.v1 = sprite->v1;
    if (preserveAspect && sprite->size.x > 0 && sprite->size.y > 0 && q.rect.width > 0 && q.rect.height > 0) {
      float aspect = sprite->size.x / sprite->size.y;
      Vec2 c = q.rect.center();
      float w = q.rect.width, h = q.rect.height;
      // Only the side that is too long shrinks: a 200 x 100 rectangle with a square sprite has
      // ratio 2 against 1, so w becomes 100.
      if (w / h > aspect) w = h * aspect;
      else h = w / aspect;
      q.rect = {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
    }
  }
  out.push_back(q);
}

THRONE_COMPONENT(Image)

}  // namespace engine::ui
