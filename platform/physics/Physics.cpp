#include "platform/physics/Physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace engine {
namespace {

constexpr float kMinExtent = 0.005f;  // Box2D cannot give a degenerate shape any mass
constexpr float kMaxExtent = 1e6f;    // beyond, its inertia overflows a float and Box2D aborts

// A shape's half size or radius in world units as Box2D can take it (NaN: the smallest).
float Extent(float v) { return v >= kMinExtent ? std::min(v, kMaxExtent) : kMinExtent; }
constexpr float kPoseEpsilon = 1e-5f;

b2BodyType ToBox2D(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
  }
  return b2_dynamicBody;
}

Vec2 Rotate(Vec2 v, float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Bodies of Rigidbody2Ds are marked; the static bodies of world shapes are not.
constexpr uintptr_t kOwnedBody = 1;
bool IsBodyOwned(b2Body* b) { return b->GetUserData().pointer == kOwnedBody; }

/// Whether Box2D keeps a contact for these two bodies: one is dynamic and no joint
/// between them switches their contacts off.
bool Box2DPairs(const b2Body* a, const b2Body* b) {
  if (a->GetType() != b2_dynamicBody && b->GetType() != b2_dynamicBody) return false;
  for (const b2JointEdge* e = a->GetJointList(); e; e = e->next)
    if (e->other == b && !e->joint->GetCollideConnected()) return false;
  return true;
}

bool Near(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) < kPoseEpsilon && std::fabs(a.y - b.y) < kPoseEpsilon; }

/// World pose of an object as a Box2D body sees it: position (x, y) and rotation about z.
struct Pose { Vec2 position; float angle; };
Pose PoseOf(const Transform& t) { return {t.position().xy(), t.rotation().ZAngle() * kDeg2Rad}; }

template <class F> struct QueryFn final : b2QueryCallback {
  explicit QueryFn(F f) : fn(std::move(f)) {}
  bool ReportFixture(b2Fixture* fixture) override { return fn(fixture); }
  F fn;
};
template <class F> void Query(const b2World& sim, const b2AABB& box, F f) {
  QueryFn<F> q(std::move(f));
  sim.QueryAABB(&q, box);
}

uint32_t SequenceOf(b2Fixture* f) { return static_cast<uint32_t>(f->GetUserData().pointer); }

uint64_t PairKey(uint32_t low, uint32_t high) { return static_cast<uint64_t>(low) << 32 | high; }

}  // namespace

// Box2D makes contacts (and collisions) only between shapes on layers that meet. It asks for
// every pair of boxes that come near (shots flying over a crowd), so the layer travels with the
// fixture: our filter is the only reader of Box2D's filter data, and keeps the layer in groupIndex.
struct Physics::ContactFilter final : b2ContactFilter {
  static void SetLayer(b2Fixture& f, int layer) {
    b2Filter data;
    data.groupIndex = static_cast<int16_t>(layer);
    f.SetFilterData(data);  // also has Box2D look at the fixture's contacts again
  }
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    return Layers::Meet(a->GetFilterData().groupIndex, b->GetFilterData().groupIndex);
  }
};

Physics::Physics(World& world)
    : world_(world), sim_(std::make_unique<b2World>(b2Vec2(0, -9.81f))), filter_(std::make_unique<ContactFilter>()) {
  // Dynamic bodies never sleep: code moves them all the time, and sleeping would only hide
  // teleports. Kinematic ones at rest in Box2D may (code moves them by their transforms, which
  // sleep does not stop): a crowd of walkers then costs Box2D nothing to solve.
  sim_->SetAllowSleeping(true);
  sim_->SetContactFilter(filter_.get());
}

Physics::~Physics() {
  // The world destroys its objects before its subsystems; anything left only loses its links.
  for (Rigidbody2D* rb : bodies_) { rb->body_ = nullptr; rb->physics_ = nullptr; }
  for (Collider2D* c : colliders_) { c->fixture_ = nullptr; c->ownBody_ = nullptr; c->body_ = nullptr; c->physics_ = nullptr; }
  for (FixedJoint2D* j : joints_) { j->joint_ = nullptr; j->physics_ = nullptr; }
}

void Physics::SetGravity(Vec2 g) {
  std::vector<Vec2> kept;
  kept.reserve(bodies_.size());
  for (Rigidbody2D* rb : bodies_) kept.push_back(rb->velocity());
  gravity_ = g;
  sim_->SetGravity({g.x, g.y});
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->SetVelocity(kept[i]);
}

