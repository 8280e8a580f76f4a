// A new player's whole first run, through the real binary and the autoplay, from an empty data
// directory: the splash, the cut-scene, the three tutorial battles with every message answered
// as it asks, the main menu after each win, and the menu reached with the tutorial done; then the
// next start, which opens the menu.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kFrames = 20000;  // the first run takes about 14000 frames (4 minutes of play)

struct GameRun {
  int exitCode = -1;
  std::vector<nlohmann::json> reports;  // every --report line, in order
};

// The game, headless, on the save in `dataDir`.
GameRun Game(const fs::path& dataDir, const std::string& args) {
  std::string cmd = std::string(THRONE_ARCHER_BIN) + " --headless --report --log-level error --data-dir '" +
                    dataDir.string() + "' " + args + " 2>/dev/null";
  GameRun run;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return run;
  std::string out;
  char buf[65536];
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  int status = ::pclose(p);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line.front() == '{') run.reports.push_back(nlohmann::json::parse(line, nullptr, false));
  return run;
}

class Scratch {
 public:
  Scratch() {
    static int counter = 0;
    dir_ = fs::temp_directory_path() / ("throne-first-run-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir_);
  }
  ~Scratch() { fs::remove_all(dir_); }
  const fs::path& path() const { return dir_; }

 private:
  fs::path dir_;
};

// Where the run is: the scene, and in a battle the level played.
std::string Place(const nlohmann::json& r) {
  int scene = r["scene"].get<int>();
  return scene == 2 ? "battle " + std::to_string(r["currentLevel"].get<int>()) : "scene " + std::to_string(scene);
}

TEST(TutorialRun, AFreshInstallPlaysTheTutorialBattlesThroughToTheMenuAndTheNextStartOpensTheMenu) {
  // Frame by frame, to find the frame the menu comes with the tutorial done and to see every message.
  Scratch probe;
  GameRun first = Game(probe.path(), "--autoplay --seed 5 --report-every 1 --frames " + std::to_string(kFrames));
  ASSERT_EQ(first.exitCode, 0);
  ASSERT_GT(first.reports.size(), 1000u);

  std::vector<std::string> path;
  std::set<int> stepsSeen;
  int menuFrame = -1;
  for (const auto& r : first.reports) {
    ASSERT_TRUE(r.is_object());
    std::string place = Place(r);
    if (path.empty() || path.back() != place) path.push_back(place);
    stepsSeen.insert(r["tutorialStep"].get<int>());
    if (r["scene"] == 1 && r["Tutorial"] == 1) {
      menuFrame = r["frames"].get<int>();
      break;
    }
    // Until the last lesson the menu is seen with the tutorial still running.
    if (r["scene"] == 1) {
      EXPECT_EQ(r["Tutorial"], 0) << "frame " << r["frames"];
    }
  }
  ASSERT_GT(menuFrame, 0) << "the menu never came with the tutorial done";
  const std::vector<std::string> expected = {"scene 0", "scene 3", "battle 0", "scene 1", "battle 1",
                                             "scene 1", "battle 2", "scene 1"};
  EXPECT_EQ(path, expected);
  for (int step = 1; step <= 11; ++step) EXPECT_TRUE(stepsSeen.count(step)) << "step " << step << " never showed";

  // The run of the game's own command line, stopped once the menu is there.
  Scratch save;
  GameRun run = Game(save.path(), "--autoplay --seed 5 --frames " + std::to_string(menuFrame + 30));
  ASSERT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.reports.size(), 1u);
  const nlohmann::json& end = run.reports.back();
  EXPECT_EQ(end["scene"], 1);
  EXPECT_EQ(end["Tutorial"], 1);
  EXPECT_EQ(end["WalkthroughDone"], 1);
  EXPECT_EQ(end["FirstDemon"], 1);
  EXPECT_EQ(end["tutorialStep"], 0);

  // The next start: the splash opens the menu.
  GameRun next = Game(save.path(), "--frames 330");
  ASSERT_EQ(next.exitCode, 0);
  ASSERT_FALSE(next.reports.empty());
  EXPECT_EQ(next.reports.back()["scene"], 1);
  EXPECT_EQ(next.reports.back()["Tutorial"], 1);
}

}  // namespace
