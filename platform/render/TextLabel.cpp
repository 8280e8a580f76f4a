#include "platform/render/TextLabel.h"

#include <cmath>

namespace engine {

THRONE_COMPONENT(TextLabel)

namespace {
constexpr int kMeasurePx = 64;  // sizes in world units are measured at this size and scaled
}

const std::string& TextLabel::fontPath() const {
  if (!font.empty()) return font;
  return bold ? Text::BoldFont() : Text::DefaultFont();
}

Vec2 TextLabel::worldSize() const {
  if (text.empty() || fontSize <= 0) return {};
  Vec2 px = Text::Measure(fontPath(), kMeasurePx, text);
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
  TextureId tex = Text::Render(fontPath(), px, text, &size);
  if (!tex) return;
  DrawCommand c;
  c.texture = tex;
  c.position = p.position;
  c.size = {size.x * sx / sy, size.y};
  c.pivot = {alignment == TextAlign::Left ? 0.0f : alignment == TextAlign::Right ? 1.0f : 0.5f, 0.5f};
  c.angle = p.angle;
  c.flipX = p.scale.x < 0;
  c.flipY = p.scale.y < 0;
  c.sortKey = sortingOrder;
  // The rim: the same glyphs in the outline colour, pushed out in eight directions underneath.
  float rim = outlineWidth * view.pixelsPerUnit * sy;
  if (outlineColor.a > 0 && rim > 0) {
    Color rimColor = outlineColor;
    rimColor.a *= color.a;
    DrawCommand shadow = c;
    shadow.color = rimColor;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        if (dx == 0 && dy == 0) continue;
        float k = dx != 0 && dy != 0 ? 0.7071f : 1.0f;
        shadow.position = {p.position.x + dx * rim * k, p.position.y + dy * rim * k};
        out.Add(shadow);
      }
  }
  c.color = color;
  out.Add(c);
}

}  // namespace engine