int Physics::bodyCount() const { return sim_->GetBodyCount(); }
int Physics::jointCount() const { return sim_->GetJointCount(); }

Collider2D* Physics::ColliderBySequence(uint32_t seq) const {
  auto it = bySequence_.find(seq);
  return it == bySequence_.end() ? nullptr : it->second;
}

// ---- bodies -----------------------------------------------------------------------------

void Physics::Add(Rigidbody2D& rb) {
  if (rb.physics_) return;
  if (!(rb.mass_ > 0) || !std::isfinite(rb.mass_)) {
    Log::Error("physics", "'{0}': mass must be above 0, got {1}; using 1", rb.gameObject().Path(), rb.mass_);
    rb.mass_ = 1;
  }
  rb.physics_ = this;
  rb.index_ = static_cast<uint32_t>(bodies_.size());
  bodies_.push_back(&rb);
  CreateBody(rb);
  MarkCollidersBelow(rb.gameObject());
}

void Physics::MarkCollidersBelow(const GameObject& o) {
  for (const auto& comp : o.components())
    if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c && c->physics_ == this) {
      c->bodyStale_ = true;
      bodiesChanged_ = true;
    }
  for (const GameObject* child : o.transform().children()) MarkCollidersBelow(*child);
}

void Physics::Remove(Rigidbody2D& rb) {
  if (rb.physics_ != this) return;
  DisconnectJointsOf(rb);
  // Keep what the body was doing for when it comes back.
  rb.pendingVelocity_ = rb.velocity();
  rb.pendingAngular_ = rb.angularVelocity();
  for (Collider2D* c : colliders_)
    if (c->body_ == &rb) {
      DestroyFixture(*c);
      c->body_ = nullptr;
      c->bodyStale_ = true;  // a body further up may take it
      bodiesChanged_ = true;
    }
  DestroyBody(rb);
  if (rb.index_ < bodies_.size() && bodies_[rb.index_] == &rb) {
    bodies_[rb.index_] = bodies_.back();
    bodies_[rb.index_]->index_ = rb.index_;
    bodies_.pop_back();
  }
  rb.physics_ = nullptr;
}

void Physics::CreateBody(Rigidbody2D& rb) {
  Pose pose = PoseOf(rb.transform());
  b2BodyDef def;
  def.type = ToBox2D(rb.bodyType_);
  def.position = {pose.position.x, pose.position.y};
  def.angle = pose.angle;
  def.gravityScale = rb.gravityScale_;
  def.linearDamping = rb.drag_;
  def.angularDamping = rb.angularDrag_;
  def.fixedRotation = rb.FreezesRotation();
  def.enabled = rb.simulated_;
  def.allowSleep = rb.bodyType_ == RigidbodyType2D::Kinematic;
  def.userData.pointer = kOwnedBody;
  rb.body_ = sim_->CreateBody(&def);
  rb.syncedVersion_ = rb.transform().version();
  rb.massDirty_ = true;
  UpdateMass(rb);
  rb.SetVelocity(rb.pendingVelocity_);
  rb.SetAngularVelocity(rb.pendingAngular_);
  if (rb.pendingForce_.x != 0 || rb.pendingForce_.y != 0) {
    rb.body_->ApplyForceToCenter({rb.pendingForce_.x, rb.pendingForce_.y}, true);
    rb.pendingForce_ = {};
  }
}

void Physics::DestroyBody(Rigidbody2D& rb) {
  if (!rb.body_) return;
  sim_->DestroyBody(rb.body_);
  rb.body_ = nullptr;
}

void Physics::BodySettingsChanged(Rigidbody2D& rb) {
  if (rb.physics_ == this && rb.body_) ApplySettings(rb);
}

void Physics::ApplySettings(Rigidbody2D& rb) {
  b2Body& b = *rb.body_;
  if (b.GetType() != ToBox2D(rb.bodyType_)) {
    b.SetType(ToBox2D(rb.bodyType_));  // wakes the body
    b.SetSleepingAllowed(rb.bodyType_ == RigidbodyType2D::Kinematic);
    rb.massDirty_ = true;
  }
  b.SetGravityScale(rb.gravityScale_);
  b.SetLinearDamping(rb.drag_);
  b.SetAngularDamping(rb.angularDrag_);
  if (b.IsFixedRotation() != rb.FreezesRotation()) {
    b.SetFixedRotation(rb.FreezesRotation());
    rb.massDirty_ = true;
  }
  if (b.IsEnabled() != rb.simulated_) b.SetEnabled(rb.simulated_);
  UpdateMass(rb);
}

