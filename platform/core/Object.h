#pragma once
// Scene objects, their transforms and components.
//
// Lifecycle of a component (all on the main thread, driven by World):
//   OnCreate      once, when its object is first shown in the scene (at once inside a clone call
//                 for an active template; later for a clone made hidden)
//   OnEnabled     every time it becomes active (object shown and component enabled)
//   OnFirstFrame  once, at the start of the first frame in which it is active, before any
//                 OnPhysicsStep or OnFrame of it
//   OnPhysicsStep every fixed physics step while active
//   OnFrame       every frame while active
//   OnTriggerBegin when a trigger contact of its object begins
//   OnDisabled    every time it stops being active
//   OnDestroyed   once, when its object is destroyed (after OnDisabled), if it was created
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace engine {

class GameObject;
class Component;
class Collider2D;
class World;
struct TypeInfo;

/// Position, rotation and scale of an object relative to its parent, and the hierarchy.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  /// The object this transform belongs to.
  GameObject& gameObject() const { return owner_; }

  /// Position relative to the parent, world units (default 0).
  Vec3 localPosition() const { return localPosition_; }
  /// Sets the position relative to the parent.
  void SetLocalPosition(Vec3 p);
  /// Rotation relative to the parent (default none).
  Quat localRotation() const { return localRotation_; }
  /// Sets the rotation relative to the parent.
  void SetLocalRotation(Quat q);
  /// Scale relative to the parent (default 1, 1, 1).
  Vec3 localScale() const { return localScale_; }
  /// Sets the scale relative to the parent.
  void SetLocalScale(Vec3 s);
  /// Sets the same scale on all three axes.
  void SetLocalScale(float uniform) { SetLocalScale({uniform, uniform, uniform}); }

  Vec3 position() const;             ///< world position
  /// Moves the object to a world position (the local one follows from the parent).
  void SetPosition(Vec3 world);
  Quat rotation() const;             ///< world rotation
  /// Turns the object to a world rotation.
  void SetRotation(Quat world);
  /// Both, in world space.
  void SetPositionAndRotation(Vec3 p, Quat q) { SetPosition(p); SetRotation(q); }
  /// World scale as the product of the scales up the hierarchy (exact without rotated parents).
  Vec3 lossyScale() const;
  /// Moves by a world-space offset.
  void Translate(Vec3 worldOffset) { SetPosition(position() + worldOffset); }

  Vec3 TransformPoint(Vec3 local) const;          ///< local to world
  Vec3 InverseTransformPoint(Vec3 world) const;   ///< world to local
  Vec3 TransformVector(Vec3 local) const;         ///< direction and scale, no translation

  /// The parent's transform; nullptr at the top of the scene.
  Transform* parent() const;
  /// Re-parents; by default the world position, rotation and scale stay as they were.
  void SetParent(Transform* parent, bool keepWorld = true);
  /// Number of children.
  int childCount() const { return static_cast<int>(children_.size()); }
  /// Child `i`, in sibling order (0..childCount-1).
  Transform& GetChild(int i) const;
  /// Child by name, or a path of names separated by '/'; nullptr when absent.
  Transform* Find(std::string_view path) const;
  /// Place among the parent's children (or among the scene's top objects).
  int siblingIndex() const;
  /// The children, in sibling order.
  const std::vector<GameObject*>& children() const { return children_; }

  /// Raised whenever this transform or one of its parents moves; physics keeps bodies in step.
  uint32_t version() const { return version_; }

 private:
  friend class GameObject;
  friend class World;
  struct Affine { float m[3][3]; Vec3 t; };
  /// World values of the transform, worked out together from the parent's.
  struct WorldCache {
    Affine matrix;       // local to world
    Quat rotation;       // world rotation
    Vec3 lossyScale;     // product of the scales up the hierarchy
  };
  /// The inverse of the world matrix; `singular` when it has none (a zero scale).
  struct InverseCache {
    float m[3][3];
    Vec3 t;              // world position the inverse is taken about
    bool singular;
  };
  Affine LocalMatrix() const;
  const WorldCache& WorldValues() const;
  const InverseCache& InverseValues() const;
  /// Every change of local values or of the parent ends here: it raises the version and
  /// marks the world values stale, for this transform and all below it.
  void Touch();

  GameObject& owner_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  uint32_t version_ = 0;
  // World values, owned by this transform and worked out on the first query after a Touch (of
  // this transform or, through Touch's walk down, of any parent); the inverse on the first
  // query that needs it. Nothing else may write local values without calling Touch.
  mutable WorldCache world_{};
  mutable InverseCache inverse_{};
  mutable bool worldValid_ = false;
  mutable bool inverseValid_ = false;
};

/// An object of a scene (or of a template, when it is not in a scene).
class GameObject {
 public:
  GameObject(World& world, ObjectHandle handle, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  /// Name in paths and lookups ("Throne"); default "Object".
  std::string name;
  /// Tag for FindWithTag ("Enemy"); empty by default.
  std::string tag;
  /// Layer index 0..31 (names in data/layers.json); default 0.
  int layer = 0;

  /// The handle that names this object and reads as empty once it is destroyed.
  ObjectHandle handle() const { return handle_; }
  /// The world the object lives in.
  World& world() const { return world_; }
  /// The object's transform.
  Transform& transform() { return transform_; }
  /// The object's transform.
  const Transform& transform() const { return transform_; }

  /// Its own active flag, whatever its parents are.
  bool activeSelf() const { return activeSelf_; }
  /// Shown in the scene: active itself, all parents active, and part of the scene.
  bool activeInHierarchy() const { return shown_; }
  /// Shows or hides the object; calls OnEnabled / OnDisabled (and OnCreate the first time).
  void SetActive(bool active);
  /// Part of a template asset, never shown and never called.
  bool isTemplate() const { return isTemplate_; }
  /// Destruction has been asked for (it goes at the end of the frame).
  bool isDestroyed() const { return destroyQueued_; }

  /// The first component of type T (or derived), or nullptr.
  template <class T> T* GetComponent() const;
  /// Every component of type T (or derived), in order.
  template <class T> std::vector<T*> GetComponents() const;
  /// On this object, then its parents.
  template <class T> T* GetComponentInParent() const;
  /// On this object, then its descendants (depth first); hidden ones too when asked.
  template <class T> T* GetComponentInChildren(bool includeHidden = false) const;
  /// Every T on this object and its descendants, depth first.
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeHidden = false) const;

