#pragma once
// The base of everything a canvas draws (images, texts).
//
// A graphic fills its RectTransform's rectangle. Its colour is multiplied by the tint of a button
// that targets it and by the alpha of the canvas groups above it. It is drawn with the material
// that materialForRendering() returns; the UI asks for it again only when the graphic's material
// or the mask above it changed, not every frame.
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEnums.h"

namespace engine::ui {

class Canvas;

/// One textured quad of a graphic, in the graphic's local space (canvas units).
struct UiQuad {
  Rect rect;  ///< where, local canvas units
  TextureId texture = 0;  ///< what is drawn; 0: plain colour
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  ///< region of the texture, 0..1
  Color color = Color::White();  ///< multiplies the texture
  float fillAmount = 1;  ///< horizontal fill from the left, 0..1
};

/// Something a canvas draws in its rectangle.
class Graphic : public Behaviour {
 public:
  Color color = Color::White();  ///< multiplies what is drawn
  /// Takes part in pointer hit testing (and so blocks what lies underneath).
  bool raycastTarget = true;

  /// Set by a Button that targets this graphic; multiplies the colour when drawn.
  Color tint = Color::White();

  /// The material set for this graphic; the default material when none was set.
  const MaterialPtr& material() const;
  /// Draws with `m` from now on (nullptr: the default material).
  void SetMaterial(MaterialPtr m);

  /// The material the UI draws with: the graphic's material, and under a mask a copy of it that
  /// draws only inside that mask ("_StencilComp" 3 unless the material sets its own, "_Stencil"
  /// the mask's id). Derived graphics
  /// may change it (an image that draws everywhere except inside its mask returns a copy with
  /// "_StencilComp" 6).
  virtual MaterialPtr materialForRendering();

  /// The material drawn with for the mask `maskId` above (0: none); asks materialForRendering
  /// when that or the material changed since the last time.
  const MaterialPtr& RenderMaterial(int maskId);
  /// Makes the next draw ask materialForRendering again.
  void SetMaterialDirty() { materialDirty_ = true; }
  /// The id of the mask the graphic was last drawn under (0: none).
  int maskId() const { return maskId_; }

  /// The RectTransform on the graphic's object, or nullptr.
  RectTransform* rectTransform() const;
  /// The local rectangle the graphic fills (its RectTransform's, or 100 x 100 about the origin).
  Rect localRect() const;

  /// Adds the quads to draw; `pixelsPerUnit` is screen pixels per local unit (text picks its
  /// raster size from it).
  virtual void Populate(std::vector<UiQuad>& out, float pixelsPerUnit) = 0;

  /// Tell the UI its canvas changed (derived graphics that override them call these too).
  void OnEnabled() override;
  void OnDisabled() override;

  static void Reflect(Reflector<Graphic>& r) {
    r.Field("color", &Graphic::color, Rule().Doc("multiplies what is drawn, 0..1"))
        .Field("raycastTarget", &Graphic::raycastTarget, Rule().Doc("catches the pointer"))
        .Field("material", &Graphic::material_, Rule().Doc("drawing parameters; the shared default"));
  }

 protected:
  Color drawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }

 private:
  MaterialPtr material_;
  MaterialPtr rendered_;
  // Found on first use; components are never taken off an object, so it stays right (while
  // there is none it is looked for again, in case one is added).
  mutable RectTransform* rectTransform_ = nullptr;
  int maskId_ = 0;
  bool materialDirty_ = true;
};

}  // namespace engine::ui
