// The game as SDL's Android project loads it: the same library built as a shared object
// (libmain.so) and started through its SDL_main entry by a small launcher, as SDLActivity does,
// headless. It plays a battle, and plays it exactly as the desktop binary does.
#include <gtest/gtest.h>

#include "GameRun.h"

namespace {

using e2e::GameRun;

GameRun Launch(const std::string& launcher, const std::string& args) {
  e2e::TempDir dir("so-launch");
  return e2e::RunCommand(launcher + " --headless --report --log-level error --data-dir '" + dir.str() + "' " + args +
                         " 2>/dev/null");
}

// A report without its frame-time figures ("updateMs...", "drawMs..."): they measure the machine.
nlohmann::json GameState(const nlohmann::json& report) {
  nlohmann::json out = nlohmann::json::object();
  for (auto it = report.begin(); it != report.end(); ++it)
    if (it.key().rfind("updateMs", 0) != 0 && it.key().rfind("drawMs", 0) != 0) out[it.key()] = it.value();
  return out;
}

TEST(SharedObjectLaunch, TheLibraryStartedThroughSdlMainPlaysABattleAsTheDesktopGameDoes) {
  const std::string args = "--scene battle --set-pref Tutorial=1 --autoplay --seed 7 --frames 3000";
  GameRun so = Launch(std::string(THRONE_LAUNCH_BIN) + " '" + THRONE_MAIN_SO + "'", args);
  ASSERT_EQ(so.exitCode, 0) << so.output;
  ASSERT_TRUE(so.report.is_object()) << so.output;
  // A battle played and won through the pointer: shots, a level more, its coins.
  EXPECT_GT(so.report["autoplayShots"].get<int>(), 0);
  EXPECT_GT(so.report["bowShots"].get<int>(), 0);
  EXPECT_GE(so.report["levelNumber"].get<int>(), 1);
  EXPECT_GE(so.report["coins"].get<int>(), 500);

  GameRun desktop = Launch(THRONE_ARCHER_BIN, args);
  ASSERT_EQ(desktop.exitCode, 0);
  EXPECT_TRUE(so.report.contains("updateMsMedian"));
  EXPECT_EQ(GameState(so.report), GameState(desktop.report));
}

}  // namespace
