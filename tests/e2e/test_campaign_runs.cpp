// The campaign loop through the real binary: win, go to the menu, spend, play again. Each run
// here is the game itself, headless, playing through the pointer; a second run on the same data
// directory reads what the first one saved.
#include <gtest/gtest.h>

#include "GameRun.h"
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

using e2e::GameRun;

class CampaignRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("throne-campaign-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  /// Runs the game headless on this test's data directory.
  GameRun Game(const std::string& args) {
    return e2e::RunCommand(std::string(THRONE_ARCHER_BIN) + " --headless --report --data-dir '" + dir_.string() +
                           "' " + args + " 2>&1");
  }
  /// The menu's report of what is saved now (a visit of two frames, nothing pressed).
  nlohmann::json MenuNow() {
    GameRun r = Game("--scene menu --frames 2 --log-level error");
    EXPECT_EQ(r.exitCode, 0);
    return r.report;
  }

  std::filesystem::path dir_;
};

TEST_F(CampaignRuns, AWinIsSpentInTheMenuAndTheNextBattleShootsHarder) {
  // Every feature open from the start, so the first win's pay can be spent at once.
  GameRun r = Game("--scene battle --autoplay --seed 7 --frames 4000 --log-level info --set-pref Tutorial=1 "
               "--set-pref MainTutorial=3");
  ASSERT_EQ(r.exitCode, 0) << r.output.substr(0, 2000);
  ASSERT_TRUE(r.report.is_object());
  // Won, went to the menu, bought, and is playing the next level.
  EXPECT_EQ(r.report["scene"], 2);
  EXPECT_EQ(r.report["levelNumber"], 1);
  EXPECT_EQ(r.report["currentLevel"], 1);
  // 500 coins: the Fire Arrow (100), the Fireball (300), then Sharp Arrows (100).
  EXPECT_EQ(r.report["autoplayPurchases"], 3);
  EXPECT_EQ(r.report["coins"], 0);

  // The plain arrow dealt 2 before the menu and 3 after Sharp Arrows.
  size_t menu = r.output.find("loading scenes/menu.json");
  ASSERT_NE(menu, std::string::npos);
  size_t before = r.output.rfind("Total Damage = ", menu);
  ASSERT_NE(before, std::string::npos);
  EXPECT_EQ(r.output.substr(before, 17), "Total Damage = 2\n");
  size_t after = r.output.find("Total Damage = ", menu);
  ASSERT_NE(after, std::string::npos);
  EXPECT_EQ(r.output.substr(after, 17), "Total Damage = 3\n");
  // Every shot after the menu deals the upgraded figures: the arrow 3, a Fire Arrow card shot 5
  // (4 + 1), a Wind Arrow 3 (not upgraded), a Fireball 11 (10 + 1).
  for (size_t at = after; at != std::string::npos; at = r.output.find("Total Damage = ", at + 1)) {
    int damage = std::atoi(r.output.c_str() + at + 15);
    EXPECT_TRUE(damage == 3 || damage == 5 || damage == 11) << damage;
  }

  nlohmann::json saved = MenuNow();
  EXPECT_EQ(saved["chapter"], 2);
  EXPECT_EQ(saved["coins"], 0);
  EXPECT_EQ(saved["cards"]["1"], 2);
  EXPECT_EQ(saved["cards"]["4"], 2);
  EXPECT_EQ(saved["cards"]["2"], 1);
  EXPECT_EQ(saved["skills"]["1"], 1);
}

TEST_F(CampaignRuns, FromChapterFourTheGuideIsFollowedAndTheNextVisitShowsTheUpgrades) {
  // What three won battles leave in the collection: 10 + 4 + 4, 4 + 4, 2 + 2 and 10 copies.
  std::filesystem::create_directories(dir_);
  std::ofstream(dir_ / "cards.json")
      << R"({"characterList":[{"cardID":1,"currentLevel":1,"maxLevel":10,"price":100,"demoData":4,"attack":4,)"
         R"("cardsRequired":10,"cardsCollected":18},{"cardID":2,"currentLevel":1,"maxLevel":10,"price":150,)"
         R"("demoData":3,"attack":3,"cardsRequired":8,"cardsCollected":8},{"cardID":3,"currentLevel":1,)"
         R"("maxLevel":10,"price":200,"demoData":6,"attack":6,"cardsRequired":6,"cardsCollected":4},)"
         R"({"cardID":4,"currentLevel":1,"maxLevel":10,"price":300,"demoData":10,"attack":10,"cardsRequired":10,)"
         R"("cardsCollected":10}]})";
  GameRun r = Game("--scene menu --autoplay --seed 5 --frames 24000 --log-level error --set-pref Tutorial=1 "
               "--set-pref levelNumber=3 --set-pref coins=2000");
  ASSERT_EQ(r.exitCode, 0);
  ASSERT_TRUE(r.report.is_object());
  EXPECT_GE(r.report["levelNumber"].get<int>(), 4);

  nlohmann::json saved = MenuNow();
  EXPECT_GE(saved["chapter"].get<int>(), 5);
  EXPECT_EQ(saved["mainTutorial"], 3);  // both parts of the guide
  // The guide's two upgrades and everything else the coins bought.
  EXPECT_GE(saved["cards"]["1"].get<int>(), 2);
  EXPECT_GE(saved["cards"]["4"].get<int>(), 2);
  EXPECT_GE(saved["skills"]["1"].get<int>(), 1);
  EXPECT_LT(saved["coins"].get<int>(), 2000);
}

}  // namespace
