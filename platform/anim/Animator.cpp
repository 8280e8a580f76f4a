#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/data/Assets.h"

namespace engine {

THRONE_COMPONENT(Animator)

namespace {

constexpr const char* kAnyState = "Any State";

// Collects parse errors as "<file>: <json path>: <why>", the way scene data reports them.
class ParseContext : public LoadContext {
 public:
  ParseContext(const std::string& file, std::vector<std::string>& errors) : file_(file), errors_(errors) {}
  GameObject* ResolveObject(std::string_view) override {
    Error("object references are not allowed in an animation controller");
    return nullptr;
  }
  void Error(std::string message) override {
    std::string where = SubPath();
    errors_.push_back(file_ + ": " + (where.empty() ? "/" : where) + ": " + message);
    ++count;
  }
  int count = 0;

 private:
  const std::string& file_;
  std::vector<std::string>& errors_;
};

// Writes a field through its reflection and notes whether the value was refused.
class WriteContext : public LoadContext {
 public:
  GameObject* ResolveObject(std::string_view) override { return nullptr; }
  void Error(std::string message) override { error = std::move(message); }
  std::string error;
};

struct Scope {
  LoadContext& ctx;
  Scope(LoadContext& c, std::string part) : ctx(c) { ctx.Push(std::move(part)); }
  ~Scope() { ctx.Pop(); }
};

void CheckMembers(const Json& j, std::initializer_list<std::string_view> allowed, ParseContext& ctx) {
  for (auto it = j.begin(); it != j.end(); ++it)
    if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
      ctx.Error("unknown member '" + it.key() + "'");
}

// Optional members: absent leaves `out` as it is.
void ReadNumber(const Json& j, const char* key, float& out, float minimum, ParseContext& ctx) {
  auto it = j.find(key);
  if (it == j.end()) return;
  Scope s(ctx, key);
  if (!it->is_number()) return ctx.Error("expected a number, got " + detail::JsonTypeName(*it));
  float v = it->get<float>();
  if (!(v >= minimum) || !std::isfinite(v))
    return ctx.Error("must be at least " + ShortestDecimal(minimum) + ", got " + ShortestDecimal(v));
  out = v;
}

void ReadBool(const Json& j, const char* key, bool& out, ParseContext& ctx) {
  auto it = j.find(key);
  if (it == j.end()) return;
  Scope s(ctx, key);
  if (!it->is_boolean()) return ctx.Error("expected true or false, got " + detail::JsonTypeName(*it));
  out = it->get<bool>();
}

bool ReadString(const Json& j, const char* key, std::string& out, ParseContext& ctx, bool required) {
  auto it = j.find(key);
  if (it == j.end()) {
    if (required) ctx.Error(std::string("needs \"") + key + "\"");
    return false;
  }
  Scope s(ctx, key);
  if (!it->is_string()) {
    ctx.Error("expected a string, got " + detail::JsonTypeName(*it));
    return false;
  }
  out = it->get<std::string>();
  if (required && out.empty()) {
    ctx.Error("must not be empty");
    return false;
  }
  return true;
}

bool ParseProperty(std::string_view name, AnimProperty& out) {
  static constexpr std::pair<std::string_view, AnimProperty> kNames[] = {
      {"position", AnimProperty::Position}, {"rotation", AnimProperty::Rotation},
      {"scale", AnimProperty::Scale},       {"color", AnimProperty::Color},
      {"sprite", AnimProperty::Sprite}};
  for (auto& [n, p] : kNames)
    if (n == name) {
      out = p;
      return true;
    }
  return false;
}

const char* FieldOf(AnimProperty p) { return p == AnimProperty::Color ? "color" : "sprite"; }

// Reads one key's value for the curve's property; returns the number of axes it gave (2 or 3
// for vectors) or 0 when it is bad (reported).
int ReadKeyValue(const Json& v, AnimCurve& curve, AnimKey& key, ParseContext& ctx) {
  auto numbers = [&](size_t lo, size_t hi) -> int {
    if (!v.is_array() || v.size() < lo || v.size() > hi) return 0;
    for (size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_number()) return 0;
      key.value[i] = v[i].get<float>();
    }
    return static_cast<int>(v.size());
  };
  switch (curve.property) {
    case AnimProperty::Position:
      if (int n = numbers(2, 3)) return n;
      ctx.Error("expected a position [x, y] or [x, y, z]");
      return 0;
    case AnimProperty::Scale:
      if (v.is_number()) {  // uniform: fits a curve of either shape
        key.value[0] = key.value[1] = key.value[2] = v.get<float>();
        return 1;
      }
      if (int n = numbers(2, 3)) {
        if (n == 2) key.value[2] = 1;
        return n;
      }
      ctx.Error("expected a scale: a number, [x, y] or [x, y, z]");
      return 0;
    case AnimProperty::Rotation:
      if (v.is_number()) {
        key.value[0] = v.get<float>();
        return 1;
      }
      ctx.Error("expected an angle in degrees");
      return 0;
    case AnimProperty::Color: {
      Color c;
      int before = ctx.count;
      FieldCodec<Color>::Read(v, c, ctx);
      if (ctx.count != before) return 0;
      key.value[0] = c.r;
      key.value[1] = c.g;
      key.value[2] = c.b;
      key.value[3] = c.a;
      return 4;
    }
    case AnimProperty::Sprite:
      if (!v.is_string() || v.get<std::string>().empty()) {
        ctx.Error("expected a sprite name");
        return 0;
      }
      key.sprite = v.get<std::string>();
      if (!Assets::Exists("art/" + key.sprite + ".svg") && !Assets::Exists("art/" + key.sprite + ".png")) {
        ctx.Error("no sprite '" + key.sprite + "' in " + Assets::Path("art"));
        return 0;
      }
      return 1;
  }
  return 0;
}

void ParseCurve(const Json& j, AnimCurve& curve, float& lastTime, ParseContext& ctx) {
  if (!j.is_object()) return ctx.Error("expected a curve object");
  CheckMembers(j, {"path", "property", "component", "interpolation", "keys"}, ctx);
  ReadString(j, "path", curve.path, ctx, false);
  ReadString(j, "component", curve.component, ctx, false);
  std::string property;
  if (!ReadString(j, "property", property, ctx, true)) return;
  if (!ParseProperty(property, curve.property)) {
    Scope s(ctx, "property");
    ctx.Error("unknown property '" + property + "' (position, rotation, scale, color or sprite)");
    return;
  }
  if (!curve.component.empty() && curve.property != AnimProperty::Color && curve.property != AnimProperty::Sprite) {
    Scope s(ctx, "component");
    ctx.Error("only color and sprite curves name a component");
  }
  std::string interp;
  if (ReadString(j, "interpolation", interp, ctx, false)) {
    Scope s(ctx, "interpolation");
    if (interp == "linear") curve.interpolation = AnimInterpolation::Linear;
    else if (interp == "smooth") curve.interpolation = AnimInterpolation::Smooth;
    else if (interp == "step") curve.interpolation = AnimInterpolation::Step;
    else ctx.Error("unknown interpolation '" + interp + "' (linear, smooth or step)");
  }
  if (curve.property == AnimProperty::Sprite) curve.interpolation = AnimInterpolation::Step;

  auto keys = j.find("keys");
  if (keys == j.end()) return ctx.Error("needs \"keys\"");
  Scope s(ctx, "keys");
  if (!keys->is_array() || keys->empty()) return ctx.Error("expected a list of [time, value] keys");
  int axes = -1;
  for (size_t i = 0; i < keys->size(); ++i) {
    Scope k(ctx, std::to_string(i));
    const Json& kj = (*keys)[i];
    if (!kj.is_array() || kj.size() != 2 || !kj[0].is_number()) {
      ctx.Error("expected [time, value]");
      continue;
    }
    AnimKey key;
    key.time = kj[0].get<float>();
    if (!(key.time >= 0) || !std::isfinite(key.time)) {
      ctx.Error("a key's time must be at least 0");
      continue;
    }
    if (!curve.keys.empty() && key.time <= curve.keys.back().time) {
      ctx.Error("key times must increase (" + ShortestDecimal(key.time) + " after " +
                ShortestDecimal(curve.keys.back().time) + ")");
      continue;
    }
    int n = ReadKeyValue(kj[1], curve, key, ctx);
    if (n == 0) continue;
    // A curve keeps one shape, so that [x, y] keys never fight [x, y, z] ones over z.
    const bool uniform = curve.property == AnimProperty::Scale && n == 1;
    if (!uniform) {
      if (axes >= 0 && n != axes) {
        ctx.Error("every key of a curve needs the same number of axes");
        continue;
      }
      axes = n;
    }
    curve.keys.push_back(std::move(key));
    lastTime = std::max(lastTime, curve.keys.back().time);
  }
  if (axes == 2 && curve.property == AnimProperty::Position)
    for (auto& k : curve.keys) k.value[2] = NAN;  // keep the object's own z
  if (axes == 2 && curve.property == AnimProperty::Scale)
    for (auto& k : curve.keys) k.value[2] = NAN;
}

void ParseEvent(const Json& j, AnimEvent& e, float& lastTime, ParseContext& ctx) {
  if (!j.is_object()) return ctx.Error("expected an event object");
  CheckMembers(j, {"time", "function", "component", "arg"}, ctx);
  if (!j.contains("time")) ctx.Error("needs \"time\"");
  ReadNumber(j, "time", e.time, 0, ctx);
  ReadString(j, "function", e.function, ctx, true);
  ReadString(j, "component", e.component, ctx, false);
  if (auto a = j.find("arg"); a != j.end()) {
    Scope s(ctx, "arg");
    if (a->is_boolean()) e.arg = a->get<bool>();
    else if (a->is_number_integer()) e.arg = a->get<int>();
    else if (a->is_number()) e.arg = a->get<float>();
    else if (a->is_string()) e.arg = a->get<std::string>();
    else ctx.Error("expected a number, true or false, or a string");
  }
  lastTime = std::max(lastTime, e.time);
}

void ParseClip(const Json& j, AnimClip& clip, ParseContext& ctx) {
  if (!j.is_object()) return ctx.Error("expected a clip object");
  CheckMembers(j, {"length", "loop", "curves", "events"}, ctx);
  ReadBool(j, "loop", clip.loop, ctx);
  float last = 0;
  if (auto c = j.find("curves"); c != j.end()) {
    Scope s(ctx, "curves");
    if (!c->is_array()) {
      ctx.Error("expected a list of curves");
    } else {
      clip.curves.resize(c->size());
      for (size_t i = 0; i < c->size(); ++i) {
        Scope k(ctx, std::to_string(i));
        ParseCurve((*c)[i], clip.curves[i], last, ctx);
      }
    }
  }
  if (auto e = j.find("events"); e != j.end()) {
    Scope s(ctx, "events");
    if (!e->is_array()) {
      ctx.Error("expected a list of events");
    } else {
      clip.events.resize(e->size());
      for (size_t i = 0; i < e->size(); ++i) {
        Scope k(ctx, std::to_string(i));
        ParseEvent((*e)[i], clip.events[i], last, ctx);
      }
      std::stable_sort(clip.events.begin(), clip.events.end(),
                       [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    }
  }
  clip.length = last;
  if (j.contains("length")) {
    float length = -1;
    ReadNumber(j, "length", length, 0, ctx);
    if (length >= 0) {
      if (last > length) {
        Scope s(ctx, "length");
        ctx.Error("a key or event at " + ShortestDecimal(last) + " s lies beyond the clip's length of " +
                  ShortestDecimal(length) + " s");
      }
      clip.length = length;
    }
  }
}

// Parameters, then states, then transitions (which name both).
std::shared_ptr<AnimatorController> ParseController(const Json& j, ParseContext& ctx) {
  auto c = std::make_shared<AnimatorController>();
  if (!j.is_object()) {
    ctx.Error("expected a controller object");
    return c;
  }
  CheckMembers(j, {"comment", "generated", "parameters", "defaultState", "states", "transitions"}, ctx);

  if (auto p = j.find("parameters"); p != j.end()) {
    Scope s(ctx, "parameters");
    if (!p->is_array()) ctx.Error("expected a list of parameters");
    else
      for (size_t i = 0; i < p->size(); ++i) {
        Scope k(ctx, std::to_string(i));
        const Json& pj = (*p)[i];
        if (!pj.is_object()) {
          ctx.Error("expected a parameter object");
          continue;
        }
        CheckMembers(pj, {"name", "type", "default"}, ctx);
        AnimParameter param;
        std::string type;
        if (!ReadString(pj, "name", param.name, ctx, true) || !ReadString(pj, "type", type, ctx, true)) continue;
        if (type == "trigger") param.kind = AnimParameterKind::Trigger;
        else if (type == "bool") param.kind = AnimParameterKind::Bool;
        else {
          Scope t(ctx, "type");
          ctx.Error("unknown parameter type '" + type + "' (trigger or bool)");
          continue;
        }
        if (pj.contains("default")) {
          if (param.kind != AnimParameterKind::Bool) ctx.Error("only a bool has a default");
          else ReadBool(pj, "default", param.defaultValue, ctx);
        }
        if (c->FindParameter(param.name) >= 0) {
          ctx.Error("a second parameter named '" + param.name + "'");
          continue;
        }
        c->parameters.push_back(std::move(param));
      }
  }

  auto states = j.find("states");
  if (states == j.end() || !states->is_array() || states->empty()) {
    ctx.Error("needs \"states\": a list of at least one state");
    return c;
  }
  {
    Scope s(ctx, "states");
    for (size_t i = 0; i < states->size(); ++i) {
      Scope k(ctx, std::to_string(i));
      const Json& sj = (*states)[i];
      AnimState st;
      if (!sj.is_object()) ctx.Error("expected a state object");
      else {
        CheckMembers(sj, {"name", "speed", "clip"}, ctx);
        if (ReadString(sj, "name", st.name, ctx, true)) {
          if (st.name == kAnyState) ctx.Error("\"Any State\" is not a state's name");
          else if (c->FindState(st.name) >= 0) ctx.Error("a second state named '" + st.name + "'");
        }
        ReadNumber(sj, "speed", st.speed, 0, ctx);
        if (auto clip = sj.find("clip"); clip != sj.end()) {
          Scope cs(ctx, "clip");
          ParseClip(*clip, st.clip, ctx);
        }
      }
      c->states.push_back(std::move(st));  // kept even when bad, so indices stay those of the file
    }
  }

  std::string def;
  if (ReadString(j, "defaultState", def, ctx, false)) {
    c->defaultState = c->FindState(def);
    if (c->defaultState < 0) {
      Scope s(ctx, "defaultState");
      ctx.Error("no state named '" + def + "'");
      c->defaultState = 0;
    }
  }

  if (auto t = j.find("transitions"); t != j.end()) {
    Scope s(ctx, "transitions");
    if (!t->is_array()) ctx.Error("expected a list of transitions");
    else
      for (size_t i = 0; i < t->size(); ++i) {
        Scope k(ctx, std::to_string(i));
        const Json& tj = (*t)[i];
        if (!tj.is_object()) {
          ctx.Error("expected a transition object");
          continue;
        }
        CheckMembers(tj, {"from", "to", "conditions", "exitTime", "duration", "canTransitionToSelf"}, ctx);
        AnimTransition tr;
        std::string from, to;
        bool ok = ReadString(tj, "from", from, ctx, true) & ReadString(tj, "to", to, ctx, true);
        if (ok && from != kAnyState && (tr.from = c->FindState(from)) < 0) {
          Scope f(ctx, "from");
          ctx.Error("no state named '" + from + "' (or \"Any State\")");
          ok = false;
        }
        if (ok && (tr.to = c->FindState(to)) < 0) {
          Scope f(ctx, "to");
          ctx.Error("no state named '" + to + "'");
          ok = false;
        }
        if (tj.contains("exitTime")) {
          tr.hasExitTime = true;
          ReadNumber(tj, "exitTime", tr.exitTime, 0, ctx);
        }
        ReadNumber(tj, "duration", tr.duration, 0, ctx);
        ReadBool(tj, "canTransitionToSelf", tr.canTransitionToSelf, ctx);
        if (auto conds = tj.find("conditions"); conds != tj.end()) {
          Scope cs(ctx, "conditions");
          if (!conds->is_array()) ctx.Error("expected a list of conditions");
          else
            for (size_t n = 0; n < conds->size(); ++n) {
              Scope cn(ctx, std::to_string(n));
              const Json& cj = (*conds)[n];
              if (!cj.is_object()) {
                ctx.Error("expected a condition object");
                continue;
              }
              CheckMembers(cj, {"trigger", "bool", "equals"}, ctx);
              AnimCondition cond;
              std::string name;
              AnimParameterKind kind;
              if (cj.contains("trigger") == cj.contains("bool")) {
                ctx.Error("a condition names either a \"trigger\" or a \"bool\"");
                continue;
              }
              if (cj.contains("trigger")) {
                kind = AnimParameterKind::Trigger;
                if (!ReadString(cj, "trigger", name, ctx, true)) continue;
                if (cj.contains("equals")) ctx.Error("a trigger condition has no \"equals\"");
              } else {
                kind = AnimParameterKind::Bool;
                if (!ReadString(cj, "bool", name, ctx, true)) continue;
                ReadBool(cj, "equals", cond.value, ctx);
              }
              cond.parameter = c->FindParameter(name);
              if (cond.parameter < 0 || c->parameters[cond.parameter].kind != kind) {
                ctx.Error(std::string("no ") + (kind == AnimParameterKind::Trigger ? "trigger" : "bool") +
                          " parameter named '" + name + "'");
                continue;
              }
              tr.conditions.push_back(cond);
            }
        }
        if (tr.conditions.empty() && !tr.hasExitTime) {
          ctx.Error("a transition needs conditions or an exit time");
          ok = false;
        }
        if (ok) c->transitions.push_back(std::move(tr));
      }
    std::stable_partition(c->transitions.begin(), c->transitions.end(),
                          [](const AnimTransition& tr) { return tr.from < 0; });
  }
  return c;
}

std::unordered_map<std::string, std::shared_ptr<const AnimatorController>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> cache;
  return cache;
}

// The value of a curve at clip time `t`.
void Sample(const AnimCurve& curve, double t, float out[4]) {
  const auto& keys = curve.keys;
  auto next = std::upper_bound(keys.begin(), keys.end(), t,
                               [](double v, const AnimKey& k) { return v < k.time; });
  if (next == keys.begin() || next == keys.end()) {
    const AnimKey& k = next == keys.begin() ? keys.front() : keys.back();
    std::copy(k.value, k.value + 4, out);
    return;
  }
  const AnimKey& b = *next;
  const AnimKey& a = *(next - 1);
  float u = static_cast<float>((t - a.time) / (b.time - a.time));
  if (curve.interpolation == AnimInterpolation::Step) u = 0;
  else if (curve.interpolation == AnimInterpolation::Smooth) u = u * u * (3 - 2 * u);
  for (int i = 0; i < 4; ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * u;
}

// The key in force at clip time `t` (steps).
int KeyAt(const AnimCurve& curve, double t) {
  auto next = std::upper_bound(curve.keys.begin(), curve.keys.end(), t,
                               [](double v, const AnimKey& k) { return v < k.time; });
  return next == curve.keys.begin() ? 0 : static_cast<int>(next - curve.keys.begin()) - 1;
}

}  // namespace

// ---- controllers ----------------------------------------------------------------------------

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const Json& j, const std::string& file,
                                                                    std::vector<std::string>& errors) {
  ParseContext ctx(file, errors);
  std::shared_ptr<AnimatorController> c = ParseController(j, ctx);
  if (ctx.count > 0) return nullptr;
  c->file = file;
  return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view relPath,
                                                                   std::vector<std::string>& errors) {
  std::string key(relPath);
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::string text, error;
  if (!Assets::Read(relPath, text, &error)) {
    errors.push_back(error);
    return nullptr;
  }
  const std::string file = Assets::Path(relPath);
  Json j;
  try {
    j = Json::parse(text);
  } catch (const Json::parse_error& e) {
    errors.push_back(file + ": not valid JSON at byte " + std::to_string(e.byte) + ": " + e.what());
    return nullptr;
  }
  auto c = Parse(j, file, errors);
  if (c) cache.emplace(key, c);
  return c;
}

void AnimatorController::ClearCache() { Cache().clear(); }

int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

void FieldCodec<AnimatorControllerAsset>::Read(const Json& j, AnimatorControllerAsset& out, LoadContext& ctx) {
  if (j.is_null()) {
    out = {};
    return;
  }
  if (!j.is_string()) return ctx.Error("expected the path of a controller file, got " + detail::JsonTypeName(j));
  std::vector<std::string> errors;
  auto c = AnimatorController::Load(j.get<std::string>(), errors);
  for (const std::string& e : errors) ctx.Error(e);
  if (!c) return;
  out.path = j.get<std::string>();
  out.controller = std::move(c);
}

// ---- the component --------------------------------------------------------------------------

void Animator::Reflect(Reflector<Animator>& r) {
  r.Field("controller", &Animator::controller)
      .Field("speed", &Animator::speed)
      .Field("unscaledTime", &Animator::unscaledTime)
      .Field("keepStateOnDisable", &Animator::keepStateOnDisable)
      .Method("SetTrigger", &Animator::SetTrigger)
      .Method("ResetTrigger", &Animator::ResetTrigger)
      .Method("Play", &Animator::Play);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
  controller.path = c ? c->file : std::string();
  controller.controller = std::move(c);
  Restart();
}

void Animator::Restart() {
  const AnimatorController* c = controllerData();
  valuesFor_ = c;
  values_.assign(c ? c->parameters.size() : 0, 0);
  if (c)
    for (size_t i = 0; i < c->parameters.size(); ++i) values_[i] = c->parameters[i].defaultValue;
  state_ = -1;
  time_ = previousTime_ = 0;
  ended_ = blending_ = bound_ = false;
  targets_.clear();
  ++generation_;
}

void Animator::EnsureValues() {
  if (valuesFor_ != controllerData()) Restart();
}

void Animator::OnEnabled() {
  if (wasDisabled_ && !keepStateOnDisable) Restart();
  world().Get<AnimatorSystem>().Add(*this);
}

void Animator::OnDisabled() {
  wasDisabled_ = true;
  if (AnimatorSystem* s = world().TryGet<AnimatorSystem>()) s->Remove(*this);
}

void Animator::OnDestroyed() {
  if (AnimatorSystem* s = world().TryGet<AnimatorSystem>()) s->Remove(*this);
}

int Animator::Parameter(const std::string& name, AnimParameterKind kind) const {
  const AnimatorController* c = controllerData();
  int i = c ? c->FindParameter(name) : -1;
  if (i >= 0 && c->parameters[i].kind == kind) return i;
  std::string key = "param:" + name;
  if (std::find(warned_.begin(), warned_.end(), key) == warned_.end()) {
    warned_.push_back(key);
    Log::Warning("anim", "'{0}': the animator has no {1} parameter '{2}'", gameObject().Path(),
                 kind == AnimParameterKind::Trigger ? "trigger" : "bool", name);
  }
  return -1;
}

void Animator::SetTrigger(const std::string& name) {
  EnsureValues();
  int i = Parameter(name, AnimParameterKind::Trigger);
  if (i >= 0 && static_cast<size_t>(i) < values_.size()) values_[i] = 1;
}

void Animator::ResetTrigger(const std::string& name) {
  EnsureValues();
  int i = Parameter(name, AnimParameterKind::Trigger);
  if (i >= 0 && static_cast<size_t>(i) < values_.size()) values_[i] = 0;
}

bool Animator::GetTrigger(const std::string& name) const {
  int i = Parameter(name, AnimParameterKind::Trigger);
  return i >= 0 && valuesFor_ == controllerData() && values_[i];
}

void Animator::SetBool(const std::string& name, bool value) {
  EnsureValues();
  int i = Parameter(name, AnimParameterKind::Bool);
  if (i >= 0 && static_cast<size_t>(i) < values_.size()) values_[i] = value;
}

bool Animator::GetBool(const std::string& name) const {
  int i = Parameter(name, AnimParameterKind::Bool);
  if (i < 0) return false;
  return valuesFor_ == controllerData() ? values_[i] != 0 : controllerData()->parameters[i].defaultValue;
}

void Animator::Play(const std::string& state) {
  const AnimatorController* c = controllerData();
  int s = c ? c->FindState(state) : -1;
  if (s < 0) {
    Log::Warning("anim", "'{0}': Play: the animator has no state '{1}'", gameObject().Path(), state);
    return;
  }
  EnsureValues();
  if (!bound_) Bind();
  Enter(s, nullptr);
}

std::string_view Animator::currentState() const {
  const AnimatorController* c = controllerData();
  return c && state_ >= 0 ? std::string_view(c->states[state_].name) : std::string_view();
}

float Animator::normalizedTime() const {
  const AnimatorController* c = controllerData();
  if (!c || state_ < 0) return 0;
  float length = c->states[state_].clip.length;
  if (length <= 0) return ended_ ? 1.0f : 0.0f;
  return static_cast<float>(time_ / length);
}

// Finds what each curve of each state writes to. Done when the animator first runs, so that
// the children of a template clone exist by then.
void Animator::Bind() {
  const AnimatorController* c = controllerData();
  bound_ = true;
  targets_.assign(c ? c->states.size() : 0, {});
  if (!c) return;
  GameObject& root = gameObject();
  for (size_t s = 0; s < c->states.size(); ++s) {
    const AnimClip& clip = c->states[s].clip;
    targets_[s].resize(clip.curves.size());
    for (size_t i = 0; i < clip.curves.size(); ++i) {
      const AnimCurve& curve = clip.curves[i];
      Target& t = targets_[s][i];
      GameObject* o = &root;
      if (!curve.path.empty()) {
        Transform* tr = root.transform().Find(curve.path);
        o = tr ? &tr->gameObject() : nullptr;
      }
      if (!o) {
        Log::Warning("anim", "'{0}': {1}: no child '{2}' to animate", root.Path(), c->file, curve.path);
        continue;
      }
      if (curve.property == AnimProperty::Color || curve.property == AnimProperty::Sprite) {
        const char* field = FieldOf(curve.property);
        for (auto& comp : o->components()) {
          const TypeInfo* type = comp->type();
          if (!type || (!curve.component.empty() && type->name != curve.component)) continue;
          if (const FieldInfo* f = type->FindField(field)) {
            t.component = comp.get();
            t.field = f;
            break;
          }
        }
        if (!t.component) {
          Log::Warning("anim", "'{0}': {1}: no component{2} with a '{3}' to animate", o->Path(), c->file,
                       curve.component.empty() ? std::string() : " '" + curve.component + "'", field);
          continue;
        }
      }
      t.object = o->handle();
    }
  }
}

void Animator::Enter(int state, const AnimTransition* via) {
  const AnimatorController* c = controllerData();
  const AnimClip& clip = c->states[state].clip;
  blending_ = via && via->duration > 0 && state_ >= 0;
  if (blending_) {
    // The pose at this moment, to blend from.
    blendTime_ = 0;
    blendDuration_ = via->duration;
    blendFrom_.assign(clip.curves.size() * 4, 0);
    for (size_t i = 0; i < clip.curves.size(); ++i) {
      GameObject* o = world().Find(targets_[state][i].object);
      if (!o) continue;
      float* v = &blendFrom_[i * 4];
      Transform& tr = o->transform();
      switch (clip.curves[i].property) {
        case AnimProperty::Position: {
          Vec3 p = tr.localPosition();
          v[0] = p.x, v[1] = p.y, v[2] = p.z;
          break;
        }
        case AnimProperty::Rotation: v[0] = tr.localRotation().ZAngle(); break;
        case AnimProperty::Scale: {
          Vec3 s = tr.localScale();
          v[0] = s.x, v[1] = s.y, v[2] = s.z;
          break;
        }
        case AnimProperty::Color: {
          const Target& t = targets_[state][i];
          Json j = t.field->write(t.component->type()->fromComponent(t.component));
          if (j.is_array())
            for (size_t k = 0; k < 4 && k < j.size(); ++k) v[k] = j[k].is_number() ? j[k].get<float>() : 1.0f;
          break;
        }
        case AnimProperty::Sprite: break;
      }
    }
  }
  state_ = state;
  time_ = previousTime_ = 0;
  ended_ = false;
  for (Target& t : targets_[state]) t.lastKey = -1;
  ++generation_;
}

void Animator::Advance(float seconds) {
  if (!isActiveAndEnabled() || !controllerData()) return;
  // Held for the whole step: an event may swap the controller.
  std::shared_ptr<const AnimatorController> keep = controller.controller;
  EnsureValues();
  if (!bound_) Bind();
  if (state_ < 0) Enter(keep->defaultState, nullptr);
  const float dt = seconds * std::max(0.0f, speed);
  const bool undisturbed = AdvanceTime(dt * keep->states[state_].speed);
  if (!isActiveAndEnabled() || state_ < 0 || controller.controller != keep) return;
  if (undisturbed) {
    if (blending_) {
      blendTime_ += dt;
      if (blendTime_ >= blendDuration_) blending_ = false;
    }
    if (!blending_)
      if (const AnimTransition* t = FindTransition()) {
        for (const AnimCondition& cond : t->conditions)
          if (keep->parameters[cond.parameter].kind == AnimParameterKind::Trigger) values_[cond.parameter] = 0;
        Enter(t->to, t);
      }
  }
  ApplyPose();
}

// Moves the clip time on and fires the events passed; false when an event changed the state
// or switched the animator off.
bool Animator::AdvanceTime(float step) {
  const AnimClip& clip = controllerData()->states[state_].clip;
  previousTime_ = time_;
  if (!(step > 0)) return true;
  time_ += step;
  const double length = clip.length;
  if (length <= 0) {
    if (ended_) return true;
    ended_ = true;
    return FireEvents(0, 0, true);
  }
  if (clip.loop) return FireEvents(previousTime_, time_, false);
  if (ended_) return true;
  if (time_ >= length) {
    ended_ = true;
    return FireEvents(previousTime_, length, true);
  }
  return FireEvents(previousTime_, time_, false);
}

// Events at clip times in [from, to) of the unwrapped time (to included at a clip's end): each
// pass of a looping clip fires its events again, in order.
bool Animator::FireEvents(double from, double to, bool includeEnd) {
  const AnimClip& clip = controllerData()->states[state_].clip;
  if (clip.events.empty()) return true;
  const uint32_t generation = generation_;
  auto fire = [&](const AnimEvent& e) {
    FireEvent(e);
    return generation_ == generation && isActiveAndEnabled();
  };
  if (!clip.loop || clip.length <= 0) {
    for (const AnimEvent& e : clip.events)
      if (e.time >= from && (e.time < to || (includeEnd && e.time <= to)))
        if (!fire(e)) return false;
    return true;
  }
  const double length = clip.length;
  // From the pass before, for an event at the very end of a pass that ended exactly at `from`.
  long first = std::max(0L, static_cast<long>(std::floor(from / length)) - 1);
  long last = static_cast<long>(std::floor(to / length));
  first = std::max(first, last - 64);  // a huge step: only the latest passes
  for (long k = first; k <= last; ++k)
    for (const AnimEvent& e : clip.events) {
      double at = k * length + e.time;
      if (at >= from && at < to)
        if (!fire(e)) return false;
    }
  return true;
}

bool Animator::FireEvent(const AnimEvent& e) {
  for (auto& comp : gameObject().components()) {
    const TypeInfo* t = comp->type();
    if (!t || (!e.component.empty() && t->name != e.component)) continue;
    if (t->FindMethod(e.function)) return InvokeMethod(*comp, e.function, e.arg);
  }
  std::string key = "event:" + e.component + "." + e.function;
  if (std::find(warned_.begin(), warned_.end(), key) == warned_.end()) {
    warned_.push_back(key);
    Log::Warning("anim", "'{0}': animation event '{1}' has no receiver{2}", gameObject().Path(), e.function,
                 e.component.empty() ? std::string() : " of type '" + e.component + "'");
  }
  return false;
}

bool Animator::ConditionsHold(const AnimTransition& t) const {
  for (const AnimCondition& c : t.conditions) {
    const bool set = values_[c.parameter] != 0;
    if (controllerData()->parameters[c.parameter].kind == AnimParameterKind::Trigger ? !set : set != c.value)
      return false;
  }
  return true;
}

const AnimTransition* Animator::FindTransition() const {
  const AnimatorController* c = controllerData();
  const float length = c->states[state_].clip.length;
  const bool loop = c->states[state_].clip.loop && length > 0;
  const double now = normalizedTime();
  const double before = length > 0 ? previousTime_ / length : 0;
  for (const AnimTransition& t : c->transitions) {
    if (t.from >= 0 ? t.from != state_ : (t.to == state_ && !t.canTransitionToSelf)) continue;
    if (t.hasExitTime) {
      if (loop && t.exitTime < 1) {
        // Met once a pass, when the time goes past the point; not again until the next pass.
        double k = std::max(0.0, std::ceil(before - t.exitTime));
        if (!(t.exitTime + k < now)) continue;
      } else if (now < t.exitTime) {
        continue;
      }
    }
    if (ConditionsHold(t)) return &t;
  }
  return nullptr;
}

void Animator::ApplyPose() {
  const AnimatorController* c = controllerData();
  const AnimClip& clip = c->states[state_].clip;
  double t = 0;
  if (clip.length > 0) t = clip.loop ? std::fmod(time_, static_cast<double>(clip.length)) : std::min<double>(time_, clip.length);
  const float w = blending_ ? Clamp01(blendTime_ / blendDuration_) : 1.0f;
  for (size_t i = 0; i < clip.curves.size(); ++i) {
    const AnimCurve& curve = clip.curves[i];
    Target& target = targets_[state_][i];
    GameObject* o = world().Find(target.object);
    if (!o || target.broken) continue;
    Transform& tr = o->transform();
    if (curve.property == AnimProperty::Sprite) {
      int k = KeyAt(curve, t);
      if (k == target.lastKey) continue;
      target.lastKey = k;
      WriteContext ctx;
      target.field->read(target.component->type()->fromComponent(target.component), Json(curve.keys[k].sprite), ctx);
      if (!ctx.error.empty()) {
        target.broken = true;
        Log::Warning("anim", "'{0}': {1}: sprite '{2}': {3}", o->Path(), c->file, curve.keys[k].sprite, ctx.error);
      }
      continue;
    }
    float v[4];
    Sample(curve, t, v);
    if (w < 1) {
      const float* from = &blendFrom_[i * 4];
      if (curve.property == AnimProperty::Rotation) {
        v[0] = from[0] + std::remainder(v[0] - from[0], 360.0f) * w;  // the shortest way
      } else {
        for (int k = 0; k < 4; ++k) v[k] = from[k] + (v[k] - from[k]) * w;
      }
    }
    switch (curve.property) {
      case AnimProperty::Position: {
        Vec3 p = tr.localPosition();
        tr.SetLocalPosition({v[0], v[1], std::isnan(v[2]) ? p.z : v[2]});
        break;
      }
      case AnimProperty::Rotation: tr.SetLocalRotation(Quat::Z(v[0])); break;
      case AnimProperty::Scale: {
        Vec3 s = tr.localScale();
        tr.SetLocalScale({v[0], v[1], std::isnan(v[2]) ? s.z : v[2]});
        break;
      }
      case AnimProperty::Color: {
        if (std::equal(v, v + 4, target.last)) break;
        std::copy(v, v + 4, target.last);
        WriteContext ctx;
        target.field->read(target.component->type()->fromComponent(target.component),
                           Json::array({v[0], v[1], v[2], v[3]}), ctx);
        if (!ctx.error.empty()) {
          target.broken = true;
          Log::Warning("anim", "'{0}': {1}: colour: {2}", o->Path(), c->file, ctx.error);
        }
        break;
      }
      case AnimProperty::Sprite: break;
    }
  }
}

// ---- the system -----------------------------------------------------------------------------

void AnimatorSystem::Add(Animator& a) {
  if (a.systemIndex_ >= 0) return;
  a.systemIndex_ = static_cast<int>(animators_.size());
  animators_.push_back(&a);
  ++live_;
}

void AnimatorSystem::Remove(Animator& a) {
  if (a.systemIndex_ < 0) return;
  animators_[a.systemIndex_] = nullptr;
  a.systemIndex_ = -1;
  --live_;
  if (!walking_) {
    while (!animators_.empty() && !animators_.back()) animators_.pop_back();
  }
}

void AnimatorSystem::LateUpdate() {
  const TimeState& time = world_.time();
  walking_ = true;
  const size_t count = animators_.size();  // animators started by events wait for the next frame
  for (size_t i = 0; i < count; ++i)
    if (Animator* a = animators_[i]) a->Advance(a->unscaledTime ? time.unscaledDeltaTime : time.deltaTime);
  walking_ = false;
  if (live_ == animators_.size()) return;
  size_t w = 0;
  for (Animator* a : animators_)
    if (a) {
      a->systemIndex_ = static_cast<int>(w);
      animators_[w++] = a;
    }
  animators_.resize(w);
}

}  // namespace engine
