// The soak tool itself, through its binary: a round of every level played clean, and a broken
// invariant (coins below zero in the save it is given) found and reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "GameRun.h"

namespace fs = std::filesystem;

namespace {

TEST(SoakRuns, ARoundOfEveryLevelKeepsEveryInvariant) {
  // One round: levels 0..10 and a randomized replay, the first three as tutorial battles.
  e2e::GameRun run = e2e::RunCommand(std::string(THRONE_SOAK_BIN) + " 12 --skills expert --verbose 2>&1");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("[soak] 12 battles ("), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("; 0 violations"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("level 11 (randomized), expert"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("level 0 (tutorial), expert, won"), std::string::npos) << run.output;
}

TEST(SoakRuns, ABrokenInvariantFailsTheSoakAndSaysWhereAndWhat) {
  e2e::TempDir dir("soak-negative-coins");
  fs::create_directories(dir.path());
  std::ofstream(dir.path() / "prefs.json") << R"({"coins": {"i": -5}})";
  e2e::GameRun run = e2e::RunCommand(std::string(THRONE_SOAK_BIN) + " 1 --skills novice --data-dir '" + dir.str() +
                                     "' 2>&1");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("[soak] violation: battle 0 (level 0, tutorial, novice) frame 0: coins are -5"),
            std::string::npos)
      << run.output;
  EXPECT_TRUE(fs::exists(dir.path() / "prefs.json")) << "a data directory given is kept";
}

TEST(SoakRuns, AWrongCommandLineIsRefusedWithItsReason) {
  struct Case { const char* args; const char* says; };
  const Case cases[] = {
      {"", "usage: throne-soak N"},
      {"0", "N must be a number of battles"},
      {"3 --skills grandmaster", "--skills:"},
      {"3 --seed x", "--seed needs a whole number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    e2e::GameRun run = e2e::RunCommand(std::string(THRONE_SOAK_BIN) + " " + c.args + " 2>&1");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  }
}

}  // namespace
