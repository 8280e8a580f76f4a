#pragma once
// Drives the engine showcase scene (data/scenes/showcase.json): every facility moving at once so
// that one look (or one screenshot) shows whether it works. Not part of the game.
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflect.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextLabel.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace engine::showcase {

/// Drives the engine showcase scene: one of every kind of thing, moving.
class ShowcaseBoard : public Behaviour {
 public:
  Ref<ui::Text> clickLabel;         ///< counts the button's clicks
  Ref<ui::CanvasGroup> fader;       ///< its alpha swings between 0 and 1
  float fadePeriod = 3;             ///< seconds of one swing there and back
  Ref<ui::Image> loadingBar;        ///< filled again and again by a fill tween
  ObjectRef mover;                  ///< moved to and fro by a move tween
  Vec3 moveBy{3, 0, 0};             ///< world offset of the move
  Ref<AudioSource> clickSound;  ///< plays on every click
  Ref<ParticleSystem> burst;        ///< bursts on every click
  Ref<Animator> animated;           ///< given the "Hit" trigger every `strikeEvery` seconds
  float strikeEvery = 2;  ///< seconds between two "Hit" triggers
  Ref<TextLabel> eventLabel;        ///< shows how often the animation's event came

  int clicks = 0;  ///< clicks so far
  int events = 0;  ///< animation events so far

  /// The button's binding.
  void Clicked();
  /// The animation event of the strike.
  void Attack();

  void OnFirstFrame() override;
  void OnFrame() override;

  static void Reflect(Reflector<ShowcaseBoard>& r) {
    r.Field("clickLabel", &ShowcaseBoard::clickLabel)
        .Field("fader", &ShowcaseBoard::fader)
        .Field("fadePeriod", &ShowcaseBoard::fadePeriod)
        .Field("loadingBar", &ShowcaseBoard::loadingBar)
        .Field("mover", &ShowcaseBoard::mover)
        .Field("moveBy", &ShowcaseBoard::moveBy)
        .Field("clickSound", &ShowcaseBoard::clickSound)
        .Field("burst", &ShowcaseBoard::burst)
        .Field("animated", &ShowcaseBoard::animated)
        .Field("strikeEvery", &ShowcaseBoard::strikeEvery)
        .Field("eventLabel", &ShowcaseBoard::eventLabel)
        .Method("Clicked", &ShowcaseBoard::Clicked)
        .Method("Attack", &ShowcaseBoard::Attack);
  }

 private:
  void FillAgain();
  void MoveThere(bool out);
  float strikeTimer_ = 0;
  float fadeTime_ = 0;
};

/// On the animated object: hands the animation's "Attack" event to the board.
class ShowcaseEventRelay : public Behaviour {
 public:
  Ref<ShowcaseBoard> board;  ///< the board told
  /// The animation event: passed to the board.
  void Attack() {
    if (auto* b = board.get()) b->Attack();
  }
  static void Reflect(Reflector<ShowcaseEventRelay>& r) {
    r.Field("board", &ShowcaseEventRelay::board).Method("Attack", &ShowcaseEventRelay::Attack);
  }
};

}  // namespace engine::showcase
