// A new player's first starts, through the real binary: splash, cut-scene and battle from an empty
// data directory, what the next start opens, and a demonstration run that keeps off the real save.
#include <gtest/gtest.h>

#include "GameRun.h"
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace fs = std::filesystem;

namespace {

using Output = e2e::GameRun;

// Runs the shell command (standard error dropped) and reads its output and its --report line.
Output RunCommand(const std::string& cmd) { return e2e::RunCommand(cmd + " 2>/dev/null"); }

// A folder of its own, removed at the end of the test.
class Scratch : public e2e::TempDir {
 public:
  Scratch() : e2e::TempDir("onboarding") { fs::create_directories(path()); }
  fs::path operator/(const std::string& s) const { return path() / s; }
};

// The game, headless, on the saved progress in `dataDir`.
Output Game(const fs::path& dataDir, const std::string& args) {
  return RunCommand(std::string(THRONE_ARCHER_BIN) + " --headless --report --log-level error --data-dir '" +
             dataDir.string() + "' " + args);
}

TEST(OnboardingRuns, AFreshInstallGoesFromTheSplashThroughTheCutsceneToTheBattle) {
  Scratch save;
  // The autoplay waits out the splash (5 s) and taps the skip button a second after it shows (at 10 s).
  Output first = Game(save.path(), "--autoplay --seed 5 --frames 1200");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  ASSERT_TRUE(first.report.is_object()) << first.output;
  EXPECT_EQ(first.report["scene"], 2);
  EXPECT_EQ(first.report["WalkthroughDone"], 1);
  EXPECT_EQ(first.report["Tutorial"], 0);
  EXPECT_EQ(first.report["FirstDemon"], 0);
  EXPECT_EQ(first.report["result"], "running");

  // Seen once: the next start goes from the splash straight to the battle.
  Output second = Game(save.path(), "--frames 330");
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_EQ(second.report["scene"], 2);
  EXPECT_EQ(second.report["WalkthroughDone"], 1);
}

TEST(OnboardingRuns, QuittingDuringTheCutsceneShowsItAgainAtTheNextStart) {
  Scratch save;
  Output first = Game(save.path(), "--frames 1500");  // 5 s of splash, 20 s of the cut-scene
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_EQ(first.report["scene"], 3);
  EXPECT_EQ(first.report["walkthroughPanel"], 3);
  EXPECT_EQ(first.report["WalkthroughDone"], 0);

  Output second = Game(save.path(), "--frames 330");
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_EQ(second.report["scene"], 3);
  EXPECT_EQ(second.report["walkthroughPanel"], 1);
}

TEST(OnboardingRuns, WithoutADisplayTheDemonstrationKeepsOffThePlayersSave) {
  Scratch home;
  fs::create_directories(home / "tmp");
  // No display and no --data-dir: what ./play does on a machine without a screen. The platform's
  // save folder would be under XDG_DATA_HOME; the temporary one under TMPDIR.
  std::string env = "env -u DISPLAY -u WAYLAND_DISPLAY HOME='" + home.path().string() + "' XDG_DATA_HOME='" +
                    (home / "share").string() + "' TMPDIR='" + (home / "tmp").string() + "' ";
  Output run = RunCommand(env + THRONE_ARCHER_BIN + " --report --log-level error --seed 3 --frames 400");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("No display found"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("temporary save"), std::string::npos) << run.output;
  ASSERT_TRUE(run.report.is_object()) << run.output;
  EXPECT_EQ(run.report["scene"], 3);  // it played: the splash handed over to the cut-scene
  EXPECT_FALSE(fs::exists(home / "share")) << "the player's save folder was written";
  EXPECT_TRUE(fs::is_empty(home / "tmp")) << "the temporary save was left behind";
}

}  // namespace
