#pragma once
// Plays the game by itself through the pointer, as a player would: it waits out the splash and
// taps the cut-scene's skip button a second after it shows; in a battle it watches the enemies on
// the screen (BotEyes), picks a target and finds the drag whose predicted flight meets it (BotAim),
// and drags and releases with the reaction, pace and scatter of its skill level (BotSkill); it
// clicks cards to arm the bow (AutoplayCards) and aims a card shot at the thickest group of
// enemies; it answers the battle tutorial's messages as they ask (AutoplayTutorial); at a battle's
// end it taps the panel's button (on to the menu after a win, retry after a loss), and the menu
// plays itself (MenuAutoplay). Headless runs use it to play long stretches of the real game;
// tools/balance measures the levels with it.
#include <cmath>
#include <cstdint>
#include <utility>

#include "app/AutoplayCards.h"
#include "app/AutoplayTutorial.h"
#include "app/BotAim.h"
#include "app/BotSkill.h"
#include "app/MenuAutoplay.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"

namespace engine::ui {
class Button;
}

namespace app {

/// The self-playing pointer of one world.
class Autoplay {
 public:
  /// Plays in `world`, which must outlive it, at `skill`; `seed` seeds its own random source.
  explicit Autoplay(engine::World& world, BotSkill skill = {}, uint64_t seed = 0)
      : world_(world), cards_(world), tutorial_(world), skill_(std::move(skill)), random_(seed) {}
  /// Queues this frame's pointer events (call before World::Frame).
  void BeforeFrame();
  /// Gestures released so far (count).
  int shotsFired() const { return shots_; }
  /// Clicks made on cards and on the card-row switch.
  int cardClicks() const { return cards_.clicks(); }
  /// Battles it has seen end, won or lost (count).
  int battlesEnded() const { return battlesEnded_; }
  /// The skill level it plays at.
  const BotSkill& skill() const { return skill_; }
  /// The menu's part: taps and purchases made there.
  const MenuAutoplay& menu() const { return menu_; }

 private:
  /// A press, moves and a release spread over `seconds` of real time.
  struct Gesture {
    engine::Vec2 press{}, release{};  // screen pixels, y down
    double start = 0;
    float seconds = 0;
    bool isShot = false;
    bool finalMoveSent = false;
    // A shot's aim: corrected while drawing, as a player watches the dots start from the bow.
    engine::ObjectHandle target;
    AimError error;
    float flightSeconds = 0;
    float degrees = 0;  // launch angle of the aim so far, before the hand's error
    bool cardShot = false;
  };
  bool PlanShot(double now);
  /// Its arrows on their way will take `target`'s health (as the skill counts them).
  bool EnoughOnTheWay(const SeenEnemy& target, double now) const;
  /// A long shot across the field, for a lesson that asks for a shot before enemies are near.
  bool PlanPracticeShot(double now);
  /// Answers a tutorial message; false when none is up and play goes on.
  bool AnswerTutorial(double now);
  void HandleBattleEnd();
  void SkipCutscene();
  /// Starts a gesture with its press this frame.
  void Begin(engine::Vec2 press, engine::Vec2 release, float seconds, bool isShot, double now);
  /// Moves or releases the gesture under way; false when none is.
  bool ContinueGesture(double now);
  /// Aims the shot under way again from where the bow now is; false when its target is gone.
  bool Reaim(double now);
  /// Finds the drag for `target` from the bow as it is now, with the gesture's error; `aimDegrees`:
  /// the launch angle before the error. Only angles within `spreadDegrees` of `aroundDegrees` are
  /// tried (a correction keeps its arc).
  bool Solve(const SeenEnemy& target, float delaySeconds, engine::Vec2& drag, float& flightSeconds,
             float& aimDegrees, float aroundDegrees = 0, float spreadDegrees = 180) const;
  /// The release point in screen pixels of `drag` pressed at the gesture's press point.
  engine::Vec2 ReleasePoint(engine::Vec2 drag) const;
  /// Taps `button` if a press reaches it; false when it cannot be tapped now.
  bool Tap(engine::ui::Button* button, double now);

  engine::World& world_;
  AutoplayCards cards_;
  AutoplayTutorial tutorial_;
  BotSkill skill_;
  BotRandom random_;
  BotEyes eyes_;
  int frame_ = 0;
  bool gestureActive_ = false;
  Gesture gesture_;
  double nextAction_ = 0;  // real seconds: no new gesture before this
  int endSeen_ = -1;
  int sceneSeen_ = -1;
  engine::ObjectHandle battleSeen_;
  int sceneFrames_ = 0;
  int skipSeen_ = -1;  // frame the cut-scene's skip button was first seen shown
  int shots_ = 0;
  int battlesEnded_ = 0;
  /// Plain arrows on their way: the enemy aimed at and the real second the arrow should arrive.
  struct ArrowOnItsWay {
    engine::ObjectHandle target;
    double arrives = 0;
  };
  std::vector<ArrowOnItsWay> onTheWay_;
  float baseFrontX_ = NAN;  // where walking enemies stop; found once a battle
  MenuAutoplay menu_{world_};
};

}  // namespace app
