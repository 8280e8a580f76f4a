/*
 * Turns a string into textured quads, one for each line that has something to show. Populate()
 * picks a raster size in screen pixels, has BreakLines() fill lines_, then divides pixel sizes by
 * pixelsPerUnit to place the lines in local units. BreakLines() stores its inputs beside the
 * result, so an unchanged label is not split and measured again.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/render/Text.h"

namespace engine::ui {

std::string Text::fontPath() const {
  if (!font.empty()) return font;
  return fontStyle == FontStyle::Bold ? engine::Text::BoldFont() : engine::Text::DefaultFont();
}

void Text::BreakLines(const std::string& path, int px, float widthPixels) {
  // The width matters only when wrapping; without it a resized rectangle keeps the same lines.
  if (text == laidText_ && path == laidFont_ && px == laidPx_ && wrap == laidWrap_ &&
      (!wrap || widthPixels == laidWidth_))
    return;
  laidText_ = text;
  laidFont_ = path;
  laidPx_ = px;
  laidWidth_ = widthPixels;
  laidWrap_ = wrap;
  lines_.clear();

  size_t start = 0;
  while (true) {
    size_t nl = text.find('\n', start);
    std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (!wrap || para.empty() || engine::Text::Measure(path, px, para).x <= widthPixels) {
      lines_.push_back(para);
    } else {
      // Greedy: as many words as fit; a word longer than the width gets a line of its own.
      std::string line;
      size_t i = 0;
      while (i < para.size()) {
        size_t sp = para.find(' ', i);
        std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
        std::string candidate = line.empty() ? word : line + " " + word;
        // An empty line takes its word unmeasured, which is how an overlong word gets through
        // without looping or leaving a blank line before it.
        if (!line.empty() && engine::Text::Measure(path, px, candidate).x > widthPixels) {
          lines_.push_back(line);
          line = word;
        } else {
          line = candidate;
        }
        if (sp == std::string::npos) break;
        i = sp + 1;
      }
      lines_.push_back(line);
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
}

void Text::Populate(std::vector<UiQuad>& out, float pixelsPerUnit) {
  // The other label's string is copied into this one's text on each call, replacing what was set
  // here.
  if (const Text* source = textFrom.get(); source && source != this) text = source->text;
  if (text.empty() || fontSize <= 0 || pixelsPerUnit <= 0) return;
  Rect r = localRect();
  std::string path = fontPath();
  float exactPx = fontSize * pixelsPerUnit;
  // At size 20 and 0.53 pixels per unit, 10.6 becomes 11. A width of 100 units is then scaled from
  // 53 to 55 pixels, in proportion to the larger glyphs.
  int px = std::max(1, static_cast<int>(std::lround(exactPx)));
  // Lines break where they would at the exact size: rounding the raster size up must not wrap a
  // label on one screen that fits on another.
  BreakLines(path, px, r.width * pixelsPerUnit * (static_cast<float>(px) / std::max(exactPx, 1e-3f)));

  float lineH = engine::Text::LineHeight(path, px) / pixelsPerUnit * lineSpacing;
  float blockH = lineH * static_cast<float>(lines_.size());
  float hf = HorizontalFactor(alignment), vf = VerticalFactor(alignment);
  // Top edge of the block with y up: a rectangle from -50 to 50, a block 40 high and factor 0.5
  // give 20, so the block spans 20 to -20.
  float top = r.y + blockH + (r.height - blockH) * vf;
  Color c = drawColor();
  for (size_t i = 0; i < lines_.size(); ++i) {
    // A blank line draws nothing but still takes up height, because lineTop is computed from the
    // index i.
    if (lines_[i].empty()) continue;
    Vec2 size;
    TextureId t = engine::Text::Render(path, px, lines_[i], &size);
    if (t == 0) continue;
    Vec2 local = size / pixelsPerUnit;
    float lineTop = top - lineH * static_cast<float>(i);
    UiQuad q;
    q.texture = t;
    q.color = c;
    q.rect = {r.x + (r.width - local.x) * hf, lineTop - local.y, local.x, local.y};
    out.push_back(q);
  }
}

THRONE_COMPONENT(Text)

}  // namespace engine::ui
