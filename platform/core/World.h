#pragma once
// The running engine: every scene object, the current scene, time, input, the frame loop,
// timed routines, delayed calls and the subsystems (physics, drawing, sound) that hook into it.
//
// One frame, in this order:
//   1. input   2. first-frame calls   3. fixed physics steps (per-step calls, simulation,
//   trigger contacts)   4. per-frame calls   5. routines, delayed calls, subsystem late updates
//   (tweens)   6. deferred destruction, then drawing.
#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace engine {

/// Time of a world: scaled and real, with the settings that shape it.
struct TimeState {
  float deltaTime = 0;            ///< scaled seconds of this frame
  float unscaledDeltaTime = 0;    ///< real seconds of this frame
  double time = 0;                ///< scaled seconds since start
  double realtimeSinceStartup = 0;  ///< real seconds since start
  float timeScale = 1;            ///< global time scale; 0 stops scaled time and physics
  float fixedDeltaTime = 0.02f;   ///< physics step, scaled seconds
  float maximumDeltaTime = 0.1f;  ///< a longer real frame is cut to this
  int frameCount = 0;  ///< frames run so far
  int targetFrameRate = 60;  ///< frames per second the app paces itself to
  int vSyncCount = 0;  ///< 0: vertical sync off (the game's setting)
  bool paused = false;            ///< app in the background: game time does not advance
};

/// Pointer 0: the mouse or the first finger, position in screen pixels (y down).
struct PointerState {
  bool pressedThisFrame = false;  ///< went down this frame
  bool held = false;  ///< is down
  bool releasedThisFrame = false;  ///< went up this frame
  /// This frame's release came while the app was paused (the OS cancelled the touch as the app
  /// left): the gesture is cancelled, it neither clicks nor shoots.
  bool releaseCancelled = false;
  Vec2 position{};  ///< screen pixels from the top left, y down
};

/// What a pointer event does.
enum class PointerEventKind { Down, Move, Up };
/// One pointer event: what it does and where (screen pixels, y down).
struct PointerEvent { PointerEventKind kind; Vec2 position; };

/// A subsystem that hooks into the frame (physics, drawing, sound, tweens).
class Subsystem {
 public:
  virtual ~Subsystem() = default;
  virtual void FrameStart() {}                  ///< very start of a frame (scene swaps happen here)
  virtual void FixedStep(float /*dt*/) {}       ///< after the per-step calls
  virtual void LateUpdate() {}                  ///< after routines and delayed calls
  virtual void BeforeDestroy(GameObject&) {}    ///< an object is about to be destroyed
  virtual void ObjectShownChanged(GameObject&, bool /*shown*/) {}  ///< an object was shown or hidden
  virtual void ObjectReparented(GameObject&) {}  ///< moved under another parent (or to the top)
  virtual void SceneUnloaded() {}               ///< the scene's objects are gone
  virtual int Order() const { return 0; }       ///< lower runs first
};

