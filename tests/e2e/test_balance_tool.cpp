// tools/balance on a small scale: two levels, two skills, a few seeds, on several cores. It
// writes its table between the markers of the document (keeping the rest) and draws the plot.
#include <gtest/gtest.h>

#include "tests/e2e/GameRun.h"

namespace {

using e2e::TempDir;

int RunTool(const std::string& args, std::string& out, std::string& err, const TempDir& s) {
  std::string cmd = std::string(THRONE_SOURCE_DIR) + "/tools/balance " + args + " 2>'" + (s / "err") + "'";
  out.clear();
  int status = -1;
  if (FILE* p = ::popen(cmd.c_str(), "r")) {
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    status = ::pclose(p);
  }
  err = e2e::ReadFile(s / "err");
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(BalanceTool, TwoLevelsWithAFewSeedsMakeTheTableAndThePlot) {
  TempDir s("balance");
  e2e::WriteFile(s / "doc.md", "# Balance\n\nBefore.\n\n<!-- balance:begin (written by tools/balance; do not edit "
                               "by hand) -->\nold table\n<!-- balance:end -->\n\nAfter.\n");
  std::string args = "--levels 0,1 --skills novice,expert --seeds 2 --jobs 4 --binary '" +
                     std::string(THRONE_ARCHER_BIN) + "' --doc '" + (s / "doc.md") + "' --plot '" + (s / "plot.png") + "'";
  std::string out, err;
  for (int run = 0; run < 2; ++run) {  // a second run replaces its table, never adds one
    SCOPED_TRACE(run);
    ASSERT_EQ(RunTool(args, out, err, s), 0) << err;
    EXPECT_NE(err.find("[balance] 8/8 battles"), std::string::npos) << err;
    std::string doc = e2e::ReadFile(s / "doc.md");
    EXPECT_EQ(doc.find("old table"), std::string::npos);
    EXPECT_EQ(Count(doc, "<!-- balance:begin"), 1);
    EXPECT_NE(doc.find("Before.\n"), std::string::npos);
    EXPECT_NE(doc.find("\nAfter.\n"), std::string::npos);
    for (const char* row : {"| novice | 0 | 2 |", "| novice | 1 | 2 |", "| expert | 0 | 2 |", "| expert | 1 | 2 |"})
      EXPECT_EQ(Count(doc, row), 1) << row << "\n" << doc;
    // The expert wins level 0 with both seeds: 100 %, an interval that reaches 100.
    EXPECT_NE(doc.find("| expert | 0 | 2 | 2 | 100 % | "), std::string::npos) << doc;
    std::string png = e2e::ReadFile(s / "plot.png");
    ASSERT_GT(png.size(), 5000u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
  }
}

TEST(BalanceTool, BadArgumentsAreRefused) {
  TempDir s("balance-bad");
  std::string out, err;
  EXPECT_NE(RunTool("--skills master --binary '" + std::string(THRONE_ARCHER_BIN) + "'", out, err, s), 0);
  EXPECT_NE(err.find("no skill level 'master'"), std::string::npos) << err;
  EXPECT_NE(RunTool("--binary '" + (s / "none") + "'", out, err, s), 0);
  EXPECT_NE(err.find("no game binary"), std::string::npos) << err;
}

}  // namespace
