/*
 * Each frame copies onto the badge whether some source's own active flag is set, skipping empty
 * sources and unchanged states.
 */
#include "Assets/Scripts/SummaryBadge.h"

namespace game {

THRONE_COMPONENT(SummaryBadge)

bool SummaryBadge::AnySource() const {
  for (const auto& s : sources)
    if (s && s->activeSelf()) return true;
  return false;
}

void SummaryBadge::OnFrame() {
  engine::GameObject* b = badge.get();
  if (!b) return;
  bool shown = AnySource();
  if (b->activeSelf() != shown) b->SetActive(shown);
}

}  // namespace game
