/*
 * Turns clicks into callbacks and the button's state into a tint. OnEnabled and OnDisabled add the
 * button to UiSystem and remove it. Both clicking and tinting ask IsInteractable, which joins the
 * button's own flag with the canvas groups around it.
 */
#include "platform/ui/Button.h"

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace engine::ui {

void UiEvent::AddListener(std::function<void()> fn) {
  if (fn) listeners_.push_back(std::move(fn));
}

void UiEvent::Invoke() {
  // Both lists are copied first, so a callback may change them without breaking the loops; a
  // listener removed midway still runs this time.
  std::vector<Binding> bindings = persistent;
  std::vector<std::function<void()>> listeners = listeners_;
  for (auto& b : bindings) b.Invoke();
  for (auto& fn : listeners) fn();
}

bool Button::IsInteractable() const { return interactable && CanvasGroup::Effective(gameObject()).interactable; }

Graphic* Button::graphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return GetComponent<Graphic>();
}

void Button::ApplyTint(bool pressed) {
  Graphic* g = graphic();
  if (!g) return;
  // Tested before pressed, so a press on a blocked button still shows disabledColor.
  if (!IsInteractable()) g->tint = disabledColor;
  else if (pressed) g->tint = pressedColor;
  else g->tint = normalColor;
}

void Button::Click() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnEnabled() { world().Get<UiSystem>().AddButton(*this); }

void Button::OnDisabled() {
  world().Get<UiSystem>().RemoveButton(*this);
  // A switched-off button shows its graphic as it is.
  if (Graphic* g = graphic()) g->tint = Color::White();
}

THRONE_COMPONENT(Button)

}  // namespace engine::ui
