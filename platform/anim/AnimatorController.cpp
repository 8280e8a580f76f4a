// Controller files: read into records through the reflection (member names, types, ranges and
// required members are checked there, with the loader's messages), then turned into an
// AnimatorController by a few named steps that resolve names and key values.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/anim/Animator.h"
#include "platform/data/Assets.h"

namespace engine {
namespace {

// Reserved name: BuildStates refuses a state called this, and BuildTransition matches it to leave
// `from` at -1 instead of looking it up.
constexpr const char* kAnyState = "Any State";

// ---- the file's form ------------------------------------------------------------------------

// A member kept as the JSON it is (a key list, read once its curve's property is known). Points
// into the parsed document, which outlives the records.
struct RawJsonCodec {
  // Stores the address of the JSON node, not a copy, so the document given to Parse must stay
  // alive and unmoved until ReadKeys has gone through the keys.
  static void Read(const Json& j, const Json*& out, LoadContext&) { out = &j; }
  static void Copy(const Json* const& s, const Json*& d, const CloneMap&) { d = s; }
  static Json Write(const Json* const& v) { return v ? *v : Json(); }
};

struct ParameterData {
  std::string name;
  AnimParameterKind type = AnimParameterKind::Trigger;
  // Optional so that BuildParameters can tell an absent default from an explicit false; on a
  // trigger even "default": false is an error.
  std::optional<bool> defaultValue;
  static void Reflect(Reflector<ParameterData>& r) {
    r.Field("name", &ParameterData::name, Rule().Required().Doc("the name code and conditions use"))
        .Field("type", &ParameterData::type, Rule().Required().Doc("trigger or bool"))
        .Field("default", &ParameterData::defaultValue, Rule().Doc("bools: the value at the start; false"));
  }
};

struct CurveData {
  std::string path;
  std::string component;
  AnimProperty property = AnimProperty::Position;
  AnimInterpolation interpolation = AnimInterpolation::Linear;
  // Points into the document being parsed. The form of the list depends on `property`, and members
  // may come in any order, so ReadKeys interprets it once the whole record is read.
  const Json* keys = nullptr;
  static void Reflect(Reflector<CurveData>& r) {
    r.Field("path", &CurveData::path, Rule().Doc("child of the animated object; empty: the object"))
        .Field("property", &CurveData::property, Rule().Required().Doc("what the curve moves"))
        .Field("component", &CurveData::component, Rule().Doc("colour and sprite curves: the component type"))
        .Field("interpolation", &CurveData::interpolation, Rule().Doc("between keys: linear, smooth or step"))
        .FieldAs<RawJsonCodec>("keys", &CurveData::keys, Rule().Required().Doc("[time in s, value] pairs"));
  }
};

struct EventData {
  float time = 0;
  std::string function;
  std::string component;
  Arg arg;
  static void Reflect(Reflector<EventData>& r) {
    r.Field("time", &EventData::time, Rule().Required().Min(0).Doc("seconds into the clip"))
        .Field("function", &EventData::function, Rule().Required().Doc("operation of the animated object"))
        .Field("component", &EventData::component, Rule().Doc("the component type; empty: the first that has it"))
        .Field("arg", &EventData::arg, Rule().Doc("passed to the operation"));
  }
};

struct ClipData {
  // Absent means the clip ends at its last key or event. An explicit 0 is different: it is kept as
  // the length, and then a key or event later than 0 is an error.
  std::optional<float> length;
  bool loop = false;
  std::vector<CurveData> curves;
  std::vector<EventData> events;
  static void Reflect(Reflector<ClipData>& r) {
    r.Field("length", &ClipData::length, Rule().Min(0).Doc("seconds of one pass; default: the last key or event"))
        .Field("loop", &ClipData::loop, Rule().Doc("plays over and over"))
        .Field("curves", &ClipData::curves)
        .Field("events", &ClipData::events);
  }
};

struct StateData {
  std::string name;
  float speed = 1;
  ClipData clip;
  static void Reflect(Reflector<StateData>& r) {
    r.Field("name", &StateData::name, Rule().Required().Doc("the state's name"))
        .Field("speed", &StateData::speed, Rule().Min(0).Doc("multiplies the clip's time"))
        .Field("clip", &StateData::clip);
  }
};

// All three members are optional here because the reflection checks each member by itself;
// BuildCondition enforces that exactly one of trigger and bool is given.
struct ConditionData {
  std::optional<std::string> trigger;
  std::optional<std::string> boolean;
  std::optional<bool> equals;
  static void Reflect(Reflector<ConditionData>& r) {
    r.Field("trigger", &ConditionData::trigger, Rule().Doc("a trigger that must be set"))
        .Field("bool", &ConditionData::boolean, Rule().Doc("a bool that must equal \"equals\""))
        .Field("equals", &ConditionData::equals, Rule().Doc("the bool's value; true"));
  }
};

struct TransitionData {
  std::string from;
  std::string to;
  std::vector<ConditionData> conditions;
  // Optional because 0 is a valid exit time: presence, not the value, decides `hasExitTime`.
  std::optional<float> exitTime;
  float duration = 0;
  bool canTransitionToSelf = true;
  static void Reflect(Reflector<TransitionData>& r) {
    r.Field("from", &TransitionData::from, Rule().Required().Doc("a state or \"Any State\""))
        .Field("to", &TransitionData::to, Rule().Required().Doc("the state it leads to"))
        .Field("conditions", &TransitionData::conditions)
        .Field("exitTime", &TransitionData::exitTime, Rule().Min(0).Doc("normalised time of the source state"))
        .Field("duration", &TransitionData::duration, Rule().Min(0).Doc("seconds of blending"))
        .Field("canTransitionToSelf", &TransitionData::canTransitionToSelf, Rule().Doc("Any State: may restart its target"));
  }
};

struct ControllerData {
  std::string comment;
  std::string generated;
  std::vector<ParameterData> parameters;
  std::optional<std::string> defaultState;
  std::vector<StateData> states;
  std::vector<TransitionData> transitions;
  static void Reflect(Reflector<ControllerData>& r) {
    r.Field("comment", &ControllerData::comment, Rule().Doc("what the controller is for"))
        .Field("generated", &ControllerData::generated, Rule().Doc("the tool that wrote the file"))
        .Field("parameters", &ControllerData::parameters)
        .Field("defaultState", &ControllerData::defaultState, Rule().Doc("the first state; default: the first listed"))
        .Field("states", &ControllerData::states, Rule().Required())
        .Field("transitions", &ControllerData::transitions);
  }
};

// ---- messages -------------------------------------------------------------------------------

// Collects errors as "<file>: <json path>: <why>", the way scene data reports them.
class ParseContext : public LoadContext {
 public:
  // Keeps references only, so the file name and the error list must outlive the context; in Parse
  // both belong to the caller.
  ParseContext(const std::string& file, std::vector<std::string>& errors) : file_(file), errors_(errors) {}
  // A controller is shared by many animators and belongs to no scene, so there is no object a
  // reference could be resolved to.
  GameObject* ResolveObject(std::string_view) override {
    Error("object references are not allowed in an animation controller");
    return nullptr;
  }

