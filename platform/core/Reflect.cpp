/*
 * Turns JSON into typed field values and back, and finds types and their operations by name at run
 * time. Text goes through ParseJson, then a FieldCodec reads each value, reporting problems to the
 * LoadContext rather than throwing. The type registry is one shared map that must be filled before
 * names are looked up. Bindings join the two halves: they are read as data, checked against the
 * target's components, and later invoked through the same type information. The Copy functions
 * redirect object references when a hierarchy is cloned.
 */
#include "platform/core/Reflect.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "platform/core/Log.h"

namespace engine {

// On failure `error` holds the message, led by the file name if one is given, and `out` is null.
// On success `error` is left untouched.
bool ParseJson(std::string_view text, std::string_view file, Json& out, std::string& error) {
  // The library's messages start with "[json.exception.parse_error.101] "; the rest is the reason.
  auto reason = [](const Json::exception& e) {
    std::string w = e.what();
    size_t close = w.find("] ");
    return close == std::string::npos ? w : w.substr(close + 2);
  };
  const std::string at = file.empty() ? std::string() : std::string(file) + ": ";
  try {
    out = Json::parse(text.begin(), text.end());
    return true;
  } catch (const Json::parse_error& e) {
    error = at + "not valid JSON at byte " + std::to_string(e.byte) + ": " + reason(e);
  } catch (const Json::out_of_range& e) {
    // 1e400, a 400-digit integer: beyond what a double holds.
    error = at + "a number is out of range: " + reason(e);
  } catch (const Json::exception& e) {
    // Has to stay the last handler: Json::exception is the base of the two types above and would
    // take their cases, losing the byte position.
    error = at + "not valid JSON: " + reason(e);
  }
  // The throw comes before the assignment, so without this `out` would still hold the caller's
  // earlier document.
  out = Json();
  return false;
}

// Empty text means the value is allowed; otherwise the text continues a sentence that names the
// field. With an open minimum of 0 and a maximum of 1, the value 0 gives "must be above 0 and at
// most 1".
std::string Rule::Violation(double v) const {
  if (!std::isfinite(v)) return "must be a finite number";
  const bool lowOk = minOpen_ ? v > min_ : v >= min_;
  if (lowOk && v <= max_) return {};
  const bool hasMin = min_ != -std::numeric_limits<double>::infinity();
  const bool hasMax = max_ != std::numeric_limits<double>::infinity();
  std::string low = (minOpen_ ? "above " : "at least ") + detail::NumberText(min_);
  if (hasMin && hasMax) {
    if (!minOpen_) return "must be between " + detail::NumberText(min_) + " and " + detail::NumberText(max_);
    return "must be " + low + " and at most " + detail::NumberText(max_);
  }
  if (hasMin) return "must be " + low;
  return "must be at most " + detail::NumberText(max_);
}

namespace {
std::map<std::string, const TypeInfo*, std::less<>>& Types() {
  // Built on first use, so Add works from static initialisers whatever order they run in.
  // std::less<> allows lookup by string_view without building a string.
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

// Keeps the address, not a copy, so `t` must outlive every lookup. A second type with the same
// name replaces the first.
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

// `obj` must point to an object of the very type described, since the checks receive it untyped.
// Every failed check is reported, not just the first.
void RunChecks(const TypeInfo& type, const void* obj, LoadContext& ctx) {
  for (const ObjectCheck& c : type.checks) {
    std::string why = c.why(obj);
    if (why.empty()) continue;
    if (c.field.empty()) {
      ctx.Error(std::move(why));
      continue;
    }
    // Places the error at the named field; a check without a field reports at the object itself.
    LoadContext::Scope at(ctx, c.field);
    ctx.Error(std::move(why));
  }
}

bool InvokeMethod(Component& c, std::string_view method, const Arg& arg) {
  const TypeInfo* t = c.type();
  const MethodInfo* m = t ? t->FindMethod(method) : nullptr;
  if (!m) {
    Log::Error("core", "'{0}' has no operation '{1}'", c.gameObject().Path(), method);
    return false;
  }
  // The operation gets the pointer fromComponent returns, not &c, because the two addresses can
  // differ in a class with several bases.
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
    // An empty component name accepts any component; the first one added that has the operation is
    // then used.
    if (!component.empty() && t->name != component) continue;
    if (t->FindMethod(method)) {
      InvokeMethod(*c, method, arg);
      // Only one component is called. Leaving at once also avoids walking on through a list that
      // the operation may have changed.
      return;
    }
  }
  Log::Error("core", "'{0}' has no component with the operation '{1}'", o->Path(), method);
}

namespace detail {

std::string NumberText(double v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  // The 1e15 bound also keeps the cast within the range of long long.
  if (v == std::trunc(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));  // 1000000, not 1e+06
  char buf[64];
  // Writes the shortest text that reads back as the same double, such as "0.25"; 64 bytes are
  // ample for that.
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

void BadRule(const char* field) {
  std::fprintf(stderr, "reflection: field '%s' has a rule with bounds but holds no numbers\n", field);
  std::abort();
}

// `why` is worded like the result of Rule::Violation: "must be at least 0" with `old` "5" ends the
// line in "must be at least 0; kept 5".
void LogRefused(const Component& self, std::string_view field, const std::string& why, const std::string& old,
                std::string_view tag) {
  const std::string type = self.type() ? self.type()->name : std::string("?");
  Log::Error(tag, "'{0}': {1}.{2} {3}; kept {4}", self.gameObject().Path(), type, field, why, old);
}

// Refers into the type's own field list, or to a static default rule when the name is unknown, so
// the reference stays valid after the call.
const Rule& RuleOf(const Component& self, std::string_view field) {
  static const Rule kNone;
  const FieldInfo* f = self.type() ? self.type()->FindField(field) : nullptr;
  if (!f) {
    Log::Error("core", "'{0}' has no reflected field '{1}' to check", self.type() ? self.type()->name : "?", field);
    return kNone;
  }
  return f->rule;
}

bool ReadFloat(const Json& j, float& out, LoadContext& ctx) {
  if (!j.is_number()) {
    ctx.Error("expected a number, got " + JsonTypeName(j));
    return false;
  }
  // Anything that rounds to a finite float fits: the shortest text of the largest float reads as
  // a double slightly above it. From half-way to the next power of two it would round to infinity.
  static const double kLimit = static_cast<double>(std::numeric_limits<float>::max()) + std::ldexp(1.0, 103);
  const double d = j.get<double>();
  // The negated comparison refuses NaN as well. 1e39 is refused here, and `out` keeps its old
  // value.
  if (!(std::fabs(d) < kLimit)) {
    ctx.Error(NumberText(d) + " does not fit a float (largest about 3.4e+38)");
    return false;
  }
  out = static_cast<float>(d);
  return true;
}

bool ReadDouble(const Json& j, double& out, LoadContext& ctx) {
  if (!j.is_number()) {
    ctx.Error("expected a number, got " + JsonTypeName(j));
    return false;
  }
  out = j.get<double>();
  return true;
}

std::string JsonTypeName(const Json& j) {
  if (j.is_null()) return "null";
  if (j.is_boolean()) return "a boolean";
  // Tested before is_number, which is true for integers too.
  if (j.is_number_integer()) return "an integer";
  if (j.is_number()) return "a number";
  if (j.is_string()) return "a string";
  if (j.is_array()) return "an array";
  return "an object";
}

// Goes through the float's shortest decimal text, so 0.1f is written as 0.1; a direct cast would
// give 0.10000000149011612.
double FloatForJson(float v) {
  if (!std::isfinite(v)) return static_cast<double>(v);
  char buf[64];
  // One byte is held back for the terminator that strtod needs.
  auto res = std::to_chars(buf, buf + sizeof buf - 1, v);
  *res.ptr = '\0';
  return std::strtod(buf, nullptr);
}

// An object inside the cloned hierarchy becomes its copy, while one outside the map stays as it
// is, so clones go on sharing outside references.
GameObject* RemapObject(GameObject* o, const CloneMap& map) {
  if (!o) return nullptr;
  auto it = map.find(o->handle());
  if (it == map.end()) return o;
  GameObject* to = o->world().Find(it->second);
  return to ? to : o;
}

// Compares the exact reflected name, so a component of a derived type does not match its base's
// name.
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
// A list of minCount..maxCount numbers; false with the error reported (`shape` names the form).
bool ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, const char* shape, LoadContext& ctx) {
  bool numbers = j.is_array() && j.size() >= minCount && j.size() <= maxCount;
  // Runs only while `numbers` holds, so j[i] is never reached when `j` is not a list of the right
  // length.
  for (size_t i = 0; numbers && i < j.size(); ++i) numbers = j[i].is_number();
  if (!numbers) {
    ctx.Error(std::string("expected ") + shape + ", got " + detail::JsonTypeName(j));
    return false;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    LoadContext::Scope at(ctx, std::to_string(i));
    // `out` may be partly filled by now, which is why the callers read into a local array and
    // assign only on success. Entries past the end of the list keep the caller's defaults.
    if (!detail::ReadFloat(j[i], out[i], ctx)) return false;
  }
  return true;
}
}  // namespace

void FieldCodec<Vec2>::Read(const Json& j, Vec2& out, LoadContext& ctx) {
  float v[2] = {0, 0};
  if (ReadFloats(j, v, 2, 2, "[x, y]", ctx)) out = {v[0], v[1]};
}

void FieldCodec<Vec3>::Read(const Json& j, Vec3& out, LoadContext& ctx) {
  float v[3] = {0, 0, 0};
  // The short form sets z to 0; it does not keep the z that `out` had.
  if (ReadFloats(j, v, 2, 3, "[x, y] or [x, y, z]", ctx)) out = {v[0], v[1], v[2]};
}

void FieldCodec<Color>::Read(const Json& j, Color& out, LoadContext& ctx) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    // The digits are checked before std::stoi runs, since it throws on text without any and would
    // accept a part such as "1g".
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
        s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
      // "#ff8000" gives 1, 128/255 (about 0.502) and 0, with alpha 1 because the short form has
      // none.
      auto byte = [&](size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16) / 255.0f; };
      out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
      return;
    }
    return ctx.Error("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
  }
  float v[4] = {1, 1, 1, 1};
  if (!ReadFloats(j, v, 3, 4, "[r, g, b] or [r, g, b, a]", ctx)) return;
  // All parts are checked before `out` is written, so one bad part leaves the old colour whole.
  for (size_t i = 0; i < 4; ++i)
    if (!(v[i] >= 0 && v[i] <= 1)) {
      LoadContext::Scope at(ctx, std::to_string(i));
      return ctx.Error("a colour part must be between 0 and 1, got " + detail::NumberText(v[i]));
    }
  out = {v[0], v[1], v[2], v[3]};
}

