/*
 * Moves anchoredPosition by a single progress value, which may pass 1 during the overshoot.
 */
#include "platform/ui/SlideIn.h"

#include "platform/ui/RectTransform.h"

namespace engine::ui {

THRONE_COMPONENT(SlideIn)

void SlideIn::Place(float t) {
  progress_ = t;
  if (auto* r = GetComponent<RectTransform>()) r->anchoredPosition = from + (rest - from) * t;
}

void SlideIn::Play() {
  // Stops a slide still running, or two tweens would write the same position.
  Tween::Kill(tween_);
  if (seconds <= 0) {
    Place(1);
    return;
  }
  Place(0);
  tween_ = Tween::Float(gameObject(), [this] { return progress_; }, [this](float t) { Place(t); }, 1.0f, seconds)
               .SetEase(Ease::OutBack);
}

}  // namespace engine::ui