/// Owns every object of a run, the frame loop, time, input, routines and subsystems.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The world in use (the most recently created one that still exists).
  static World& Current();
  /// True while some world exists.
  static bool HasCurrent();

  // ---- objects ----
  /// A new shown object at the top of the scene, or under `parent`.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  /// A new object of a template asset (never shown, never called).
  GameObject& CreateTemplateObject(std::string name, Transform* parent = nullptr);
  /// The object a handle names, or nullptr once it is destroyed.
  GameObject* Find(ObjectHandle h) const;
  /// The first shown scene object with that tag, or nullptr.
  GameObject* FindWithTag(std::string_view tag) const;
  /// Every shown scene object with that tag.
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  /// The first scene object with that name, or nullptr.
  GameObject* FindByName(std::string_view name) const;
  /// The top-level scene objects, in scene order.
  const std::vector<GameObject*>& roots() const { return roots_; }

  /// Copies a template or object with its components and children. References that point inside
  /// the copied tree point to the copies. Placed at the template's own position and rotation
  /// (or the given ones), at the top of the scene, or under `parent` with the template's local values.
  GameObject& Clone(const GameObject& original);
  /// A copy at a world position and rotation.
  GameObject& Clone(const GameObject& original, Vec3 position, Quat rotation);
  /// A copy under `parent`.
  GameObject& Clone(const GameObject& original, Transform* parent);
  /// A copy that stays a template (never shown), under a template parent or at the top.
  GameObject& CloneAsTemplate(const GameObject& original, Transform* templateParent);
  /// Turns a template tree built by a loader into scene objects at the top of the scene and shows it.
  void PlaceInScene(GameObject& templateRoot);

  /// Destroys at the end of this frame, or after `delaySeconds` of scaled time.
  void Destroy(GameObject& o, float delaySeconds = 0);
  /// Keeps a top-level object when the next scenes load.
  void KeepAcrossLoads(GameObject& o);
  /// Destroys a template tree at once (loaders discard what bad data built).
  void DestroyTemplate(GameObject& o) { if (o.isTemplate()) DestroyNow(o); }
  /// Destroys every scene object except the kept ones, at once.
  void ClearScene();
  /// Destroys template assets too (world shutdown, tests).
  void DestroyAll();

  // ---- time and input ----
  /// Time of this world (tests and the app set the scale and steps here).
  TimeState& time() { return time_; }
  /// Time of this world.
  const TimeState& time() const { return time_; }
  /// Pointer 0 as this frame sees it.
  PointerState& pointer() { return pointer_; }
  /// Queues a pointer event; at most one press or release is taken per frame.
  void QueuePointerEvent(PointerEvent e) {
    if (!pointerGate || pointerGate(e)) pointerQueue_.push_back(e);
  }
  /// When set, sees every pointer event before it is queued and drops those it returns false for
  /// (a recording notes them; a replay keeps the window's own pointer out).
  std::function<bool(const PointerEvent&)> pointerGate;

  // ---- frame ----
  /// Runs one frame of `realSeconds` of real time.
  void Frame(float realSeconds);
  /// Called at the very start of a frame, before input (the scene loader swaps scenes here).
  std::function<void()> onFrameStart;
  /// Called at the end of a frame, after destruction (drawing).
  std::function<void()> onFrameEnd;

  // ---- subsystems ----
  /// The subsystem of type T, created on first use.
  template <class T> T& Get() {
    auto it = subsystems_.find(std::type_index(typeid(T)));
    if (it != subsystems_.end()) return static_cast<T&>(*it->second);
    auto owned = std::make_unique<T>(*this);
    T& ref = *owned;
    AddSubsystem(std::type_index(typeid(T)), std::move(owned));
    return ref;
  }
  /// The subsystem of type T if it exists, else nullptr.
  template <class T> T* TryGet() {
    auto it = subsystems_.find(std::type_index(typeid(T)));
    return it == subsystems_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // ---- routines (used through Component) ----
  /// Starts a routine owned by `owner` (Component::StartRoutine).
  RoutineHandle StartRoutine(Component& owner, Routine routine);
  /// Stops a routine; an ended or empty handle does nothing.
  void StopRoutine(RoutineHandle h);
  /// Stops every routine of a component.
  void StopRoutinesOf(Component& owner);
  /// The routine has neither ended nor been stopped.
  bool IsRunning(RoutineHandle h) const;
  /// Routines alive in this world.
  size_t RunningRoutineCount() const;
  /// Calls a reflected operation of `owner` after scaled time (Component::Invoke).
  void InvokeLater(Component& owner, std::string_view method, float delaySeconds);

  // Called by the routine machinery.
  /// Records what a suspended routine waits for (routine machinery only).
  void SetWait(uint32_t entry, std::coroutine_handle<> h, WaitKind kind, float seconds, std::function<bool()> cond);
  /// Records that a top-level routine has ended (routine machinery only).
  void MarkFinished(uint32_t entry);

  /// Components of objects that still exist (scene and templates); for diagnostics and tests.
  int liveComponentCount() const {
    return static_cast<int>(std::count_if(live_.begin(), live_.end(), [](Component* c) { return c != nullptr; }));
  }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;

  struct Slot { std::unique_ptr<GameObject> object; uint32_t generation = 1; };
  struct RoutineEntry {
    uint32_t generation = 1;
    Component* owner = nullptr;
    ObjectHandle ownerObject;
    Routine::Handle root;
    std::coroutine_handle<> current;
    WaitKind kind = WaitKind::NextFrame;
    double target = 0;
    int startFrame = 0;
    std::function<bool()> condition;
    bool active = false;          // slot in use
    bool running = false;         // being resumed right now
    bool finished = false;
    bool stopRequested = false;
    bool hasCarry = false;        // resumed from a timed wait: the next wait starts at its end
    double carry = 0;
  };
  struct DelayedCall { ObjectHandle object; Component* owner; std::string method; double target; int startFrame; };
  struct DelayedDestroy { ObjectHandle object; double target; };

  GameObject& NewObject(std::string name, Transform* parent, bool templ);
  std::vector<GameObject*>& RootsFor(const GameObject& o) { return o.isTemplate_ ? templateRoots_ : roots_; }
  void PropagateMembership(GameObject& o);          // children take the template / in-scene flags
  void AddSubsystem(std::type_index t, std::unique_ptr<Subsystem> s);
  void Register(Component& c);
  void RefreshShown(GameObject& o);                 // recompute shown state of a subtree
  void Activate(GameObject& o);                     // deliver create / enabled calls, subtree
  void Deactivate(GameObject& o);                   // deliver disabled calls, subtree
  void ComponentBecameActive(Component& c);
  void ComponentBecameInactive(Component& c);
  void DestroyNow(GameObject& o);
  void SweepDestroyed();
  void TakePointerInput();
  void RunFirstFrames();
  void RunRoutines();
  void RunDelayedCalls();
  void DestroyRoutineEntry(uint32_t index);
  void ResumeEntry(uint32_t index);
  GameObject& CloneTree(const GameObject& src, Transform* parent, bool templ,
                        std::unordered_map<ObjectHandle, ObjectHandle>& map,
                        std::vector<std::pair<const GameObject*, GameObject*>>& pairs);

  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<GameObject*> roots_;
  std::vector<GameObject*> templateRoots_;
  std::vector<Component*> live_;       // creation order; nulls swept at the end of the frame
  // By live_ index: why the per-frame calls may pass the component by without touching it
  // (Component::kFrameHook, kStepHook: found at the first call; kInactive: while its OnEnabled is
  // not delivered). Hidden pools and plain components then cost a byte each per frame.
  std::vector<uint8_t> skip_;
  bool liveHasHoles_ = false;
  // No component below this live_ index waits for its first-frame call: lowered when one is
  // enabled, so the first-frame pass walks only the components made or enabled since.
  size_t firstPending_ = 0;
  std::vector<GameObject*> destroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<DelayedCall> delayedCalls_;
  std::deque<RoutineEntry> routines_;
  std::vector<uint32_t> freeRoutines_;
  size_t runningRoutines_ = 0;
  std::unordered_map<std::type_index, std::unique_ptr<Subsystem>> subsystems_;
  std::vector<Subsystem*> subsystemOrder_;
  TimeState time_;
  PointerState pointer_;
  std::deque<PointerEvent> pointerQueue_;
  double fixedAccumulator_ = 0;
  World* previous_ = nullptr;
};

}  // namespace engine
