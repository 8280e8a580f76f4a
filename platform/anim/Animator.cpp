/*
 * Plays keyframe animation on game objects from a controller's states, clips and transitions.
 * AnimatorSystem::LateUpdate calls Advance on the listed animators, which moves the clip time,
 * fires the events passed, takes at most one transition and writes the pose to transforms and
 * reflected fields. Parameter values, bound targets and the current state belong to one
 * controller, so Restart resets them together. Values are set up first, then targets bound, then a
 * state entered. Events run other components' methods in mid-step, so generation_ shows whether
 * the state was changed meanwhile.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/data/Assets.h"

namespace engine {

THRONE_COMPONENT(Animator)

namespace {

// Writes a field through its reflection and notes whether the value was refused.
class WriteContext : public LoadContext {
 public:
  GameObject* ResolveObject(std::string_view) override { return nullptr; }
  std::string error;

 protected:
  void Report(std::string message) override { error = std::move(message); }
};

const char* FieldOf(AnimProperty p) { return p == AnimProperty::Color ? "color" : "sprite"; }

// The value of a curve at clip time `t`.
void Sample(const AnimCurve& curve, double t, float out[4]) {
  const auto& keys = curve.keys;
  // Finds the first key later than t, so a time exactly on a key counts as having reached it. Keys
  // must be sorted by time, and there must be at least one.
  auto next = std::upper_bound(keys.begin(), keys.end(), t,
                               [](double v, const AnimKey& k) { return v < k.time; });
  if (next == keys.begin() || next == keys.end()) {
    const AnimKey& k = next == keys.begin() ? keys.front() : keys.back();
    std::copy(k.value, k.value + 4, out);
    return;
  }
  const AnimKey& b = *next;
  const AnimKey& a = *(next - 1);
  // Here a.time <= t < b.time, so the divisor is above zero. With keys at 0 and 1 and t at 0.25, u
  // is 0.25, which Smooth turns into 0.0625 * 2.5 = 0.15625.
  float u = static_cast<float>((t - a.time) / (b.time - a.time));
  if (curve.interpolation == AnimInterpolation::Step) u = 0;
  else if (curve.interpolation == AnimInterpolation::Smooth) u = u * u * (3 - 2 * u);
  // A NaN in either key comes out as NaN, even for Step; ApplyPose takes a NaN z to mean that z is
  // left alone.
  for (int i = 0; i < 4; ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * u;
}

// The key in force at clip time `t` (steps).
int KeyAt(const AnimCurve& curve, double t) {
  auto next = std::upper_bound(curve.keys.begin(), curve.keys.end(), t,
                               [](double v, const AnimKey& k) { return v < k.time; });
  return next == curve.keys.begin() ? 0 : static_cast<int>(next - curve.keys.begin()) - 1;
}

}  // namespace

// ---- the component --------------------------------------------------------------------------

void Animator::Reflect(Reflector<Animator>& r) {
  r.Field("controller", &Animator::controller, Rule().Doc("controller file under data/, e.g. animations/x.json"))
      .Field("speed", &Animator::speed, Rule().Min(0).Doc("multiplies every state's speed"))
      .Field("unscaledTime", &Animator::unscaledTime, Rule().Doc("runs on real time"))
      .Field("keepStateOnDisable", &Animator::keepStateOnDisable, Rule().Doc("keeps its state while switched off"))
      .Method("SetTrigger", &Animator::SetTrigger)
      .Method("ResetTrigger", &Animator::ResetTrigger)
      .Method("Play", &Animator::Play);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
  controller.path = c ? c->file : std::string();
  controller.controller = std::move(c);
  Restart();
}

// Leaves no state entered, so the next Advance binds again and enters the default state. Raising
// generation_ stops an event walk in progress. warned_ is kept, so old warnings are not repeated.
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

// Restarts when values_ was built for another controller, since its indices follow that
// controller's parameter list.
void Animator::EnsureValues() {
  if (valuesFor_ != controllerData()) Restart();
}

// The first enabling has nothing to reset. A later one starts over unless keepStateOnDisable is
// set; then state and time carry on where they stopped.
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

// Returns the index into values_, or -1 when the name is unknown or of a different kind. Each such
// name is warned about once per animator, so repeated calls do not flood the log.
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

// A trigger stays set until a transition that asks for it is taken, ResetTrigger clears it or
// Restart resets the values.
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

// Enters the state at time 0 without a blend, even when it is already playing; Advance writes the
// pose. An unknown name changes nothing.
void Animator::Play(const std::string& state) {
  const AnimatorController* c = controllerData();
  int s = c ? c->FindState(state) : -1;
  if (s < 0) {
    Log::Warning("anim", "'{0}': Play: the animator has no state '{1}'", gameObject().Path(), state);
    return;
  }
  EnsureValues();
  // Enter needs targets_. EnsureValues comes first because its Restart would drop the binding.
  if (!bound_) Bind();
  Enter(s, nullptr);
}

std::string_view Animator::currentState() const {
  const AnimatorController* c = controllerData();
  return c && state_ >= 0 ? std::string_view(c->states[state_].name) : std::string_view();
}

// Counts passes for a looping clip: 1.25 s into a clip of 0.5 s gives 2.5. A clip without length
// gives 0, then 1 once ended.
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
      // Set last, so a colour or sprite target that has an object also has its component and
      // field, which Enter and ApplyPose use unchecked. Curves without an object are skipped
      // there.
      t.object = o->handle();
    }
  }
}

// A null via means a direct entry, which does not blend. targets_ must be bound already. A blend
// starts from what the objects show now, so a state can be left at any point without a jump.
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
  // No key has this index, so the first pose writes the sprite even if the key number is
  // unchanged.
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
  // A negative speed counts as 0. The state's own speed scales the clip time but not the blend:
  // 0.02 s at speed 2 and state speed 0.5 gives 0.02 s of clip and 0.04 s of blend.
  const float dt = seconds * std::max(0.0f, speed);
  const bool undisturbed = AdvanceTime(dt * keep->states[state_].speed);
  // An event may have switched the animator off, restarted it or swapped the controller, and
  // targets_ may then be empty. After a mere Play only the transitions are skipped, and the new
  // state's pose is still written.
  if (!isActiveAndEnabled() || state_ < 0 || controller.controller != keep) return;
  if (undisturbed) {
    if (blending_) {
      blendTime_ += dt;
      if (blendTime_ >= blendDuration_) blending_ = false;
    }
    // Transitions wait until a blend is over, and triggers set meanwhile stay set.
    if (!blending_)
      if (const AnimTransition* t = FindTransition()) {
        // Only the triggers of the transition taken are used up, so one SetTrigger cannot cause
        // two transitions and other triggers keep waiting.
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
  // Also turns away NaN. previousTime_ now equals time_, which keeps a looping exit time from
  // being met again while time stands still.
  if (!(step > 0)) return true;
  time_ += step;
  const double length = clip.length;
  // A clip without length fires its events at time 0 once and is then ended.
  if (length <= 0) {
    if (ended_) return true;
    ended_ = true;
    return FireEvents(0, 0, true);
  }
  if (clip.loop) return FireEvents(previousTime_, time_, false);
  // The time has already moved on, so exit times above 1 can still be reached after the end.
  if (ended_) return true;
  // At length 1, a step from 0.9 to 1.1 fires events from 0.9 to 1 inclusive; the end counts
  // because no later step would reach it.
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
  // A handler may call Play, or restart or switch off the animator; the rest of this clip's events
  // are then dropped.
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
  // In a looping clip of 0.5 s, a step from 0.25 to 1 fires an event at 0.25 twice, at 0.25 and
  // 0.75. An event at 0 fires at 0.5; the one due at 1 is left to the next step, which starts
  // there.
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

// Calls the first component that has the method and returns at once, so the component list is not
// walked on after a handler that may have changed it.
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

// An empty list holds. A trigger counts only when set, whatever the condition's value; a bool must
// equal it.
bool Animator::ConditionsHold(const AnimTransition& t) const {
  for (const AnimCondition& c : t.conditions) {
    const bool set = values_[c.parameter] != 0;
    if (controllerData()->parameters[c.parameter].kind == AnimParameterKind::Trigger ? !set : set != c.value)
      return false;
  }
  return true;
}

// The first match in the controller's list wins, so the order of that list is the priority.
const AnimTransition* Animator::FindTransition() const {
  const AnimatorController* c = controllerData();
  const float length = c->states[state_].clip.length;
  const bool loop = c->states[state_].clip.loop && length > 0;
  const double now = normalizedTime();
  const double before = length > 0 ? previousTime_ / length : 0;
  for (const AnimTransition& t : c->transitions) {
    // A negative from means any state; such a transition is passed over in the state it leads to
    // unless canTransitionToSelf is set.
    if (t.from >= 0 ? t.from != state_ : (t.to == state_ && !t.canTransitionToSelf)) continue;
    if (t.hasExitTime) {
      if (loop && t.exitTime < 1) {
        // Met once a pass, when the time goes past the point; not again until the next pass.
        double k = std::max(0.0, std::ceil(before - t.exitTime));
        // With exit time 0.75 and a step from 1.5 to 1.8 passes, k is 1 and 1.75 lies behind, so
        // it is met. From 1.8 to 2.1, k is 2 and 2.75 is not reached.
        if (!(t.exitTime + k < now)) continue;
      } else if (now < t.exitTime) {
        // Here the total time counts: an exit time of 2.5 in a looping clip holds from halfway
        // through the third pass onwards.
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
    // A target whose value was refused is left alone until the next binding, so the warning comes
    // once.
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
        // From 350 to 10 degrees the difference of -340 becomes 20, so halfway is 360 and not 180.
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
        // Blending and easing may overshoot 0..1 by a rounding step; colours stay in range.
        WriteContext ctx;
        target.field->read(target.component->type()->fromComponent(target.component),
                           Json::array({Clamp01(v[0]), Clamp01(v[1]), Clamp01(v[2]), Clamp01(v[3])}), ctx);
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
  // The slot is only emptied, so the others keep their index and a running walk misses nobody;
  // LateUpdate closes the gaps.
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
  // Walks by index because Add may grow the vector during an event, and reads each slot afresh
  // because Remove may have emptied it.
  for (size_t i = 0; i < count; ++i)
    if (Animator* a = animators_[i]) a->Advance(a->unscaledTime ? time.unscaledDeltaTime : time.deltaTime);
  walking_ = false;
  // Equal counts mean no gaps. Otherwise the animators move down in order: A, empty, C becomes A,
  // C, and C's index goes from 2 to 1.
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