void FieldCodec<ObjectRef>::Read(const Json& j, ObjectRef& out, LoadContext& ctx) {
  if (j.is_null()) { out = nullptr; return; }
  if (!j.is_string()) return ctx.Error("expected a reference string, got " + detail::JsonTypeName(j));
  // A name that resolves to nothing leaves `out` as it was; only an explicit null clears it.
  if (GameObject* o = ctx.ResolveObject(j.get<std::string>())) out = o;
}

void FieldCodec<ObjectRef>::Copy(const ObjectRef& s, ObjectRef& d, const CloneMap& map) {
  // A source whose object is already destroyed reads as nullptr, so the copy becomes empty.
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
  // Presence is tested first because [] on a const Json requires the key to exist.
  if (!j.contains("target") || !j.contains("method") || !j["method"].is_string())
    return ctx.Error("a binding needs \"target\" and \"method\"");
  FieldCodec<ObjectRef>::Read(j["target"], out.target, ctx);
  out.method = j["method"].get<std::string>();
  if (j.contains("component")) FieldCodec<std::string>::Read(j["component"], out.component, ctx);
  if (j.contains("arg")) {
    LoadContext::Scope at(ctx, "arg");
    if (!ReadArg(j["arg"], out.arg, ctx)) return;
  }
  GameObject* o = out.target.get();
  // Without a target there are no components to check the operation against, so the binding is
  // accepted as read.
  if (!o) return;
  // Uses the same matching as Binding::Invoke, so a wrong operation name shows up at load. The
  // target's components must already be attached, or the operation is reported as missing.
  for (auto& c : o->components()) {
    const TypeInfo* t = c->type();
    if (t && (out.component.empty() || t->name == out.component) && t->FindMethod(out.method)) return;
  }
  ctx.Error("object '" + o->Path() + "' has no component with the operation '" + out.method + "'");
}

