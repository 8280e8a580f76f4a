#pragma once
// References that outlive a frame: they read as empty once their object is destroyed.
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace engine {

/// A reference to a scene object (or template). Empty once the object is destroyed.
class ObjectRef {
 public:
  /// Empty.
  ObjectRef() = default;
  ObjectRef(std::nullptr_t) {}
  ObjectRef(const GameObject* o) : handle_(o ? o->handle() : ObjectHandle{}) {}
  ObjectRef(const GameObject& o) : handle_(o.handle()) {}

  /// The object, or nullptr once it is destroyed (or for an empty reference).
  GameObject* get() const { return handle_.IsNull() ? nullptr : World::Current().Find(handle_); }
  /// Access to the object; check it first.
  GameObject* operator->() const { return get(); }
  GameObject& operator*() const { return *get(); }
  /// The object still exists.
  explicit operator bool() const { return get() != nullptr; }
  /// Both name the same live object (or both nothing).
  bool operator==(const ObjectRef& o) const { return get() == o.get(); }
  /// The handle held.
  ObjectHandle handle() const { return handle_; }
  /// The object's transform, or nullptr.
  Transform* transform() const { GameObject* o = get(); return o ? &o->transform() : nullptr; }

 private:
  ObjectHandle handle_;
};

/// Shows or hides the referenced object; an empty reference does nothing.
inline void SetShown(const ObjectRef& o, bool shown) {
  if (GameObject* g = o.get()) g->SetActive(shown);
}
/// The referenced object exists and is shown in the scene.
inline bool IsShown(const ObjectRef& o) {
  GameObject* g = o.get();
  return g && g->activeInHierarchy();
}

/// A reference to a component of type T on some object. Empty once that object is destroyed.
template <class T> class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* c) { Set(c); }

  /// The component, or nullptr once its object is destroyed (or for an empty reference).
  T* get() const {
    if (handle_.IsNull() || !World::Current().Find(handle_)) return nullptr;
    return ptr_;
  }
  /// Access to the component; check it first.
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  /// The component still exists.
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  /// The handle of the component's object.
  ObjectHandle handle() const { return handle_; }

 private:
  void Set(T* c) {
    ptr_ = c;
    handle_ = c ? static_cast<const Component*>(c)->gameObject().handle() : ObjectHandle{};
  }
  ObjectHandle handle_;
  T* ptr_ = nullptr;
};

}  // namespace engine