void Physics::UpdateMass(Rigidbody2D& rb) {
  if (!rb.massDirty_ || !rb.body_) return;
  rb.massDirty_ = false;
  b2Body& b = *rb.body_;
  if (b.GetType() != b2_dynamicBody) return;
  // The shapes give the centre and the spread of the mass; the authored mass gives the total.
  b.ResetMassData();
  b2MassData md;
  b.GetMassData(&md);
  if (md.mass > 0) {
    md.I *= rb.mass_ / md.mass;
    md.mass = rb.mass_;
  } else {
    md.mass = rb.mass_;
    md.center = {0, 0};
    md.I = rb.mass_ / 6.0f;  // a unit box
  }
  b.SetMassData(&md);
}

void Physics::PushTransform(Rigidbody2D& rb) {
  uint32_t v = rb.transform().version();
  if (v == rb.syncedVersion_ || !rb.body_) return;
  Pose pose = PoseOf(rb.transform());
  rb.body_->SetTransform({pose.position.x, pose.position.y}, pose.angle);
  rb.syncedVersion_ = v;
}

// ---- colliders --------------------------------------------------------------------------

void Physics::Add(Collider2D& c) {
  if (c.physics_) return;
  if (c.sequence_ == 0) c.sequence_ = nextSequence_++;
  ++c.life_;
  c.builtLayer_ = Layers::Index(c.gameObject().layer);
  c.physics_ = this;
  c.index_ = static_cast<uint32_t>(colliders_.size());
  colliders_.push_back(&c);
  bySequence_[c.sequence_] = &c;
  c.shapeDirty_ = true;
  c.bodyStale_ = false;
  c.body_ = FindBodyFor(c);
  SyncCollider(c);
}

void Physics::Remove(Collider2D& c) {
  if (c.physics_ != this) return;
  DestroyFixture(c);
  // Its pairs end here: they are no longer counted, and the next step drops them (or, when it
  // has joined again by then, finds them under its new life and begins them anew).
  bySequence_.erase(c.sequence_);
  if (c.index_ < colliders_.size() && colliders_[c.index_] == &c) {
    colliders_[c.index_] = colliders_.back();
    colliders_[c.index_]->index_ = c.index_;
    colliders_.pop_back();
  }
  c.physics_ = nullptr;
  c.body_ = nullptr;
}

Rigidbody2D* Physics::FindBodyFor(const Collider2D& c) const {
  for (const GameObject* o = &c.gameObject(); o;) {
    for (const auto& comp : o->components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->physics_ == this) return rb;
    Transform* p = o->transform().parent();
    o = p ? &p->gameObject() : nullptr;
  }
  return nullptr;
}

void Physics::DestroyFixture(Collider2D& c) {
  if (c.ownBody_) {
    sim_->DestroyBody(c.ownBody_);  // takes its fixture with it
    c.ownBody_ = nullptr;
    c.fixture_ = nullptr;
  } else if (c.fixture_) {
    c.fixture_->GetBody()->DestroyFixture(c.fixture_);
    c.fixture_ = nullptr;
    if (c.body_) c.body_->massDirty_ = true;
  }
  c.shapeDirty_ = true;
}

