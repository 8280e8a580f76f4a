#pragma once
// Colliders: the shapes of 2D bodies. A collider belongs to the nearest Rigidbody2D on its
// object or its parents; with none it is a static shape of the world at its transform.
// A trigger collider reports contacts (Component::OnTriggerBegin) but does not push.
#include <cstdint>

#include "platform/core/Bounds.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"

class b2Body;
class b2Fixture;

namespace engine {

class Physics;
class Rigidbody2D;

/// The shape of a body (see the top of this file); box and circle derive from it.
class Collider2D : public Behaviour {
 public:
  /// Local offset of the shape from the object's origin, in the object's units.
  Vec2 offset() const { return offset_; }
  /// Moves the shape; a non-finite offset is refused (logged).
  void SetOffset(Vec2 o);
  /// Reports contacts and does not push; default false.
  bool isTrigger() const { return isTrigger_; }
  /// Makes it a trigger or a solid shape.
  void SetTrigger(bool on);

  /// The body this collider belongs to, or nullptr for a static world shape.
  Rigidbody2D* attachedRigidbody() const;
  /// World-space axis-aligned bounds (z = 0), from the transform: valid before any step.
  Bounds bounds() const;
  /// Creation order among colliders; contacts and queries are ordered by it.
  uint32_t sequence() const { return sequence_; }

  static void Reflect(Reflector<Collider2D>& r);

  void OnEnabled() override;
  void OnDisabled() override;

 protected:
  /// Marks the shape to be rebuilt on the next physics sync.
  void ShapeChanged();
  /// The shape in object units, centred at the offset.
  struct Shape {
    bool circle = false;
    Vec2 halfSize{};    ///< box
    float radius = 0;   ///< circle
  };
  virtual Shape shape() const = 0;

 private:
  friend class Physics;
  Vec2 offset_{};
  bool isTrigger_ = false;

  // Simulation state, owned by Physics.
  Physics* physics_ = nullptr;
  b2Fixture* fixture_ = nullptr;
  b2Body* ownBody_ = nullptr;          // the static body of a collider without a Rigidbody2D
  Rigidbody2D* body_ = nullptr;        // registered body it is a shape of
  uint32_t sequence_ = 0;
  uint32_t index_ = 0;                 // in Physics::colliders_
  uint32_t syncedVersion_ = 0;
  uint32_t life_ = 0;                  // raised each time it joins: a pair from before is a new touch
  int builtLayer_ = 0;                 // the layer its contacts are filtered for (Layers::Index)
  bool shapeDirty_ = true;
  bool bodyStale_ = false;             // a body came or went around it: found again at the next sync
  Vec2 builtCenter_{};
  float builtAngle_ = 0;
  Vec2 builtScale_{1, 1};
};

/// A box of `size` (object units) centred at the offset.
class BoxCollider2D : public Collider2D {
 public:
  /// Width and height, object units; default 1 x 1.
  Vec2 size() const { return size_; }
  /// Both sides 0..1e6 object units, default 1 x 1 (a bad value is logged and the old one kept).
  void SetSize(Vec2 s);
  static void Reflect(Reflector<BoxCollider2D>& r);

 protected:
  Shape shape() const override;

 private:
  Vec2 size_{1, 1};
};

/// A circle of `radius` (object units, scaled by the larger of x and y scale).
class CircleCollider2D : public Collider2D {
 public:
  /// Radius, object units; default 0.5.
  float radius() const { return radius_; }
  /// 0..1e6 object units, default 0.5 (a bad value is logged and the old one kept).
  void SetRadius(float r);
  static void Reflect(Reflector<CircleCollider2D>& r);

 protected:
  Shape shape() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
