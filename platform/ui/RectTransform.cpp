/*
 * Turns anchors, pivot and sizes into a local rectangle and a Transform position. Layout()
 * remembers both the position it wrote and the fields it read; NeedsLayout() compares against
 * these to tell whether anything moved or changed. The fault checks return a message, or an empty
 * string when the values are fine.
 */
#include "platform/ui/RectTransform.h"

#include "platform/ui/UiSystem.h"

namespace engine::ui {

std::string RectTransform::AnchorsFault(const RectTransform& t) {
  if (t.anchorMax.x < t.anchorMin.x || t.anchorMax.y < t.anchorMin.y)
    return "anchorMax " + FieldCodec<Vec2>::Write(t.anchorMax).dump() + " is below anchorMin " +
           FieldCodec<Vec2>::Write(t.anchorMin).dump() + " on an axis";
  return {};
}

std::string RectTransform::SizeFault(const RectTransform& t) {
  // With equal anchors sizeDelta is the size; between spread anchors a negative one is an inset.
  const bool pinnedX = t.anchorMin.x == t.anchorMax.x, pinnedY = t.anchorMin.y == t.anchorMax.y;
  // Each axis is judged alone: sizeDelta.x of -20 passes with anchors 0 and 1, but fails with both
  // at 0.5.
  if ((pinnedX && t.sizeDelta.x < 0) || (pinnedY && t.sizeDelta.y < 0))
    return "size " + FieldCodec<Vec2>::Write(t.sizeDelta).dump() + " is negative on an axis with equal anchors";
  return {};
}

Rect RectTransform::Layout(const Rect& parentRect) {
  Vec3 local = transform().localPosition();
  // Someone else moved the Transform since the last layout: that move is the new position.
  if (placed_ && (local.x != written_.x || local.y != written_.y))
    anchoredPosition += Vec2{local.x - written_.x, local.y - written_.y};

  // Worked along x: a parent from -100 to 100, anchors 0 and 1, sizeDelta -20, a centred pivot and
  // anchoredPosition 5 give size 180, reference 0, position 5 and a local left edge of -90.
  Vec2 lo{parentRect.x + anchorMin.x * parentRect.width, parentRect.y + anchorMin.y * parentRect.height};
  Vec2 hi{parentRect.x + anchorMax.x * parentRect.width, parentRect.y + anchorMax.y * parentRect.height};
  Vec2 size = (hi - lo) + sizeDelta;
  Vec2 reference{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
  Vec2 at = reference + anchoredPosition;

  rect_ = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  // The first layout always writes, whatever position the Transform had; later ones write only a
  // real change. z is passed through.
  if (!placed_ || at.x != local.x || at.y != local.y) transform().SetLocalPosition({at.x, at.y, local.z});
  placed_ = true;
  written_ = at;
  // Taken after anchoredPosition absorbed an outside move, otherwise NeedsLayout() would report
  // that move as a changed field.
  laid_ = inputs();
  return rect_;
}

bool RectTransform::NeedsLayout() const {
  if (!placed_ || !(inputs() == laid_)) return true;
  Vec3 local = transform().localPosition();
  return local.x != written_.x || local.y != written_.y;
}

void RectTransform::OnEnabled() { world().Get<UiSystem>().ComponentChanged(gameObject()); }
void RectTransform::OnDisabled() { world().Get<UiSystem>().ComponentChanged(gameObject()); }

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
  const Transform& t = transform();
  // Uses the rectangle of the last layout, so field changes made since then do not show in the
  // corners.
  Rect r = rect_;
  out[0] = t.TransformPoint({r.x, r.y, 0});
  out[1] = t.TransformPoint({r.x, r.y + r.height, 0});
  out[2] = t.TransformPoint({r.x + r.width, r.y + r.height, 0});
  out[3] = t.TransformPoint({r.x + r.width, r.y, 0});
}

THRONE_COMPONENT(RectTransform)

}  // namespace engine::ui
