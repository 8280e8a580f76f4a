#pragma once
// Text shown in the world (damage numbers, labels above enemies), drawn among the sprites.
#include <string>

#include "platform/render/Renderer.h"
#include "platform/render/Text.h"

namespace engine {

class TextLabel : public Renderer2D {
 public:
  std::string text;
  float fontSize = 0.5f;           ///< height of a line in world units
  Color color = Color::White();
  TextAlign alignment = TextAlign::Center;  ///< which side of the text sits at the transform
  std::string font;                ///< font file; "" is Text::DefaultFont(), or Text::BoldFont() if bold
  bool bold = false;               ///< with no font given, draw with the bold face; default false
  /// A rim drawn around the glyphs so the text reads on any background; alpha 0 (the default) is none.
  Color outlineColor{0, 0, 0, 0};
  float outlineWidth = 0.03f;      ///< world units at scale 1 of the rim; default 0.03

  /// Size of the text in world units at scale 1 (0 for empty text).
  Vec2 worldSize() const;

  void Draw(DrawList& out, const View& view) override;
  /// The font file drawn with.
  const std::string& fontPath() const;

  static void Reflect(Reflector<TextLabel>& r) {
    r.Base<Renderer2D>()
        .Field("text", &TextLabel::text)
        .Field("fontSize", &TextLabel::fontSize)
        .Field("color", &TextLabel::color)
        .Field("alignment", &TextLabel::alignment)
        .Field("font", &TextLabel::font)
        .Field("bold", &TextLabel::bold)
        .Field("outlineColor", &TextLabel::outlineColor)
        .Field("outlineWidth", &TextLabel::outlineWidth);
  }
};

}  // namespace engine
