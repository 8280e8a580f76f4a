/*
 * Keeps named numbers as floats and turns the few that drawing understands into fields of a
 * DrawCommand. Reading a JSON object builds a fresh material, while null and the string "Default"
 * give the one shared instance. Writing recognises that instance by pointer, so a copy with equal
 * contents is still written out in full.
 */
#include "platform/render/Material.h"

#include <cmath>

namespace engine {

const std::shared_ptr<Material>& Material::Default() {
  static const std::shared_ptr<Material> m = std::make_shared<Material>();
  return m;
}

float Material::GetFloat(const std::string& p, float fallback) const {
  auto it = params_.find(p);
  return it == params_.end() ? fallback : it->second;
}

int Material::GetInt(const std::string& p, int fallback) const {
  auto it = params_.find(p);
  // Rounds to the nearest integer, so a stored 2.9999 reads as 3 where a plain cast would give 2.
  return it == params_.end() ? fallback : static_cast<int>(std::lround(it->second));
}

void Material::Apply(DrawCommand& c) const {
  if (params_.empty()) return;
  c.fillAmount *= Clamp01(GetFloat("_FillAmount", 1));
  int comp = GetInt("_StencilComp", 8);
  int op = GetInt("_StencilOp", 0);
  // Writing a mask wins over testing one: _StencilOp 2 with _StencilComp 3 gives WriteMask. A
  // tester without _Stencil keeps the id already in the command.
  if (op == 2) {
    c.stencil = StencilOp::WriteMask;
    c.maskId = GetInt("_Stencil", 0);
  } else if (comp == 3) {
    c.stencil = StencilOp::Inside;
    c.maskId = GetInt("_Stencil", c.maskId);
  } else if (comp == 6) {
    c.stencil = StencilOp::Outside;
    c.maskId = GetInt("_Stencil", c.maskId);
  }
}

void FieldCodec<MaterialPtr>::Read(const Json& j, MaterialPtr& out, LoadContext& ctx) {
  if (j.is_null() || (j.is_string() && j.get<std::string>() == "Default")) {
    out = Material::Default();
    return;
  }
  if (!j.is_object()) return ctx.Error("expected an object of material parameters, got " + detail::JsonTypeName(j));
  auto m = std::make_shared<Material>();
  for (auto it = j.begin(); it != j.end(); ++it) {
    // A bad entry is reported and skipped; the others still reach the material.
    if (it.key() == "name") {
      if (!it->is_string()) { ctx.Error("material name: expected a string"); continue; }
      m->name = it->get<std::string>();
    } else if (!it->is_number()) {
      ctx.Error("material parameter '" + it.key() + "': expected a number, got " + detail::JsonTypeName(*it));
    } else {
      m->SetFloat(it.key(), it->get<float>());
    }
  }
  out = std::move(m);
}

Json FieldCodec<MaterialPtr>::Write(const MaterialPtr& v) {
  if (!v || v == Material::Default()) return "Default";
  Json o = Json::object();
  o["name"] = v->name;
  for (auto& [k, val] : v->params()) o[k] = val;
  return o;
}

}  // namespace engine
