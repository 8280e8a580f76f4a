// Stones in a whole battle of the real game, headless: the autoplay kills, and the counters move
// when the stones arrive, seen in reports printed every few frames.
#include <gtest/gtest.h>

#include "GameRun.h"
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kEvery = 5;  // frames between reports

// Runs the game with `args` in a fresh data directory; every report line it printed.
std::vector<nlohmann::json> RunReports(const std::string& args, int& exitCode) {
  e2e::TempDir dir("e2e-stones");
  e2e::GameRun run = e2e::RunCommand(std::string(THRONE_ARCHER_BIN) + " --headless --log-level error --data-dir '" +
                                     dir.str() + "' --report-every " + std::to_string(kEvery) + " " + args +
                                     " 2>/dev/null");
  exitCode = run.exitCode;
  std::vector<nlohmann::json> reports;
  for (const nlohmann::json& j : run.reports)
    if (j.contains("soulsCounted")) reports.push_back(j);
  return reports;
}

int Counted(const nlohmann::json& r) { return r["soulsCounted"].get<int>() + r["redGems"].get<int>(); }

TEST(StonesRun, CountersRiseWhenStonesArriveNotAtTheKill) {
  // The first level: every kill drops a soul stone.
  int exitCode = -1;
  auto reports = RunReports("--scene battle --autoplay --seed 7 --frames 1500 --set-pref Tutorial=1", exitCode);
  ASSERT_EQ(exitCode, 0);
  ASSERT_GT(reports.size(), 100u);

  int rises = 0;
  bool sawStonesOnTheirWay = false;
  for (size_t i = 1; i < reports.size(); ++i) {
    const auto& before = reports[i - 1];
    const auto& now = reports[i];
    if (now["stonesInFlight"].get<int>() > 0 && Counted(now) == Counted(before)) sawStonesOnTheirWay = true;
    if (Counted(now) <= Counted(before)) continue;
    ++rises;
    SCOPED_TRACE("frame " + std::to_string(now["frames"].get<int>()));
    // Between a kill and the count lie at least the rest (0.5 s) and the flight (0.25 s): the
    // stones were on their way through the reports of the 45 frames before.
    for (size_t back = 1; back <= 45 / kEvery && back <= i; ++back)
      EXPECT_GT(reports[i - back]["stonesInFlight"].get<int>(), 0) << back * kEvery << " frames before";
    // A soul fills the bar as it arrives (over 0.2 s), while it is still charging.
    if (now["soulsCounted"].get<int>() > before["soulsCounted"].get<int>() &&
        now["soulsCounted"].get<int>() < 5 && i + 3 < reports.size()) {
      EXPECT_GT(reports[i + 3]["demonFill"].get<float>(), before["demonFill"].get<float>());
    }
  }
  EXPECT_TRUE(sawStonesOnTheirWay);
  EXPECT_GE(rises, 3) << "the autoplay kills and its stones are counted";
  EXPECT_GE(reports.back()["soulsCounted"].get<int>(), 3);
}

}  // namespace
