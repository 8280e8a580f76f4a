#pragma once
// Slides a UI element in each time it is shown: from an anchored position off its rest place to
// the rest place. A toast that rises from below the bottom edge:
//
//   { "type": "SlideIn", "from": [0, -635], "rest": [0, -330], "seconds": 0.25 }
//
// The slide eases out with a small overshoot (OutBack). It works on the element's
// anchoredPosition, so it holds from the very first showing, before the element was ever laid
// out. How the element leaves is up to whoever hides it (a tween towards `from`, then hide).
#include "platform/anim/Tween.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"

namespace engine::ui {

class SlideIn : public Behaviour {
 public:
  /// Anchored position the element starts from when shown, canvas units.
  Vec2 from{};
  /// Anchored position it comes to rest at, canvas units.
  Vec2 rest{};
  /// Duration of the slide, seconds of scaled time (0 or less: it appears at rest at once).
  float seconds = 0.25f;

  /// Starts the slide again from `from` (showing the element does this).
  void Play();
  void OnEnabled() override { Play(); }

  static void Reflect(Reflector<SlideIn>& r) {
    r.Field("from", &SlideIn::from)
        .Field("rest", &SlideIn::rest)
        .Field("seconds", &SlideIn::seconds)
        .Method("Play", &SlideIn::Play);
  }

 private:
  void Place(float t);
  Tween tween_;
  float progress_ = 0;
};

}  // namespace engine::ui
