// The cards in a whole battle of the real game: the binary with its data, headless, the autoplay
// dealing with the cards through the pointer as a player would.
#include <gtest/gtest.h>

#include "GameRun.h"
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace {

// Runs the game with `args` in a fresh data directory and returns its --report line (null when
// the run failed).
nlohmann::json RunReport(const std::string& args) {
  e2e::TempDir dir("cards-e2e");
  e2e::GameRun run = e2e::RunGame(dir.str(), args);
  return run.exitCode == 0 ? run.report : nlohmann::json();
}

TEST(CardRuns, TheAutoplayIsDealtCardsMergesThemAndFiresThem) {
  // The speed button (top right, 1280 x 720 window) tapped at frame 30 by a scripted pointer.
  std::filesystem::path speedTap = std::filesystem::temp_directory_path() /
                                   ("throne-cards-speed-" + std::to_string(::getpid()) + ".txt");
  if (FILE* f = std::fopen(speedTap.c_str(), "w")) {
    std::fputs("30 down 1033 53\n32 up 1033 53\n", f);
    std::fclose(f);
  }
  struct Case {
    int seed;
    bool raisedSpeed;
  };
  for (const Case& c : {Case{5, false}, Case{6, false}, Case{5, true}}) {
    SCOPED_TRACE("seed " + std::to_string(c.seed) + (c.raisedSpeed ? ", raised speed" : ""));
    std::string args = "--scene battle --set-pref Tutorial=1 --set-pref levelNumber=3 --autoplay --frames 3600 "
                       "--seed " + std::to_string(c.seed);
    if (c.raisedSpeed) args += " --input '" + speedTap.string() + "'";
    nlohmann::json r = RunReport(args);
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["result"], "running");
    EXPECT_EQ(r["timeScale"], c.raisedSpeed ? 1.25 : 1.0);
    // A minute of real time, whatever the speed: a card at 6, 12, ... 54 s.
    EXPECT_EQ(r["cardsDealt"], 9);
    EXPECT_GE(r["merges"].get<int>(), 1);
    EXPECT_GE(r["cardShots"].get<int>(), 1);
    EXPECT_GE(r["autoplayCardClicks"].get<int>(), r["cardShots"].get<int>());
    EXPECT_LE(r["cardsInRow"].get<int>(), 6);
    EXPECT_TRUE(r["redGems"].is_number_integer());
    // Every shot came from a drag: no click on a card fired one.
    EXPECT_EQ(r["bowShots"], r["autoplayShots"]);
  }
  std::filesystem::remove(speedTap);
}

}  // namespace
