#pragma once
// The 2D physics of a world, on Box2D: one simulation per World (world.Get<Physics>()),
// stepped on the fixed step of scaled time, so nothing moves at time scale 0.
//
// Each fixed step: per-step calls (World), then Sync (transforms that code moved are pushed
// into bodies, colliders rebuilt where their shape or place changed), the Box2D step, dynamic
// bodies written back into their transforms, then trigger contacts delivered.
//
// Trigger contacts are our own bookkeeping, not Box2D's begin/end events (Box2D never pairs
// kinematic with static or kinematic bodies, and its touching flags lag a step): after the
// step every pair of enabled colliders of shown objects whose shapes overlap, where at least
// one is a trigger and at least one belongs to a simulated Rigidbody2D of any type, is a
// touching pair. Candidates come from Box2D's contact list (pairs with a dynamic body) and
// from a sweep along x over the remaining shapes, one layer against each layer it meets
// (Layers::Meet: layers that do not meet neither touch nor collide); each is tested exactly at
// the final poses.
// A pair that was not touching after the previous step begins: every component of both
// objects (enabled or not), and of the body's object when a collider sits on a child, gets
// OnTriggerBegin with the other collider. Begins of one step are delivered ordered by the
// pair's collider sequence numbers (lower pair first; within a pair the lower collider's
// object hears first). Disabling or hiding a collider ends its pairs at once, so enabling it
// again while it overlaps begins anew. A body's colliders never touch each other.
//
// The touching set is kept from step to step: each pair found touching is stamped with the step;
// a pair not stamped by the end of a step has ended, and one not in the set (or recorded with an
// earlier life of one of its colliders, before it was switched off) begins. Only the begins are
// sorted.
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/Rigidbody2D.h"

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

/// The Box2D world of a World (world.Get<Physics>()), stepped once per fixed step.
class Physics : public Subsystem {
 public:
  explicit Physics(World& world);
  ~Physics() override;

  /// World units per second²; default (0, -9.81). Bodies keep their velocities.
  Vec2 gravity() const { return gravity_; }
  /// Sets the gravity, world units per second².
  void SetGravity(Vec2 g);

  /// Every enabled collider on a `mask` layer (simulated) whose shape overlaps the circle;
  /// touching the rim counts. Ordered by the distance from `center` to the collider's bounds
  /// center, ties by collider sequence. A negative radius finds nothing.
  std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, LayerMask mask);

  /// Pushes moved transforms and changed shapes into the simulation now (steps do it anyway).
  void Sync();

  /// Counts, for tests and reports.
  int bodyCount() const;          ///< Box2D bodies, implicit static ones included
  int jointCount() const;  ///< live welds
  int touchingPairCount() const;  ///< collider pairs touching after the last step

  // Subsystem
  void FixedStep(float dt) override;
  void SceneUnloaded() override;

  // Called by the components.
  /// A body became active: it enters the simulation.
  void Add(Rigidbody2D& rb);
  /// A body stopped being active: it leaves the simulation.
  void Remove(Rigidbody2D& rb);
  /// A collider became active: its shape enters the simulation.
  void Add(Collider2D& c);
  /// A collider stopped being active: its shape leaves.
  void Remove(Collider2D& c);
  /// A weld became active.
  void Add(FixedJoint2D& j);
  /// A weld stopped being active.
  void Remove(FixedJoint2D& j);
  /// A weld's connected body changed: welded again at the current poses.
  void Reconnect(FixedJoint2D& j);
  /// A body's type, mass, damping, constraints or simulated flag changed.
  void BodySettingsChanged(Rigidbody2D& rb);

 private:
  using Pair = std::pair<uint32_t, uint32_t>;   // collider sequences, lower first

  void CreateBody(Rigidbody2D& rb);
  void DestroyBody(Rigidbody2D& rb);
  void ApplySettings(Rigidbody2D& rb);
  void UpdateMass(Rigidbody2D& rb);
  void PushTransform(Rigidbody2D& rb);
  Rigidbody2D* FindBodyFor(const Collider2D& c) const;
  /// A body came or went on `o`: the colliders on it and below it look for their body again.
  void MarkCollidersBelow(const GameObject& o);
  void SyncCollider(Collider2D& c);
  void DestroyFixture(Collider2D& c);
  void ConnectJoint(FixedJoint2D& j);
  void DisconnectJoint(FixedJoint2D& j);
  void DisconnectJointsOf(Rigidbody2D& rb);
  void BeforeSolve();
  void AfterSolve();
  struct SweepEntry { float lowX, highX, lowY, highY; b2Fixture* fixture; Collider2D* collider; };
  struct ContactFilter;
  void FindTouchingPairs();
  void SweepWithin(const std::vector<SweepEntry>& list);
  void SweepAcross(const std::vector<SweepEntry>& from, const std::vector<SweepEntry>& to, bool strictlyAfter);
  void TestSweptPair(const SweepEntry& a, const SweepEntry& b);
  void Touching(Collider2D& a, Collider2D& b);
  void Deliver(const std::vector<Pair>& begins);
  Collider2D* ColliderBySequence(uint32_t seq) const;

  World& world_;
  std::unique_ptr<b2World> sim_;
  Vec2 gravity_{0, -9.81f};
  std::vector<Rigidbody2D*> bodies_;       // registered (enabled on shown objects)
  std::vector<Collider2D*> colliders_;
  std::vector<FixedJoint2D*> joints_;
  std::unordered_map<uint32_t, Collider2D*> bySequence_;
  uint32_t nextSequence_ = 1;
  bool bodiesChanged_ = false;             // some collider is bodyStale_
  std::unique_ptr<ContactFilter> filter_;  // Box2D pairs only shapes on layers that meet
  /// A pair found touching in step `step`, with the lives of its colliders then.
  struct Touch { uint32_t step, lifeLow, lifeHigh; };
  std::unordered_map<uint64_t, Touch> touching_;  // key: lower sequence << 32 | higher sequence
  uint32_t step_ = 0;                             // fixed steps taken
  std::vector<Pair> begins_;                      // pairs that began in this step
  std::array<std::vector<SweepEntry>, Layers::kCount> sweep_;  // the swept shapes of each layer
};

}  // namespace engine
