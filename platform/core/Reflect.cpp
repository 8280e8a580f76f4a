#include "platform/core/Reflect.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>

#include "platform/core/Log.h"

namespace engine {
namespace {
std::map<std::string, const TypeInfo*, std::less<>>& Types() {
  static std::map<std::string, const TypeInfo*, std::less<>> types;
  return types;
}
}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
  for (auto& m : methods)
    if (m.name == n) return &m;
  return nullptr;
}

void TypeRegistry::Add(const TypeInfo& t) { Types()[t.name] = &t; }

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  auto it = Types().find(name);
  return it == Types().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> out;
  for (auto& [_, t] : Types()) out.push_back(t);
  return out;
}

bool InvokeMethod(Component& c, std::string_view method, const Arg& arg) {
  const TypeInfo* t = c.type();
  const MethodInfo* m = t ? t->FindMethod(method) : nullptr;
  if (!m) {
    Log::Error("core", "'{0}' has no operation '{1}'", c.gameObject().Path(), method);
    return false;
  }
  m->call(t->fromComponent(&c), arg);
  return true;
}

void Binding::Invoke() const {
  GameObject* o = target.get();
  if (!o) {
    Log::Warning("core", "binding to '{0}': the target object is gone", method);
    return;
  }
  for (auto& c : o->components()) {
    const TypeInfo* t = c->type();
    if (!t) continue;
    if (!component.empty() && t->name != component) continue;
    if (t->FindMethod(method)) {
      InvokeMethod(*c, method, arg);
      return;
    }
  }
  Log::Error("core", "'{0}' has no component with the operation '{1}'", o->Path(), method);
}

namespace detail {

std::string JsonTypeName(const Json& j) {
  if (j.is_null()) return "null";
  if (j.is_boolean()) return "a boolean";
  if (j.is_number_integer()) return "an integer";
  if (j.is_number()) return "a number";
  if (j.is_string()) return "a string";
  if (j.is_array()) return "an array";
  return "an object";
}

double FloatForJson(float v) {
  if (!std::isfinite(v)) return static_cast<double>(v);
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf - 1, v);
  *res.ptr = '\0';
  return std::strtod(buf, nullptr);
}

GameObject* RemapObject(GameObject* o, const CloneMap& map) {
  if (!o) return nullptr;
  auto it = map.find(o->handle());
  if (it == map.end()) return o;
  GameObject* to = o->world().Find(it->second);
  return to ? to : o;
}

Component* FindComponentByName(GameObject& o, std::string_view typeName) {
  for (auto& c : o.components())
    if (c->type() && c->type()->name == typeName) return c.get();
  return nullptr;
}

}  // namespace detail

void FieldCodec<std::string>::Read(const Json& j, std::string& out, LoadContext& ctx) {
  if (!j.is_string()) return ctx.Error("expected a string, got " + detail::JsonTypeName(j));
  out = j.get<std::string>();
}

namespace {
bool ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}
}  // namespace

void FieldCodec<Vec2>::Read(const Json& j, Vec2& out, LoadContext& ctx) {
  float v[2] = {0, 0};
  if (!ReadFloats(j, v, 2, 2)) return ctx.Error("expected [x, y], got " + detail::JsonTypeName(j));
  out = {v[0], v[1]};
}

void FieldCodec<Vec3>::Read(const Json& j, Vec3& out, LoadContext& ctx) {
  float v[3] = {0, 0, 0};
  if (!ReadFloats(j, v, 2, 3)) return ctx.Error("expected [x, y] or [x, y, z], got " + detail::JsonTypeName(j));
  out = {v[0], v[1], v[2]};
}

void FieldCodec<Color>::Read(const Json& j, Color& out, LoadContext& ctx) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
        s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
      auto byte = [&](size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16) / 255.0f; };
      out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
      return;
    }
    return ctx.Error("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
  }
  float v[4] = {1, 1, 1, 1};
  if (!ReadFloats(j, v, 3, 4)) return ctx.Error("expected [r, g, b] or [r, g, b, a], got " + detail::JsonTypeName(j));
  out = {v[0], v[1], v[2], v[3]};
}

void FieldCodec<ObjectRef>::Read(const Json& j, ObjectRef& out, LoadContext& ctx) {
  if (j.is_null()) { out = nullptr; return; }
  if (!j.is_string()) return ctx.Error("expected a reference string, got " + detail::JsonTypeName(j));
  if (GameObject* o = ctx.ResolveObject(j.get<std::string>())) out = o;
}

void FieldCodec<ObjectRef>::Copy(const ObjectRef& s, ObjectRef& d, const CloneMap& map) {
  d = detail::RemapObject(s.get(), map);
}

Json FieldCodec<ObjectRef>::Write(const ObjectRef& v) {
  GameObject* o = v.get();
  return o ? Json("#" + o->Path()) : Json();
}

void FieldCodec<Binding>::Read(const Json& j, Binding& out, LoadContext& ctx) {
  if (!j.is_object()) return ctx.Error("expected {\"target\", \"method\"}, got " + detail::JsonTypeName(j));
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    if (k != "target" && k != "component" && k != "method" && k != "arg")
      return ctx.Error("unknown member '" + k + "' of a binding");
  }
  if (!j.contains("target") || !j.contains("method") || !j["method"].is_string())
    return ctx.Error("a binding needs \"target\" and \"method\"");
  FieldCodec<ObjectRef>::Read(j["target"], out.target, ctx);
  out.method = j["method"].get<std::string>();
  if (j.contains("component")) FieldCodec<std::string>::Read(j["component"], out.component, ctx);
  if (j.contains("arg")) {
    const Json& a = j["arg"];
    if (a.is_boolean()) out.arg = a.get<bool>();
    else if (a.is_number_integer()) out.arg = a.get<int>();
    else if (a.is_number()) out.arg = a.get<float>();
    else if (a.is_string()) out.arg = a.get<std::string>();
    else return ctx.Error("a binding's \"arg\" must be a number, boolean or string");
  }
  GameObject* o = out.target.get();
  if (!o) return;
  for (auto& c : o->components()) {
    const TypeInfo* t = c->type();
    if (t && (out.component.empty() || t->name == out.component) && t->FindMethod(out.method)) return;
  }
  ctx.Error("object '" + o->Path() + "' has no component with the operation '" + out.method + "'");
}

void FieldCodec<Binding>::Copy(const Binding& s, Binding& d, const CloneMap& map) {
  d = s;
  FieldCodec<ObjectRef>::Copy(s.target, d.target, map);
}

Json FieldCodec<Binding>::Write(const Binding& v) {
  Json o = Json::object();
  o["target"] = FieldCodec<ObjectRef>::Write(v.target);
  if (!v.component.empty()) o["component"] = v.component;
  o["method"] = v.method;
  return o;
}

}  // namespace engine
