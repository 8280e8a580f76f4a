#include "platform/render/SpriteRenderer.h"

#include <algorithm>

namespace engine {

THRONE_COMPONENT(SpriteRenderer)

Material& SpriteRenderer::CopyMaterial() {
  material_ = material_->Copy();
  return *material_;
}

Bounds SpriteRenderer::localBounds() const {
  if (!sprite) return {};
  Vec2 size = sprite->worldSize();
  // The pivot is measured from the top-left, world y points up.
  float px = flipX ? 1 - sprite->pivot.x : sprite->pivot.x;
  float py = flipY ? 1 - sprite->pivot.y : sprite->pivot.y;
  return {{(0.5f - px) * size.x, (py - 0.5f) * size.y, 0}, {size.x * 0.5f, size.y * 0.5f, 0}};
}

Bounds SpriteRenderer::bounds() const {
  if (!sprite) return {transform().position(), {}};
  Bounds local = localBounds();
  Vec3 lo = local.min(), hi = local.max();
  const Transform& t = transform();
  Vec3 mn{1e30f, 1e30f, 1e30f}, mx{-1e30f, -1e30f, -1e30f};
  for (Vec3 corner : {Vec3{lo.x, lo.y, 0}, Vec3{hi.x, lo.y, 0}, Vec3{lo.x, hi.y, 0}, Vec3{hi.x, hi.y, 0}}) {
    Vec3 w = t.TransformPoint(corner);
    mn = {std::min(mn.x, w.x), std::min(mn.y, w.y), std::min(mn.z, w.z)};
    mx = {std::max(mx.x, w.x), std::max(mx.y, w.y), std::max(mx.z, w.z)};
  }
  return {(mn + mx) * 0.5f, (mx - mn) * 0.5f};
}

void SpriteRenderer::Draw(DrawList& out, const View& view) {
  if (!sprite || color.a <= 0) return;
  Placement p = PlaceOnScreen(transform(), view);
  DrawCommand c;
  c.texture = sprite->texture;
  c.u0 = sprite->u0;
  c.v0 = sprite->v0;
  c.u1 = sprite->u1;
  c.v1 = sprite->v1;
  c.position = p.position;
  Vec2 size = sprite->worldSize() * view.pixelsPerUnit;
  c.size = {std::abs(size.x * p.scale.x), std::abs(size.y * p.scale.y)};
  // A flip (or a negative scale) mirrors the picture about its pivot.
  c.flipX = flipX != (p.scale.x < 0);
  c.flipY = flipY != (p.scale.y < 0);
  c.pivot = {c.flipX ? 1 - sprite->pivot.x : sprite->pivot.x, c.flipY ? 1 - sprite->pivot.y : sprite->pivot.y};
  c.angle = p.angle;
  c.color = color;
  material_->Apply(c);
  c.sortKey = sortingOrder;
  out.Add(c);
}

}  // namespace engine
