#pragma once
// A UI text: lines of one font and size placed in the rectangle by `alignment`.
//
// The text is rasterised at the size it covers on the screen (fontSize canvas units times the
// canvas scale), so it stays sharp on any screen. Lines break at '\n' and, with `wrap`, between
// words that would pass the rectangle's width. Each line is aligned on its own.
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"

namespace engine::ui {

class Text : public Graphic {
 public:
  std::string text;
  /// Path of a TrueType font; empty: DejaVu Sans (DejaVu Sans Bold with fontStyle Bold).
  std::string font;
  FontStyle fontStyle = FontStyle::Normal;
  /// Canvas units (the height of a line is about 1.17 times this).
  int fontSize = 32;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  /// Multiplies the distance between lines.
  float lineSpacing = 1;
  /// When set, this text shows that Text's words, taken again at every draw: a shadow behind a
  /// caption that code rewrites never shows stale words. Empty by default.
  Ref<Text> textFrom;

  void SetText(std::string s) { text = std::move(s); }

  /// The font file drawn with.
  std::string fontPath() const;
  /// The lines as they are laid out for a width in pixels (after the last draw, for tests).
  const std::vector<std::string>& lines() const { return lines_; }

  void Populate(std::vector<UiQuad>& out, float pixelsPerUnit) override;

  static void Reflect(Reflector<Text>& r) {
    r.Base<Graphic>()
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontStyle", &Text::fontStyle)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("textFrom", &Text::textFrom);
  }

 private:
  void BreakLines(const std::string& path, int px, float widthPixels);
  // What the lines were broken for: redone only when one of these changes.
  std::string laidText_, laidFont_;
  int laidPx_ = -1;
  float laidWidth_ = -1;
  bool laidWrap_ = false;
  std::vector<std::string> lines_;
};

}  // namespace engine::ui
