#pragma once
// Animation state machines described in data (data/animations/*.json), played by an Animator
// component on the animated object.
//
//   { "type": "Animator", "controller": "animations/enemy_melee.json" }     // in scene data
//   animator->SetTrigger("Hit");  animator->SetBool("Attack", true);        // in game code
//
// A controller file ("comment" and "generated", the tool that wrote it, are free text):
//
//   { "comment": "what the controller is for (optional)",
//     "parameters": [ { "name": "Hit", "type": "trigger" },
//                     { "name": "Walking", "type": "bool", "default": true } ],
//     "defaultState": "Walk",                    // optional: the first state otherwise
//     "states": [
//       { "name": "Walk", "speed": 1,            // speed: optional multiplier, >= 0
//         "clip": { "length": 0.6, "loop": true, // length: optional, else the last key or event
//           "curves": [
//             { "path": "", "property": "position", "keys": [[0, [0, 0]], [0.3, [0, 0.05]], [0.6, [0, 0]]] },
//             { "path": "Arm", "property": "rotation", "interpolation": "smooth", "keys": [[0, 0], [0.3, -20]] },
//             { "property": "scale", "keys": [[0, 1], [0.3, [1.1, 0.9]]] },
//             { "property": "color", "keys": [[0, "#ffffff"], [0.1, [1, 0.3, 0.3, 1]]] },
//             { "property": "sprite", "component": "SpriteRenderer",
//               "keys": [[0, "enemy_ground_body"], [0.3, "enemy_ground_walk2"]] } ],
//           "events": [ { "time": 0.3, "function": "Attack", "component": "Enemy", "arg": 1 } ] } } ],
//     "transitions": [
//       { "from": "Any State", "to": "Hit", "conditions": [ { "trigger": "Hit" } ] },
//       { "from": "Walk", "to": "Idle", "conditions": [ { "bool": "Walking", "equals": false } ],
//         "duration": 0.1 },
//       { "from": "Hit", "to": "Walk", "exitTime": 1 } ] }
//
// Curves: "path" names a child of the animated object ("Body/Arm"; "" or absent: the object
// itself). position [x, y] or [x, y, z] and scale (a number or [x, y] / [x, y, z]) are local;
// rotation is local degrees about z; color ([r, g, b(, a)] in 0..1 or "#rrggbb(aa)") and
// sprite (a name from data/art/) set the field "color" or "sprite" of the first component of
// the target that has one (or of "component"). Keys are [time, value] with times in seconds,
// increasing; values between keys are "linear" (default), "smooth" (eased in and out) or
// "step"; sprites always step.
// Events call an operation, by its reflected name, of the first component of the animated
// object that has it (or of "component"), with the optional "arg".
// Transitions: from a state or "Any State" (these are tried first; "canTransitionToSelf",
// default true, lets one restart the state it leads to); every condition must hold (a trigger
// is set, a bool equals "equals", default true); "exitTime" (optional) is a point of the
// state's normalised time (1 = one pass of its clip) that must have been reached; a transition
// needs conditions or an exit time. Taking a transition consumes the triggers it tested.
// "duration" (seconds, default 0) blends from the pose at that moment into the new state.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/World.h"

