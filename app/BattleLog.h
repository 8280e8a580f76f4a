#pragma once
// Follows the battles of a run from outside the game: when each one starts and when its end panel
// comes up. A campaign of many battles (tools/balance) reads one line per battle from it: how long
// the battle lasted and what the player had bought by then, next to the game's own report.
#include "platform/core/Handle.h"
#include "platform/core/Reflect.h"
#include "platform/core/World.h"

namespace app {

/// Watches the battles of one world, frame by frame.
class BattleLog {
 public:
  /// Call after every frame; true in the frame a battle's end panel (won or lost) first shows.
  bool AfterFrame(engine::World& world);
  /// Battles that have ended so far (count).
  int ended() const { return ended_; }
  /// Adds the last battle's "battle" (1-based), "battleSeconds" (game seconds from its first frame
  /// to its end panel), "startCoins" (the balance it began with) and "upgrades" (skill-tree
  /// attack, health and speed bought, each card's deck level) to `report`.
  void AddTo(engine::Json& report) const;

 private:
  engine::ObjectHandle battle_;  // the battle manager of the battle under way
  double startSeconds_ = 0;      // game time when it was first seen
  double lastSeconds_ = 0;       // the last battle's length, game seconds
  int startCoins_ = 0;           // the balance when the battle under way was first seen
  bool endSeen_ = false;
  int ended_ = 0;
};

}  // namespace app