  /// Adds a component built in code. Its lifecycle follows the object's from now on.
  template <class T, class... Args> T* AddComponent(Args&&... args);
  /// Adds a component whose reflected type is `type` (used by loaders and clones).
  Component* AddComponent(std::unique_ptr<Component> c, const TypeInfo* type);

  /// The components, in the order they were added.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// Index of `c` in components(), or -1.
  int IndexOf(const Component* c) const;
  /// Path from the scene root ("Battle/Throne/Bow"), for messages.
  std::string Path() const;

 private:
  friend class World;
  friend class Transform;
  friend class Component;

  World& world_;
  ObjectHandle handle_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool shown_ = false;
  bool inScene_ = false;
  bool isTemplate_ = false;
  bool destroyQueued_ = false;
  bool keepAcrossLoads_ = false;
};

/// Base of everything the engine calls on an object.
class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  /// Once, when its object is first shown (see the top of this file).
  virtual void OnCreate() {}
  /// Every time it becomes active.
  virtual void OnEnabled() {}
  /// Every time it stops being active.
  virtual void OnDisabled() {}
  /// Once, at the start of its first active frame.
  virtual void OnFirstFrame() {}
  /// Every frame while active, after the physics steps. The base does nothing, and its first
  /// call says so: the world stops making it for this component, since most components
  /// (sprites, colliders...) never override it.
  virtual void OnFrame() { Unhook(kFrameHook); }
  /// Every fixed physics step (0.02 s of scaled time) while active, before the step; the base
  /// unhooks itself like OnFrame's.
  virtual void OnPhysicsStep() { Unhook(kStepHook); }
  /// When a trigger contact of its object begins; `other` is the other collider.
  virtual void OnTriggerBegin(Collider2D& /*other*/) {}
  /// Once, when its object is destroyed (after OnDisabled), if it was created.
  virtual void OnDestroyed() {}

  /// The object it is on.
  GameObject& gameObject() const { return *owner_; }
  /// Its object's transform.
  Transform& transform() const { return owner_->transform(); }
  /// Its object's world.
  World& world() const { return owner_->world(); }
  /// Its reflected type (fields, operations, name).
  const TypeInfo* type() const { return type_; }

  /// Own switch of the component; the engine calls it only while this and its object are on.
  bool enabled() const { return enabled_; }
  /// Switches it on or off (OnEnabled / OnDisabled follow when its object is shown).
  void SetEnabled(bool on);
  /// Enabled and its object shown.
  bool isActiveAndEnabled() const { return enabled_ && owner_ && owner_->shown_ && !destroyed_; }

  /// Starts a timed routine owned by this component; runs it at once up to its first wait.
  /// Refused (empty handle, warning) when the object is hidden.
  RoutineHandle StartRoutine(Routine routine);
  /// Stops a routine of this component; an ended or empty handle does nothing.
  void StopRoutine(RoutineHandle h);
  /// Stops every routine of this component.
  void StopAllRoutines();
  /// Calls an operation of this component, by its reflected name, after `delaySeconds` of scaled time.
  void Invoke(std::string_view method, float delaySeconds);

  /// The first component of type T on its object, or nullptr.
  template <class T> T* GetComponent() const { return owner_->GetComponent<T>(); }

 private:
  friend class World;
  friend class GameObject;
  /// Why the frame may pass a component by without looking at it (World::skip_): its class
  /// leaves OnFrame or OnPhysicsStep to the ones above, or it is not active (its OnEnabled is
  /// not delivered).
  enum : uint8_t { kFrameHook = 1, kStepHook = 2, kInactive = 4 };
  void Unhook(uint8_t hook);

  GameObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool enabledDelivered_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  int routineCount_ = 0;
  uint32_t liveIndex_ = 0;
};

/// A game component with its own enabled switch (every component has one; the name reads well in game code).
class Behaviour : public Component {};

// ---- templates -------------------------------------------------------------------------

template <class T> T* GameObject::GetComponent() const {
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T> T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->transform_.parent_)
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeHidden) const {
  if (!includeHidden && !shown_ && !isTemplate_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (GameObject* child : transform_.children_) {
    if (!includeHidden && !child->activeSelf_) continue;
    if (T* t = child->GetComponentInChildren<T>(includeHidden)) return t;
  }
  return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeHidden) const {
  std::vector<T*> out;
  if (!includeHidden && !shown_ && !isTemplate_) return out;  // as GetComponentInChildren
  auto visit = [&](auto& self, const GameObject* o) -> void {
    for (auto& c : o->components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (GameObject* child : o->transform_.children_)
      if (includeHidden || child->activeSelf_) self(self, child);
  };
  visit(visit, this);
  return out;
}

// GameObject::AddComponent<T> is defined in Reflect.h: it records the component's reflected type.

}  // namespace engine
