// The cards in a whole battle of the real game: the binary with its data, headless, the autoplay
// dealing with the cards through the pointer as a player would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace {

// Runs the game with `args` in a fresh data directory and returns its --report line.
nlohmann::json RunReport(const std::string& args) {
  static int counter = 0;
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("throne-cards-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::string cmd = std::string(THRONE_ARCHER_BIN) + " --headless --report --log-level error --data-dir '" +
                    dir.string() + "' " + args + " 2>/dev/null";
  std::string out;
  if (FILE* p = ::popen(cmd.c_str(), "r")) {
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    if (::pclose(p) != 0) out.clear();
  }
  std::filesystem::remove_all(dir);
  auto line = out.rfind('{');
  return line == std::string::npos ? nlohmann::json() : nlohmann::json::parse(out.substr(line), nullptr, false);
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
