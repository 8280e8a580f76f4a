#include "platform/ui/Mask.h"

#include "platform/ui/UiSystem.h"

namespace engine::ui {

namespace {
// Well away from ids the world's own drawers might choose.
int nextMaskId = 1 << 20;
}  // namespace

int Mask::id() const {
  if (id_ == 0) id_ = nextMaskId++;
  return id_;
}

void Mask::OnEnabled() { world().Get<UiSystem>().ComponentChanged(gameObject()); }
void Mask::OnDisabled() { world().Get<UiSystem>().ComponentChanged(gameObject()); }

THRONE_COMPONENT(Mask)

}  // namespace engine::ui