void Physics::SyncCollider(Collider2D& c) {
  const Transform& t = c.transform();
  if (int layer = Layers::Index(c.gameObject().layer); layer != c.builtLayer_) {
    c.builtLayer_ = layer;
    if (c.fixture_) ContactFilter::SetLayer(*c.fixture_, layer);
  }
  uint32_t version = t.version();
  if (c.fixture_ && !c.shapeDirty_ && version == c.syncedVersion_) return;
  c.syncedVersion_ = version;
  // A shape away from its body's object (or a world shape) may have been moved under another
  // body. Shapes on their body's own object keep it however the object is re-parented.
  if (!c.body_ || &c.body_->gameObject() != &c.gameObject()) {
    Rigidbody2D* rb = FindBodyFor(c);
    if (rb != c.body_) {
      DestroyFixture(c);
      c.body_ = rb;
    }
  }

  // Where the shape sits in its body's frame.
  Vec3 s3 = t.lossyScale();
  Vec2 scale{std::fabs(s3.x), std::fabs(s3.y)};
  Vec2 center{c.offset_.x * s3.x, c.offset_.y * s3.y};
  float angle = 0;
  b2Body* host = nullptr;
  if (c.body_) {
    host = c.body_->body_;
    const Transform& bt = c.body_->transform();
    if (&bt != &t) {
      Pose bp = PoseOf(bt);
      Vec2 world = t.TransformPoint(Vec3(c.offset_)).xy();
      center = Rotate(world - bp.position, -bp.angle);
      angle = t.rotation().ZAngle() * kDeg2Rad - bp.angle;
    }
  } else {
    Pose pose = PoseOf(t);
    if (!c.ownBody_) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = {pose.position.x, pose.position.y};
      def.angle = pose.angle;
      c.ownBody_ = sim_->CreateBody(&def);
    } else {
      c.ownBody_->SetTransform({pose.position.x, pose.position.y}, pose.angle);
    }
    host = c.ownBody_;
  }
  if (!host) return;
  if (c.fixture_ && !c.shapeDirty_ && Near(center, c.builtCenter_) && std::fabs(angle - c.builtAngle_) < kPoseEpsilon &&
      Near(scale, c.builtScale_))
    return;

  if (c.fixture_) {
    host->DestroyFixture(c.fixture_);
    c.fixture_ = nullptr;
  }
  Collider2D::Shape shape = c.shape();
  b2PolygonShape box;
  b2CircleShape circle;
  b2FixtureDef def;
  if (shape.circle) {
    circle.m_p = {center.x, center.y};
    circle.m_radius = Extent(shape.radius * std::max(scale.x, scale.y));
    def.shape = &circle;
  } else {
    box.SetAsBox(Extent(shape.halfSize.x * scale.x), Extent(shape.halfSize.y * scale.y), {center.x, center.y}, angle);
    def.shape = &box;
  }
  def.density = 1;
  def.friction = 0.4f;
  def.isSensor = c.isTrigger_;
  def.filter.groupIndex = static_cast<int16_t>(c.builtLayer_);  // read by ContactFilter
  def.userData.pointer = c.sequence_;  // an id, looked up in bySequence_: never dangles
  c.fixture_ = host->CreateFixture(&def);
  c.builtCenter_ = center;
  c.builtAngle_ = angle;
  c.builtScale_ = scale;
  c.shapeDirty_ = false;
  if (c.body_) c.body_->massDirty_ = true;
}

// ---- joints -----------------------------------------------------------------------------

void Physics::Add(FixedJoint2D& j) {
  if (j.physics_) return;
  j.physics_ = this;
  joints_.push_back(&j);
  ConnectJoint(j);
}

void Physics::Remove(FixedJoint2D& j) {
  if (j.physics_ != this) return;
  DisconnectJoint(j);
  joints_.erase(std::remove(joints_.begin(), joints_.end(), &j), joints_.end());
  j.physics_ = nullptr;
}

void Physics::Reconnect(FixedJoint2D& j) {
  DisconnectJoint(j);
  ConnectJoint(j);
}

void Physics::ConnectJoint(FixedJoint2D& j) {
  if (j.joint_) return;
  Rigidbody2D* own = nullptr;
  for (Rigidbody2D* rb : j.gameObject().GetComponents<Rigidbody2D>())
    if (rb->physics_ == this) { own = rb; break; }
  Rigidbody2D* other = j.connectedBody_.get();
  if (!own || !other || own == other || other->physics_ != this || !own->body_ || !other->body_) return;
  // Weld at the poses the transforms have now, even if code moved them since the last step.
  PushTransform(*own);
  PushTransform(*other);
  Vec2 va = own->velocity(), vb = other->velocity();
  b2WeldJointDef def;
  def.Initialize(other->body_, own->body_, own->body_->GetPosition());
  def.collideConnected = false;
  j.joint_ = sim_->CreateJoint(&def);
  j.jointA_ = other;
  j.jointB_ = own;
  ++own->welds_;
  ++other->welds_;
  ApplySettings(*own);
  ApplySettings(*other);
  own->SetVelocity(va);
  other->SetVelocity(vb);
}