 protected:
  // The path comes from the scopes open at this moment, so a step has to open its At before it
  // reports. A problem at the top of the file has an empty path and is shown as "/".
  void Report(std::string message) override {
    std::string where = SubPath();
    errors_.push_back(file_ + ": " + (where.empty() ? "/" : where) + ": " + message);
  }

 private:
  const std::string& file_;
  std::vector<std::string>& errors_;
};

using At = LoadContext::Scope;

// ---- the steps ------------------------------------------------------------------------------

// Reads one key's value for the curve's property; returns the number of axes it gave (2 or 3
// for vectors, 1 for a number) or 0 when it is bad (reported).
int ReadKeyValue(const Json& v, const AnimCurve& curve, AnimKey& key, LoadContext& ctx) {
  // Checks the whole shape before converting anything, so a wrong list gets a single message
  // saying what was expected. The `ok &&` in the loop keeps a value that is no array from being
  // indexed.
  auto numbers = [&](size_t lo, size_t hi, const char* what) -> int {
    bool ok = v.is_array() && v.size() >= lo && v.size() <= hi;
    for (size_t i = 0; ok && i < v.size(); ++i) ok = v[i].is_number();
    if (!ok) {
      ctx.Error(what);
      return 0;
    }
    for (size_t i = 0; i < v.size(); ++i)
      if (!detail::ReadFloat(v[i], key.value[i], ctx)) return 0;
    return static_cast<int>(v.size());
  };
  switch (curve.property) {
    case AnimProperty::Position:
      // With [x, y] the third value is still 0 here; ReadKeys turns it into NaN once it knows the
      // curve has two axes.
      return numbers(2, 3, "expected a position [x, y] or [x, y, z]");
    case AnimProperty::Scale:
      if (v.is_number()) {  // uniform: fits a curve of either shape
        if (!detail::ReadFloat(v, key.value[0], ctx)) return 0;
        // One number scales all three axes: 1.1 becomes (1.1, 1.1, 1.1). The count of 1 tells
        // ReadKeys that the key may stand beside keys of two or three axes.
        key.value[1] = key.value[2] = key.value[0];
        return 1;
      }
      if (int n = numbers(2, 3, "expected a scale: a number, [x, y] or [x, y, z]")) {
        // A neutral z until ReadKeys marks the z of a two-axis curve as the object's own.
        if (n == 2) key.value[2] = 1;
        return n;
      }
      return 0;
    case AnimProperty::Rotation:
      if (!v.is_number()) {
        ctx.Error("expected an angle in degrees");
        return 0;
      }
      return detail::ReadFloat(v, key.value[0], ctx) ? 1 : 0;
    case AnimProperty::Color: {
      Color c;
      // The codec returns nothing, so failure shows only as a higher error count. Comparing with
      // the count from before keeps an error in an earlier key from condemning this one.
      const int before = ctx.errorCount();
      FieldCodec<Color>::Read(v, c, ctx);
      if (ctx.errorCount() != before) return 0;
      key.value[0] = c.r, key.value[1] = c.g, key.value[2] = c.b, key.value[3] = c.a;
      return 4;
    }
    case AnimProperty::Sprite:
      if (!v.is_string() || v.get<std::string>().empty()) {
        ctx.Error("expected a sprite name");
        return 0;
      }
      key.sprite = v.get<std::string>();
      // The name has no extension: "enemy_ground_body" is accepted when either
      // art/enemy_ground_body.svg or art/enemy_ground_body.png exists. Parsing therefore depends
      // on the data root, and a missing picture is found at load time, not during play.
      if (!Assets::Exists("art/" + key.sprite + ".svg") && !Assets::Exists("art/" + key.sprite + ".png")) {
        ctx.Error("no sprite '" + key.sprite + "' in " + Assets::Path("art"));
        return 0;
      }
      return 1;
  }
  return 0;
}

// [time, value] pairs, times increasing, every key of the curve with the same number of axes.
void ReadKeys(const Json& keys, AnimCurve& curve, LoadContext& ctx) {
  At at(ctx, "keys");
  if (!keys.is_array() || keys.empty()) return ctx.Error("expected a list of [time, value] keys");
  // Number of axes the curve has settled on; -1 until a key that is not a uniform scale has been
  // accepted.
  int axes = -1;
  for (size_t i = 0; i < keys.size(); ++i) {
    At k(ctx, std::to_string(i));
    const Json& kj = keys[i];
    if (!kj.is_array() || kj.size() != 2 || !kj[0].is_number()) {
      ctx.Error("expected [time, value]");
      continue;
    }
    AnimKey key;
    if (!detail::ReadFloat(kj[0], key.time, ctx)) continue;
    // Written as a negation so that NaN is refused too; `key.time < 0` would be false for it.
    if (!(key.time >= 0)) {
      ctx.Error("a key's time must be at least 0");
      continue;
    }
    // Compares with the last accepted key, and equal times are refused, so neighbouring keys
    // always have a gap above zero. With times 0, 0.5, 0.2, 0.4 both 0.2 and 0.4 are reported,
    // each against 0.5.
    if (!curve.keys.empty() && key.time <= curve.keys.back().time) {
      ctx.Error("key times must increase (" + ShortestDecimal(key.time) + " after " +
                ShortestDecimal(curve.keys.back().time) + ")");
      continue;
    }
    const int n = ReadKeyValue(kj[1], curve, key, ctx);
    if (n == 0) continue;
    // A curve keeps one shape, so that [x, y] keys never fight [x, y, z] ones over z.
    const bool uniform = curve.property == AnimProperty::Scale && n == 1;
    // Uniform scales take no part in the count. In [[0, 1], [0.3, [1.1, 0.9]]] the first key
    // leaves `axes` at -1 and the second sets it to 2; a later [1, 1, 1] would be an error.
    if (!uniform) {
      if (axes >= 0 && n != axes) {
        ctx.Error("every key of a curve needs the same number of axes");
        continue;
      }
      axes = n;
    }
    curve.keys.push_back(std::move(key));
  }
  // Decided after the loop because a uniform key may come before the first [x, y] key. In a
  // two-axis curve every key gets NaN for z, uniform ones included; a scale curve of plain numbers
  // only leaves `axes` at -1 and so scales z as well.
  const bool keepOwnZ = axes == 2 && (curve.property == AnimProperty::Position || curve.property == AnimProperty::Scale);
  if (keepOwnZ)
    for (auto& k : curve.keys) k.value[2] = NAN;
}

void BuildCurve(const CurveData& data, AnimCurve& curve, LoadContext& ctx) {
  curve.path = data.path;
  curve.component = data.component;
  curve.property = data.property;
  const bool namesComponent = curve.property == AnimProperty::Color || curve.property == AnimProperty::Sprite;
  // Reported without returning, so that errors in the curve's keys are found in the same run.
  if (!curve.component.empty() && !namesComponent) {
    At at(ctx, "component");
    ctx.Error("only color and sprite curves name a component");
  }
  // Names cannot be blended, so sprite curves step whatever the file asks for, without an error.
  curve.interpolation = curve.property == AnimProperty::Sprite ? AnimInterpolation::Step : data.interpolation;
  if (data.keys) ReadKeys(*data.keys, curve, ctx);
}

void BuildClip(const ClipData& data, AnimClip& clip, LoadContext& ctx) {
  clip.loop = data.loop;
  float last = 0;  // the last key or event
  // Sized up front so that clip.curves[i] belongs to data.curves[i], even when the curve turns out
  // bad.
  clip.curves.resize(data.curves.size());
  for (size_t i = 0; i < data.curves.size(); ++i) {
    // The two scopes open from left to right and close in reverse, which gives the path
    // "curves/<i>"; swapping them would garble the messages.
    At at(ctx, "curves"), index(ctx, std::to_string(i));
    BuildCurve(data.curves[i], clip.curves[i], ctx);
    // Times increase within a curve, so its last key is its latest. The check is needed because a
    // curve whose keys were all refused is empty here, and back() on it would be undefined.
    if (!clip.curves[i].keys.empty()) last = std::max(last, clip.curves[i].keys.back().time);
  }
  for (const EventData& e : data.events) {
    clip.events.push_back({e.time, e.function, e.component, e.arg});
    last = std::max(last, e.time);
  }
  // Stable, so events at the same time keep their order in the file: A at 0.3, B at 0.1 and C at
  // 0.3 become B, A, C.
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
  // Keys up to 0.6 and an event at 0.8 give a length of 0.8 when the file names none; a clip
  // without curves and events gets 0, a still pose.
  clip.length = data.length.value_or(last);
  // Only a stated length can be too short. A key exactly at the end is allowed: with a length of
  // 0.6 a key at 0.6 passes and one at 0.7 is an error.
  if (data.length && last > *data.length) {
    At at(ctx, "length");
    ctx.Error("a key or event at " + ShortestDecimal(last) + " s lies beyond the clip's length of " +
              ShortestDecimal(*data.length) + " s");
  }
}

void BuildParameters(const ControllerData& data, AnimatorController& c, LoadContext& ctx) {
  At at(ctx, "parameters");
  for (size_t i = 0; i < data.parameters.size(); ++i) {
    At index(ctx, std::to_string(i));
    const ParameterData& p = data.parameters[i];
    if (p.defaultValue && p.type != AnimParameterKind::Bool) ctx.Error("only a bool has a default");
    // Looks among the parameters added so far, so the first of two equal names stays and the
    // second gets the error. Skipping shifts later indices, which does no harm since Parse then
    // rejects the file.
    if (c.FindParameter(p.name) >= 0) {
      ctx.Error("a second parameter named '" + p.name + "'");
      continue;
    }
    c.parameters.push_back({p.name, p.type, p.defaultValue.value_or(false)});
  }
}

// Has to run before ChooseDefaultState and BuildTransitions, which turn state names into indices
// in c.states.
void BuildStates(const ControllerData& data, AnimatorController& c, LoadContext& ctx) {
  At at(ctx, "states");
  // Required() asks only for the member to be there; this refuses an empty list, so that a
  // finished controller always has a state to start in.
  if (data.states.empty()) return ctx.Error("needs at least one state");
  for (size_t i = 0; i < data.states.size(); ++i) {
    At index(ctx, std::to_string(i));
    const StateData& s = data.states[i];
    if (s.name == kAnyState) ctx.Error("\"Any State\" is not a state's name");
    else if (c.FindState(s.name) >= 0) ctx.Error("a second state named '" + s.name + "'");
    AnimState state{s.name, s.speed, {}};
    {
      // Lives in its own block so that "clip" leaves the error path again before the state is
      // stored.
      At clip(ctx, "clip");
      BuildClip(s.clip, state.clip, ctx);
    }
    c.states.push_back(std::move(state));  // kept even when bad, so indices stay those of the file
  }
}

void ChooseDefaultState(const ControllerData& data, AnimatorController& c, LoadContext& ctx) {
  // Without the member, `defaultState` keeps its initial 0, the first state listed.
  if (!data.defaultState) return;
  c.defaultState = c.FindState(*data.defaultState);
  if (c.defaultState < 0) {
    At at(ctx, "defaultState");
    ctx.Error("no state named '" + *data.defaultState + "'");
    // FindState has just stored -1; going back to 0 keeps the field a usable index for the
    // remaining steps, though the error already makes Parse fail.
    c.defaultState = 0;
  }
}

// A condition names a trigger, or a bool and the value it must have; false when it is bad.
bool BuildCondition(const ConditionData& data, const AnimatorController& c, AnimCondition& out, LoadContext& ctx) {
  // Equal means both are given or neither is; either way the condition is ambiguous or empty.
  if (data.trigger.has_value() == data.boolean.has_value()) {
    ctx.Error("a condition names either a \"trigger\" or a \"bool\"");
    return false;
  }
  const AnimParameterKind kind = data.trigger ? AnimParameterKind::Trigger : AnimParameterKind::Bool;
  const std::string& name = data.trigger ? *data.trigger : *data.boolean;
  if (data.trigger && data.equals) ctx.Error("a trigger condition has no \"equals\"");
  // For a bool, a missing "equals" means true: { "bool": "Walking" } holds while Walking is set.
  out.value = data.equals.value_or(true);
  out.parameter = c.FindParameter(name);
  // The index is tested first because -1 must not reach the vector. The kind has to match too: {
  // "bool": "Hit" } with a trigger named Hit is reported as no bool parameter of that name.
  if (out.parameter < 0 || c.parameters[out.parameter].kind != kind) {
    ctx.Error(std::string("no ") + (kind == AnimParameterKind::Trigger ? "trigger" : "bool") + " parameter named '" +
              name + "'");
    return false;
  }
  return true;
}

// Resolves the state names; false when the transition cannot be kept.
bool BuildTransition(const TransitionData& data, const AnimatorController& c, AnimTransition& t, LoadContext& ctx) {
  bool ok = true;
  // For "Any State" the lookup is skipped and `from` keeps its default of -1. An unknown name also
  // yields -1, so `ok` must become false here, or the transition would pass for an Any State one.
  if (data.from != kAnyState && (t.from = c.FindState(data.from)) < 0) {
    At at(ctx, "from");
    ctx.Error("no state named '" + data.from + "' (or \"Any State\")");
    ok = false;
  }
  if ((t.to = c.FindState(data.to)) < 0) {
    At at(ctx, "to");
    ctx.Error("no state named '" + data.to + "'");
    ok = false;
  }
  t.hasExitTime = data.exitTime.has_value();
  t.exitTime = data.exitTime.value_or(0);
  t.duration = data.duration;
  t.canTransitionToSelf = data.canTransitionToSelf;
  for (size_t n = 0; n < data.conditions.size(); ++n) {
    At at(ctx, "conditions"), index(ctx, std::to_string(n));
    AnimCondition cond;
    // `conditions` holds only those that resolved; a bad one has been reported, which is enough
    // for Parse to refuse the file.
    if (BuildCondition(data.conditions[n], c, cond, ctx)) t.conditions.push_back(cond);
  }
  // With neither, nothing would hold the transition back, since an empty list of conditions is
  // trivially met.
  if (t.conditions.empty() && !t.hasExitTime) {
    ctx.Error("a transition needs conditions or an exit time");
    ok = false;
  }
  return ok;
}

// Needs the finished parameters and states, because transitions store indices into both lists. The
// final partition is stable, so file order decides which transition is tried first within each
// group.
void BuildTransitions(const ControllerData& data, AnimatorController& c, LoadContext& ctx) {
  At at(ctx, "transitions");
  for (size_t i = 0; i < data.transitions.size(); ++i) {
    At index(ctx, std::to_string(i));
    AnimTransition t;
    if (BuildTransition(data.transitions[i], c, t, ctx)) c.transitions.push_back(std::move(t));
  }
  // Any State transitions are tried first.
  std::stable_partition(c.transitions.begin(), c.transitions.end(), [](const AnimTransition& t) { return t.from < 0; });
}

// Parsed files by full path; a file with errors is not kept (it is read again next time).
std::unordered_map<std::string, std::shared_ptr<const AnimatorController>>& Cache() {
  // A local static is created on first use, so loading a controller during the start-up of other
  // globals does not depend on initialisation order.
  static std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> cache;
  return cache;
}

}  // namespace

// ---- controllers ----------------------------------------------------------------------------

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const Json& j, const std::string& file,
                                                                    std::vector<std::string>& errors) {
  ParseContext ctx(file, errors);
  ControllerData data;
  // First stage: fills plain records and reports wrong members, types and ranges. The second stage
  // below works on these records and never sees the raw JSON, apart from the key lists.
  FieldCodec<ControllerData>::Read(j, data, ctx);
  if (ctx.errorCount() > 0) return nullptr;  // names and keys are resolved only in a sound file
  auto c = std::make_shared<AnimatorController>();
  // The order matters: transitions look up parameters and states, and the default state needs the
  // states. Each step goes on after an error so that the author of the file sees the problems
  // together.
  BuildParameters(data, *c, ctx);
  BuildStates(data, *c, ctx);
  ChooseDefaultState(data, *c, ctx);
  BuildTransitions(data, *c, ctx);
  // All or nothing: a controller with skipped keys, parameters or transitions is dropped here, so
  // callers get either a complete one or nullptr.
  if (ctx.errorCount() > 0) return nullptr;
  c->file = file;
  return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view relPath,
                                                                   std::vector<std::string>& errors,
                                                                   std::string* unreadable) {
  const std::string file = Assets::Path(relPath);
  auto& cache = Cache();
  // A hit returns the shared controller without touching the disk or `errors`; later changes to
  // the file go unnoticed until ClearCache.
  if (auto it = cache.find(file); it != cache.end()) return it->second;
  std::string text, error;
  if (!Assets::Read(relPath, text, &error)) {
    // Keeps "cannot be read" apart from "has errors" for callers that word the two differently;
    // without the pointer the message joins the others.
    if (unreadable) *unreadable = error;
    else errors.push_back(error);
    return nullptr;
  }
  Json j;
  if (!ParseJson(text, file, j, error)) {
    errors.push_back(error);
    return nullptr;
  }
  auto c = Parse(j, file, errors);
  // Failures stay out of the cache, so a corrected file loads on the next call without ClearCache.
  if (c) cache.emplace(file, c);
  return c;
}

