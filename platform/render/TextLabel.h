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
  std::string font;                ///< font file; "" is Text::DefaultFont()

  /// Size of the text in world units at scale 1 (0 for empty text).
  Vec2 worldSize() const;

  void Draw(DrawList& out, const View& view) override;

  static void Reflect(Reflector<TextLabel>& r) {
    r.Base<Renderer2D>()
        .Field("text", &TextLabel::text)
        .Field("fontSize", &TextLabel::fontSize)
        .Field("color", &TextLabel::color)
        .Field("alignment", &TextLabel::alignment)
        .Field("font", &TextLabel::font);
  }
};

}  // namespace engine