void Physics::DisconnectJoint(FixedJoint2D& j) {
  if (!j.joint_) return;
  Rigidbody2D* a = j.jointA_;
  Rigidbody2D* b = j.jointB_;
  Vec2 va = a->velocity(), vb = b->velocity();
  sim_->DestroyJoint(j.joint_);
  j.joint_ = nullptr;
  j.jointA_ = j.jointB_ = nullptr;
  --a->welds_;
  --b->welds_;
  for (auto [rb, v] : {std::pair{a, va}, std::pair{b, vb}}) {
    if (!rb->body_) continue;
    ApplySettings(*rb);
    rb->SetVelocity(v);
  }
}

void Physics::DisconnectJointsOf(Rigidbody2D& rb) {
  for (FixedJoint2D* j : joints_)
    if (j->jointA_ == &rb || j->jointB_ == &rb) DisconnectJoint(*j);
}

// ---- stepping ---------------------------------------------------------------------------

void Physics::Sync() {
  if (bodiesChanged_) {
    bodiesChanged_ = false;
    for (Collider2D* c : colliders_) {
      if (!c->bodyStale_) continue;
      c->bodyStale_ = false;
      Rigidbody2D* rb = FindBodyFor(*c);
      if (rb == c->body_ && (c->fixture_ || c->ownBody_)) continue;
      DestroyFixture(*c);
      c->body_ = rb;
    }
  }
  for (Rigidbody2D* rb : bodies_) PushTransform(*rb);
  for (Collider2D* c : colliders_) SyncCollider(*c);
  for (Rigidbody2D* rb : bodies_) UpdateMass(*rb);
  for (FixedJoint2D* j : joints_)
    if (!j->joint_) ConnectJoint(*j);
}

void Physics::BeforeSolve() {
  for (Rigidbody2D* rb : bodies_) {
    b2Body& b = *rb->body_;
    rb->prePosition_ = {b.GetPosition().x, b.GetPosition().y};
    rb->preAngle_ = b.GetAngle();
    if (b.GetType() != b2_dynamicBody || !(rb->FreezesX() || rb->FreezesY())) continue;
    b2Vec2 v = b.GetLinearVelocity();
    if (rb->FreezesX()) v.x = 0;
    if (rb->FreezesY()) v.y = 0;
    b.SetLinearVelocity(v);
  }
}

void Physics::AfterSolve() {
  for (Rigidbody2D* rb : bodies_) {
    b2Body& b = *rb->body_;
    if (b.GetType() == b2_staticBody || !b.IsEnabled()) continue;
    b2Vec2 p = b.GetPosition();
    if (b.GetType() == b2_dynamicBody && (rb->FreezesX() || rb->FreezesY())) {
      // Box2D knows no frozen axes: undo the motion along them.
      b2Vec2 v = b.GetLinearVelocity();
      if (rb->FreezesX()) { p.x = rb->prePosition_.x; v.x = 0; }
      if (rb->FreezesY()) { p.y = rb->prePosition_.y; v.y = 0; }
      b.SetLinearVelocity(v);
      if (p.x != b.GetPosition().x || p.y != b.GetPosition().y) b.SetTransform(p, b.GetAngle());
    }
    bool moved = p.x != rb->prePosition_.x || p.y != rb->prePosition_.y;
    bool turned = b.GetAngle() != rb->preAngle_;
    if (!moved && !turned) continue;
    Transform& t = rb->transform();
    if (moved) t.SetPosition({p.x, p.y, t.position().z});
    // Turn by what the step turned, so a tilt or flip about x or y stays.
    if (turned) t.SetRotation(Quat::Z((b.GetAngle() - rb->preAngle_) * kRad2Deg) * t.rotation());
    rb->syncedVersion_ = t.version();
  }
}

int Physics::touchingPairCount() const {
  int n = 0;
  for (const auto& [key, touch] : touching_) {
    const Collider2D* low = ColliderBySequence(static_cast<uint32_t>(key >> 32));
    const Collider2D* high = ColliderBySequence(static_cast<uint32_t>(key));
    n += touch.step == step_ && low && high && low->life_ == touch.lifeLow && high->life_ == touch.lifeHigh;
  }
  return n;
}

void Physics::Touching(Collider2D& a, Collider2D& b) {
  Collider2D& low = a.sequence_ < b.sequence_ ? a : b;
  Collider2D& high = &low == &a ? b : a;
  Touch now{step_, low.life_, high.life_};
  auto [it, added] = touching_.try_emplace(PairKey(low.sequence_, high.sequence_), now);
  if (!added) {
    Touch before = it->second;
    if (before.step == step_) return;  // found twice in one step
    it->second = now;
    // Touching after the last step too, with the same colliders: it goes on.
    if (before.step == step_ - 1 && before.lifeLow == now.lifeLow && before.lifeHigh == now.lifeHigh) return;
  }
  begins_.emplace_back(low.sequence_, high.sequence_);
}

