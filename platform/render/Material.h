#pragma once
// Materials: named float and integer parameters that change how a sprite or image is drawn.
//
// Parameters the drawing understands (others are kept for game code to read):
//   "_FillAmount"  float 0..1   the picture drawn filled from the left to that fraction
//   "_Stencil"     int          the mask id the stencil parameters refer to
//   "_StencilComp" int          3 (equal): draw only inside mask "_Stencil";
//                               6 (not equal): draw everywhere except inside it;
//                               anything else (8 always, absent): no masking
//   "_StencilOp"   int          2 (replace): the quad writes mask "_Stencil" instead of drawing
//
// Renderers share a material by default (changing it changes all of them); a renderer that
// changes it for itself takes a copy first (SpriteRenderer::CopyMaterial, Material::Copy).
#include <map>
#include <memory>
#include <string>

#include "platform/core/Reflect.h"
#include "platform/render/DrawList.h"

namespace engine {

/// Named drawing parameters shared by renderers (see the top of this file).
class Material {
 public:
  std::string name = "Default";  ///< for messages and game code

  /// The material every renderer starts with. Shared: leave it alone, copy it to change it.
  static const std::shared_ptr<Material>& Default();
  /// A new material with the same name and parameters.
  std::shared_ptr<Material> Copy() const { return std::make_shared<Material>(*this); }

  /// The parameter is set.
  bool HasProperty(const std::string& p) const { return params_.count(p) != 0; }
  /// The value, or `fallback` when the parameter is not set. Integers read as floats and back.
  float GetFloat(const std::string& p, float fallback = 0) const;
  /// The value rounded to an integer, or `fallback` when not set.
  int GetInt(const std::string& p, int fallback = 0) const;
  /// Sets a parameter (every renderer sharing the material sees it).
  void SetFloat(const std::string& p, float v) { params_[p] = v; }
  /// Sets a parameter to an integer.
  void SetInt(const std::string& p, int v) { params_[p] = static_cast<float>(v); }
  /// Every parameter set, by name.
  const std::map<std::string, float>& params() const { return params_; }

  /// Writes the drawing parameters (fill, stencil) into a command; the fill multiplies.
  void Apply(DrawCommand& c) const;

 private:
  std::map<std::string, float> params_;
};

using MaterialPtr = std::shared_ptr<Material>;

/// "material": {"_FillAmount": 0.5, "_StencilComp": 6} gives a material with those parameters,
/// shared by every clone of the object; null or "Default" is the default material.
template <> struct FieldCodec<MaterialPtr> {
  static void Read(const Json& j, MaterialPtr& out, LoadContext& ctx);
  static void Copy(const MaterialPtr& s, MaterialPtr& d, const CloneMap&) { d = s; }
  static Json Write(const MaterialPtr& v);
};

}  // namespace engine
