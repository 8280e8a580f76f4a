/*
 * Keeps the running tweens in a dense array in creation order and steps them once per frame, while
 * a stable slot per tween holds its callbacks and outcome. A Tween handle is a slot index plus a
 * generation; FindSlot rejects stale handles and Find also rejects ended tweens. Ending a tween
 * only marks it, and the records are removed by Compact after the LateUpdate pass, so indices stay
 * valid while user callbacks run. Those callbacks may add tweens and reallocate the array, so a
 * reference to an Active must not be used across one.
 */
#include "platform/anim/Tween.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace engine {
namespace {

// Frame times are floats summed one frame at a time: a tween of 1 s run at 1/60 s a frame must
// end in its 60th frame, not the 61st, so ends and delays are met within this slack.
constexpr double kSlack = 1e-5;

// Settings on a handle reach the system through the current world; with no world or no system they
// do nothing.
TweenSystem* SystemOrNull() {
  return World::HasCurrent() ? World::Current().TryGet<TweenSystem>() : nullptr;
}

// Positions, scales and rotations share one float[4] form, so Active needs no storage per kind;
// vectors leave the fourth value at 0.
void Put(float out[4], Vec3 v) { out[0] = v.x; out[1] = v.y; out[2] = v.z; out[3] = 0; }
void Put(float out[4], Quat q) { out[0] = q.x; out[1] = q.y; out[2] = q.z; out[3] = q.w; }
Vec3 AsVec3(const float v[4]) { return {v[0], v[1], v[2]}; }
Quat AsQuat(const float v[4]) { return {v[0], v[1], v[2], v[3]}; }

}  // namespace

// ---- building -------------------------------------------------------------------------------

Tween TweenSystem::Add(GameObject& target, Kind kind, const float to[4], float seconds) {
  uint32_t index = TakeSlot(freeSlots_, slots_);
  Slot& s = slots_[index];
  // A new generation makes older handles to a reused slot stale. Zero is skipped on wrap-around
  // because it marks the empty handle.
  if (++s.generation == 0) s.generation = 1;
  s.state = TweenState::Running;
  // The index the record is about to get from push_back below.
  s.dense = static_cast<uint32_t>(active_.size());

  Active a;
  a.target = target.handle();
  a.slot = index;
  a.kind = kind;
  a.createdFrame = world_.time().frameCount;
  // Written as a negated test so that NaN is caught along with negative lengths.
  if (!(seconds >= 0)) {
    Log::Warning("tween", "'{0}': a tween of {1} s ends at once", target.Path(), seconds);
    seconds = 0;
  }
  a.duration = seconds;
  std::copy(to, to + 4, a.to);
  active_.push_back(a);
  ++running_;
  return Tween(index, s.generation);
}

TweenSystem::Slot* TweenSystem::FindSlot(Tween t) {
  if (t.generation_ == 0 || t.index_ >= slots_.size()) return nullptr;
  Slot& s = slots_[t.index_];
  return s.generation == t.generation_ ? &s : nullptr;
}

// `dense` is only meaningful while the tween runs: after Compact the same index may belong to
// another tween, so the state is tested first.
TweenSystem::Active* TweenSystem::Find(Tween t) {
  Slot* s = FindSlot(t);
  return s && s->state == TweenState::Running ? &active_[s->dense] : nullptr;
}

// Safe to repeat: the first outcome stands and running_ drops once. The record stays in active_
// until Compact, so loops over the array may call this.
void TweenSystem::End(Active& a, TweenState how) {
  if (a.state != TweenState::Running) return;
  a.state = how;
  slots_[a.slot].state = how;
  --running_;
  dirty_ = true;
}

Tween Tween::Move(GameObject& target, Vec3 worldTo, float seconds) {
  float to[4];
  Put(to, worldTo);
  return target.world().Get<TweenSystem>().Add(target, TweenSystem::Kind::Move, to, seconds);
}

Tween Tween::LocalMove(GameObject& target, Vec3 localTo, float seconds) {
  float to[4];
  Put(to, localTo);
  return target.world().Get<TweenSystem>().Add(target, TweenSystem::Kind::LocalMove, to, seconds);
}

Tween Tween::Rotate(GameObject& target, Vec3 eulerTo, float seconds) {
  return Rotate(target, Quat::Euler(eulerTo), seconds);
}

Tween Tween::Rotate(GameObject& target, Quat to, float seconds) {
  float v[4];
  Put(v, to);
  return target.world().Get<TweenSystem>().Add(target, TweenSystem::Kind::Rotate, v, seconds);
}

Tween Tween::LocalRotate(GameObject& target, Vec3 eulerTo, float seconds) {
  return LocalRotate(target, Quat::Euler(eulerTo), seconds);
}

