#pragma once
// Timed routines: C++20 coroutines owned by a component.
//
//   Routine Flash(float wait) {
//     co_await WaitSeconds{wait};       // scaled time
//     ...
//     co_await NextFrame{};
//     co_await Run(OtherRoutine());     // nested, to its end
//   }
//   StartRoutine(Flash(0.2f));          // runs at once up to the first wait
//
// The scheduler lives in World; routines end when their object is hidden or destroyed.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/core/Handle.h"

namespace engine {

class World;

/// What a suspended routine waits for (the scheduler in World decides when it resumes).
enum class WaitKind : uint8_t {
  NextFrame,      ///< the next frame's routine pass
  ScaledSeconds,  ///< seconds of scaled time
  RealSeconds,    ///< seconds of real time
  Until,          ///< a condition to become true
  While,          ///< a condition to become false
};

/// Wait this many seconds of scaled time (stands still at time scale 0). Always at least one frame.
struct WaitSeconds { float seconds = 0; };
/// Wait this many seconds of real (unscaled) time. Always at least one frame.
struct WaitRealSeconds { float seconds = 0; };
/// Wait until the next frame's routine pass.
struct NextFrame {};
/// Wait, checking once per frame from the next frame on, until the condition holds.
struct WaitUntil { std::function<bool()> condition; };
/// Wait, checking once per frame from the next frame on, while the condition holds.
struct WaitWhile { std::function<bool()> condition; };

/// A timed routine: a coroutine that waits between its steps (see the top of this file).
class Routine {
 public:
  /// The coroutine's promise (the language's hook; not used by game code).
  struct promise_type;
  /// The coroutine handle of a routine.
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    uint32_t entry = 0;                   ///< scheduler slot of the top-level routine
    std::coroutine_handle<> parent;       ///< set while nested inside another routine

    /// The coroutine protocol: creation, start and end.
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    /// Hands control back to a parent routine, or ends a top-level one.
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    /// Routines return nothing.
    void return_void() {}
    /// Routines do not throw: logs and terminates.
    void unhandled_exception();

    // Every wait goes through the scheduler of the world the routine runs in.
    /// Suspends the routine until the scheduler finds its wait over.
    struct WaitAwaiter {
      WaitKind kind;
      float seconds;                     ///< timed waits
      std::function<bool()> condition;   ///< Until / While
      /// The awaiter protocol: always suspends, then registers the wait.
      bool await_ready() noexcept { return false; }
      void await_suspend(std::coroutine_handle<> h) noexcept;
      void await_resume() noexcept {}
      uint32_t entry;  ///< scheduler slot of the routine
    };
    /// Each wait becomes a scheduler wait of its kind.
    WaitAwaiter await_transform(WaitSeconds w) { return {WaitKind::ScaledSeconds, w.seconds, {}, entry}; }
    WaitAwaiter await_transform(WaitRealSeconds w) { return {WaitKind::RealSeconds, w.seconds, {}, entry}; }
    WaitAwaiter await_transform(NextFrame) { return {WaitKind::NextFrame, 0, {}, entry}; }
    WaitAwaiter await_transform(WaitUntil w) { return {WaitKind::Until, 0, std::move(w.condition), entry}; }
    WaitAwaiter await_transform(WaitWhile w) { return {WaitKind::While, 0, std::move(w.condition), entry}; }
    /// A nested routine runs in its parent's slot.
    Routine&& await_transform(Routine&& nested) {
      if (nested.handle_) nested.handle_.promise().entry = entry;
      return std::move(nested);
    }
  };

  /// An empty routine (nothing to run).
  Routine() = default;
  /// Owns the coroutine `h`.
  explicit Routine(Handle h) : handle_(h) {}
  /// Moves the coroutine; the source becomes empty.
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  /// Moves the coroutine in; the one held before is destroyed.
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) { Reset(); handle_ = std::exchange(o.handle_, {}); }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  /// Holds a coroutine.
  bool Valid() const { return static_cast<bool>(handle_); }
  /// Gives up the coroutine (the scheduler takes it over).
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it nested, to its end, inside the same scheduler slot.
  /// Awaited by another routine: runs nested, to its end, in the same slot.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
  void await_resume() noexcept {}

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

/// Reads as "run this routine nested to its end": `co_await Run(Child())`.
inline Routine&& Run(Routine&& r) { return std::move(r); }

}  // namespace engine