namespace engine {

/// A parameter: a trigger (set until a transition uses it) or a bool.
enum class AnimParameterKind : uint8_t { Trigger, Bool };
/// What a curve moves.
enum class AnimProperty : uint8_t { Position, Rotation, Scale, Color, Sprite };
/// How a curve goes from one key to the next.
enum class AnimInterpolation : uint8_t { Linear, Smooth, Step };

template <> struct EnumNames<AnimParameterKind> {
  static constexpr std::array<const char*, 2> names{"trigger", "bool"};
  static constexpr const char* what = "parameter type";
};
template <> struct EnumNames<AnimProperty> {
  static constexpr std::array<const char*, 5> names{"position", "rotation", "scale", "color", "sprite"};
  static constexpr const char* what = "property";
};
template <> struct EnumNames<AnimInterpolation> {
  static constexpr std::array<const char*, 3> names{"linear", "smooth", "step"};
  static constexpr const char* what = "interpolation";
};

/// A parameter of a controller.
struct AnimParameter {
  std::string name;           ///< the name code and conditions use
  AnimParameterKind kind = AnimParameterKind::Trigger;  ///< trigger or bool; default trigger
  bool defaultValue = false;  ///< bools only: the value at the start
};

/// One key of a curve.
struct AnimKey {
  float time = 0;             ///< seconds from the start of the clip
  float value[4] = {0, 0, 0, 0};  ///< x, y, z (NaN: keep the object's own) / degrees / scale / r, g, b, a
  std::string sprite;         ///< sprite curves: the sprite's name
};

/// Keys of one property of one object, over the clip's time.
struct AnimCurve {
  std::string path;           ///< child of the animated object; empty: the object itself
  std::string component;      ///< colour and sprite: the component type; empty: the first that fits
  AnimProperty property = AnimProperty::Position;  ///< what it moves; default position
  AnimInterpolation interpolation = AnimInterpolation::Linear;  ///< between keys; default linear (sprites step)
  std::vector<AnimKey> keys;  ///< never empty, times increasing
};

/// An operation of the animated object called when the clip passes its time.
struct AnimEvent {
  float time = 0;             ///< seconds, within the clip
  std::string function;       ///< the operation's reflected name
  std::string component;      ///< empty: the first component that has the operation
  Arg arg;                    ///< passed to the operation; none by default
};

/// What a state plays.
struct AnimClip {
  float length = 0;           ///< seconds of one pass; 0: a still pose
  bool loop = false;          ///< plays over and over
  std::vector<AnimCurve> curves;  ///< what moves
  std::vector<AnimEvent> events;  ///< sorted by time
};

/// A state of the machine.
struct AnimState {
  std::string name;           ///< unique in its controller
  float speed = 1;            ///< multiplies the clip's time, >= 0
  AnimClip clip;              ///< what it plays
};

/// What a transition tests: a trigger that is set, or a bool's value.
struct AnimCondition {
  int parameter = 0;          ///< index in the controller's parameters
  bool value = true;          ///< bools: the value it must have
};

/// A way from one state (or any) to another.
struct AnimTransition {
  int from = -1;              ///< -1: Any State
  int to = 0;                 ///< index of the state it leads to
  std::vector<AnimCondition> conditions;  ///< all must hold
  bool hasExitTime = false;   ///< waits for `exitTime`
  float exitTime = 0;         ///< normalised time of the source state
  float duration = 0;         ///< seconds of blending
  bool canTransitionToSelf = true;  ///< Any State: may restart the state it leads to
};

/// A parsed controller file. Immutable and shared by every animator that uses it.
class AnimatorController {
 public:
  /// Builds a controller from JSON; nullptr with every error found ("<file>: /states/2/...:
  /// why") when the data is bad.
  static std::shared_ptr<const AnimatorController> Parse(const Json& j, const std::string& file,
                                                         std::vector<std::string>& errors);
  /// Reads and parses a file under the data root ("animations/enemy.json"), once per path;
  /// a file that failed is tried again next time (and reports its errors again). With
  /// `unreadable`, a file that cannot be read at all is told there instead of in `errors`.
  static std::shared_ptr<const AnimatorController> Load(std::string_view relPath,
                                                        std::vector<std::string>& errors,
                                                        std::string* unreadable = nullptr);
  /// Forgets every loaded file (tests that change files or the data root).
  static void ClearCache();

  int FindState(std::string_view name) const;      ///< -1 when absent
  int FindParameter(std::string_view name) const;  ///< -1 when absent

  std::string file;                                ///< the path it was read from, for messages
  std::vector<AnimParameter> parameters;           ///< in file order
  std::vector<AnimState> states;                   ///< never empty
  std::vector<AnimTransition> transitions;         ///< Any State ones first, then in file order
  int defaultState = 0;                            ///< index of the state it starts in
};

/// The `controller` field of an Animator: a path under the data root, loaded when read.
struct AnimatorControllerAsset {
  std::string path;                                       ///< relative to the data root; empty: none
  std::shared_ptr<const AnimatorController> controller;   ///< the parsed file; empty: none
};

/// Controller files named in scene data.
template <> struct FieldCodec<AnimatorControllerAsset> {
  /// "animations/x.json" (or null: none). Errors inside the file are reported as that file's own
  /// lines, and the field says that it has errors; a file that cannot be read is the field's error.
  static void Read(const Json& j, AnimatorControllerAsset& out, LoadContext& ctx);
  static void Copy(const AnimatorControllerAsset& s, AnimatorControllerAsset& d, const CloneMap&) { d = s; }
  static Json Write(const AnimatorControllerAsset& v) { return v.path.empty() ? Json() : Json(v.path); }
};

/// Plays a controller on its object. Advances once per frame after routines and delayed calls
/// and before tweens (so a tween on an animated property has the last word), on scaled time
/// unless `unscaledTime`. Does nothing while disabled or hidden; when shown or enabled again
/// it starts over from the default state with default parameters (unless `keepStateOnDisable`).
class Animator : public Behaviour {
 public:
  AnimatorControllerAsset controller;  ///< the state machine played; none by default
  float speed = 1;                 ///< multiplies every state's speed; >= 0
  bool unscaledTime = false;       ///< true: real time, through pauses and time scale 0
  bool keepStateOnDisable = false; ///< true: keeps state and parameters while switched off

