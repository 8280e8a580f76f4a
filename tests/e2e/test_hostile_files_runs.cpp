// The binary among files the game never wrote: every start on a damaged or strange save file
// starts the game (the file moved aside), and a command line that names strange files is
// refused at once with its reason.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/e2e/GameRun.h"

namespace fs = std::filesystem;

namespace {

// Each case plants one bad file in a fresh data directory and starts the game on the scene that
// reads it. The run must finish its 30 frames normally and leave the planted entry under its old
// name plus ".corrupt".
TEST(HostileFilesRuns, TheGameStartsOnEveryKindOfDamagedSaveAndSetsItAside) {
  struct Case {
    const char* what;
    const char* file;   // in the data directory
    const char* scene;  // the first scene that reads it
    std::function<void(const fs::path&)> plant;
  };
  const Case cases[] = {
      {"a number beyond a double in the preferences", "prefs.json", "0",
       [](const fs::path& p) { std::ofstream(p) << R"({"coins": {"i": 1e400}})"; }},
      {"a 400-digit number in the preferences", "prefs.json", "0",
       [](const fs::path& p) { std::ofstream(p) << "{\"coins\": {\"i\": " << std::string(400, '9') << "}}"; }},
      {"the preferences a directory", "prefs.json", "0", [](const fs::path& p) { fs::create_directories(p / "x"); }},
      {"the preferences a FIFO (would wait for a writer)", "prefs.json", "0",
       [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
      {"the cards a symlink to /dev/zero (never ends)", "cards.json", "2",
       [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
      {"the skill tree a 1 GB file", "skillTree.json", "1",
       [](const fs::path& p) {
         // The stream is a temporary, closed at the end of this statement, so the file exists with
         // its one byte before resize_file extends it with zeros to 1,073,741,824 bytes.
         std::ofstream(p) << "{";
         fs::resize_file(p, 1ull << 30);  // sparse
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    e2e::TempDir save("hostile-save");
    fs::create_directories(save.path());
    // A failed ASSERT inside a planter returns only from that lambda; the loop would still go on
    // to run the game for that case.
    c.plant(save.path() / c.file);
    e2e::GameRun run = e2e::RunGame(save.str(), std::string("--scene ") + c.scene + " --frames 30");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.report.is_object()) << run.output;
    EXPECT_EQ(run.report["frames"], 30);
    // symlink_status looks at the entry itself, so the moved link is found without following it to
    // /dev/zero.
    EXPECT_NE(fs::symlink_status(save.path() / (std::string(c.file) + ".corrupt")).type(), fs::file_type::not_found)
        << "set aside";
  }
}

TEST(HostileFilesRuns, ACommandLineNamingWhatCannotBeReadOrWrittenIsRefusedAtOnce) {
  e2e::TempDir dir("hostile-input");
  fs::create_directories(dir.path() / "folder");
  ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0644), 0);
  std::ofstream(dir.path() / "far.txt") << "0 down 1e6 5\n";
  struct Case {
    std::string args;
    std::string says;
  };
  // Each expected text is matched as a substring, so the temporary directory's changing path need
  // not be spelled out.
  const Case cases[] = {
      {"--input /dev/zero", "/dev/zero: not a regular file"},
      {"--input '" + (dir.path() / "fifo").string() + "'", "fifo: not a regular file"},
      {"--input '" + (dir.path() / "folder").string() + "'", "folder: not a regular file"},
      {"--input '" + (dir.path() / "far.txt").string() + "'", "far.txt:1: expected 'FRAME down|move|up X Y'"},
      {"--screenshot '" + (dir.path() / "shot.jpg").string() + "'", "the file name must end in .png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    // The shell sends standard error into the captured output, which is where the reason is looked
    // for.
    e2e::GameRun run = e2e::RunCommand(std::string(THRONE_ARCHER_BIN) + " --headless --frames 5 --data-dir '" +
                                       (dir.path() / "save").string() + "' " + c.args + " 2>&1");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  }
  EXPECT_FALSE(fs::exists(dir.path() / "shot.jpg"));
}

TEST(HostileFilesRuns, TheDataCheckRefusesAWaveWithoutEnemies) {
  // No enemy would ever die to end such a wave: the battle would hang for ever.
  e2e::TempDir root("empty-wave");
  // The test edits a level, so it works on a full copy and leaves the source tree's data
  // untouched.
  fs::copy(std::string(THRONE_SOURCE_DIR) + "/data", root.path(), fs::copy_options::recursive);
  const fs::path level = root.path() / "templates/levels/level_3.json";
  std::ifstream in(level);
  nlohmann::json j = nlohmann::json::parse(in);
  in.close();
  // Index 1 is the second wave. The nested braces build a JSON object with both counts at 0, not
  // an array of pairs.
  for (auto& o : j["overrides"])
    if (o.contains("wavesSetting")) o["wavesSetting"][1] = {{"groundEnemy", 0}, {"melee2Enemy", 0}};
  std::ofstream(level) << j.dump(1);
  e2e::GameRun run = e2e::RunCommand(std::string(THRONE_ARCHER_BIN) + " --check-data --data-root '" + root.str() +
                                     "' 2>&1");
  // A failed data check exits with 1, unlike the 2 of a refused command line.
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("level_3.json: /Level3/overrides/3/wavesSetting/1: a wave needs at least one enemy"),
            std::string::npos)
      << run.output;
}

}  // namespace
