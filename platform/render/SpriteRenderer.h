#pragma once
// A sprite drawn in the world at its object's transform.
#include "platform/core/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace engine {

/// A sprite drawn in the world at its object's transform.
class SpriteRenderer : public Renderer2D {
 public:
  const Sprite* sprite = nullptr;  ///< the picture drawn; none by default
  Color color = Color::White();   ///< multiplies the picture; alpha fades it
  bool flipX = false;             ///< mirrors the picture left to right
  bool flipY = false;             ///< mirrors the picture top to bottom

  /// The material drawn with: shared with other renderers unless CopyMaterial was called.
  const MaterialPtr& material() const { return material_; }
  /// Draws with `m` (nullptr: the default material).
  void SetMaterial(MaterialPtr m) { material_ = m ? std::move(m) : Material::Default(); }
  /// Gives this renderer its own copy of its material and returns it; later changes to it
  /// reach no other renderer.
  Material& CopyMaterial();

  /// The sprite's own box in its local space (pivot at the origin, before any scale); empty
  /// (all zero) without a sprite.
  Bounds localBounds() const;
  /// World box around the drawn sprite, with the transform's position, rotation and scale.
  Bounds bounds() const;

  void Draw(DrawList& out, const View& view) override;

  static void Reflect(Reflector<SpriteRenderer>& r) {
    r.Base<Renderer2D>()
        .Field("sprite", &SpriteRenderer::sprite, Rule().Doc("a picture of data/art/ by name; none by default"))
        .Field("color", &SpriteRenderer::color, Rule().Doc("multiplies the picture, 0..1"))
        .Field("flipX", &SpriteRenderer::flipX, Rule().Doc("mirrors left to right"))
        .Field("flipY", &SpriteRenderer::flipY, Rule().Doc("mirrors top to bottom"))
        .Field("material", &SpriteRenderer::material_, Rule().Doc("drawing parameters; the shared default"));
  }

 private:
  MaterialPtr material_ = Material::Default();
};

}  // namespace engine
