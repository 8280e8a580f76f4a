// The app's lifecycle through the game binary: a script's app lines are pushed as SDL's own
// events, as a phone or a window sends them. A battle left opens its pause panel and stays
// paused on return; the back key leaves the menu; a recorded run that left the app replays so.
#include <gtest/gtest.h>

#include "GameRun.h"

namespace {

using e2e::GameRun;
using e2e::TempDir;

TEST(AppLifecycleRuns, ABattleLeftAtFrame200IsStillPausedWhenThePlayerComesBack) {
  struct Case { const char* name; const char* leave; const char* back; };
  for (Case c : {Case{"a call", "background", "foreground"}, Case{"another window", "focus-lost", "focus-gained"}}) {
    SCOPED_TRACE(c.name);
    TempDir s("lifecycle-run");
    e2e::WriteFile(s / "input.txt", "200 " + std::string(c.leave) + "\n260 " + c.back + "\n");
    GameRun r = e2e::RunGame(s / "save", "--scene battle --set-pref Tutorial=1 --frames 600 --input '" +
                                              (s / "input.txt") + "'");
    ASSERT_EQ(r.exitCode, 0);
    ASSERT_TRUE(r.report.is_object());
    EXPECT_EQ(r.report["result"], "running");
    EXPECT_EQ(r.report["timeScale"], 0.0);
    // Game time stopped at the frame the app left: 200 frames of 1/60 s.
    EXPECT_NEAR(r.report["gameSeconds"].get<double>(), 200.0 / 60, 1e-3);
  }
}

TEST(AppLifecycleRuns, TheBackKeyPausesABattleAndLeavesTheMenu) {
  TempDir s("lifecycle-back");
  e2e::WriteFile(s / "back.txt", "120 back\n");
  GameRun battle = e2e::RunGame(s / "battle", "--scene battle --set-pref Tutorial=1 --frames 400 --input '" +
                                                  (s / "back.txt") + "'");
  ASSERT_EQ(battle.exitCode, 0);
  EXPECT_EQ(battle.report["frames"], 400);
  EXPECT_EQ(battle.report["timeScale"], 0.0);
  GameRun menu = e2e::RunGame(s / "menu", "--scene menu --frames 400 --input '" + (s / "back.txt") + "'");
  ASSERT_EQ(menu.exitCode, 0);
  EXPECT_EQ(menu.report["frames"], 121);  // the frame that saw the key was the last
  EXPECT_EQ(menu.report["scene"], 1);
}

TEST(AppLifecycleRuns, ARecordedRunThatLeftTheAppReplaysToTheSameEnd) {
  TempDir s("lifecycle-replay");
  e2e::WriteFile(s / "input.txt", "300 background\n420 foreground\n");
  GameRun rec = e2e::RunBinary("--headless --report --log-level error --scene battle --autoplay --seed 4 "
                               "--set-pref Tutorial=1 --frames 900 --input '" + (s / "input.txt") + "' --record '" +
                               (s / "run.rec") + "' --data-dir '" + (s / "save") + "'");
  ASSERT_EQ(rec.exitCode, 0) << rec.err;
  EXPECT_EQ(rec.report["timeScale"], 0.0);  // it was left paused with its panel
  GameRun play = e2e::RunBinary("--headless --report --log-level error --replay '" + (s / "run.rec") +
                                "' --data-dir '" + (s / "replayed") + "'");
  ASSERT_EQ(play.exitCode, 0) << play.err;
  EXPECT_EQ(play.report["timeScale"], 0.0);
  EXPECT_EQ(play.report["gameSeconds"], rec.report["gameSeconds"]);
  EXPECT_EQ(play.report["bowShots"], rec.report["bowShots"]);
}

}  // namespace
