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

/// Lines of text in a UI rectangle.
class Text : public Graphic {
 public:
  std::string text;  ///< what it shows
  /// Path of a TrueType font; empty: DejaVu Sans (DejaVu Sans Bold with fontStyle Bold).
  std::string font;
  FontStyle fontStyle = FontStyle::Normal;  ///< Normal or Bold
  /// Canvas units, 1..1000 (the height of a line is about 1.17 times this).
  int fontSize = 32;
  TextAnchor alignment = TextAnchor::UpperLeft;  ///< where the lines sit in the rectangle
  bool wrap = true;                              ///< breaks lines between words at the width
  /// Multiplies the distance between lines, 0..100.
  float lineSpacing = 1;
  /// When set, this text shows that Text's words, taken again at every draw: a shadow behind a
  /// caption that code rewrites never shows stale words. Empty by default.
  Ref<Text> textFrom;

  /// Replaces the text.
  void SetText(std::string s) { text = std::move(s); }

  /// The font file drawn with.
  std::string fontPath() const;
  /// The lines as they are laid out for a width in pixels (after the last draw, for tests).
  const std::vector<std::string>& lines() const { return lines_; }

  void Populate(std::vector<UiQuad>& out, float pixelsPerUnit) override;

  static void Reflect(Reflector<Text>& r) {
    r.Base<Graphic>()
        .Field("text", &Text::text, Rule().Doc("what it shows; lines split at \\n"))
        .Field("font", &Text::font, Rule().Doc("TrueType file; empty: DejaVu Sans"))
        .Field("fontStyle", &Text::fontStyle, Rule().Doc("Normal or Bold"))
        .Field("fontSize", &Text::fontSize, Rule().Range(1, 1000).Doc("canvas units"))
        .Field("alignment", &Text::alignment, Rule().Doc("where the lines sit in the rectangle"))
        .Field("wrap", &Text::wrap, Rule().Doc("breaks lines between words at the width"))
        .Field("lineSpacing", &Text::lineSpacing, Rule().Range(0, 100).Doc("multiplies the distance between lines"))
        .Field("textFrom", &Text::textFrom, Rule().Doc("another Text whose words this one shows (a shadow); may be empty"));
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
