// The bot's skill levels in the real game. The enemies of a seeded battle come the same way for
// every skill (the bot draws from its own random source, never the game's), so a level's battle
// with a seed is a fixed set of targets, and the skills can be compared on it.
#include <gtest/gtest.h>

#include "tests/e2e/GameRun.h"

namespace {

using e2e::GameRun;
using e2e::RunBinary;
using e2e::TempDir;

struct Tally {
  int fired = 0, hit = 0, health = 0, wins = 0;
  double rate() const { return fired ? static_cast<double>(hit) / fired : 0; }
};

Tally PlayLevel0(const std::string& skill, std::initializer_list<int> seeds) {
  Tally t;
  for (int seed : seeds) {
    TempDir s("bot-" + skill);
    GameRun r = RunBinary("--headless --report --log-level error --scene battle --autoplay=" + skill +
                           " --battles 1 --frames 12000 --set-pref Tutorial=1 --set-pref FirstDemon=1 --seed " +
                           std::to_string(seed) + " --data-dir '" + (s / "save") + "'");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    if (!r.report.is_object()) continue;
    EXPECT_EQ(r.report["autoplaySkill"], skill);
    t.fired += r.report["bowShots"].get<int>();
    t.hit += r.report["shotsHit"].get<int>();
    t.health += r.report["playerHealth"].get<int>();
    t.wins += r.report["result"] == "won";
  }
  return t;
}

TEST(BotSkills, TheNoviceMissesMoreThanTheExpertOnTheSameTargets) {
  Tally novice = PlayLevel0("novice", {1, 2, 3});
  Tally expert = PlayLevel0("expert", {1, 2, 3});
  ASSERT_GT(novice.fired, 30);
  ASSERT_GT(expert.fired, 30);
  EXPECT_LT(novice.rate() + 0.08, expert.rate()) << "novice " << novice.hit << "/" << novice.fired << ", expert "
                                                 << expert.hit << "/" << expert.fired;
  // And the better hand keeps more of the throne.
  EXPECT_EQ(expert.wins, 3);
  EXPECT_GT(expert.health, novice.health);
}

TEST(BotSkills, PlainAutoplayIsTheExpertAndAnUnknownLevelIsRefused) {
  TempDir s("bot-plain");
  GameRun plain = RunBinary("--headless --report --log-level error --scene battle --autoplay --frames 10 "
                             "--data-dir '" + (s / "save") + "'");
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  EXPECT_EQ(plain.report["autoplaySkill"], "expert");

  GameRun unknown = RunBinary("--headless --autoplay=master --frames 10 --data-dir '" + (s / "save2") + "'");
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_EQ(unknown.errLines(), 1);
  EXPECT_NE(unknown.err.find("no skill level 'master' (there are novice, casual, expert)"), std::string::npos)
      << unknown.err;
  GameRun battles = RunBinary("--headless --battles 2 --frames 10 --data-dir '" + (s / "save3") + "'");
  EXPECT_EQ(battles.exitCode, 2);
  EXPECT_NE(battles.err.find("--battles needs --autoplay"), std::string::npos) << battles.err;
}

TEST(BotSkills, BattlesStopsTheRunWhenTheBattleEnds) {
  TempDir s("bot-battles");
  GameRun r = RunBinary("--headless --report --log-level error --scene battle --autoplay --battles 1 --seed 3 "
                         "--set-pref Tutorial=1 --frames 20000 --data-dir '" + (s / "save") + "'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.report["result"], "won");
  EXPECT_LT(r.report["frames"].get<int>(), 20000);
  EXPECT_EQ(r.report["levelNumber"], 1);
}

}  // namespace

// The skill levels are data like any other: read from the data root the command line names,
// wherever the game is started from.
TEST(BotSkills, AreReadFromTheDataRootGivenFromAnyWorkingDirectory) {
  TempDir s("bot-root");
  GameRun r = RunBinary("--headless --report --log-level error --autoplay=casual --frames 60 --data-root '" +
                            std::string(THRONE_SOURCE_DIR) + "/data' --data-dir '" + (s / "save") + "'",
                        "cd / &&");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.report["autoplaySkill"], "casual");
}
