/*
 * Chooses the material a graphic is drawn with and keeps it cached. RenderMaterial() is the cached
 * way in and calls materialForRendering() again only after a change, while enabling or disabling
 * reports the object to UiSystem.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/UiSystem.h"

namespace engine::ui {

const MaterialPtr& Graphic::material() const { return material_ ? material_ : Material::Default(); }

void Graphic::SetMaterial(MaterialPtr m) {
  material_ = std::move(m);
  materialDirty_ = true;
}

MaterialPtr Graphic::materialForRendering() {
  const MaterialPtr& base = material();
  if (maskId_ == 0) return base;
  // The stencil values go on a copy because the base may be the default material, which other
  // graphics share.
  MaterialPtr masked = base->Copy();
  masked->SetInt("_Stencil", maskId_);
  // A material that already chose its test (6 in data: everywhere but the mask) keeps it.
  if (!base->HasProperty("_StencilComp")) masked->SetInt("_StencilComp", 3);
  return masked;
}

const MaterialPtr& Graphic::RenderMaterial(int maskId) {
  if (materialDirty_ || maskId != maskId_ || !rendered_) {
    // Stored before the call below, since materialForRendering() reads maskId_ to decide whether a
    // masked copy is needed.
    maskId_ = maskId;
    rendered_ = materialForRendering();
    if (!rendered_) rendered_ = Material::Default();
    materialDirty_ = false;
  }
  return rendered_;
}

void Graphic::OnEnabled() { world().Get<UiSystem>().ComponentChanged(gameObject()); }
void Graphic::OnDisabled() { world().Get<UiSystem>().ComponentChanged(gameObject()); }

RectTransform* Graphic::rectTransform() const {
  if (!rectTransform_) rectTransform_ = GetComponent<RectTransform>();
  return rectTransform_;
}

Rect Graphic::localRect() const {
  if (RectTransform* rt = rectTransform()) return rt->rect();
  return {-50, -50, 100, 100};
}

}  // namespace engine::ui
