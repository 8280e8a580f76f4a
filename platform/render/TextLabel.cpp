#include "platform/render/TextLabel.h"

#include <cmath>

namespace engine {

THRONE_COMPONENT(TextLabel)

namespace {
constexpr int kMeasurePx = 64;  // sizes in world units are measured at this size and scaled
}

Vec2 TextLabel::worldSize() const {
  if (text.empty() || fontSize <= 0) return {};
  Vec2 px = Text::Measure(font, kMeasurePx, text);
  return px * (fontSize / kMeasurePx);
}

void TextLabel::Draw(DrawList& out, const View& view) {
  if (text.empty() || color.a <= 0 || fontSize <= 0) return;
  Placement p = PlaceOnScreen(transform(), view);
  // Rasterised at the size it is shown, so it stays sharp; the width follows the x scale.
  float sy = std::abs(p.scale.y), sx = std::abs(p.scale.x);
  int px = static_cast<int>(std::lround(fontSize * view.pixelsPerUnit * sy));
  if (px < 1 || sx <= 0) return;
  Vec2 size;
  TextureId tex = Text::Render(font, px, text, &size);
  if (!tex) return;
  DrawCommand c;
  c.texture = tex;
  c.position = p.position;
  c.size = {size.x * sx / sy, size.y};
  c.pivot = {alignment == TextAlign::Left ? 0.0f : alignment == TextAlign::Right ? 1.0f : 0.5f, 0.5f};
  c.angle = p.angle;
  c.flipX = p.scale.x < 0;
  c.flipY = p.scale.y < 0;
  c.color = color;
  c.sortKey = sortingOrder;
  out.Add(c);
}

}  // namespace engine
