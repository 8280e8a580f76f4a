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
  std::string font;                ///< font file; "" is Text::DefaultFont()

  /// Size of the text in world units at scale 1 (0 for empty text).
  Vec2 worldSize() const;

  void Draw(DrawList& out, const View& view) override;

  static void Reflect(Reflector<TextLabel>& r) {
    r.Base<Renderer2D>()
        .Field("text", &TextLabel::text, Rule().Doc("what it shows; lines split at \\n"))
        .Field("fontSize", &TextLabel::fontSize, Rule().Above(0).Max(100).Doc("height of a line, world units"))
        .Field("color", &TextLabel::color, Rule().Doc("colour of the text, 0..1"))
        .Field("alignment", &TextLabel::alignment, Rule().Doc("Left, Center or Right at the transform"))
        .Field("font", &TextLabel::font, Rule().Doc("TrueType file; empty: the default font"));
  }
};

}  // namespace engine
