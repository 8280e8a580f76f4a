#pragma once
// Text shown in the world (damage numbers, labels above enemies), drawn among the sprites.
#include <string>

#include "platform/render/Renderer.h"
#include "platform/render/Text.h"

namespace engine {

/// A text drawn in the world at its transform.
class TextLabel : public Renderer2D {
 public:
  std::string text;                ///< what it shows; lines split at '\n'
  float fontSize = 0.5f;           ///< height of a line in world units, above 0
  Color color = Color::White();  ///< colour of the text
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
        .Field("text", &TextLabel::text, Rule().Doc("what it shows; lines split at \\n"))
        .Field("fontSize", &TextLabel::fontSize, Rule().Above(0).Max(100).Doc("height of a line, world units"))
        .Field("color", &TextLabel::color, Rule().Doc("colour of the text, 0..1"))
        .Field("alignment", &TextLabel::alignment, Rule().Doc("Left, Center or Right at the transform"))
        .Field("font", &TextLabel::font, Rule().Doc("TrueType file; empty: the default font"))
        .Field("bold", &TextLabel::bold, Rule().Doc("drawn with the bold face"))
        .Field("outlineColor", &TextLabel::outlineColor, Rule().Doc("colour of the rim under the glyphs, 0..1"))
        .Field("outlineWidth", &TextLabel::outlineWidth, Rule().Min(0).Max(1).Doc("rim width, world units; 0: none"));
  }
};

}  // namespace engine