  static void Reflect(Reflector<Animator>& r);

  /// Uses `c` from now on (code and tests); starts from its default state.
  void SetController(std::shared_ptr<const AnimatorController> c);
  /// The controller in use, or nullptr.
  const AnimatorController* controllerData() const { return controller.controller.get(); }

  /// Sets a trigger: it stays set until a transition that tests it is taken, or ResetTrigger.
  void SetTrigger(const std::string& name);
  /// Clears a trigger.
  void ResetTrigger(const std::string& name);
  /// A trigger is set.
  bool GetTrigger(const std::string& name) const;
  /// Sets a bool parameter.
  void SetBool(const std::string& name, bool value);
  /// A bool parameter's value (its default before the first frame).
  bool GetBool(const std::string& name) const;
  /// Jumps to a state at its start at once, without blending.
  void Play(const std::string& state);

  /// The current state (the one being entered, during a blend); empty before the first frame.
  std::string_view currentState() const;
  /// The current state has that name.
  bool IsInState(std::string_view name) const { return currentState() == name; }
  /// Passes of the current state's clip since it was entered (grows past 1 when looping).
  float normalizedTime() const;
  /// Blending into the current state.
  bool isInTransition() const { return blending_; }

  /// Advances by `seconds` of the animator's own time (the AnimatorSystem passes the frame time).
  void Advance(float seconds);

  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  friend class AnimatorSystem;
  // What one curve writes to, found when the animator starts.
  struct Target {
    ObjectHandle object;              // empty: the path names no object
    Component* component = nullptr;   // colour and sprite curves
    const FieldInfo* field = nullptr;
    int lastKey = -1;                 // sprites: the key written last
    float last[4] = {-1e30f, 0, 0, 0};  // colours: the value written last
    bool broken = false;              // a write failed; warned once
  };

  void Restart();
  void EnsureValues();  // parameters of the controller in use, at their defaults when it changed
  void Bind();
  void Enter(int state, const AnimTransition* via);
  bool AdvanceTime(float step);
  bool FireEvents(double from, double to, bool includeEnd);
  bool FireEvent(const AnimEvent& e);
  const AnimTransition* FindTransition() const;
  bool ConditionsHold(const AnimTransition& t) const;
  void ApplyPose();
  int Parameter(const std::string& name, AnimParameterKind kind) const;

  std::vector<uint8_t> values_;        // per parameter: trigger set / bool value
  std::vector<std::vector<Target>> targets_;  // per state, per curve
  std::vector<float> blendFrom_;       // 4 per curve of the current state
  mutable std::vector<std::string> warned_;  // names already warned about
  const AnimatorController* valuesFor_ = nullptr;  // the controller `values_` belong to
  int state_ = -1;
  double time_ = 0;                    // seconds of the current state's clip, unwrapped
  double previousTime_ = 0;
  bool ended_ = false;                 // a non-looping clip has played its end (and its events)
  bool blending_ = false;
  float blendTime_ = 0, blendDuration_ = 0;
  uint32_t generation_ = 0;            // raised on every state change, to notice it from events
  bool bound_ = false;
  bool wasDisabled_ = false;
  int systemIndex_ = -1;
};

/// Advances every enabled animator of a world once per frame.
class AnimatorSystem : public Subsystem {
 public:
  explicit AnimatorSystem(World& world) : world_(world) {}
  void LateUpdate() override;
  int Order() const override { return -10; }
  /// Animators advanced each frame.
  size_t activeCount() const { return live_; }

 private:
  friend class Animator;
  void Add(Animator& a);
  void Remove(Animator& a);

  World& world_;
  std::vector<Animator*> animators_;  // holes (nullptr) are swept after each pass
  size_t live_ = 0;
  bool walking_ = false;
};

}  // namespace engine
