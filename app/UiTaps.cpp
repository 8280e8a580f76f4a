/*
 * Finds UI buttons and taps them through the world's pointer queue. A caller can pick a control
 * with FindButton, ask Tappable, then start a Tap, whose BeforeFrame sends the release.
 */
#include "app/UiTaps.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace app {

// On a screen 720 pixels high, a centre at y 700 comes out as 20. Without a rectangle, out is left
// untouched.
bool ScreenCentre(engine::World& world, const engine::GameObject& control, engine::Vec2& out) {
  auto* rect = control.GetComponent<engine::ui::RectTransform>();
  if (!rect) return false;
  engine::Vec3 corners[4];
  rect->GetWorldCorners(corners);
  engine::Vec3 c = (corners[0] + corners[2]) * 0.5f;
  // Overlay canvases place elements in screen pixels with y up; the pointer counts y down.
  out = {c.x, static_cast<float>(world.Get<engine::ui::UiSystem>().screen().height) - c.y};
  return true;
}

bool Tappable(engine::World& world, const engine::GameObject& control) {
  if (!control.activeInHierarchy()) return false;
  auto* button = control.GetComponent<engine::ui::Button>();
  engine::Vec2 at;
  if (!button || !button->isActiveAndEnabled() || !button->IsInteractable() || !ScreenCentre(world, control, at))
    return false;
  return world.Get<engine::ui::UiSystem>().ButtonAt(at) == button;
}

// Searches depth first, a parent before its children; an inactive object closes off its whole
// subtree. With an empty method, target is ignored.
engine::ui::Button* FindButton(const engine::GameObject& root, std::string_view method,
                               const engine::GameObject* target) {
  if (!root.activeInHierarchy()) return nullptr;
  if (auto* b = root.GetComponent<engine::ui::Button>()) {
    if (method.empty()) return b;
    for (const engine::Binding& binding : b->onClick.persistent)
      if (binding.method == method && (!target || binding.target.get() == target)) return b;
  }
  for (engine::GameObject* child : root.transform().children())
    if (auto* b = FindButton(*child, method, target)) return b;
  return nullptr;
}

// The spot is kept in at_, so the release lands where the press did even if the control moves
// meanwhile.
bool Tap::Start(engine::World& world, const engine::GameObject& control) {
  if (!ScreenCentre(world, control, at_)) return false;
  world.QueuePointerEvent({engine::PointerEventKind::Down, at_});
  pending_ = true;
  return true;
}

// Within a frame this must come before Start; the other way round, press and release would be
// queued together.
void Tap::BeforeFrame(engine::World& world) {
  if (!pending_) return;
  world.QueuePointerEvent({engine::PointerEventKind::Up, at_});
  pending_ = false;
}

}  // namespace app
