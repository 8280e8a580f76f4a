/*
 * Keeps a demo scene moving in two ways: tweens begun on the first frame that start their
 * successor on completion, and timers advanced every frame. Refs that resolve to null are skipped.
 */
#include "platform/showcase/ShowcaseBoard.h"

#include <cmath>

#include "platform/anim/Tween.h"

namespace engine::showcase {

void ShowcaseBoard::Clicked() {
  ++clicks;
  if (auto* t = clickLabel.get()) t->SetText("Clicked " + std::to_string(clicks) + (clicks == 1 ? " time" : " times"));
  if (auto* s = clickSound.get()) s->Play();
  if (auto* p = burst.get()) p->Play();
}

void ShowcaseBoard::Attack() {
  ++events;
  if (auto* l = eventLabel.get()) l->text = "Animation events: " + std::to_string(events);
}

void ShowcaseBoard::OnFirstFrame() {
  FillAgain();
  MoveThere(true);
}

void ShowcaseBoard::FillAgain() {
  ui::Image* bar = loadingBar.get();
  if (!bar) return;
  bar->fillAmount = 0;
  Tween::Fill(*bar, 1.0f, 2.5f).SetEase(Ease::Linear).OnComplete([this] { FillAgain(); });
}

void ShowcaseBoard::MoveThere(bool out) {
  GameObject* m = mover.get();
  if (!m) return;
  // The target is relative to where the mover stands now: from x 0 with moveBy.x 3 it goes to 3,
  // then back to 0.
  Vec3 to = m->transform().position() + (out ? moveBy : -moveBy);
  Tween::Move(*m, to, 1.5f).SetEase(Ease::InOutQuad).OnComplete([this, out] { MoveThere(!out); });
}

void ShowcaseBoard::OnFrame() {
  float dt = world().time().deltaTime;
  if (auto* g = fader.get(); g && fadePeriod > 0) {
    fadeTime_ += dt;
    // With fadePeriod 3, alpha is 1 at 0 s, 0 at 1.5 s and 1 again at 3 s.
    g->alpha = 0.5f + 0.5f * std::cos(fadeTime_ / fadePeriod * 6.2831853f);
  }
  if (auto* a = animated.get(); a && strikeEvery > 0) {
    strikeTimer_ += dt;
    if (strikeTimer_ >= strikeEvery) {
      // Subtracting keeps the overshoot: 2.1 s against 2 carries 0.1 s over.
      strikeTimer_ -= strikeEvery;
      a->SetTrigger("Hit");
    }
  }
}

THRONE_COMPONENT(ShowcaseBoard)
THRONE_COMPONENT(ShowcaseEventRelay)

}  // namespace engine::showcase
