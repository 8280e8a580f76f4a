/*
 * Implements the object hierarchy: transforms with lazily cached world values, game objects that
 * own their components, and components that pass their requests on to the World. Transform setters
 * store local values and call Touch, which marks the caches of the whole subtree stale; getters
 * rebuild them on demand, parent before child. Changes of parent, active state or enabled state
 * are recorded here first and then reported to the World, which holds the root lists, the live
 * list and the routines.
 */
#include "platform/core/Object.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/World.h"

namespace engine {

// ---- Transform --------------------------------------------------------------------------

void Transform::Touch() {
  // Goes through the whole subtree even where caches are already stale, so the version of every
  // descendant advances with each change above it.
  ++version_;
  worldValid_ = inverseValid_ = false;
  for (GameObject* c : children_) c->transform_.Touch();
}

void Transform::SetLocalPosition(Vec3 p) { localPosition_ = p; Touch(); }
void Transform::SetLocalRotation(Quat q) { localRotation_ = q; Touch(); }
void Transform::SetLocalScale(Vec3 s) { localScale_ = s; Touch(); }

// Each column is where one scaled local axis ends up: scale (2, 1, 1) turned 90 degrees about z
// puts (0, 2, 0) in the first column.
Transform::Affine Transform::LocalMatrix() const {
  // M = T * R * S: columns are the rotated axes scaled. Most objects are not turned: their
  // columns are the scaled axes themselves (what Rotate gives for the identity, to the bit).
  Affine a;
  bool turned = !(localRotation_ == Quat::Identity());
  Vec3 ax = turned ? localRotation_.Rotate({localScale_.x, 0, 0}) : Vec3{localScale_.x, 0, 0};
  Vec3 ay = turned ? localRotation_.Rotate({0, localScale_.y, 0}) : Vec3{0, localScale_.y, 0};
  Vec3 az = turned ? localRotation_.Rotate({0, 0, localScale_.z}) : Vec3{0, 0, localScale_.z};
  a.m[0][0] = ax.x; a.m[1][0] = ax.y; a.m[2][0] = ax.z;
  a.m[0][1] = ay.x; a.m[1][1] = ay.y; a.m[2][1] = ay.z;
  a.m[0][2] = az.x; a.m[1][2] = az.y; a.m[2][2] = az.z;
  a.t = localPosition_;
  return a;
}

namespace {
Vec3 Apply(const float m[3][3], Vec3 v) {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
          m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}
}  // namespace

// Recurses up to the nearest ancestor with a valid cache, then fills the caches on the way back. A
// valid cache therefore implies valid ancestors, which holds only as long as every local change
// ends in Touch. Although const, this writes the cache, so even reads of one hierarchy must not
// run on several threads at once.
const Transform::WorldCache& Transform::WorldValues() const {
  if (worldValid_) return world_;
  Affine local = LocalMatrix();
  if (!parent_) {
    world_ = {local, localRotation_, localScale_};
  } else {
    const WorldCache& p = parent_->transform_.WorldValues();
    Affine& w = world_.matrix;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c)
        w.m[r][c] = p.matrix.m[r][0] * local.m[0][c] + p.matrix.m[r][1] * local.m[1][c] +
                    p.matrix.m[r][2] * local.m[2][c];
    // The local offset is turned and scaled by the parent before the parent's own position is
    // added.
    w.t = Apply(p.matrix.m, local.t) + p.matrix.t;
    world_.rotation = p.rotation * localRotation_;
    // A plain product per axis. When a turned child sits under a parent with uneven scale, the
    // true result is sheared and this is only an approximation; the matrix stays exact.
    world_.lossyScale = Scale(p.lossyScale, localScale_);
  }
  worldValid_ = true;
  return world_;
}

