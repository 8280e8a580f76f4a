/*
 * Owns a scene's objects, routines and delayed calls and drives them frame by frame. Objects live
 * in slots with a generation count, so a handle kept after destruction finds nothing. RefreshShown
 * works out visibility from an object's own flag and its parent's state, and a change sets off the
 * create, enable and disable calls. Frame runs first-frame calls, fixed steps, frame calls,
 * routines, delayed calls and late subsystem work in that order, then destroys what was queued.
 * Callbacks can change the scene while it is being walked, so many loops use copies, handles or
 * counts taken beforehand and check state again after a call.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"

namespace engine {
namespace {
World* gCurrent = nullptr;
// Slack in seconds for comparing clocks with targets: a wait that rounding leaves just short of
// its end is not put off by a whole frame.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// Remembers the world that was current before, so worlds can nest; the destructor makes that one
// current again.
World::World() : previous_(gCurrent) {
  slots_.resize(1);  // index 0 is the empty handle
  gCurrent = this;
}

World::~World() {
  // Runs while the subsystems still exist and this world is still current, because destroying
  // objects calls both subsystems and component code.
  DestroyAll();
  subsystemOrder_.clear();
  subsystems_.clear();
  gCurrent = previous_;
}

World& World::Current() {
  assert(gCurrent && "no World exists");
  return *gCurrent;
}
bool World::HasCurrent() { return gCurrent != nullptr; }

// ---- objects --------------------------------------------------------------------------------

GameObject& World::NewObject(std::string name, Transform* parent, bool templ) {
  bool fresh = false;
  uint32_t index = TakeSlot(freeSlots_, slots_, &fresh);
  if (fresh) {
    // A fresh slot starts at a generation no earlier world handed out, so a handle kept from a
    // destroyed world (a class-wide instance, say) can never name an object of this one.
    static uint32_t nextFirstGeneration = 1;
    // Start values run 1, 65537, 131073 and so on, shared by every world in the process, which
    // leaves a slot 65536 generations of reuse before it reaches the next start value.
    slots_.back().generation = nextFirstGeneration;
    nextFirstGeneration += 1u << 16;
    if (nextFirstGeneration == 0) nextFirstGeneration = 1;
  }
  Slot& slot = slots_[index];
  slot.object = std::make_unique<GameObject>(*this, ObjectHandle{index, slot.generation}, std::move(name));
  GameObject& o = *slot.object;
  o.isTemplate_ = templ;
  o.inScene_ = !templ;
  // Under a parent, membership is inherited and `templ` has no effect. The flags must be final
  // before RootsFor is asked for the list of a top-level object.
  if (parent) {
    o.transform_.parent_ = &parent->gameObject();
    o.isTemplate_ = parent->gameObject().isTemplate_;
    o.inScene_ = parent->gameObject().inScene_;
    parent->children_.push_back(&o);
  } else {
    RootsFor(o).push_back(&o);
  }
  return o;
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
  GameObject& o = NewObject(std::move(name), parent, false);
  RefreshShown(o);
  return o;
}

GameObject& World::CreateTemplateObject(std::string name, Transform* parent) {
  return NewObject(std::move(name), parent, true);
}

GameObject* World::Find(ObjectHandle h) const {
  // Three cases give null: the empty handle or an index out of range, a slot whose generation has
  // moved on, and a slot that holds no object.
  if (h.index == 0 || h.index >= slots_.size()) return nullptr;
  const Slot& s = slots_[h.index];
  return s.generation == h.generation ? s.object.get() : nullptr;
}

namespace {
// Depth-first and parent before child, stopping as soon as `visit` returns true. A hidden object
// is skipped with its whole subtree. The lists are walked in place, so a visitor must not add,
// remove or move objects.
template <class Visit> bool VisitShown(const std::vector<GameObject*>& list, Visit& visit) {
  for (GameObject* o : list) {
    if (!o->activeInHierarchy()) continue;
    if (visit(*o)) return true;
    if (VisitShown(o->transform().children(), visit)) return true;
  }
  return false;
}
}  // namespace

GameObject* World::FindWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  auto visit = [&](GameObject& o) { if (o.tag == tag) { found = &o; return true; } return false; };
  VisitShown(roots_, visit);
  return found;
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  // Returning false even on a match keeps the walk going to the end.
  auto visit = [&](GameObject& o) { if (o.tag == tag) out.push_back(&o); return false; };
  VisitShown(roots_, visit);
  return out;
}

GameObject* World::FindByName(std::string_view name) const {
  GameObject* found = nullptr;
  auto visit = [&](GameObject& o) { if (o.name == name) { found = &o; return true; } return false; };
  VisitShown(roots_, visit);
  return found;
}

// Must run before RefreshShown whenever a root changes between template and scene, because the
// children's visibility depends on their own copies of these flags.
void World::PropagateMembership(GameObject& o) {
  for (GameObject* c : o.transform_.children_) {
    c->isTemplate_ = o.isTemplate_;
    c->inScene_ = o.inScene_;
    PropagateMembership(*c);
  }
}

// ---- activation -----------------------------------------------------------------------------

void World::Register(Component& c) {
  // live_ and skip_ are parallel arrays indexed by liveIndex_. A component starts out marked
  // inactive, and ComponentBecameActive clears that bit when it is first enabled.
  c.liveIndex_ = static_cast<uint32_t>(live_.size());
  live_.push_back(&c);
  skip_.push_back(Component::kInactive);
}

// OnCreate runs once in a component's life. OnEnabled and OnDisabled are paired through
// enabledDelivered_, which is set before the call so that a nested activation does not deliver it
// twice.
void World::ComponentBecameActive(Component& c) {
  if (!c.created_) {
    c.created_ = true;
    c.OnCreate();
  }
  // Asked only after OnCreate, which may have disabled the component or hidden its object.
  if (c.isActiveAndEnabled() && !c.enabledDelivered_) {
    c.enabledDelivered_ = true;
    skip_[c.liveIndex_] &= static_cast<uint8_t>(~Component::kInactive);
    // Moves the start of the next first-frame scan back to this component; otherwise
    // RunFirstFrames would begin past it and OnFirstFrame would not come.
    if (!c.started_) firstPending_ = std::min<size_t>(firstPending_, c.liveIndex_);
    c.OnEnabled();
  }
}

void World::ComponentBecameInactive(Component& c) {
  if (c.enabledDelivered_) {
    c.enabledDelivered_ = false;
    skip_[c.liveIndex_] |= Component::kInactive;
    c.OnDisabled();
  }
}

// Brings shown_ in line with the flags and acts only on a difference, so repeated calls are
// harmless. An object with activeSelf_ set under a hidden parent gets a false context and stays
// hidden; a root takes its context from scene membership instead. An object queued for destruction
// cannot be shown again.
void World::RefreshShown(GameObject& o) {
  GameObject* parent = o.transform_.parent_;
  bool context = parent ? parent->shown_ : (o.inScene_ && !o.isTemplate_);
  bool now = o.activeSelf_ && context && !o.isTemplate_ && o.inScene_ && !o.destroyQueued_;
  if (now == o.shown_) return;
  if (now) Activate(o);
  else Deactivate(o);
}

void World::Activate(GameObject& o) {
  o.shown_ = true;
  // Components added by these calls are activated by AddComponent itself.
  size_t count = o.components_.size();
  // shown_ is tested on each turn because any of these calls may hide the object, and the
  // remaining components must then not be enabled.
  for (size_t i = 0; i < count && o.shown_; ++i) ComponentBecameActive(*o.components_[i]);
  if (!o.shown_) return;  // a call hid it again
  for (size_t i = 0; i < subsystemOrder_.size(); ++i) subsystemOrder_[i]->ObjectShownChanged(o, true);
  std::vector<GameObject*> children = o.transform_.children_;
  // Walks a copy, since callbacks may reparent children; one that has moved elsewhere is left to
  // its new parent.
  for (GameObject* c : children) {
    if (!o.shown_) break;
    if (c->transform_.parent_ == &o) RefreshShown(*c);
  }
}

// Hides the object and its shown descendants without touching activeSelf_, so showing the parent
// later brings back just the children that were active themselves.
void World::Deactivate(GameObject& o) {
  o.shown_ = false;
  size_t count = o.components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component& c = *o.components_[i];
    ComponentBecameInactive(c);
    // Done for each component, even one already disabled: ComponentBecameInactive does not stop
    // routines, so a disabled component may still have some running.
    StopRoutinesOf(c);
  }
  for (size_t i = 0; i < subsystemOrder_.size(); ++i) subsystemOrder_[i]->ObjectShownChanged(o, false);
  std::vector<GameObject*> children = o.transform_.children_;
  for (GameObject* c : children)
    if (c->transform_.parent_ == &o && c->shown_) Deactivate(*c);
}

// ---- cloning --------------------------------------------------------------------------------

GameObject& World::CloneTree(const GameObject& src, Transform* parent, bool templ, CloneMap& map,
                             std::vector<std::pair<const GameObject*, GameObject*>>& pairs) {
  // First pass of cloning: builds the objects and default-constructed components, and records each
  // source and copy in `map` and `pairs`. Field values wait for CloneAsTemplate, because a field
  // may refer to an object further along in the tree that has no copy yet.
  GameObject& dst = NewObject(src.name, parent, templ);
  dst.tag = src.tag;
  dst.layer = src.layer;
  dst.activeSelf_ = src.activeSelf_;
  dst.transform_.localPosition_ = src.transform_.localPosition_;
  dst.transform_.localRotation_ = src.transform_.localRotation_;
  dst.transform_.localScale_ = src.transform_.localScale_;
  map[src.handle()] = dst.handle();
  pairs.emplace_back(&src, &dst);
  for (auto& c : src.components_) {
    if (!c->type_ || !c->type_->create) {
      Log::Error("core", "cannot clone a component of '{0}' without a reflected type", src.Path());
      continue;
    }
    auto copy = c->type_->create();
    // Set before AddComponent so the component joins its object with the right enabled state.
    copy->enabled_ = c->enabled_;
    dst.AddComponent(std::move(copy), c->type_);
  }
  for (GameObject* child : src.transform_.children_) CloneTree(*child, &dst.transform_, templ, map, pairs);
  return dst;
}

GameObject& World::CloneAsTemplate(const GameObject& original, Transform* templateParent) {
  CloneMap map;
  std::vector<std::pair<const GameObject*, GameObject*>> pairs;
  // Built as a template (never shown) so that no call runs on half-copied components.
  GameObject& root = CloneTree(original, templateParent, true, map, pairs);
  for (auto& [src, dst] : pairs) {
    // Components that could not be cloned were left out of the copy: pair the rest in order.
    size_t di = 0;
    // `i` walks the source and `di` the copy. With source components A, B, C where B cannot be
    // cloned, the copy holds A, C: at i = 1 only `i` advances, and C at i = 2 is paired with di =
    // 1.
    for (size_t i = 0; i < src->components_.size() && di < dst->components_.size(); ++i) {
      const Component& sc = *src->components_[i];
      if (!sc.type_ || !sc.type_->create) continue;
      Component& dc = *dst->components_[di++];
      if (sc.type_ != dc.type_) continue;
      // Field copiers work on the reflected type's own address, which can differ from the
      // Component base address, so both sides are converted first.
      void* d = sc.type_->fromComponent(&dc);
      const void* s = sc.type_->fromComponent(const_cast<Component*>(&sc));
      for (const FieldInfo& f : sc.type_->fields) f.copy(s, d, map);
    }
  }
  return root;
}

GameObject& World::Clone(const GameObject& original, Transform* parent) {
  // Built among the template roots, then moved to its real place. Membership flags come first,
  // since RootsFor and RefreshShown depend on them, and RefreshShown comes last, so creation calls
  // see copied fields and the final parent. Under a template parent the copy remains a template
  // and is not shown.
  GameObject& root = CloneAsTemplate(original, nullptr);
  templateRoots_.erase(std::remove(templateRoots_.begin(), templateRoots_.end(), &root), templateRoots_.end());
  root.isTemplate_ = parent ? parent->gameObject().isTemplate_ : false;
  root.inScene_ = parent ? parent->gameObject().inScene_ : true;
  PropagateMembership(root);
  root.transform_.parent_ = parent ? &parent->gameObject() : nullptr;
  (parent ? parent->children_ : RootsFor(root)).push_back(&root);
  root.transform_.Touch();
  RefreshShown(root);
  return root;
}

void World::PlaceInScene(GameObject& root) {
  // Moves the template itself into the scene rather than copying it, so existing handles to it
  // stay valid. Children and objects already in the scene are left as they are.
  if (root.transform_.parent_ || !root.isTemplate_) return;
  templateRoots_.erase(std::remove(templateRoots_.begin(), templateRoots_.end(), &root), templateRoots_.end());
  root.isTemplate_ = false;
  root.inScene_ = true;
  PropagateMembership(root);
  roots_.push_back(&root);
  root.transform_.Touch();
  RefreshShown(root);
}

GameObject& World::Clone(const GameObject& original) {
  // At the top of the scene, where the original is in the world.
  return Clone(original, original.transform().position(), original.transform().rotation());
}

GameObject& World::Clone(const GameObject& original, Vec3 position, Quat rotation) {
  // Placing before showing: creation calls see the final position.
  bool wasActive = original.activeSelf_;
  // The flag is written directly, without RefreshShown, so the original is not hidden. The copy
  // inherits false, stays hidden through the inner Clone, and is shown only by the RefreshShown
  // below, once its position is set. World values can go into the local fields because the copy
  // has no parent.
  const_cast<GameObject&>(original).activeSelf_ = false;
  GameObject& root = Clone(original, nullptr);
  const_cast<GameObject&>(original).activeSelf_ = wasActive;
  root.transform_.localPosition_ = position;
  root.transform_.localRotation_ = rotation;
  root.transform_.Touch();
  root.activeSelf_ = wasActive;
  RefreshShown(root);
  return root;
}

// ---- destruction ----------------------------------------------------------------------------

void World::Destroy(GameObject& o, float delaySeconds) {
  // A delayed destroy keeps a handle, as the object may be gone by then, and counts scaled time,
  // so it stands still while the game is paused. An immediate one only joins the queue: the object
  // stays usable until SweepDestroyed, and asking again changes nothing.
  if (delaySeconds > 0) {
    delayedDestroys_.push_back({o.handle(), time_.time + delaySeconds});
    return;
  }
  if (o.destroyQueued_) return;
  o.destroyQueued_ = true;
  destroyQueue_.push_back(&o);
}

void World::KeepAcrossLoads(GameObject& o) {
  if (o.transform_.parent_) {
    Log::Warning("core", "only top-level objects can be kept across scene loads; '{0}' is a child", o.Path());
    return;
  }
  // Read by ClearScene for top-level objects only; descendants stay because their root does.
  o.keepAcrossLoads_ = true;
}

// Order matters: hiding delivers OnDisabled and stops routines, then children go, then subsystems
// are told, then components get OnDestroyed, and only after that is the object unlinked and freed.
// References to `o` are dead when this returns.
void World::DestroyNow(GameObject& o) {
  if (!Find(o.handle())) return;
  if (o.shown_) Deactivate(o);
  // Children first, so that a parent's components can still be reached from theirs.
  std::vector<GameObject*> children = o.transform_.children_;
  // Needs the copy, because each call removes its object from this parent's list.
  for (GameObject* c : children) DestroyNow(*c);
  for (size_t i = 0; i < subsystemOrder_.size(); ++i) subsystemOrder_[i]->BeforeDestroy(o);
  for (auto& c : o.components_) {
    StopRoutinesOf(*c);
    // A component that was never created, as in a template that was never shown, gets no
    // OnDestroyed either.
    if (c->created_ && !c->destroyed_) {
      c->destroyed_ = true;
      c->OnDestroyed();
    }
    c->destroyed_ = true;
    if (c->liveIndex_ < live_.size() && live_[c->liveIndex_] == c.get()) {
      // Leaves a hole instead of erasing, so the liveIndex_ of the other components stays right
      // until SweepDestroyed closes the gaps.
      live_[c->liveIndex_] = nullptr;
      liveHasHoles_ = true;
    }
  }
  auto& list = o.transform_.parent_ ? o.transform_.parent_->transform_.children_ : RootsFor(o);
  list.erase(std::remove(list.begin(), list.end(), &o), list.end());
  Slot& slot = slots_[o.handle().index];
  // Invalidates old handles before the object is freed: after slot 7 goes from generation 3 to 4,
  // a handle {7, 3} finds nothing, even from a destructor. The index is saved below because `o`
  // does not outlive the reset, and the slot becomes reusable only once it is empty.
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;
  uint32_t index = o.handle().index;
  slot.object.reset();
  freeSlots_.push_back(index);
}

void World::SweepDestroyed() {
  for (size_t i = 0; i < delayedDestroys_.size();) {
    if (time_.time + kTimeEpsilon >= delayedDestroys_[i].target) {
      if (GameObject* o = Find(delayedDestroys_[i].object)) Destroy(*o);
      // Fills the gap with the last entry and does not advance `i`, so the entry moved here is
      // checked as well.
      delayedDestroys_[i] = delayedDestroys_.back();
      delayedDestroys_.pop_back();
    } else {
      ++i;
    }
  }
  // Destruction calls may queue more.
  while (!destroyQueue_.empty()) {
    std::vector<GameObject*> batch;
    batch.swap(destroyQueue_);
    std::vector<ObjectHandle> handles;
    // Handles are taken before anything is freed: when a parent and its child are both in the
    // batch, destroying the parent frees the child, and Find then skips it.
    for (GameObject* o : batch) handles.push_back(o->handle());
    for (ObjectHandle h : handles)
      if (GameObject* o = Find(h)) DestroyNow(*o);
  }
  // Closes the holes while keeping the order. For [A, null, B, C], B moves to index 1 and C to 2,
  // each with its skip_ bits and liveIndex_. A firstPending_ of 2 becomes 1, still pointing at B;
  // one at the old end is cut to the new size.
  if (liveHasHoles_) {
    size_t w = 0;
    size_t firstPending = firstPending_;
    for (size_t r = 0; r < live_.size(); ++r) {
      if (r == firstPending_) firstPending = w;
      if (!live_[r]) continue;
      if (w != r) {  // the ones before the first hole stay, untouched
        live_[r]->liveIndex_ = static_cast<uint32_t>(w);
        skip_[w] = skip_[r];
        live_[w] = live_[r];
      }
      ++w;
    }
    live_.resize(w);
    skip_.resize(w);
    firstPending_ = std::min(firstPending, w);
    liveHasHoles_ = false;
  }
}

void World::ClearScene() {
  // Top-level objects not marked to be kept are destroyed at once, not queued; templates stay. The
  // list is gathered first because DestroyNow edits roots_, and handles skip objects that an
  // earlier one's callbacks already destroyed.
  std::vector<GameObject*> doomed;
  for (GameObject* o : roots_)
    if (!o->keepAcrossLoads_) doomed.push_back(o);
  std::vector<ObjectHandle> handles;
  for (GameObject* o : doomed) handles.push_back(o->handle());
  for (ObjectHandle h : handles)
    if (GameObject* o = Find(h)) DestroyNow(*o);
  destroyQueue_.erase(std::remove_if(destroyQueue_.begin(), destroyQueue_.end(),
                                     [&](GameObject* o) { return !Find(o->handle()); }),
                      destroyQueue_.end());
  delayedCalls_.erase(std::remove_if(delayedCalls_.begin(), delayedCalls_.end(),
                                     [&](const DelayedCall& d) { return !Find(d.object); }),
                      delayedCalls_.end());
  SweepDestroyed();
  for (size_t i = 0; i < subsystemOrder_.size(); ++i) subsystemOrder_[i]->SceneUnloaded();
}

void World::DestroyAll() {
  // Dropping the keep marks lets ClearScene take each scene root. Templates follow, and the last
  // sweep handles whatever their destruction queued or left as holes.
  for (GameObject* o : roots_) o->keepAcrossLoads_ = false;
  ClearScene();
  std::vector<ObjectHandle> handles;
  for (GameObject* o : templateRoots_) handles.push_back(o->handle());
  for (ObjectHandle h : handles)
    if (GameObject* o = Find(h)) DestroyNow(*o);
  SweepDestroyed();
}

// ---- subsystems -----------------------------------------------------------------------------

void World::AddSubsystem(std::type_index t, std::unique_ptr<Subsystem> s) {
  Subsystem* raw = s.get();
  subsystems_.emplace(t, std::move(s));
  subsystemOrder_.push_back(raw);
  // A stable sort, so subsystems with equal Order() run in the order they were added.
  std::stable_sort(subsystemOrder_.begin(), subsystemOrder_.end(),
                   [](Subsystem* a, Subsystem* b) { return a->Order() < b->Order(); });
}

// ---- routines -------------------------------------------------------------------------------

RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
  // Refused routines have run none of their body: a coroutine starts suspended, and its frame is
  // freed when the `routine` parameter goes out of scope.
  if (!routine.Valid()) return {};
  if (!owner.gameObject().activeInHierarchy() || owner.destroyed_) {
    Log::Warning("routine", "cannot start a routine on '{0}': the object is hidden", owner.gameObject().Path());
    return {};
  }
  uint32_t index = TakeSlot(freeRoutines_, routines_);
  RoutineEntry& e = routines_[index];
  // The generation outlives the reset of the entry, so handles to an earlier routine in this slot
  // stay stale.
  uint32_t generation = e.generation;
  e = RoutineEntry{};
  e.generation = generation;
  e.owner = &owner;
  e.ownerObject = owner.gameObject().handle();
  e.root = routine.Release();
  // Must be set before the first resume, because each wait copies the slot number out of the
  // promise.
  e.root.promise().entry = index;
  e.current = e.root;
  e.active = true;
  ++owner.routineCount_;
  ++runningRoutines_;
  // Made before resuming, since the routine may run to its end at once. Its slot is then released
  // already, and the caller gets a handle for which IsRunning is false.
  RoutineHandle handle{index, generation};
  ResumeEntry(index);
  return handle;
}

void World::ResumeEntry(uint32_t index) {
  RoutineEntry& e = routines_[index];
  // While this is set, DestroyRoutineEntry only notes the request, because a coroutine frame must
  // not be destroyed while it executes. The request, or a normal end, is carried out below once
  // control is back.
  e.running = true;
  e.current.resume();
  RoutineEntry& after = routines_[index];  // deque: references stay valid
  after.running = false;
  after.hasCarry = false;
  if (after.finished || after.stopRequested) DestroyRoutineEntry(index);
}

void World::SetWait(uint32_t entry, std::coroutine_handle<> h, WaitKind kind, float seconds,
                    std::function<bool()> cond) {
  RoutineEntry& e = routines_[entry];
  // May be a nested routine's handle: `current` is where to resume, while `root` remains the frame
  // to destroy.
  e.current = h;
  e.kind = kind;
  // RunRoutines passes over the entry until frameCount exceeds this, so even a wait of 0 seconds
  // lasts into the next frame.
  e.startFrame = time_.frameCount;
  e.condition = std::move(cond);
  if (kind == WaitKind::ScaledSeconds) {
    // Resumed from a scaled wait in this same pass: chain from its end, so cadences stay exact.
    double origin = e.hasCarry ? e.carry : time_.time;
    // For example, a 0.25 s wait begun at 1.0 has target 1.25. If the frame at 1.27 resumes it,
    // the next 0.25 s wait ends at 1.50 rather than 1.52.
    e.target = origin + seconds;
  } else if (kind == WaitKind::RealSeconds) {
    e.target = time_.realtimeSinceStartup + seconds;
  }
  e.hasCarry = false;
}

// Only sets a flag: the coroutine is still inside its final suspend here, so ResumeEntry destroys
// it after control returns.
void World::MarkFinished(uint32_t entry) { routines_[entry].finished = true; }

void World::DestroyRoutineEntry(uint32_t index) {
  RoutineEntry& e = routines_[index];
  if (!e.active) return;
  if (e.running) {
    // It ends when it next suspends. Let go of the owner now: the owner may be freed before then
    // (a routine that clears the scene it belongs to).
    e.stopRequested = true;
    if (e.owner) --e.owner->routineCount_;
    e.owner = nullptr;
    return;
  }
  // The entry is fully released before the frame is destroyed, because destructors of the
  // routine's locals may call back into the world and must find consistent counts and slots.
  Routine::Handle root = e.root;
  Component* owner = e.owner;
  e.active = false;
  e.root = {};
  e.current = {};
  e.condition = nullptr;
  ++e.generation;
  if (e.generation == 0) e.generation = 1;
  if (owner) --owner->routineCount_;
  --runningRoutines_;
  freeRoutines_.push_back(index);
  if (root) root.destroy();  // destroys nested routines held in its frame too
}

void World::StopRoutine(RoutineHandle h) {
  // A null, finished or already reused handle is ignored, so callers may stop a routine without
  // asking whether it still runs.
  if (h.IsNull() || h.index >= routines_.size()) return;
  RoutineEntry& e = routines_[h.index];
  if (!e.active || e.generation != h.generation) return;
  DestroyRoutineEntry(h.index);
}

void World::StopRoutinesOf(Component& owner) {
  if (owner.routineCount_ <= 0) return;
  // Each stop lowers routineCount_, even when the routine is running and ends later, so the scan
  // finishes as soon as the owner's last one is found.
  for (uint32_t i = 0; i < routines_.size() && owner.routineCount_ > 0; ++i) {
    RoutineEntry& e = routines_[i];
    if (e.active && e.owner == &owner && !e.stopRequested) DestroyRoutineEntry(i);
  }
}

bool World::IsRunning(RoutineHandle h) const {
  if (h.IsNull() || h.index >= routines_.size()) return false;
  const RoutineEntry& e = routines_[h.index];
  // A routine that has finished or been asked to stop counts as ended, even if its slot is not yet
  // released.
  return e.active && e.generation == h.generation && !e.finished && !e.stopRequested;
}

size_t World::RunningRoutineCount() const { return runningRoutines_; }

void World::RunRoutines() {
  // Routines started during this pass are not resumed by it: those in new slots lie beyond the
  // count, and those in reused slots are held back by startFrame.
  size_t count = routines_.size();
  for (uint32_t i = 0; i < count; ++i) {
    RoutineEntry& e = routines_[i];
    if (!e.active || e.running || e.finished || e.stopRequested) continue;
    if (time_.frameCount <= e.startFrame) continue;
    bool ready = false;
    switch (e.kind) {
      case WaitKind::NextFrame: ready = true; break;
      case WaitKind::ScaledSeconds: ready = time_.time + kTimeEpsilon >= e.target; break;
      case WaitKind::RealSeconds: ready = time_.realtimeSinceStartup + kTimeEpsilon >= e.target; break;
      // An empty condition counts as met, here and for While, so such a wait ends on its first
      // check.
      case WaitKind::Until: ready = !e.condition || e.condition(); break;
      case WaitKind::While: ready = !e.condition || !e.condition(); break;
    }
    if (!ready) continue;
    RoutineEntry& again = routines_[i];  // a condition may have stopped it
    if (!again.active || again.stopRequested) continue;
    if (again.kind == WaitKind::ScaledSeconds) {
      // Leaves the exact end of this wait for SetWait to chain from. It holds only during the
      // resume below, which clears it afterwards.
      again.hasCarry = true;
      again.carry = again.target;
    }
    ResumeEntry(i);
  }
}

// ---- delayed calls --------------------------------------------------------------------------

void World::InvokeLater(Component& owner, std::string_view method, float delaySeconds) {
  // The name is checked now, so a mistyped one is reported where it was asked for rather than when
  // it falls due.
  if (!owner.type_ || !owner.type_->FindMethod(method)) {
    Log::Error("core", "'{0}' has no operation '{1}' to call later", owner.gameObject().Path(), method);
    return;
  }
  delayedCalls_.push_back({owner.gameObject().handle(), &owner, std::string(method),
                           time_.time + delaySeconds, time_.frameCount});
}

void World::RunDelayedCalls() {
  for (size_t i = 0; i < delayedCalls_.size();) {
    // A copy, because the entry is erased before the call is made; the method may then queue
    // itself again as a new entry. The owner pointer is used only after its object has been found.
    DelayedCall d = delayedCalls_[i];
    if (!Find(d.object)) {
      delayedCalls_.erase(delayedCalls_.begin() + static_cast<long>(i));
      continue;
    }
    if (time_.frameCount > d.startFrame && time_.time + kTimeEpsilon >= d.target) {
      delayedCalls_.erase(delayedCalls_.begin() + static_cast<long>(i));
      InvokeMethod(*d.owner, d.method);
      continue;
    }
    ++i;
  }
}

// ---- frame ----------------------------------------------------------------------------------

void World::TakePointerInput() {
  pointer_.pressedThisFrame = false;
  pointer_.releasedThisFrame = false;
  pointer_.releaseCancelled = false;
  // At most one press or release per frame, so that a quick tap is seen as press, then release.
  while (!pointerQueue_.empty()) {
    PointerEvent e = pointerQueue_.front();
    if (e.kind == PointerEventKind::Move) {
      pointer_.position = e.position;
      pointerQueue_.pop_front();
      continue;
    }
    bool down = e.kind == PointerEventKind::Down;
    if (down == pointer_.held) {  // repeated down or stray up: only the position counts
      pointer_.position = e.position;
      pointerQueue_.pop_front();
      continue;
    }
    // A second change of state stays queued for the next frame. Given Down, Move, Up, this frame
    // takes the press and the moved position, and the next one takes the release.
    if (pointer_.pressedThisFrame || pointer_.releasedThisFrame) break;
    pointer_.position = e.position;
    pointer_.held = down;
    (down ? pointer_.pressedThisFrame : pointer_.releasedThisFrame) = true;
    if (!down) pointer_.releaseCancelled = time_.paused;
    pointerQueue_.pop_front();
  }
}

void World::RunFirstFrames() {
  // Calls may enable more: those after the one running are met in this pass, those before it
  // lower firstPending_ again and wait for the next frame.
  size_t from = firstPending_;
  // Reset before the loop, so that components enabled by the calls can lower it with their own
  // index. One that is disabled when its turn comes is skipped, and lowers it again when enabled.
  firstPending_ = live_.size();
  for (size_t i = from; i < live_.size(); ++i) {
    Component* c = live_[i];
    if (c && !c->started_ && c->isActiveAndEnabled()) {
      c->started_ = true;
      c->OnFirstFrame();
    }
  }
}

void World::Frame(float realSeconds) {
  for (size_t i = 0; i < subsystemOrder_.size(); ++i) subsystemOrder_[i]->FrameStart();
  if (onFrameStart) onFrameStart();
  // Counted even when paused, so NextFrame waits still resume while both clocks stand still.
  ++time_.frameCount;
  // Negative input becomes 0, and a long stall counts as no more than maximumDeltaTime.
  float real = std::clamp(realSeconds, 0.0f, time_.maximumDeltaTime);
  if (time_.paused) real = 0;
  time_.unscaledDeltaTime = real;
  time_.realtimeSinceStartup += real;
  float scale = std::max(0.0f, time_.timeScale);
  // With a real step of 0.02 and a scale of 0.5, deltaTime is 0.01 while unscaledDeltaTime stays
  // 0.02.
  time_.deltaTime = real * scale;
  time_.time += time_.deltaTime;

  TakePointerInput();
  RunFirstFrames();

  fixedAccumulator_ += time_.deltaTime;
  int steps = 0;
  float frameDelta = time_.deltaTime;
  // Spends the frame's time in equal steps and keeps the rest: with a 0.02 step, a 0.05 frame runs
  // two steps and carries 0.01 over. The small slack keeps rounding from losing a step that is
  // due.
  while (fixedAccumulator_ + 1e-7 >= time_.fixedDeltaTime && time_.fixedDeltaTime > 0) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    // Physics code reading deltaTime sees the step length; the frame's own value is put back after
    // the loop.
    time_.deltaTime = time_.fixedDeltaTime;
    size_t count = live_.size();
    for (size_t i = 0; i < count; ++i) {
      // A set bit means skip, which saves touching the component at all. The checks below are
      // still needed for holes and for components whose OnFirstFrame has not run.
      if (skip_[i] & (Component::kStepHook | Component::kInactive)) continue;
      Component* c = live_[i];
      if (c && c->started_ && c->isActiveAndEnabled()) c->OnPhysicsStep();
    }
    for (size_t i = 0; i < subsystemOrder_.size(); ++i) subsystemOrder_[i]->FixedStep(time_.fixedDeltaTime);
    if (++steps == 8) {  // far behind: drop the backlog rather than spiral
      fixedAccumulator_ = 0;
      break;
    }
  }
  time_.deltaTime = frameDelta;

  size_t count = live_.size();
  for (size_t i = 0; i < count; ++i) {
    if (skip_[i] & (Component::kFrameHook | Component::kInactive)) continue;
    Component* c = live_[i];
    if (c && c->started_ && c->isActiveAndEnabled()) c->OnFrame();
  }

  // Routines and delayed calls see the results of this frame's OnFrame calls, and subsystems see
  // both in LateUpdate. The sweep comes after them, so objects destroyed earlier in the frame can
  // still be reached until then.
  RunRoutines();
  RunDelayedCalls();
  for (size_t i = 0; i < subsystemOrder_.size(); ++i) subsystemOrder_[i]->LateUpdate();
  SweepDestroyed();
  if (onFrameEnd) onFrameEnd();
}

}  // namespace engine
