#pragma once
// Sprites: named pictures from data/art/ (SVG or PNG), known by name to code and scene data.
//
//   const Sprite* s = Art::Find("enemy_ground_body");   // nullptr when there is no such art
//   cmd.texture = s->texture;                            // draw it through a DrawList
//
// The registry only knows the pictures (size, pivot, texture id); the Display turns a texture
// id into pixels when it first draws it (or at Open, where all art is rasterised up front).
// Sizes are known without a screen: SVG width/height are read from the file itself.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Reflect.h"
#include "platform/render/DrawList.h"

namespace engine {

/// A picture of the art registry. Lives for the whole run: pointers to it stay valid.
struct Sprite {
  std::string name;            ///< file name without extension ("enemy_ground_body")
  std::string file;            ///< relative to the data root ("art/enemy_ground_body.svg")
  TextureId texture = 0;       ///< never 0 for a registered sprite
  Vec2 size{};                 ///< authored size in pixels (SVG width/height, PNG pixels)
  float pixelsPerUnit = 100;   ///< authored pixels per world unit
  Vec2 pivot{0.5f, 0.5f};      ///< 0..1 from the top-left of the picture (as DrawCommand::pivot)
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  ///< region of the texture the sprite uses

  /// Size in world units at scale 1.
  Vec2 worldSize() const { return size / pixelsPerUnit; }
};

/// The registry of pictures by name (process-wide).
class Art {
 public:
  /// The sprite of that name (data/art/<name>.svg or .png), registered on first use; nullptr
  /// (and a warning, once per name) when there is no such file or it cannot be read.
  static const Sprite* Find(std::string_view name);
  /// True when a picture of that name exists (registered, made in code, or a file in data/art);
  /// unlike Find, it never warns.
  static bool Exists(std::string_view name);
  /// Registers every picture in data/art/ (desktop listing). The Display calls it at Open.
  static void RegisterAll();
  /// Every sprite registered so far, in registration order.
  static std::vector<const Sprite*> All();
  /// A sprite made from pixels in code (RGBA, row by row, top row first), e.g. the particles'
  /// soft dot. Replaces an earlier one of the same name (its texture id is kept).
  static const Sprite* AddGenerated(std::string name, int width, int height, std::vector<uint32_t> rgba,
                                    float pixelsPerUnit = 100);
  /// The sprite whose picture has that texture id, or nullptr (text textures are not sprites).
  static const Sprite* ByTexture(TextureId id);
  /// Forgets every sprite (tests that switch the data root). Texture ids are never reused.
  static void Reset();
};

/// "sprite": "enemy_ground_body" in scene data; null or "" is no sprite. An unknown name is a
/// data error naming it.
template <> struct FieldCodec<const Sprite*> {
  static void Read(const Json& j, const Sprite*& out, LoadContext& ctx);
  static void Copy(const Sprite* const& s, const Sprite*& d, const CloneMap&) { d = s; }
  static Json Write(const Sprite* const& v) { return v ? Json(v->name) : Json(); }
};

}  // namespace engine

struct SDL_Surface;
namespace engine::detail {
/// The picture of a sprite as a surface (ARGB8888) scaled by `scale` from its authored size;
/// nullptr (logged) when it cannot be read. The caller frees it.
SDL_Surface* RasteriseSprite(const Sprite& s, float scale);
}  // namespace engine::detail