bool ReadArg(const Json& a, Arg& out, LoadContext& ctx) {
  if (a.is_boolean()) {
    out = a.get<bool>();
  } else if (a.is_number_integer()) {
    // The JSON form picks the type: 2 becomes an int, 2.0 a float.
    int i = 0;
    // The codec returns nothing, so a failed read is recognised by the grown error count.
    const int before = ctx.errorCount();
    FieldCodec<int>::Read(a, i, ctx);
    if (ctx.errorCount() != before) return false;
    out = i;
  } else if (a.is_number()) {
    float f = 0;
    if (!detail::ReadFloat(a, f, ctx)) return false;
    out = f;
  } else if (a.is_string()) {
    out = a.get<std::string>();
  } else {
    ctx.Error("expected a number, true or false, or a string, got " + detail::JsonTypeName(a));
    return false;
  }
  return true;
}

Json FieldCodec<Arg>::Write(const Arg& v) {
  if (auto* i = std::get_if<int>(&v)) return *i;
  if (auto* f = std::get_if<float>(&v)) return detail::FloatForJson(*f);
  if (auto* b = std::get_if<bool>(&v)) return *b;
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  return Json();
}

void FieldCodec<Binding>::Copy(const Binding& s, Binding& d, const CloneMap& map) {
  // The whole copy comes first; done after the remap, it would put the original target back.
  d = s;
  FieldCodec<ObjectRef>::Copy(s.target, d.target, map);
}

Json FieldCodec<Binding>::Write(const Binding& v) {
  Json o = Json::object();
  o["target"] = FieldCodec<ObjectRef>::Write(v.target);
  // Left out when empty, which Read takes as any component with the operation.
  if (!v.component.empty()) o["component"] = v.component;
  o["method"] = v.method;
  return o;
}

}  // namespace engine