const Transform::InverseCache& Transform::InverseValues() const {
  if (inverseValid_) return inverse_;
  const Affine& w = WorldValues().matrix;
  const auto& m = w.m;
  float det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
              m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
              m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  InverseCache& inv = inverse_;
  // Holds the world translation itself, not an inverted one: callers subtract it before applying
  // the matrix.
  inv.t = w.t;
  // An axis scaled to 0 flattens space and has no inverse. The limit applies to the product of the
  // scales: a uniform 0.001 gives 1e-9 and still inverts, while 0.00005 gives about 1.25e-13 and
  // counts as singular.
  inv.singular = std::fabs(det) < 1e-12f;
  if (!inv.singular) {
    // Cofactors over the determinant, already transposed, which is why the indices of m look
    // swapped.
    inv.m[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det;
    inv.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
    inv.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
    inv.m[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / det;
    inv.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
    inv.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
    inv.m[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det;
    inv.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
    inv.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
  }
  inverseValid_ = true;
  return inv;
}

// A root's local values are its world values, so roots skip the cache; rotation and lossyScale do
// the same.
Vec3 Transform::position() const { return parent_ ? WorldValues().matrix.t : localPosition_; }

Vec3 Transform::TransformPoint(Vec3 local) const {
  const Affine& w = WorldValues().matrix;
  return Apply(w.m, local) + w.t;
}

Vec3 Transform::TransformVector(Vec3 local) const { return Apply(WorldValues().matrix.m, local); }

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const InverseCache& inv = InverseValues();
  // Under a singular matrix each point maps to the local origin, so SetPosition below such a
  // parent stores a local position of 0.
  if (inv.singular) return {};
  return Apply(inv.m, world - inv.t);
}

void Transform::SetPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->transform_.InverseTransformPoint(world) : world;
  Touch();
}

Quat Transform::rotation() const { return parent_ ? WorldValues().rotation : localRotation_; }

void Transform::SetRotation(Quat world) {
  // World rotation is parent * local, so the parent's inverse goes on the left.
  localRotation_ = parent_ ? parent_->transform_.rotation().Inverse() * world : world;
  Touch();
}

Vec3 Transform::lossyScale() const { return parent_ ? WorldValues().lossyScale : localScale_; }

Transform* Transform::parent() const { return parent_ ? &parent_->transform_ : nullptr; }

// at() throws for a bad index; a negative one becomes a huge size_t and throws as well.
Transform& Transform::GetChild(int i) const { return children_.at(static_cast<size_t>(i))->transform_; }

// Descends one name per step, taking the first child that matches and never backtracking: with two
// children "a", "a/b" looks only inside the first. An empty path returns this transform, and a
// trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (GameObject* c : at->children_)
      if (c->name == part) { next = &c->transform_; break; }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

int Transform::siblingIndex() const {
  const auto& list = parent_ ? parent_->transform_.children_ : owner_.world().RootsFor(owner_);
  auto it = std::find(list.begin(), list.end(), &owner_);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
  GameObject* np = newParent ? &newParent->owner_ : nullptr;
  if (np == parent_) return;
  // Starts at the new parent itself, so making an object its own parent is refused too. A cycle
  // would make Touch and Path run without end.
  for (GameObject* p = np; p; p = p->transform_.parent_)
    if (p == &owner_) {
      Log::Error("core", "'{0}' cannot become a child of its own descendant '{1}'", owner_.Path(), np->Path());
      return;
    }
  // Read before any relinking, because these values depend on the old parent.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  World& w = owner_.world();
  auto& oldList = parent_ ? parent_->transform_.children_ : w.RootsFor(owner_);
  oldList.erase(std::remove(oldList.begin(), oldList.end(), &owner_), oldList.end());
  parent_ = np;
  if (np) {
    // Copied before the World spreads membership from this object; an object that becomes a root
    // keeps its own flags.
    owner_.isTemplate_ = np->isTemplate_;
    owner_.inScene_ = np->inScene_;
  }
  (np ? np->transform_.children_ : w.RootsFor(owner_)).push_back(&owner_);
  if (keepWorld) {
    SetPosition(wp);
    SetRotation(wr);
    Vec3 ps = np ? np->transform_.lossyScale() : Vec3{1, 1, 1};
    // A world scale of 2 under a parent scale of 4 becomes 0.5 locally. Where the parent's scale
    // is practically 0, the world value is stored unchanged instead of dividing.
    auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
    localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
  }
  w.PropagateMembership(owner_);
  // Needed even after SetPosition and SetRotation, since the scale was assigned directly and
  // keepWorld may be false. It precedes the callbacks, so subsystems read values for the new
  // parent.
  Touch();
  // Indexed, with the size read again each time, so the loop holds no iterators while subsystem
  // code runs.
  for (size_t i = 0; i < w.subsystemOrder_.size(); ++i) w.subsystemOrder_[i]->ObjectReparented(owner_);
  w.RefreshShown(owner_);
}

// ---- GameObject -------------------------------------------------------------------------

GameObject::GameObject(World& world, ObjectHandle handle, std::string n)
    : name(std::move(n)), world_(world), handle_(handle), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_.RefreshShown(*this);
}

// Takes ownership; the returned pointer is borrowed and stays valid while the object keeps the
// component. Owner and type are set before Register, so the World sees a complete component.
Component* GameObject::AddComponent(std::unique_ptr<Component> c, const TypeInfo* type) {
  Component* raw = c.get();
  raw->owner_ = this;
  raw->type_ = type;
  components_.push_back(std::move(c));
  world_.Register(*raw);
  if (shown_) world_.ComponentBecameActive(*raw);
  return raw;
}

int GameObject::IndexOf(const Component* c) const {
  for (size_t i = 0; i < components_.size(); ++i)
    if (components_[i].get() == c) return static_cast<int>(i);
  return -1;
}

std::string GameObject::Path() const {
  std::string p = name;
  for (const GameObject* o = transform_.parent_; o; o = o->transform_.parent_) p = o->name + "/" + p;
  return p;
}

// ---- Component --------------------------------------------------------------------------

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The flag is stored in any case, but the World is told only if the component is attached, its
  // object is shown and it has not been destroyed.
  if (!owner_ || !owner_->shown_ || destroyed_) return;
  if (on) owner_->world_.ComponentBecameActive(*this);
  else owner_->world_.ComponentBecameInactive(*this);
}

void Component::Unhook(uint8_t hook) {
  if (!owner_) return;
  World& w = owner_->world_;
  // liveIndex_ may be out of date, so the slot must still hold this component before its skip bits
  // are changed; otherwise another component would lose its hook.
  if (liveIndex_ < w.live_.size() && w.live_[liveIndex_] == this) w.skip_[liveIndex_] |= hook;
}

// This and the three calls below use owner_ unchecked, so the component must already be attached
// to an object.
RoutineHandle Component::StartRoutine(Routine routine) { return owner_->world_.StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(RoutineHandle h) { owner_->world_.StopRoutine(h); }
void Component::StopAllRoutines() { owner_->world_.StopRoutinesOf(*this); }
void Component::Invoke(std::string_view method, float delay) { owner_->world_.InvokeLater(*this, method, delay); }

}  // namespace engine
