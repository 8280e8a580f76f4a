#pragma once
// Plays the game by itself through the pointer, as a player would: it waits out the splash and
// taps the cut-scene's skip button a second after it shows; in a battle it picks the
// enemy nearest the throne, finds a drag whose predicted flight meets it, and drags and
// releases; it clicks cards to arm the bow (AutoplayCards) and aims a card shot at the thickest
// group of enemies; it answers the battle tutorial's messages as they ask (AutoplayTutorial); a
// won battle goes on to the menu (Continue), a lost one is tried again (Retry); the menu plays
// itself (MenuAutoplay). Headless runs use it to play long stretches of the real game.
#include "app/AutoplayCards.h"
#include "app/AutoplayTutorial.h"
#include "app/MenuAutoplay.h"
#include "app/UiTaps.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"

namespace app {

/// The self-playing pointer of one world.
class Autoplay {
 public:
  /// Plays in `world`, which must outlive it.
  explicit Autoplay(engine::World& world) : world_(world), cards_(world), tutorial_(world) {}
  /// Queues this frame's pointer events (call before World::Frame).
  void BeforeFrame();
  /// Gestures released so far (count).
  int shotsFired() const { return shots_; }
  /// Clicks made on cards and on the card-row switch.
  int cardClicks() const { return cards_.clicks(); }
  /// The menu's part: taps and purchases made there.
  const MenuAutoplay& menu() const { return menu_; }

 private:
  bool PlanShot();
  /// A long shot across the field, for a lesson that asks for a shot before enemies are near.
  bool PlanPracticeShot();
  /// Presses at `press`, moves to `release` over `frames` frames and lets go there.
  void StartGesture(engine::Vec2 press, engine::Vec2 release, int frames, bool isShot);
  /// Answers a tutorial message; false when none is up and play goes on.
  bool AnswerTutorial();
  void HandleBattleEnd();
  void SkipCutscene();

  engine::World& world_;
  AutoplayCards cards_;
  AutoplayTutorial tutorial_;
  int frame_ = 0;
  int gestureStart_ = -1;
  int gestureFrames_ = 0;
  bool gestureIsShot_ = false;
  int nextShot_ = 90;
  int endSeen_ = -1;
  int sceneSeen_ = -1;
  engine::ObjectHandle battleSeen_;
  int sceneFrames_ = 0;
  int skipSeen_ = -1;  // frame the cut-scene's skip button was first seen shown
  engine::Vec2 pressPx_{}, releasePx_{};
  int shots_ = 0;
  MenuAutoplay menu_{world_};
  Tap endTap_;
};

}  // namespace app
