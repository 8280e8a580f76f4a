/*
 * Turns UI objects into points to press and finds buttons by walking the object tree.
 * ButtonCalling yields a button from its click binding; ButtonPoint then tells where to press it
 * and whether the press would land.
 */
#include "app/BotPointer.h"

#include <vector>

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace app {

bool ButtonPoint(engine::World& world, engine::GameObject& object, engine::Vec2& at) {
  auto* rt = object.GetComponent<engine::ui::RectTransform>();
  if (!rt) return false;
  engine::Vec3 corners[4];
  rt->GetWorldCorners(corners);
  auto& ui = world.Get<engine::ui::UiSystem>();
  // Overlay canvases: world space is screen pixels with y up.
  engine::Vec2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
  // UI corners have y up, the pointer y down: on a 1080-pixel-high screen a centre at y 200
  // becomes 880. The point is written even when the result is false for want of a reachable
  // button.
  at = {centre.x, static_cast<float>(ui.screen().height) - centre.y};
  auto* button = object.GetComponent<engine::ui::Button>();
  return button && ui.ButtonAt(at) == button;
}

engine::ui::Button* ButtonCalling(engine::GameObject& root, std::string_view method) {
  std::vector<engine::GameObject*> open{&root};
  while (!open.empty()) {
    engine::GameObject* o = open.back();
    open.pop_back();
    if (!o->activeInHierarchy()) continue;
    if (auto* b = o->GetComponent<engine::ui::Button>(); b && b->isActiveAndEnabled() && b->IsInteractable())
      for (const engine::Binding& binding : b->onClick.persistent)
        if (binding.method == method) return b;
    const auto& children = o->transform().children();
    // Pushed in reverse so that the first child is popped first: the search runs depth-first in
    // hierarchy order.
    for (auto it = children.rbegin(); it != children.rend(); ++it) open.push_back(*it);
  }
  return nullptr;
}

engine::ui::Button* ButtonCalling(engine::World& world, std::string_view method) {
  for (engine::GameObject* root : world.roots())
    if (engine::ui::Button* b = ButtonCalling(*root, method)) return b;
  return nullptr;
}

}  // namespace app