void Physics::FindTouchingPairs() {
  // Pairs Box2D itself pairs (a dynamic body, not welded together, layers that meet): its
  // contact list holds every one whose boxes overlap after the step. The exact test uses the
  // final poses.
  for (b2Contact* k = sim_->GetContactList(); k; k = k->GetNext()) {
    b2Fixture* fa = k->GetFixtureA();
    b2Fixture* fb = k->GetFixtureB();
    if (!fa->IsSensor() && !fb->IsSensor()) continue;
    b2Body* ba = fa->GetBody();
    b2Body* bb = fb->GetBody();
    if (!ba->IsEnabled() || !bb->IsEnabled()) continue;
    // Box2D keeps contacts while the padded boxes overlap: the exact boxes rule most out cheaply.
    b2AABB boxA, boxB;
    fa->GetShape()->ComputeAABB(&boxA, ba->GetTransform(), k->GetChildIndexA());
    fb->GetShape()->ComputeAABB(&boxB, bb->GetTransform(), k->GetChildIndexB());
    if (!b2TestOverlap(boxA, boxB)) continue;
    Collider2D* ca = ColliderBySequence(SequenceOf(fa));
    Collider2D* cb = ColliderBySequence(SequenceOf(fb));
    if (!ca || !cb || !Layers::Meet(ca->builtLayer_, cb->builtLayer_)) continue;
    if (b2TestOverlap(fa->GetShape(), k->GetChildIndexA(), fb->GetShape(), k->GetChildIndexB(), ba->GetTransform(),
                      bb->GetTransform()))
      Touching(*ca, *cb);
  }
  // The rest we find ourselves with a sweep along x over the shapes of kinematic and static
  // bodies, world shapes and welded bodies: triggers among them, and welded partners. Each
  // layer is swept against itself and every other layer it meets, so a crowd on layers that do
  // not meet (enemies among enemies) costs nothing.
  uint32_t used = 0;
  for (auto& list : sweep_) list.clear();
  for (Collider2D* c : colliders_) {
    if (!c->fixture_) continue;
    b2Body* host = c->fixture_->GetBody();
    if (!host->IsEnabled()) continue;
    if (host->GetType() == b2_dynamicBody && !(c->body_ && c->body_->welds_ > 0)) continue;
    b2AABB box;
    c->fixture_->GetShape()->ComputeAABB(&box, host->GetTransform(), 0);
    sweep_[static_cast<size_t>(c->builtLayer_)].push_back(
        {box.lowerBound.x, box.upperBound.x, box.lowerBound.y, box.upperBound.y, c->fixture_, c});
    used |= 1u << c->builtLayer_;
  }
  auto byLowX = [](const SweepEntry& a, const SweepEntry& b) { return a.lowX < b.lowX; };
  for (auto& list : sweep_) std::sort(list.begin(), list.end(), byLowX);
  for (int a = 0; a < Layers::kCount; ++a) {
    if (!((used >> a) & 1u)) continue;
    const auto& own = sweep_[static_cast<size_t>(a)];
    uint32_t partners = Layers::MeetMask(a) & used;
    if ((partners >> a) & 1u) SweepWithin(own);
    for (int b = a + 1; b < Layers::kCount; ++b) {
      if (!((partners >> b) & 1u)) continue;
      const auto& other = sweep_[static_cast<size_t>(b)];
      // Each pair once: from the box that starts further left (on a tie, from `own`).
      SweepAcross(own, other, false);
      SweepAcross(other, own, true);
    }
  }
}

void Physics::SweepWithin(const std::vector<SweepEntry>& list) {
  for (size_t i = 0; i < list.size(); ++i)
    for (size_t k = i + 1; k < list.size() && list[k].lowX <= list[i].highX; ++k) TestSweptPair(list[i], list[k]);
}

void Physics::SweepAcross(const std::vector<SweepEntry>& from, const std::vector<SweepEntry>& to, bool strictlyAfter) {
  // Both lists are sorted by lowX: each `from` box meets the `to` boxes that start inside it.
  size_t first = 0;
  for (const SweepEntry& a : from) {
    while (first < to.size() && (strictlyAfter ? to[first].lowX <= a.lowX : to[first].lowX < a.lowX)) ++first;
    for (size_t k = first; k < to.size() && to[k].lowX <= a.highX; ++k) TestSweptPair(a, to[k]);
  }
}

