#pragma once
// The autoplay's use of the battle cards. It clicks through the pointer, as a player would: the
// best card of the row when it is worth using (a level-3 card at once; others when the row is
// nearly full or enemies are near the throne, so that level-1 cards are kept to merge), the fire
// ability whenever the red gems pay for it (switching to the ability row and back), and it tells
// the autoplay where an armed card's shot does the most harm: the thickest group of enemies.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/World.h"

namespace game {
class Enemy;
class GameManager;
}

namespace app {

class AutoplayCards {
 public:
  explicit AutoplayCards(engine::World& world) : world_(world) {}

  /// A click to make now, in screen pixels (y down): a card or the row switch. False: none.
  bool PlanClick(engine::Vec2& at);
  /// The bow is armed with a card: the next shot is a card shot.
  bool CardArmed() const;
  /// Of `enemies`, the one with the most others within the armed shot's reach (ties: the one
  /// nearest the throne).
  game::Enemy* ThickestGroup(const std::vector<game::Enemy*>& enemies) const;
  /// Clicks made on cards and on the switch.
  int clicks() const { return clicks_; }

 private:
  /// `object`'s centre on the screen, if a press there reaches its button.
  bool ClickPoint(engine::GameObject& object, engine::Vec2& at);
  /// Enemies close enough to the throne to spend a card on.
  bool Danger(const game::GameManager& gm) const;
  /// The reach (world units) of the armed card's shot.
  float ArmedReach() const;

  engine::World& world_;
  int clicks_ = 0;
};

}  // namespace app
