// Whole battles of the real game, headless: the binary with its data, played through the pointer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace {

struct GameRun {
  int exitCode = -1;
  nlohmann::json report;
};

// Runs the game with `args` in a fresh data directory and reads its --report line.
GameRun RunGame(const std::string& args) {
  static int counter = 0;
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("throne-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::string cmd = std::string(THRONE_ARCHER_BIN) + " --headless --report --log-level error --data-dir '" +
                    dir.string() + "' " + args + " 2>/dev/null";
  GameRun run;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return run;
  std::string out;
  char buf[4096];
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  int status = ::pclose(p);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // The report is the last line; it holds objects of its own.
  auto line = out.rfind("\n{");
  line = line == std::string::npos ? out.find('{') : line + 1;
  if (line != std::string::npos) run.report = nlohmann::json::parse(out.substr(line), nullptr, false);
  std::filesystem::remove_all(dir);
  return run;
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
