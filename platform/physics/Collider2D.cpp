/*
 * Holds the settings of box and circle colliders and derives their shapes and world bounds.
 * Enabling a collider adds it to the world's Physics, and disabling removes it through `physics_`.
 * Setters store a changed value and mark the shape dirty, without calling Physics themselves. Each
 * subclass's `shape()` gives sizes in object units, without offset or scale; `bounds()` applies
 * both.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/Physics.h"

namespace engine {

void Collider2D::Reflect(Reflector<Collider2D>& r) {
  r.Field("offset", &Collider2D::offset_, &Collider2D::SetOffset, Rule().Doc("shape centre from the object's origin, object units"))
      .Field("isTrigger", &Collider2D::isTrigger_, &Collider2D::SetTrigger, Rule().Doc("reports contacts, does not push"));
}

void Collider2D::OnEnabled() { world().Get<Physics>().Add(*this); }
void Collider2D::OnDisabled() {
  if (physics_) physics_->Remove(*this);
}

void Collider2D::ShapeChanged() { shapeDirty_ = true; }

void Collider2D::SetOffset(Vec2 o) {
  // When Admit returns false, the old offset stays and the shape is not marked dirty.
  if (!Admit(*this, "offset", o, offset_, "physics")) return;
  offset_ = o;
  ShapeChanged();
}

void Collider2D::SetTrigger(bool on) {
  if (isTrigger_ == on) return;
  isTrigger_ = on;
  ShapeChanged();
}

// Walks from this object up through its parents and returns the first active, enabled body, so the
// nearest one wins and a disabled one is passed over in favour of an ancestor's. An inactive
// object gets null without a walk.
Rigidbody2D* Collider2D::attachedRigidbody() const {
  if (!gameObject().activeInHierarchy()) return nullptr;
  for (const GameObject* o = &gameObject(); o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
    for (Rigidbody2D* rb : o->GetComponents<Rigidbody2D>())
      if (rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

Bounds Collider2D::bounds() const {
  const Transform& t = transform();
  Shape s = shape();
  if (s.circle) {
    Vec3 c = t.TransformPoint(Vec3(offset_));
    Vec3 scale = t.lossyScale();
    // A circle stays a circle under uneven scale: radius 2 with scale (1, -3) gives 6. The
    // absolute values keep a mirrored object's radius positive.
    float r = s.radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    return {{c.x, c.y, 0}, {r, r, 0}};
  }
  // Starts inside out, so the first corner replaces both limits.
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f}) {
      // All four corners are transformed because rotation can make any of them the outermost: half
      // size (1, 1) turned by 45 degrees reaches about 1.41 on each axis.
      Vec3 p = t.TransformPoint(Vec3(offset_ + Vec2{s.halfSize.x * sx, s.halfSize.y * sy}));
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
  Vec2 c = (lo + hi) * 0.5f, e = (hi - lo) * 0.5f;
  return {{c.x, c.y, 0}, {e.x, e.y, 0}};
}

// ---- box --------------------------------------------------------------------------------

void BoxCollider2D::Reflect(Reflector<BoxCollider2D>& r) {
  r.Base<Collider2D>().Field("size", &BoxCollider2D::size_, &BoxCollider2D::SetSize,
                              Rule().Range(0, 1e6).Doc("width and height, object units"));
}
THRONE_COMPONENT(BoxCollider2D)

void BoxCollider2D::SetSize(Vec2 s) {
  if (!Admit(*this, "size", s, size_, "physics")) return;
  size_ = s;
  ShapeChanged();
}

Collider2D::Shape BoxCollider2D::shape() const {
  Shape s;
  // The sign is dropped, so size (-4, 2) gives half sizes (2, 1).
  s.halfSize = {std::fabs(size_.x) * 0.5f, std::fabs(size_.y) * 0.5f};
  return s;
}

// ---- circle -----------------------------------------------------------------------------

void CircleCollider2D::Reflect(Reflector<CircleCollider2D>& r) {
  r.Base<Collider2D>().Field("radius", &CircleCollider2D::radius_, &CircleCollider2D::SetRadius,
                              Rule().Range(0, 1e6).Doc("object units, scaled by the larger of x and y scale"));
}
THRONE_COMPONENT(CircleCollider2D)

void CircleCollider2D::SetRadius(float r) {
  if (!Admit(*this, "radius", r, radius_, "physics")) return;
  radius_ = r;
  ShapeChanged();
}

Collider2D::Shape CircleCollider2D::shape() const {
  Shape s;
  s.circle = true;
  s.radius = std::fabs(radius_);
  return s;
}

}  // namespace engine