Tween Tween::LocalRotate(GameObject& target, Quat to, float seconds) {
  float v[4];
  Put(v, to);
  return target.world().Get<TweenSystem>().Add(target, TweenSystem::Kind::LocalRotate, v, seconds);
}

Tween Tween::Scale(GameObject& target, Vec3 to, float seconds) {
  float v[4];
  Put(v, to);
  return target.world().Get<TweenSystem>().Add(target, TweenSystem::Kind::Scale, v, seconds);
}

Tween Tween::Float(GameObject& owner, std::function<float()> get, std::function<void(float)> set,
                   float to, float seconds) {
  if (!get || !set) {
    Log::Error("tween", "'{0}': a float tween needs both a getter and a setter", owner.Path());
    return {};
  }
  float v[4] = {to, 0, 0, 0};
  TweenSystem& sys = owner.world().Get<TweenSystem>();
  Tween t = sys.Add(owner, TweenSystem::Kind::Float, v, seconds);
  // The functions live in the slot, so compaction moves no std::function and a setter stays in
  // place while it adds tweens.
  TweenSystem::Slot& s = sys.slots_[t.index_];
  s.get = std::move(get);
  s.set = std::move(set);
  return t;
}

// ---- settings -------------------------------------------------------------------------------

Tween Tween::SetEase(Ease ease) const {
  // Also works in mid-flight; the value then jumps to the new curve at the next step.
  if (TweenSystem* sys = SystemOrNull())
    if (auto* a = sys->Find(*this)) a->ease = ease;
  return *this;
}

Tween Tween::SetDelay(float seconds) const {
  if (TweenSystem* sys = SystemOrNull())
    if (auto* a = sys->Find(*this)) {
      // Once started, the start value has been read and progress is counted from the old delay.
      if (a->flags & TweenSystem::kStarted) {
        Log::Warning("tween", "SetDelay on a tween that has already started is ignored");
      } else {
        a->delay = std::max(0.0f, seconds);
      }
    }
  return *this;
}

Tween Tween::SetUpdate(bool unscaledTime) const {
  if (TweenSystem* sys = SystemOrNull())
    if (auto* a = sys->Find(*this)) {
      if (unscaledTime) a->flags |= TweenSystem::kUnscaled;
      else a->flags &= static_cast<uint8_t>(~TweenSystem::kUnscaled);
    }
  return *this;
}

Tween Tween::OnComplete(std::function<void()> fn) const {
  // Replaces an earlier callback: a tween has just one.
  if (TweenSystem* sys = SystemOrNull())
    if (sys->Find(*this)) sys->slots_[index_].onComplete = std::move(fn);
  return *this;
}

TweenState Tween::state() const {
  // Uses FindSlot rather than Find, so an ended tween still reports Finished or Killed until its
  // slot is reused.
  TweenSystem* sys = SystemOrNull();
  TweenSystem::Slot* s = sys ? sys->FindSlot(*this) : nullptr;
  return s ? s->state : TweenState::None;
}

// ---- stopping -------------------------------------------------------------------------------

void Tween::Kill(Tween tween) {
  if (TweenSystem* sys = SystemOrNull())
    if (auto* a = sys->Find(tween)) sys->End(*a, TweenState::Killed);
}

int Tween::KillAll(GameObject& target) {
  TweenSystem* sys = target.world().TryGet<TweenSystem>();
  if (!sys) return 0;
  int n = 0;
  for (auto& a : sys->active_)
    if (a.state == TweenState::Running && a.target == target.handle()) {
      sys->End(a, TweenState::Killed);
      ++n;
    }
  return n;
}

int Tween::Rewind(GameObject& target) {
  TweenSystem* sys = target.world().TryGet<TweenSystem>();
  if (!sys) return 0;
  int n = 0;
  // Newest first, so that of several tweens on one property the oldest start value is left.
  for (size_t i = sys->active_.size(); i-- > 0;) {
    TweenSystem::Active& a = sys->active_[i];
    if (a.state != TweenState::Running || a.target != target.handle()) continue;
    // Ended before the write, so a setter that calls back into the tween functions finds this one
    // already stopped.
    sys->End(a, TweenState::Killed);
    ++n;
    // A tween still in its delay has read no start value and written nothing, so there is nothing
    // to put back. Progress 0 yields `from`; `a` must not be used after this, as the setter may
    // add tweens.
    if (a.flags & TweenSystem::kStarted) sys->Write(i, target, 0, false);
  }
  return n;
}

// ---- running --------------------------------------------------------------------------------

void TweenSystem::ReadStart(size_t index, GameObject& o) {
  Active& a = active_[index];
  Transform& t = o.transform();
  switch (a.kind) {
    case Kind::Move: Put(a.from, t.position()); break;
    case Kind::LocalMove: Put(a.from, t.localPosition()); break;
    case Kind::Rotate:
    case Kind::LocalRotate:
      Put(a.from, a.kind == Kind::Rotate ? t.rotation() : t.localRotation());
      // The path is worked out once here, and later frames only sample it.
      a.turn = SlerpPath::Between(AsQuat(a.from), AsQuat(a.to));
      break;
    case Kind::Scale: Put(a.from, t.localScale()); break;
    case Kind::Float: {
      float v = slots_[a.slot].get();  // may add tweens: `a` is not used after this
      active_[index].from[0] = v;
      break;
    }
  }
}