// Drops only the cache's own references; an animator that holds a controller keeps it alive and
// goes on using the old data.
void AnimatorController::ClearCache() { Cache().clear(); }

// Returns the first match in a linear search. While a file is being built it sees only the states
// added so far, which is how BuildStates notices duplicates.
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
    // An explicit null also clears a controller that was set before.
    out = {};
    return;
  }
  if (!j.is_string()) return ctx.Error("expected the path of a controller file, got " + detail::JsonTypeName(j));
  const std::string path = j.get<std::string>();
  std::vector<std::string> errors;
  std::string unreadable;
  auto c = AnimatorController::Load(path, errors, &unreadable);
  // Load fills `unreadable` only when reading the file fails, so a non-empty string selects this
  // message. On this and the other error paths `out` keeps its previous value.
  if (!unreadable.empty()) return ctx.Error("controller file '" + path + "' could not be read: " + unreadable);
  if (!c) {
    // The file's own errors name the file; the field only says why it failed.
    for (std::string& e : errors) ctx.OtherFileError(std::move(e));
    return ctx.DependencyFailed("controller file '" + path + "' has errors");
  }
  // Path and controller are set together, and only on success, so they always belong to the same
  // file. The path stays as written in the scene, because Write puts it back there.
  out.path = path;
  out.controller = std::move(c);
}

}  // namespace engine
