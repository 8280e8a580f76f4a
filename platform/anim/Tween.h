#pragma once
// Tweens: a property of an object eased from its value at the start to a target over time.
//
//   Tween::Move(banner, {0, 2, 0}, 0.4f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete([] { ... });
//   Tween::Rotate(bow, Vec3{0, 0, 10}, 0.3f);       // world rotation, the shortest way
//   Tween::Float(owner, get, set, 1.0f, 0.5f);       // any float property (fill amounts, volumes)
//
// Tweens advance once per frame in TweenSystem::LateUpdate (after routines), on scaled time unless
// SetUpdate(true). The start value is read when a tween starts, after its delay; a tween made
// during a frame first advances in the next frame. A tween whose object is destroyed stops
// silently (no completion call). Several tweens may drive the same property; the one made last
// writes last in a frame.
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/anim/Ease.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"

namespace engine {

class GameObject;

/// Where a tween is in its life. None: an empty handle, or one whose record has been reused.
enum class TweenState : uint8_t { None, Running, Finished, Killed };

/// A handle to one tween, and the chained settings. A plain value: copy it, keep it, compare it;
/// calls on an ended or empty handle do nothing.
class Tween {
 public:
  Tween() = default;

  /// Moves the world position to `worldTo` over `seconds`.
  static Tween Move(GameObject& target, Vec3 worldTo, float seconds);
  /// Moves the local position (relative to the parent) to `localTo`.
  static Tween LocalMove(GameObject& target, Vec3 localTo, float seconds);
  /// Turns the world rotation to Euler angles `eulerTo` (degrees), the shortest way.
  static Tween Rotate(GameObject& target, Vec3 eulerTo, float seconds);
  /// Turns the world rotation to `to`, the shortest way.
  static Tween Rotate(GameObject& target, Quat to, float seconds);
  /// Turns the local rotation to Euler angles `eulerTo` (degrees), the shortest way.
  static Tween LocalRotate(GameObject& target, Vec3 eulerTo, float seconds);
  /// Turns the local rotation to `to`, the shortest way.
  static Tween LocalRotate(GameObject& target, Quat to, float seconds);
  /// Scales the local scale to `to`.
  static Tween Scale(GameObject& target, Vec3 to, float seconds);
  /// Eases any float through `get` / `set`; it lives and dies with `owner`, so the functions may
  /// use `owner`'s components freely.
  static Tween Float(GameObject& owner, std::function<float()> get, std::function<void(float)> set,
                     float to, float seconds);
  /// Eases the fill amount (0..1) of an image-like component to `to`. Works with a public
  /// `float fillAmount` member or with `fillAmount()` / `SetFillAmount(float)`; the tween dies
  /// with the component's object.
  template <class Image> static Tween Fill(Image& image, float to, float seconds);

  /// The curve of the progress (default OutQuad).
  Tween SetEase(Ease ease) const;
  /// Seconds to wait before starting (and reading the start value); only before it starts.
  Tween SetDelay(float seconds) const;
  /// true: advance on real time, through pauses and time scale 0 (menus); false: scaled time.
  Tween SetUpdate(bool unscaledTime) const;
  /// Called once, right after the tween has snapped to its end value. Not called when killed.
  Tween OnComplete(std::function<void()> fn) const;

  /// Where the tween is in its life.
  TweenState state() const;
  /// Running, in its delay or moving.
  bool IsRunning() const { return state() == TweenState::Running; }

  /// Stops a tween where it is, without its completion call.
  static void Kill(Tween tween);
  /// Stops every tween of `target` where it is; returns how many.
  static int KillAll(GameObject& target);
  /// Puts the properties of `target`'s started tweens back to their start values and stops them
  /// (no completion calls); returns how many tweens it stopped.
  static int Rewind(GameObject& target);

  bool operator==(const Tween&) const = default;

 private:
  friend class TweenSystem;
  Tween(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
  uint32_t index_ = 0;
  uint32_t generation_ = 0;  // 0: empty
};

/// Runs every tween of a world. One per world: `world.Get<TweenSystem>()`.
class TweenSystem : public Subsystem {
 public:
  explicit TweenSystem(World& world) : world_(world) {}

  void LateUpdate() override;

  /// Tweens that have not ended (including those waiting out a delay).
  size_t runningCount() const { return running_; }

 private:
  friend class Tween;
  enum class Kind : uint8_t { Move, LocalMove, Rotate, LocalRotate, Scale, Float };
  enum : uint8_t { kStarted = 1, kUnscaled = 2 };

  // Hot per-frame data, kept small and in creation order.
  struct Active {
    ObjectHandle target;
    uint32_t slot = 0;
    Kind kind = Kind::Move;
    Ease ease = Ease::OutQuad;
    uint8_t flags = 0;
    TweenState state = TweenState::Running;
    int createdFrame = 0;
    float delay = 0, duration = 0;
    double elapsed = 0;  // double: long tweens summed from many small frames stay exact
    float from[4] = {0, 0, 0, 0};
    float to[4] = {0, 0, 0, 0};
    SlerpPath turn;  // Rotate, LocalRotate: from -> to, set when the tween starts
  };
  // Stable per-handle record (a deque: callbacks may add tweens while they run).
  struct Slot {
    uint32_t generation = 0;
    uint32_t dense = 0;
    TweenState state = TweenState::None;
    std::function<void()> onComplete;
    std::function<float()> get;
    std::function<void(float)> set;
  };

  Tween Add(GameObject& target, Kind kind, const float to[4], float seconds);
  Active* Find(Tween t);
  Slot* FindSlot(Tween t);
  void End(Active& a, TweenState how);
  void ReadStart(size_t index, GameObject& o);
  void Write(size_t index, GameObject& o, float eased, bool atEnd);
  void Compact();

  World& world_;
  std::vector<Active> active_;
  std::deque<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  size_t running_ = 0;
  bool dirty_ = false;
};

template <class Image> Tween Tween::Fill(Image& image, float to, float seconds) {
  Image* img = &image;  // safe: the tween is checked against the object before every call
  if constexpr (requires { img->SetFillAmount(0.0f); img->fillAmount(); }) {
    return Float(image.gameObject(), [img] { return static_cast<float>(img->fillAmount()); },
                 [img](float v) { img->SetFillAmount(v); }, to, seconds);
  } else {
    return Float(image.gameObject(), [img] { return static_cast<float>(img->fillAmount); },
                 [img](float v) { img->fillAmount = v; }, to, seconds);
  }
}

}  // namespace engine
