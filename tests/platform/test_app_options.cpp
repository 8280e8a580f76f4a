// The command line refuses values that would reach the simulation as NaN or infinity.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "tests/platform/test_loader_support.h"

namespace {

// Starts the game program headless with a faulty input script and checks that it refuses the
// script. Each bad line gets its own process, whose exit code and printed text come back together
// in one value for the test to compare.
struct GameRun {
  int status = 0;
  std::string output;
};

GameRun Game(const std::string& args) {
  // Standard error joins standard output because popen reads only the latter.
  std::string cmd = std::string(THRONE_ARCHER_BIN) + " --headless " + args + " 2>&1";
  GameRun r;
  FILE* p = ::popen(cmd.c_str(), "r");
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  // pclose gives a wait status, so the exit code needs WEXITSTATUS.
  r.status = ::pclose(p);
  return r;
}

TEST(AppOptions, InputScriptsWithoutFiniteNumbersAreRefusedNamingTheLine) {
  coretest::TempDataRoot dir;  // a scratch folder (the data root stays the real one)
  // 1e39 is finite as text but exceeds the float maximum, about 3.4e38.
  const char* lines[] = {"0 down nan 5", "0 down 5 inf", "0 move 1e39 2", "999999999999 up 1 2",
                         "-1 back", "5 background now", "999999999999 foreground", "3 sleep"};
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    // The leading comment puts the bad line at 2, proving that comments count.
    dir.Write("input.txt", std::string("# a comment\n") + line + "\n");
    GameRun r = Game("--data-root '" + std::string(THRONE_SOURCE_DIR) + "/data' --data-dir '" + dir.Path("save") +
                 "' --frames 1 --input '" + dir.Path("input.txt") + "'");
    EXPECT_EQ(WEXITSTATUS(r.status), 2) << r.output;
    EXPECT_NE(r.output.find("input.txt:2: expected 'FRAME down|move|up X Y' or "
                            "'FRAME background|foreground|focus-lost|focus-gained|back', got '" +
                            std::string(line) + "'"),
              std::string::npos)
        << r.output;
  }
}

}  // namespace