void Physics::TestSweptPair(const SweepEntry& a, const SweepEntry& b) {
  if (b.lowY > a.highY || b.highY < a.lowY) return;
  if (!a.fixture->IsSensor() && !b.fixture->IsSensor()) return;
  b2Body* ha = a.fixture->GetBody();
  b2Body* hb = b.fixture->GetBody();
  if (ha == hb) return;                              // shapes of one body never touch
  if (!IsBodyOwned(ha) && !IsBodyOwned(hb)) return;  // two world shapes
  if (Box2DPairs(ha, hb)) return;                    // in the contact list
  if (b2TestOverlap(a.fixture->GetShape(), 0, b.fixture->GetShape(), 0, ha->GetTransform(), hb->GetTransform()))
    Touching(*a.collider, *b.collider);
}

void Physics::FixedStep(float dt) {
  Sync();
  BeforeSolve();
  sim_->Step(dt, 8, 3);
  AfterSolve();

  ++step_;
  begins_.clear();
  FindTouchingPairs();
  // Pairs not found in this step have ended.
  std::erase_if(touching_, [&](const auto& entry) { return entry.second.step != step_; });
  std::sort(begins_.begin(), begins_.end());
  std::vector<Pair> begins;
  begins.swap(begins_);  // callbacks may run anything; the list they are called from stays put
  Deliver(begins);
  begins_.swap(begins);
}

void Physics::Deliver(const std::vector<Pair>& begins) {
  // Callbacks may hide, disable or destroy anything: every call looks its colliders and
  // objects up again by id.
  auto notify = [&](uint32_t self, uint32_t other) {
    Collider2D* s = ColliderBySequence(self);
    if (!s || !ColliderBySequence(other)) return;
    ObjectHandle targets[2] = {s->gameObject().handle(), {}};
    if (s->body_ && &s->body_->gameObject() != &s->gameObject()) targets[1] = s->body_->gameObject().handle();
    for (ObjectHandle h : targets) {
      GameObject* g = world_.Find(h);
      if (!g) continue;
      size_t count = g->components().size();
      for (size_t i = 0; i < count; ++i) {
        g = world_.Find(h);
        Collider2D* o = ColliderBySequence(other);
        if (!g || !g->activeInHierarchy() || !ColliderBySequence(self) || !o) return;
        if (i >= g->components().size()) break;
        g->components()[i]->OnTriggerBegin(*o);
      }
    }
  };
  for (const Pair& p : begins) {
    notify(p.first, p.second);
    notify(p.second, p.first);
  }
}

void Physics::SceneUnloaded() {
  std::erase_if(touching_, [&](const auto& entry) {
    return !ColliderBySequence(static_cast<uint32_t>(entry.first >> 32)) || !ColliderBySequence(static_cast<uint32_t>(entry.first));
  });
}

// ---- queries ----------------------------------------------------------------------------

std::vector<Collider2D*> Physics::OverlapCircleAll(Vec2 center, float radius, LayerMask mask) {
  std::vector<Collider2D*> found;
  if (!(radius >= 0)) return found;
  Sync();
  b2CircleShape circle;
  circle.m_p = {center.x, center.y};
  circle.m_radius = radius;
  b2Transform identity;
  identity.SetIdentity();
  b2AABB box;
  box.lowerBound = {center.x - radius, center.y - radius};
  box.upperBound = {center.x + radius, center.y + radius};
  Query(*sim_, box, [&](b2Fixture* f) {
    Collider2D* c = ColliderBySequence(static_cast<uint32_t>(f->GetUserData().pointer));
    if (!c || !mask.Contains(c->gameObject().layer) || !f->GetBody()->IsEnabled()) return true;
    if (b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform())) found.push_back(c);
    return true;
  });
  std::vector<std::pair<float, Collider2D*>> keyed;
  keyed.reserve(found.size());
  for (Collider2D* c : found) keyed.emplace_back((c->bounds().center.xy() - center).Length(), c);
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second->sequence() < b.second->sequence();
  });
  for (size_t i = 0; i < keyed.size(); ++i) found[i] = keyed[i].second;
  return found;
}

}  // namespace engine
