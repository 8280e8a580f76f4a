// Whole battles of the real game, headless: the binary with its data, played through the pointer.
#include <gtest/gtest.h>

#include "GameRun.h"
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace {

using e2e::GameRun;

// Runs the game with `args` in a fresh data directory and reads its --report line.
GameRun RunGame(const std::string& args) {
  e2e::TempDir dir("e2e");
  return e2e::RunGame(dir.str(), args);
}

TEST(BattleRuns, TheAutoplayWinsTheFirstBattleAndIsPaid) {
  GameRun r = RunGame("--scene battle --autoplay --seed 7 --frames 3000 --set-pref Tutorial=1");
  ASSERT_EQ(r.exitCode, 0);
  ASSERT_TRUE(r.report.is_object());
  EXPECT_GE(r.report["levelNumber"].get<int>(), 1);
  // The first win pays 100 + 400 coins.
  EXPECT_GE(r.report["coins"].get<int>(), 500);
  EXPECT_GT(r.report["autoplayShots"].get<int>(), 0);
}

TEST(BattleRuns, AFreshInstallPlaysFromTheSplashThroughTwoBattles) {
  // Tutorial battles (nothing stored yet), each one loaded anew after the last was won.
  GameRun r = RunGame("--autoplay --seed 11 --frames 9000");
  ASSERT_EQ(r.exitCode, 0);
  ASSERT_TRUE(r.report.is_object());
  EXPECT_EQ(r.report["scene"], 2);
  EXPECT_GE(r.report["levelNumber"].get<int>(), 2);
  EXPECT_GE(r.report["coins"].get<int>(), 600);
}

TEST(BattleRuns, AnUndefendedThroneFalls) {
  GameRun r = RunGame("--scene battle --seed 3 --frames 4000 --set-pref Tutorial=1");
  ASSERT_EQ(r.exitCode, 0);
  ASSERT_TRUE(r.report.is_object());
  EXPECT_EQ(r.report["result"], "lost");
  EXPECT_EQ(r.report["playerHealth"], 0);
  EXPECT_EQ(r.report["levelNumber"], 0);
  EXPECT_EQ(r.report["timeScale"], 0.0);
}

}  // namespace
