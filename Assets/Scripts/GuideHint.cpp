#include "Assets/Scripts/GuideHint.h"

#include "platform/ui/RectTransform.h"

namespace game {

THRONE_COMPONENT(GuideHint)

engine::GameObject* GuideHint::target() const {
  for (const auto& t : targets)
    if (engine::IsShown(t)) return t.get();
  return nullptr;
}

void GuideHint::OnEnabled() {
  // A target that has just appeared is laid out at the end of its first frame; the pointer waits
  // for that rather than flashing where the target has never been.
  framesShown_ = 0;
  engine::SetShown(pointer, false);
}

void GuideHint::OnFrame() {
  engine::GameObject* hand = pointer.get();
  if (!hand) return;
  engine::GameObject* aim = target();
  auto* rect = aim ? aim->GetComponent<engine::ui::RectTransform>() : nullptr;
  if (!rect) {
    hand->SetActive(false);
    framesShown_ = 0;
    return;
  }
  engine::Vec3 corners[4];
  rect->GetWorldCorners(corners);
  engine::Vec3 centre = (corners[0] + corners[2]) * 0.5f;
  engine::Transform* parent = hand->transform().parent();
  auto* handRect = hand->GetComponent<engine::ui::RectTransform>();
  auto* parentRect = parent ? parent->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
  if (!handRect || !parentRect) return;
  // Placed through its anchored position, which the layout honours even the first time the
  // pointer is laid out (a moved Transform is only taken over once the element was placed).
  float scale = parent->lossyScale().x;
  engine::Vec3 local = parent->InverseTransformPoint(
      {centre.x + offset.x * scale, centre.y + offset.y * scale, hand->transform().position().z});
  engine::ui::Rect area = parentRect->rect();
  engine::Vec2 reference{area.x + handRect->anchorMin.x * area.width, area.y + handRect->anchorMin.y * area.height};
  handRect->anchoredPosition = {local.x - reference.x, local.y - reference.y};
  if (++framesShown_ >= 2 && !hand->activeSelf()) hand->SetActive(true);
}

}  // namespace game
