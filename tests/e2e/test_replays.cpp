// Exact replays of the real game: a run recorded with --record plays back with --replay, headless
// or from a window's real frame times, to the same report and the same last frame; bad replay
// files are told in one line and exit 2.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <set>
#include <thread>

#include "tests/e2e/GameRun.h"

namespace {

using e2e::GameRun;
using e2e::RunBinary;
using e2e::TempDir;

// The game's state in a report: without what only the bot reports (its own counts:
// "autoplayShots" and the like; a replay has no bot) and without the frame-time figures
// ("updateMs...", "drawMs..."), which measure the machine.
nlohmann::json GameState(const nlohmann::json& report) {
  nlohmann::json out = nlohmann::json::object();
  for (auto it = report.begin(); it != report.end(); ++it)
    if (it.key().rfind("autoplay", 0) != 0 && it.key().rfind("updateMs", 0) != 0 && it.key().rfind("drawMs", 0) != 0)
      out[it.key()] = it.value();
  return out;
}

GameRun Replay(const TempDir& s, const std::string& recording, const std::string& name) {
  return RunBinary("--headless --report --log-level error --replay '" + recording + "' --data-dir '" + (s / name) +
                 "' --screenshot '" + (s / (name + ".png")) + "'");
}

bool CommandExists(const std::string& name) { return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0; }

TEST(Replays, AHeadlessAutoplayBattleReplaysToTheSameReportAndLastFrameTwice) {
  TempDir s("replay-headless");
  GameRun rec = RunBinary("--headless --report --log-level error --scene battle --autoplay --battles 1 --seed 4 "
                           "--set-pref Tutorial=1 --frames 9000 --record '" + (s / "battle.rec") + "' --data-dir '" +
                           (s / "save") + "' --screenshot '" + (s / "recorded.png") + "'");
  ASSERT_EQ(rec.exitCode, 0) << rec.err;
  ASSERT_EQ(rec.report["result"], "won");
  GameRun first = Replay(s, s / "battle.rec", "first");
  GameRun second = Replay(s, s / "battle.rec", "second");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(first.output, second.output);
  EXPECT_EQ(first.report, GameState(rec.report));
  std::string shot = e2e::ReadFile(s / "first.png");
  ASSERT_GT(shot.size(), 1000u);
  EXPECT_EQ(shot, e2e::ReadFile(s / "second.png"));
  EXPECT_EQ(shot, e2e::ReadFile(s / "recorded.png"));
}

TEST(Replays, ARunWithItsSaveAndScriptedInputReplaysOnAnyDataDir) {
  // Progress in the save (level 3 won so far) and taps from a script: the replay brings both.
  TempDir s("replay-save");
  e2e::WriteFile(s / "taps.txt", "200 down 700 300\n201 move 600 340\n205 move 520 360\n206 up 520 360\n");
  GameRun rec = RunBinary("--headless --report --log-level error --scene battle --seed 8 --set-pref Tutorial=1 "
                           "--set-pref levelNumber=3 --input '" + (s / "taps.txt") + "' --frames 400 --record '" +
                           (s / "r.rec") + "' --data-dir '" + (s / "save") + "'");
  ASSERT_EQ(rec.exitCode, 0) << rec.err;
  ASSERT_EQ(rec.report["currentLevel"], 3);
  ASSERT_EQ(rec.report["bowShots"], 1);
  GameRun replay = Replay(s, s / "r.rec", "elsewhere");
  ASSERT_EQ(replay.exitCode, 0) << replay.err;
  EXPECT_EQ(replay.report, GameState(rec.report));
}

TEST(Replays, ABattlePlayedInAWindowReplaysHeadlessToTheSameReport) {
  if (!CommandExists("Xvfb") || !CommandExists("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
  TempDir s("replay-window");
  // A display of our own (Xvfb picks a free number and writes it), and a hand on its mouse.
  std::string pidText;
  std::string numberFile = s / "display";
  if (FILE* p = ::popen(("Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp 3>'" + numberFile +
                         "' >/dev/null 2>&1 & echo $!").c_str(), "r")) {
    char buf[64];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) pidText.append(buf, n);
    ::pclose(p);
  }
  pid_t xvfb = static_cast<pid_t>(std::atoi(pidText.c_str()));
  ASSERT_GT(xvfb, 0);
  std::string number;
  for (int i = 0; i < 100 && number.find('\n') == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    number = e2e::ReadFile(numberFile);
  }
  if (number.find('\n') == std::string::npos) {
    ::kill(xvfb, SIGTERM);
    FAIL() << "Xvfb did not start";
  }
  std::string display = ":" + number.substr(0, number.find('\n'));
  std::string env = "DISPLAY=" + display + " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy";
  // It drags again and again while the window is there (a loaded machine may start the battle late).
  std::string hand = env + " timeout 60 sh -c 'w=$(xdotool search --sync --name \"Throne Archer\" | head -n 1); "
                           "while xdotool getwindowname $w >/dev/null 2>&1; do "
                           "xdotool mousemove --window $w 900 350 mousedown 1; "
                           "for d in 20 40 60 80 100; do xdotool mousemove --window $w $((900 - d)) $((350 + d / 4)); "
                           "done; xdotool mouseup 1; sleep 0.4; done' >/dev/null 2>&1 &";
  std::system(hand.c_str());
  GameRun win = RunBinary("--report --log-level error --scene battle --seed 6 --set-pref Tutorial=1 --frames 900 "
                           "--record '" + (s / "w.rec") + "' --data-dir '" + (s / "save") + "'", env);
  ::kill(xvfb, SIGTERM);
  ASSERT_EQ(win.exitCode, 0) << win.err;
  ASSERT_EQ(win.report["frames"], 900);
  EXPECT_GT(win.report["bowShots"].get<int>(), 0) << "the hand's drags reached the bow";

  // Real frame times: not all the same.
  std::set<std::string> times;
  std::istringstream rec(e2e::ReadFile(s / "w.rec"));
  for (std::string line; std::getline(rec, line);)
    if (line.rfind("f ", 0) == 0) times.insert(line.substr(2, line.find(' ', 2) - 2));
  EXPECT_GT(times.size(), 5u);

  GameRun first = Replay(s, s / "w.rec", "first");
  GameRun second = Replay(s, s / "w.rec", "second");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(first.report, GameState(win.report));
  EXPECT_EQ(first.output, second.output);
  EXPECT_EQ(e2e::ReadFile(s / "first.png"), e2e::ReadFile(s / "second.png"));
}

TEST(Replays, BadReplayFilesAreToldInOneLineAndExit2) {
  TempDir s("replay-bad");
  GameRun rec = RunBinary("--headless --log-level error --scene battle --autoplay --seed 2 --set-pref Tutorial=1 "
                           "--frames 200 --record '" + (s / "good.rec") + "' --data-dir '" + (s / "save") + "'");
  ASSERT_EQ(rec.exitCode, 0) << rec.err;
  const std::string good = e2e::ReadFile(s / "good.rec");
  ASSERT_NE(good.find("\nend 200 "), std::string::npos);

  // Authored data that differs in one byte of one file.
  std::filesystem::copy(std::string(THRONE_SOURCE_DIR) + "/data", s / "data", std::filesystem::copy_options::recursive);
  e2e::WriteFile(s / "data/layers.json", e2e::ReadFile(s / "data/layers.json") + "\n");

  std::string cut = good.substr(0, good.rfind("end "));
  std::string edited = good;
  edited.replace(edited.find("\nf 0.016666668") + 3, 1, "1");  // one frame time changed
  std::string otherVersion = good;
  otherVersion.replace(otherVersion.find("\"version\":1"), 11, "\"version\":2");
  std::string lineGone = good;
  size_t frameLine = lineGone.find("\nf ");
  lineGone.erase(frameLine, lineGone.find('\n', frameLine + 1) - frameLine);
  struct Case {
    const char* name;
    std::string content;  // written as the replay file; empty: no file at all
    std::string dataRoot;
    const char* says;
  } cases[] = {
      {"cut short", cut, "", "cut short"},
      {"a frame time edited", edited, "", "checksum"},
      {"a frame line lost", lineGone, "", "says 200 frames and holds 199"},
      {"another format version", otherVersion, "", "format version 2; this build plays version 1"},
      {"not a replay", "hello\n", "", "not a replay header"},
      {"empty", std::string("\0", 0), "", "damaged"},
      {"no such file", "", "", "cannot be read"},
      {"other data", good, s / "data", "made with other data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = s / "case.rec";
    std::filesystem::remove(path);
    if (!c.content.empty() || std::string(c.name) == "empty") e2e::WriteFile(path, c.content);
    std::string args = "--headless --report --replay '" + path + "' --data-dir '" + (s / "replay-save") + "'";
    if (!c.dataRoot.empty()) args += " --data-root '" + c.dataRoot + "'";
    GameRun r = RunBinary(args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.errLines(), 1) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_TRUE(r.report.is_null()) << "nothing was played";
  }
}

TEST(Replays, AReplayTakesTheRunFromItsFileAndRefusesOptionsThatWouldChangeIt) {
  TempDir s("replay-options");
  ASSERT_EQ(RunBinary("--headless --scene battle --frames 5 --record '" + (s / "r.rec") + "' --data-dir '" +
                    (s / "save") + "'").exitCode, 0);
  // Its save is the whole save: a folder that already holds one is refused, and left as it was.
  e2e::WriteFile(s / "mine/prefs.json", "{}");
  GameRun full = RunBinary("--headless --replay '" + (s / "r.rec") + "' --data-dir '" + (s / "mine") + "'");
  EXPECT_EQ(full.exitCode, 2);
  EXPECT_EQ(full.errLines(), 1);
  EXPECT_NE(full.err.find("must be new or empty"), std::string::npos) << full.err;
  EXPECT_EQ(e2e::ReadFile(s / "mine/prefs.json"), "{}");

  for (const char* extra : {"--seed 3", "--scene battle", "--autoplay", "--set-pref Tutorial=1", "--frames 10",
                            "--window 800x600", "--record x.rec"}) {
    SCOPED_TRACE(extra);
    GameRun r = RunBinary(std::string("--headless --replay any.rec ") + extra);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.errLines(), 1);
    EXPECT_NE(r.err.find("cannot be combined with --replay"), std::string::npos) << r.err;
  }
}

}  // namespace
