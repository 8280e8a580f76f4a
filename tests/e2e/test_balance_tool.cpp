// tools/balance on a small scale: two levels, two skills, a few seeds, on several cores. It
// writes its table between the markers of the document (keeping the rest) and draws the plot.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <vector>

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
  std::string args = "--mode battles --levels 0,1 --skills novice,expert --seeds 2 --jobs 4 --binary '" +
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

// One line per battle from a fresh install: the tutorial's first battle, then the first level after
// the menu's visit. Each line numbers its battle, times it in game seconds and says what the player
// had bought when it began.
TEST(BalanceTool, ACampaignRunReportsEveryBattleAsItEnds) {
  TempDir s("battle-lines");
  e2e::GameRun r = e2e::RunGame(s.path().string(), "--autoplay --seed 3 --battles 2 --frames 60000 --report-battles");
  ASSERT_EQ(r.exitCode, 0) << r.output.substr(0, 2000);
  std::vector<nlohmann::json> battles;
  for (const nlohmann::json& line : r.reports)
    if (line.contains("battle")) battles.push_back(line);
  ASSERT_EQ(battles.size(), 2u) << r.output.substr(0, 2000);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const nlohmann::json& b = battles[i];
    EXPECT_EQ(b["battle"], i + 1);
    EXPECT_EQ(b["result"], "won");
    EXPECT_EQ(b["levelNumber"], i + 1);  // the win itself is counted
    // A battle lasts longer than its first wave's walk and less than the whole run.
    EXPECT_GT(b["battleSeconds"].get<double>(), 20.0);
    EXPECT_LT(b["battleSeconds"].get<double>(), b["gameSeconds"].get<double>() + 0.01);
    ASSERT_TRUE(b["upgrades"].is_object());
    EXPECT_EQ(b["upgrades"]["cards"].size(), 4u) << b["upgrades"].dump();
  }
  // The first battle began with nothing; the second with the first win's 500 coins (the tutorial
  // keeps the shop closed, so nothing could be bought yet).
  EXPECT_EQ(battles[0]["startCoins"], 0);
  EXPECT_EQ(battles[1]["startCoins"], 500);
}

// The campaign mode on a tiny scale: two campaigns of two battles each. Its section is added to a
// document that has none yet, next to the other mode's table, and the plot gets the campaign's panel.
TEST(BalanceTool, ATinyCampaignWritesItsSectionNextToTheOthers) {
  TempDir s("balance-campaign");
  const std::string kept = "# Balance\n\n<!-- balance:begin (written by tools/balance; do not edit by hand) -->\n"
                           "battles table\n<!-- balance:end -->\n";
  e2e::WriteFile(s / "doc.md", kept);
  std::string args = "--mode campaign --skills expert --seeds 2 --campaign-battles 2 --jobs 2 --binary '" +
                     std::string(THRONE_ARCHER_BIN) + "' --doc '" + (s / "doc.md") + "' --plot '" + (s / "plot.png") + "'";
  std::string out, err;
  for (int run = 0; run < 2; ++run) {  // run again: the section is replaced, not added twice
    SCOPED_TRACE(run);
    ASSERT_EQ(RunTool(args, out, err, s), 0) << err;
    EXPECT_NE(err.find("[balance] 2/2 campaigns"), std::string::npos) << err;
    std::string doc = e2e::ReadFile(s / "doc.md");
    EXPECT_EQ(doc.rfind(kept, 0), 0u) << doc;  // the other mode's table is left as it was
    EXPECT_EQ(Count(doc, "<!-- balance:begin campaign"), 1) << doc;
    EXPECT_EQ(Count(doc, "<!-- balance:end campaign -->"), 1) << doc;
    // Both campaigns won the tutorial's first battle (level 0) and then played level 1.
    EXPECT_NE(doc.find("| expert | 0 | 2 | 1.0 | 2 | 2 | 100 % |"), std::string::npos) << doc;
    EXPECT_NE(doc.find("| expert | 1 | 2 | 2.0 | 2 |"), std::string::npos) << doc;
    EXPECT_NE(doc.find("| expert | 2.0 | 2 | 2 |"), std::string::npos) << doc;  // levels won after 2 battles
    nlohmann::json figures = nlohmann::json::parse(e2e::ReadFile(s / "doc.json"));
    ASSERT_TRUE(figures.contains("campaign"));
    EXPECT_EQ(figures["campaign"]["curves"]["expert"], nlohmann::json::parse("[[0, 1], [0, 1]]"));
    std::string png = e2e::ReadFile(s / "plot.png");
    ASSERT_GT(png.size(), 5000u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
  }
}

// The one command that measures everything: each mode in turn, each with its own section, and
// mode upgraded playing level 1 from the save the reference campaign had when it got there.
TEST(BalanceTool, ModeAllWritesEveryModesSection) {
  TempDir s("balance-all");
  std::string args = "--levels 0 --upgraded-levels 1 --skills expert --seeds 1 --campaign-battles 2 --jobs 2 "
                     "--binary '" + std::string(THRONE_ARCHER_BIN) + "' --doc '" + (s / "doc.md") + "' --plot '" +
                     (s / "plot.png") + "'";
  std::string out, err;
  ASSERT_EQ(RunTool(args, out, err, s), 0) << err;
  for (const char* line : {"[balance] mode battles", "[balance] 1/1 battles", "[balance] mode upgraded",
                           "[balance] reference campaign: expert, seed 1, 2 battles", "[balance] mode campaign",
                           "[balance] 1/1 campaigns"})
    EXPECT_NE(err.find(line), std::string::npos) << line << "\n" << err;
  std::string doc = e2e::ReadFile(s / "doc.md");
  for (const char* begin : {"<!-- balance:begin (written", "<!-- balance:begin upgraded", "<!-- balance:begin campaign"})
    EXPECT_EQ(Count(doc, begin), 1) << begin << "\n" << doc;
  EXPECT_NE(doc.find("| expert | 0 | 1 | 1 | 100 % |"), std::string::npos) << doc;  // battles: level 0 won
  EXPECT_NE(doc.find("| expert | 1 | 2 | 500 |"), std::string::npos) << doc;  // upgraded: from battle 2, 500 coins
  nlohmann::json figures = nlohmann::json::parse(e2e::ReadFile(s / "doc.json"));
  for (const char* mode : {"battles", "upgraded", "campaign"}) EXPECT_TRUE(figures.contains(mode)) << mode;
  EXPECT_EQ(e2e::ReadFile(s / "plot.png").substr(1, 3), "PNG");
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
