/*
 * Checks a store of int and float values that is saved as prefs.json and has to survive restarts,
 * crashes and damaged files. The fixture gives each test its own data directory, clears the static
 * store and captures the log, since many tests judge a failure by what was logged. A typical test
 * sets values, calls Reopen to drop the memory and load the file again, then reads them back.
 * Damage to the file as a whole moves it aside, while a bad entry costs only itself.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/device/Files.h"
#include "platform/device/Prefs.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With the process id, the counter gives each test its own directory, both within one run and
    // across parallel runs.
    static std::atomic<int> counter{0};
    dir_ = fs::temp_directory_path() /
           ("throne-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    files::SetDataDir(dir_.string());
    Prefs::ResetForTests();
    // Capture starts last, so tests that expect an empty log see only what their own steps
    // produce.
    Log::StartCapture(&log_);
  }
  // Capture ends while log_ still exists, because the logger writes into it through a pointer. The
  // crash switch is global and is turned off here in case a test ended early.
  void TearDown() override {
    Log::StopCapture();
    files::SimulateCrashBeforeRename(false);
    Prefs::ResetForTests();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // Stands in for a restart of the program. The reset does not save: in the crash test a value
  // held only in memory is gone afterwards.
  static void Reopen() {
    Prefs::ResetForTests();
    Prefs::Open();
  }
  std::string PrefsFile() const { return (dir_ / "prefs.json").string(); }
  // A failed ASSERT in a helper leaves only the helper; the calling test goes on.
  void WriteRaw(const std::string& text) { ASSERT_TRUE(files::WriteTextAtomic(PrefsFile(), text)); }
  // Matches the level exactly, so a count of warnings leaves out errors.
  int Count(LogLevel level, const std::string& tag) const {
    int n = 0;
    for (const auto& line : log_) n += line.level == level && line.tag == tag;
    return n;
  }

  fs::path dir_;
  std::vector<Log::Line> log_;
};

TEST_F(PrefsTest, ValuesSurviveReopenAndKeysAreCaseSensitive) {
  Prefs::Open();
  Prefs::SetInt("best_wave", 12);
  Prefs::SetFloat("music_volume", 0.8f);
  Prefs::SetInt("Best_Wave", -3);
  Prefs::SetInt("best_wave", 13);  // overwrite
  Reopen();
  EXPECT_EQ(Prefs::GetInt("best_wave"), 13);
  EXPECT_EQ(Prefs::GetInt("Best_Wave"), -3);
  EXPECT_EQ(Prefs::GetFloat("music_volume"), 0.8f);
  EXPECT_TRUE(Prefs::HasKey("music_volume"));
  EXPECT_FALSE(Prefs::HasKey("MUSIC_VOLUME"));
  EXPECT_FALSE(files::Exists(PrefsFile() + ".tmp"));
  EXPECT_TRUE(log_.empty());
}

TEST_F(PrefsTest, MissingFileIsAnEmptyStoreAndAbsentKeysReadZero) {
  Prefs::Open();
  EXPECT_FALSE(Prefs::HasKey("anything"));
  EXPECT_EQ(Prefs::GetInt("anything"), 0);
  EXPECT_EQ(Prefs::GetFloat("anything"), 0.0f);
  EXPECT_FALSE(Prefs::HasKey("anything"));  // reading does not create keys
  EXPECT_TRUE(log_.empty());
}

TEST_F(PrefsTest, UseBeforeOpenLoadsTheFileInsteadOfOverwritingIt) {
  Prefs::Open();
  Prefs::SetInt("coins", 50);
  Prefs::ResetForTests();
  // This write has to load the file first. Starting from an empty store, it would save gems alone
  // and coins would then read 0.
  Prefs::SetInt("gems", 2);  // no Open in between
  Reopen();
  EXPECT_EQ(Prefs::GetInt("coins"), 50);
  EXPECT_EQ(Prefs::GetInt("gems"), 2);
}

TEST_F(PrefsTest, FloatsReadBackBitIdentical) {
  const float values[] = {0.1f, 1.5f, 1e-7f, 1.0f / 3.0f, -0.0f, 2.0f, 16777217.0f, -123456.789f,
                          std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
                          std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(),
                          std::nextafter(1.0f, 2.0f),
                          // Its shortest text, read as a double first, rounds to a different float.
                          7.038531e-26f, -7.038531e-26f};
  Prefs::Open();
  for (size_t i = 0; i < std::size(values); ++i) Prefs::SetFloat("f" + std::to_string(i), values[i]);
  Reopen();
  for (size_t i = 0; i < std::size(values); ++i) {
    float got = Prefs::GetFloat("f" + std::to_string(i));
    // Bits are compared because == treats -0.0f and 0.0f as equal and would miss a lost sign.
    EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(values[i])) << "value " << values[i];
  }
}

TEST_F(PrefsTest, IntLimitsReadBackExactly) {
  // 16777217 is 2^24 + 1, the first positive integer a float cannot hold, so an int that passed
  // through a float would come back as 16777216.
  const int values[] = {INT_MIN, INT_MIN + 1, -1, 0, 1, 16777217, INT_MAX};
  Prefs::Open();
  for (int v : values) Prefs::SetInt("i" + std::to_string(v), v);
  Reopen();
  for (int v : values) EXPECT_EQ(Prefs::GetInt("i" + std::to_string(v)), v);
}

TEST_F(PrefsTest, IntAndFloatStayDistinctAcrossReopen) {
  Prefs::Open();
  Prefs::SetFloat("whole_float", 2.0f);  // must not come back as an int
  Prefs::SetInt("count", 7);
  Prefs::SetInt("switched", 1);
  Prefs::SetFloat("switched", 0.25f);  // a key may change kind
  Reopen();
  EXPECT_EQ(Prefs::GetFloat("whole_float"), 2.0f);
  EXPECT_EQ(Prefs::GetFloat("switched"), 0.25f);
  EXPECT_EQ(Prefs::GetInt("count"), 7);

  // Drops earlier lines so that the count below covers only these reads.
  log_.clear();
  EXPECT_EQ(Prefs::GetInt("whole_float"), 0);
  EXPECT_EQ(Prefs::GetInt("whole_float"), 0);
  EXPECT_EQ(Prefs::GetFloat("count"), 0.0f);
  // Three reads of the wrong kind, but two keys: whole_float warns once for its two reads and
  // count once.
  EXPECT_EQ(Count(LogLevel::Warning, "prefs"), 2);  // once per key, not per read
  EXPECT_TRUE(Prefs::HasKey("whole_float"));
}

TEST_F(PrefsTest, CrashBetweenWriteAndRenameLeavesOldValue) {
  Prefs::Open();
  Prefs::SetInt("gold", 10);
  files::SimulateCrashBeforeRename(true);
  // The new text is written but never takes the place of prefs.json, so the old file stays whole.
  Prefs::SetInt("gold", 20);
  EXPECT_EQ(Prefs::GetInt("gold"), 20);  // memory keeps the new value
  EXPECT_GE(Count(LogLevel::Error, "prefs"), 1);

  files::SimulateCrashBeforeRename(false);
  Reopen();
  EXPECT_EQ(Prefs::GetInt("gold"), 10);
}

TEST_F(PrefsTest, FailedWriteIsLoggedAndValueKeptInMemory) {
  Prefs::Open();
  fs::remove_all(dir_);  // the data directory vanished under us
  Prefs::SetFloat("volume", 0.5f);
  EXPECT_EQ(Prefs::GetFloat("volume"), 0.5f);
  // The failure is reported at both levels: by the file layer and by the store that called it.
  EXPECT_GE(Count(LogLevel::Error, "files"), 1);
  EXPECT_GE(Count(LogLevel::Error, "prefs"), 1);
}

TEST_F(PrefsTest, DamagedFileIsMovedAsideAndStoreStartsEmpty) {
  // Numbers beyond a double (the JSON library throws out_of_range, not parse_error) are damage too.
  const std::string hugeInteger = "{\"coins\": {\"i\": " + std::string(400, '9') + "}}";
  // Besides broken text, this includes valid JSON whose top level is not an object, such as [1, 2]
  // and 42.
  for (const std::string& text : {std::string("{\"coins\": {\"i\": 5"), std::string("not json at all"), std::string(),
                                 std::string("[1, 2]"), std::string("42"), std::string("{\"coins\": {\"f\": 1e400}}"),
                                 hugeInteger}) {
    SCOPED_TRACE(text);
    log_.clear();
    WriteRaw(text);
    Reopen();
    EXPECT_FALSE(Prefs::HasKey("coins"));
    EXPECT_FALSE(files::Exists(PrefsFile()));
    std::string aside;
    // The same name is used in each round, so an earlier .corrupt file has to be replaced by the
    // new one.
    ASSERT_TRUE(files::ReadText(PrefsFile() + ".corrupt", aside));
    EXPECT_EQ(aside, text);
    EXPECT_GE(Count(LogLevel::Error, "prefs"), 1);

    // The store works normally afterwards.
    Prefs::SetInt("coins", 1);
    Reopen();
    EXPECT_EQ(Prefs::GetInt("coins"), 1);
    fs::remove(PrefsFile());
  }
}

TEST_F(PrefsTest, UnreadableFileIsMovedAside) {
  // A directory under the file's name would also block later saves, so the write of x works only
  // once it has been moved away.
  fs::create_directories(dir_ / "prefs.json");  // exists, but read fails
  Prefs::Open();
  EXPECT_GE(Count(LogLevel::Error, "prefs"), 1);
  EXPECT_TRUE(fs::is_directory(dir_ / "prefs.json.corrupt"));
  Prefs::SetInt("x", 3);
  Reopen();
  EXPECT_EQ(Prefs::GetInt("x"), 3);
}

TEST_F(PrefsTest, ReadsHandWrittenFileAndSkipsOnlyBadEntries) {
  // 3000000000 is above INT_MAX (2147483647) and 1e300 is above the largest float (about 3.4e38),
  // but both parse as JSON, so only their entries are lost. A number such as 1e400 fails the parse
  // and condemns the whole file. The integer -10 is accepted under "f".
  WriteRaw(R"({
    "lives": {"i": 3},
    "speed": {"f": 0.25},
    "gravity": {"f": -10},
    "fraction_as_int": {"i": 1.5},
    "too_big_int": {"i": 3000000000},
    "too_big_float": {"f": 1e300},
    "both": {"i": 1, "f": 2.0},
    "text": {"f": "fast"},
    "bare": 5
  })");
  Prefs::Open();
  EXPECT_EQ(Prefs::GetInt("lives"), 3);
  EXPECT_EQ(Prefs::GetFloat("speed"), 0.25f);
  EXPECT_EQ(Prefs::GetFloat("gravity"), -10.0f);
  for (const char* bad : {"fraction_as_int", "too_big_int", "too_big_float", "both", "text", "bare"}) {
    EXPECT_FALSE(Prefs::HasKey(bad)) << bad;
    bool named = false;
    // The log must quote the key, so that someone editing the file by hand can find the entry.
    for (const auto& line : log_) named |= line.tag == "prefs" && line.text.find(std::string("\"") + bad + "\"") != std::string::npos;
    EXPECT_TRUE(named) << bad;
  }
  EXPECT_TRUE(files::Exists(PrefsFile()));  // not treated as a damaged file
}

TEST_F(PrefsTest, WrittenFileUsesTaggedForm) {
  Prefs::Open();
  Prefs::SetInt("lives", 3);
  Prefs::SetFloat("speed", 1.5f);
  std::string text;
  ASSERT_TRUE(files::ReadText(PrefsFile(), text));
  auto doc = nlohmann::json::parse(text);
  // Comparing parsed documents leaves key order and spacing free.
  EXPECT_EQ(doc, nlohmann::json::parse(R"({"lives": {"i": 3}, "speed": {"f": 1.5}})"));
}

TEST_F(PrefsTest, RefusesValuesThatCannotBeSaved) {
  Prefs::Open();
  Prefs::SetFloat("volume", 0.5f);
  Prefs::SetFloat("volume", std::nanf(""));
  Prefs::SetFloat("volume", std::numeric_limits<float>::infinity());
  Prefs::SetInt("", 1);
  Prefs::SetInt("bad\xff", 1);
  // One error for each refused call: two floats that are not finite and two unusable keys. JSON
  // text is UTF-8, in which the byte 0xff cannot occur.
  EXPECT_EQ(Count(LogLevel::Error, "prefs"), 4);
  EXPECT_FALSE(Prefs::HasKey(""));
  Reopen();
  // The refused values replaced 0.5 neither in memory nor in the file.
  EXPECT_EQ(Prefs::GetFloat("volume"), 0.5f);
  EXPECT_FALSE(Prefs::HasKey("bad\xff"));
}

}  // namespace
