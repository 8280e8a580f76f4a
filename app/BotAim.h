#pragma once
// The bot's eyes and hand in a battle. It sees only what a player sees: the enemies on the screen,
// where each one is and how it has moved while in view (nothing hidden, no future spawns). From
// that it orders the targets as its skill says and finds the drag whose predicted flight meets a
// target where it will be, then scatters the drag as its hand would.
#include <deque>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/BotSkill.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"

namespace game {
class Controller;
class Enemy;
class GameManager;
}  // namespace game

namespace app {

/// An enemy as the bot saw it this frame; `enemy` is valid during this frame only.
struct SeenEnemy {
  game::Enemy* enemy = nullptr;
  engine::Vec2 centre{};    ///< world position of the centre of its body
  engine::Vec2 halfSize{};  ///< half the size of its body, world units
  engine::Vec2 velocity{};  ///< world units per second, from where it was seen over the last moments
  double firstSeen = 0;     ///< real seconds when it came into view
  bool ranged = false;      ///< a wizard (a player tells them by their look)
  bool hittable = false;    ///< an arrow can strike it now (a worm only while it stands up)
  int shownHealth = -1;     ///< the health number over it; -1 while none is shown (before a first hit)
  engine::ObjectHandle id;  ///< tells it apart from frame to frame
};

/// What the bot has seen of the enemies: call Look once a frame.
class BotEyes {
 public:
  /// Looks at the battle: the live enemies whose centre is on the screen. `now`: real seconds.
  void Look(engine::World& world, const game::GameManager& gm, double now);
  /// The enemies in view after the last Look.
  const std::vector<SeenEnemy>& enemies() const { return seen_; }
  /// Forgets every enemy (a new battle).
  void Forget();
  /// The smallest drop of a shown health number seen in this battle: what one arrow takes; 0: none seen.
  int arrowDamage() const { return arrowDamage_; }

 private:
  struct Track {
    double firstSeen = 0;
    double lastSeen = 0;
    std::deque<std::pair<double, engine::Vec2>> samples;  // (real seconds, centre), the last moments
    int shownHealth = -1;
  };
  int arrowDamage_ = 0;
  std::unordered_map<engine::ObjectHandle, Track> tracks_;
  std::vector<SeenEnemy> seen_;
};

/// The bow as a player knows it from the dots: where shots start and how a drag becomes a launch.
struct BowFeel {
  engine::Vec2 from{};         ///< world point where shots start
  engine::Vec2 gravity{};      ///< world units per second squared
  float launchingForce = 0;    ///< speed = launchingForce x |drag|^powerFactor
  float powerFactor = 1;       ///< exponent of the drag length
  float maxDrag = 0;           ///< longest drag that counts, world units
  float stopX = -1e9f;         ///< world x where walking enemies stop (the front of the base)
  /// The feel of `bow` in `world` (its spawn point as it is now, the world's gravity); `stopX` as given.
  static BowFeel Of(engine::World& world, const game::Controller& bow, float stopX);
};

/// World x of the front of the base, where walking enemies stop (the zone in front of the
/// throne); very far left when the scene has none.
float BaseFrontX(engine::World& world);

/// The drag (world units, press minus release) whose flight meets `target`, allowing for `lead`
/// (0..1) of its seen motion until `delaySeconds` from now plus the flight, at launch angles from
/// `lowestDegrees` to `highestDegrees`; false when no flight comes within the target's body.
/// `flightSeconds`: the chosen flight's time to the target. Of several, the one nearest the
/// middle of the body with the shortest flight.
bool FindDrag(const BowFeel& bow, const SeenEnemy& target, float lead, float lowestDegrees, float highestDegrees,
              float delaySeconds, engine::Vec2& drag, float& flightSeconds);

/// How one shot of a hand goes wrong: drawn once per shot, it holds while the aim is corrected.
struct AimError {
  float radians = 0;  ///< added to the launch angle
  float pull = 0;     ///< the drag's length is scaled by 1 + this
  /// One shot's error for `skill`, drawn from `random`.
  static AimError Draw(const BotSkill& skill, BotRandom& random);
};

/// `drag` as the hand delivers it with `error`, the length kept to 0.3..maxDrag and the angle
/// short of straight up or down.
engine::Vec2 Scatter(engine::Vec2 drag, const AimError& error, float maxDrag);

/// The hittable enemies in view for at least the skill's reaction time, in the order it shoots
/// them: the nearest to the throne first, but when the skill says so the wizards before all that
/// are not within its urgentSeconds of the base (seen motion; at the base counts). Enemies
/// standing at the base (left of `stopX` + a body, not walking) only when the skill shoots there.
std::vector<const SeenEnemy*> TargetOrder(const std::vector<SeenEnemy>& seen, const BotSkill& skill, double now,
                                          float stopX);

}  // namespace app
