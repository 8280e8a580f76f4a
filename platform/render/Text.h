#pragma once
// Text rasterised with SDL2_ttf, cached by content. World labels and the UI both draw with it.
//
//   Vec2 size;
//   TextureId t = Text::Render(Text::DefaultFont(), 32, "Wave 3", &size);
//   DrawCommand c; c.texture = t; c.size = size; ...   // white text: tint it with c.color
//
// The texture is white with the glyphs' coverage as alpha, so DrawCommand::color gives the
// text its colour and alpha. Ids stay valid for the whole run: the Display may drop the pixels
// of a text it has not drawn for a while and makes them again when it is drawn.
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Reflect.h"
#include "platform/render/DrawList.h"

namespace engine {

/// Which side of a text sits at its anchor point.
enum class TextAlign : uint8_t { Left, Center, Right };

/// "alignment": "Left" | "Center" | "Right" in scene data.
template <> struct EnumNames<TextAlign> {
  static constexpr std::array<const char*, 3> names{"Left", "Center", "Right"};
  static constexpr const char* what = "alignment";
};

/// Text rasterised with SDL_ttf into cached textures (process-wide).
class Text {
 public:
  /// The texture of `text` in the font at `fontPath` (a file path; "" is DefaultFont()) at `px`
  /// pixels; the same arguments give the same id. `sizeOut` (optional) gets the size of the
  /// texture in pixels. Empty text gives 0 and size (0, font line height). Lines split at '\n'
  /// and are left aligned in the texture. An unreadable font logs once and gives 0, size (0, 0).
  static TextureId Render(const std::string& fontPath, int px, const std::string& text,
                          Vec2* sizeOut = nullptr);
  /// Size in pixels `text` would take, without keeping a texture.
  static Vec2 Measure(const std::string& fontPath, int px, const std::string& text);
  /// Height of one line in pixels for that font and size.
  static float LineHeight(const std::string& fontPath, int px);

  /// DejaVu Sans (fonts-dejavu-core), or what SetDefaultFont chose.
  static const std::string& DefaultFont();
  /// DejaVu Sans Bold (fonts-dejavu-core): what bold UI texts and labels draw with.
  static const std::string& BoldFont();
  /// Uses another TrueType file as the default (tests, platforms without DejaVu).
  static void SetDefaultFont(std::string path);

  // ---- for the Display ----
  /// What a text texture shows: font file, pixel size and text.
  struct Source { std::string fontPath; int px = 0; std::string text; };
  /// What a text texture id shows; nullptr when the id is not a text.
  static const Source* SourceOf(TextureId id);
};

}  // namespace engine

struct SDL_Surface;
namespace engine::detail {
/// The pixels of a text texture (ARGB8888, white, alpha = coverage); nullptr when the id is not
/// a text or the font cannot be read. The caller frees it.
SDL_Surface* RasteriseText(TextureId id);
}  // namespace engine::detail
namespace engine {

}  // namespace engine