void TweenSystem::Write(size_t index, GameObject& o, float e, bool atEnd) {
  const Active& a = active_[index];
  Transform& t = o.transform();
  const float* end = a.to;
  switch (a.kind) {
    case Kind::Move:
      // The last step writes the target itself, so no rounding from the interpolation remains.
      t.SetPosition(atEnd ? AsVec3(end) : Lerp(AsVec3(a.from), AsVec3(end), e));
      break;
    case Kind::LocalMove:
      t.SetLocalPosition(atEnd ? AsVec3(end) : Lerp(AsVec3(a.from), AsVec3(end), e));
      break;
    case Kind::Rotate:
      t.SetRotation(atEnd ? AsQuat(end) : a.turn.At(e));
      break;
    case Kind::LocalRotate:
      t.SetLocalRotation(atEnd ? AsQuat(end) : a.turn.At(e));
      break;
    case Kind::Scale:
      t.SetLocalScale(atEnd ? AsVec3(end) : Lerp(AsVec3(a.from), AsVec3(end), e));
      break;
    case Kind::Float: {
      // The eased value may leave 0..1: from 2 to 6 with e = 1.1 writes 6.4.
      float v = atEnd ? end[0] : a.from[0] + (end[0] - a.from[0]) * e;
      slots_[a.slot].set(v);
      break;
    }
  }
}

void TweenSystem::LateUpdate() {
  const TimeState& time = world_.time();
  const float scaled = time.deltaTime;
  const float real = time.unscaledDeltaTime;
  const int frame = time.frameCount;
  // Tweens added by callbacks during this pass wait for the next frame.
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    Active& a = active_[i];
    // Skips tweens made earlier in this same frame; the fixed count covers those made during the
    // pass.
    if (a.state != TweenState::Running || a.createdFrame == frame) continue;
    GameObject* o = world_.Find(a.target);
    if (!o) {
      End(a, TweenState::Killed);
      continue;
    }
    float dt = (a.flags & kUnscaled) ? real : scaled;
    // While its clock stands still a tween neither starts nor ends, even one of zero length.
    if (dt <= 0) continue;
    a.elapsed += dt;
    // Time beyond the delay is not lost: with a delay of 0.2, an elapsed time of 0.25 starts the
    // motion 0.05 s in.
    if (a.elapsed + kSlack < a.delay) continue;
    if (!(a.flags & kStarted)) {
      a.flags |= kStarted;
      ReadStart(i, *o);
    }
    // User getters and setters may add tweens: look the record up again after each call.
    const Active& now = active_[i];
    // The getter may have killed this tween, and then nothing may be written.
    if (now.state != TweenState::Running) continue;
    const double run = now.elapsed - now.delay;
    // A zero duration counts as the end here, which also keeps it out of the division below. With
    // delay 0.2, duration 1 and elapsed 0.7, run is 0.5 and p is 0.5; OutQuad turns that into
    // 0.75.
    const bool atEnd = run + kSlack >= now.duration;
    const float p = atEnd ? 1.0f : static_cast<float>(run / now.duration);
    Write(i, *o, atEnd ? 1.0f : Evaluate(now.ease, p), atEnd);
    if (!atEnd) continue;
    Active& done = active_[i];
    if (done.state != TweenState::Running) continue;  // a setter killed it
    End(done, TweenState::Finished);
    // Moved out and called last, after the tween is marked Finished, so the callback sees its
    // final state and may add or kill tweens freely.
    if (std::function<void()> fn = std::move(slots_[done.slot].onComplete)) fn();
  }
  if (dirty_) Compact();
}

// Slides the running records down over the ended ones. Creation order is kept because the tween
// made last must write last.
void TweenSystem::Compact() {
  size_t w = 0;
  for (size_t r = 0; r < active_.size(); ++r) {
    Active& a = active_[r];
    if (a.state != TweenState::Running) {
      Slot& s = slots_[a.slot];
      // Releases what the callbacks captured, and leaves the slot empty for its next user. State
      // and generation stay, so old handles can still read the outcome.
      s.onComplete = nullptr;
      s.get = nullptr;
      s.set = nullptr;
      freeSlots_.push_back(a.slot);
      continue;
    }
    if (w != r) active_[w] = a;
    // Handles find their record through this index, so it must follow each move.
    slots_[active_[w].slot].dense = static_cast<uint32_t>(w);
    ++w;
  }
  active_.resize(w);
  dirty_ = false;
}

}  // namespace engine
