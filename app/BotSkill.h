#pragma once
// How well the autoplay plays: how fast it reacts and shoots, how much its aim scatters, how far it
// allows for an enemy's motion and which enemies it shoots first. The levels (novice, casual,
// expert) are data, data/bot/skills.json; docs/BALANCE.md states their numbers.
#include <cstdint>
#include <string>
#include <vector>

namespace app {

/// One skill level of the bot. The defaults are a sure, quick hand (the file sets every field).
struct BotSkill {
  std::string name = "expert";     ///< the level's name in the file and on the command line
  float reactionSeconds = 0.3f;    ///< an enemy must have been on screen this long before it is aimed at
  float drawSeconds = 0.1f;        ///< seconds from the press to the release of one shot
  float shotSeconds = 0.6f;        ///< seconds from a release to the next press
  float angleErrorDegrees = 0;     ///< standard deviation of the launch angle's error, degrees
  float pullError = 0;             ///< standard deviation of the pull length's error, a fraction (0.1: 10 %)
  float leadFraction = 1;          ///< share of an enemy's seen motion the aim allows for, 0..1
  float lowestAngleDegrees = -10;  ///< lowest launch angle it tries, degrees; well below 0 hits enemies at the base
  bool wizardsFirst = false;       ///< shoots the wizards on screen before the others
  /// With wizardsFirst: an enemy this many seconds from the base (or at it) still comes first.
  float urgentSeconds = 0;
  bool shootsAtTheBase = true;     ///< shoots enemies standing at the base (else only those still coming)
  /// Counts its arrows on their way: a target whose shown health they will take is left for the
  /// next, and one whose number is not shown yet gets at most this many at once; 0: never counts.
  int inFlightPerTarget = 0;
  bool usesCards = true;           ///< taps cards and the fire ability (AutoplayCards)
};

/// The level `name` from data/bot/skills.json; false with a one-line `error` naming the file.
bool LoadBotSkill(const std::string& name, BotSkill& out, std::string& error);
/// The levels the file holds, in its order; empty with `error` when it cannot be read.
std::vector<std::string> BotSkillNames(std::string& error);

/// The bot's own random source (splitmix64), seeded from the run's seed. The bot never draws from
/// the game's shared source, so a replay, which has no bot, makes the same game draws.
class BotRandom {
 public:
  /// The same seed gives the same draws.
  explicit BotRandom(uint64_t seed = 0) : state_(seed ^ 0x9e3779b97f4a7c15ull) {}
  /// Uniform in [0, 1).
  double Uniform();
  /// Standard normal (mean 0, standard deviation 1).
  double Gaussian();

 private:
  uint64_t Next();
  uint64_t state_;
};

}  // namespace app
