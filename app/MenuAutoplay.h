#pragma once
// Plays the main menu by itself through the pointer, as a player would: it follows the menu
// guide's hints when they are up, closes the not-enough panel, spends coins, and presses Play.
//
// Spending, one purchase at a time, cheapest first within each group:
//   1. deck upgrades (the deck and ability panels) that the entry's own button offers now;
//   2. skill-tree nodes whose card can be opened and whose price the balance covers.
// It opens and closes the panels with their own buttons, and taps only what is on screen and
// reachable there (a locked feature or a greyed button is never pressed, except where the
// guide points at it).
#include "app/UiTaps.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"

namespace game {
class MainMenuManager;
class SkillTreeCard;
}  // namespace game

namespace app {

class MenuAutoplay {
 public:
  explicit MenuAutoplay(engine::World& world) : world_(world) {}
  /// A new visit to the menu: forget what the last one did.
  void Reset();
  /// Queues this frame's pointer events; call once per frame while the menu is loaded.
  void BeforeFrame();
  /// Taps made in the menu so far (all visits).
  int taps() const { return taps_; }
  /// Purchases made in the menu so far (all visits).
  int purchases() const { return purchases_; }

 private:
  /// One step of the plan; false when there is nothing to do now.
  bool Act(game::MainMenuManager& menu);
  bool FollowGuide(game::MainMenuManager& menu);
  bool BuyDeckUpgrade(game::MainMenuManager& menu);
  bool BuySkill(game::MainMenuManager& menu);
  bool HandlePopup(game::MainMenuManager& menu);
  /// The feature panel shown now (deck, ability or skill tree), or none.
  engine::GameObject* OpenPanel(game::MainMenuManager& menu) const;
  /// The panel a feature button opens (the target of its "Show" binding).
  static engine::GameObject* PanelOf(const engine::ui::Button* opener);
  bool CloseOpenPanel(game::MainMenuManager& menu);
  bool TapControl(const engine::GameObject& control);

  engine::World& world_;
  Tap tap_;
  int frame_ = 0;
  int nextAction_ = 0;
  bool playPressed_ = false;
  /// The node whose pop-up the autoplay opened to buy it.
  engine::Ref<game::SkillTreeCard> buying_;
  /// Balance at which the open skill tree had nothing to buy (-1: not looked yet).
  int skillsExhaustedAt_ = -1;
  int taps_ = 0;
  int purchases_ = 0;
};

}  // namespace app
