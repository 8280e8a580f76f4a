#pragma once
// Plays the game by itself through the pointer, as a player would: in a battle it picks the
// enemy nearest the throne, finds a drag whose predicted flight meets it, and drags and
// releases; a won battle goes on to the menu (Continue), a lost one is tried again (Retry); the
// menu plays itself (MenuAutoplay). Headless runs use it to play long stretches of the real game.
#include "app/MenuAutoplay.h"
#include "app/UiTaps.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"

namespace app {

class Autoplay {
 public:
  explicit Autoplay(engine::World& world) : world_(world) {}
  /// Queues this frame's pointer events (call before World::Frame).
  void BeforeFrame();
  int shotsFired() const { return shots_; }
  /// The menu's part: taps and purchases made there.
  const MenuAutoplay& menu() const { return menu_; }

 private:
  bool PlanShot();
  void HandleBattleEnd();

  engine::World& world_;
  int frame_ = 0;
  int gestureStart_ = -1;
  int nextShot_ = 90;
  int endSeen_ = -1;
  int sceneSeen_ = -1;
  engine::ObjectHandle battleSeen_;
  int sceneFrames_ = 0;
  engine::Vec2 pressPx_{}, releasePx_{};
  int shots_ = 0;
  MenuAutoplay menu_{world_};
  Tap endTap_;
};

}  // namespace app
