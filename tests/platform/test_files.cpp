/*
 * Checks the file helpers against real files: whole-file writes that go through a ".tmp" neighbour
 * and a rename, reads, moving a broken file aside and creating the data directory. Each test works
 * in a temporary directory of its own with the log captured. Failures are judged by the return
 * value, by the message and by what is left on disk, since a failed call must not harm what was
 * there before.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/device/Files.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    // The process id keeps test runs going on at the same time apart, and the static counter does
    // so for the tests within one process.
    dir_ = fs::temp_directory_path() /
           ("throne-files-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::create_directories(dir_);
    Log::StartCapture(&log_);
  }
  void TearDown() override {
    Log::StopCapture();
    // This switch outlives the test. Left on by a test that stopped at an ASSERT, it would make
    // the writes of later tests fail.
    files::SimulateCrashBeforeRename(false);
    std::error_code ec;
    // The error_code overload reports a failed clean-up through ec instead of throwing out of
    // TearDown.
    fs::remove_all(dir_, ec);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  std::string Read(const std::string& path) const {
    std::string text;
    // EXPECT lets the test go on after a failed read. The failure is still reported, so empty text
    // from here is not mistaken for an empty file.
    EXPECT_TRUE(files::ReadText(path, text)) << path;
    return text;
  }
  bool Logged(LogLevel level, const std::string& tag, const std::string& part) const {
    for (const auto& line : log_)
      if (line.level == level && line.tag == tag && line.text.find(part) != std::string::npos) return true;
    return false;
  }

  fs::path dir_;
  std::vector<Log::Line> log_;
};

TEST_F(FilesTest, WriteThenReadRoundTripsAnyBytesAndLeavesNoTemporary) {
  const std::string path = Path("save.json");
  std::string big(200 * 1024, 'x');  // larger than one read buffer
  // A zero byte near the start shows that the length is not taken as for a C string, and the
  // newline further on must come back untranslated.
  big[5] = '\0';
  big[70000] = '\n';
  ASSERT_TRUE(files::WriteTextAtomic(path, big));
  EXPECT_EQ(Read(path), big);
  EXPECT_FALSE(files::Exists(path + ".tmp"));

  // A shorter rewrite must not keep the old tail.
  ASSERT_TRUE(files::WriteTextAtomic(path, "short"));
  EXPECT_EQ(Read(path), "short");
  // Empty text is valid content: the file must exist with no bytes and read back successfully.
  ASSERT_TRUE(files::WriteTextAtomic(path, ""));
  EXPECT_EQ(Read(path), "");
  EXPECT_FALSE(files::Exists(path + ".tmp"));
  EXPECT_TRUE(log_.empty());
}

TEST_F(FilesTest, ExistsSeesFilesAndDirectories) {
  ASSERT_TRUE(files::WriteTextAtomic(Path("a.txt"), "a"));
  EXPECT_TRUE(files::Exists(Path("a.txt")));
  EXPECT_TRUE(files::Exists(dir_.string()));
  EXPECT_FALSE(files::Exists(Path("missing.txt")));
  EXPECT_FALSE(files::Exists(""));
}

TEST_F(FilesTest, ReadFailuresNamePathAndReasonAndKeepOutput) {
  struct Case { std::string path; std::string why; };
  fs::create_directories(dir_ / "sub");
  // The expected reason comes from strerror because its wording differs between systems. A missing
  // file and a missing parent directory give the same one.
  for (const Case& c : {Case{Path("missing.txt"), std::strerror(ENOENT)}, Case{Path("sub"), "not a regular file"},
                        Case{Path("missing/inner.txt"), std::strerror(ENOENT)}}) {
    // The starting text shows that a failed read leaves the caller's string as it was.
    std::string out = "untouched", error;
    EXPECT_FALSE(files::ReadText(c.path, out, &error)) << c.path;
    EXPECT_EQ(error, c.path + ": " + c.why);
    EXPECT_EQ(out, "untouched");
    EXPECT_FALSE(files::ReadText(c.path, out));  // no error string wanted: must not crash
  }
}

TEST_F(FilesTest, FailedWritesAreLoggedAndKeepWhatWasThere) {
  fs::create_directories(dir_ / "taken");
  ASSERT_TRUE(files::WriteTextAtomic(Path("taken/keep.txt"), "keep"));
  // The first path has no parent directory, and the second is itself a directory, which a file
  // cannot replace by a rename. Neither may leave a temporary behind.
  for (const std::string& path : {Path("no/such/dir/file.txt"), Path("taken")}) {
    // Emptied so that each path has to produce its own error line.
    log_.clear();
    EXPECT_FALSE(files::WriteTextAtomic(path, "new")) << path;
    EXPECT_TRUE(Logged(LogLevel::Error, "files", path + ": ")) << path;
    EXPECT_FALSE(files::Exists(path + ".tmp")) << path;
  }
  EXPECT_TRUE(fs::is_directory(dir_ / "taken"));
  EXPECT_EQ(Read(Path("taken/keep.txt")), "keep");
}

TEST_F(FilesTest, CrashBeforeRenameKeepsOldFileAndNextWriteRecovers) {
  const std::string path = Path("prefs.json");
  ASSERT_TRUE(files::WriteTextAtomic(path, "old"));
  files::SimulateCrashBeforeRename(true);
  // The write reports failure although the temporary is complete, because only the rename puts the
  // new text in place. Until then readers still get the old file.
  EXPECT_FALSE(files::WriteTextAtomic(path, "new and rather long"));
  EXPECT_EQ(Read(path), "old");
  EXPECT_EQ(Read(path + ".tmp"), "new and rather long");  // fully written before the "crash"

  // The leftover temporary is longer than the next write: none of it may survive.
  files::SimulateCrashBeforeRename(false);
  ASSERT_TRUE(files::WriteTextAtomic(path, "newer"));
  EXPECT_EQ(Read(path), "newer");
  EXPECT_FALSE(files::Exists(path + ".tmp"));
}

TEST_F(FilesTest, MoveAsideReplacesOlderCorruptCopy) {
  const std::string path = Path("prefs.json");
  ASSERT_TRUE(files::WriteTextAtomic(path, "broken 1"));
  ASSERT_TRUE(files::MoveAside(path));
  EXPECT_FALSE(files::Exists(path));
  EXPECT_EQ(Read(path + ".corrupt"), "broken 1");

  ASSERT_TRUE(files::WriteTextAtomic(path, "broken 2"));
  // The ".corrupt" name is fixed, so the second move overwrites the first copy and just the latest
  // broken file is kept.
  ASSERT_TRUE(files::MoveAside(path));
  EXPECT_EQ(Read(path + ".corrupt"), "broken 2");

  log_.clear();
  // With nothing to move, the call returns false and logs an error that names the path.
  EXPECT_FALSE(files::MoveAside(Path("missing.json")));
  EXPECT_TRUE(Logged(LogLevel::Error, "files", Path("missing.json")));
}

TEST_F(FilesTest, DataDirIsCreatedWithParentsAndLosesTrailingSlashes) {
  // None of the three levels exists yet, so SetDataDir has to create the parents too. DataDir then
  // gives the path without the two slashes added below.
  const std::string nested = (dir_ / "a" / "b" / "c").string();
  files::SetDataDir(nested + "//");
  EXPECT_EQ(files::DataDir(), nested);
  EXPECT_TRUE(fs::is_directory(nested));
  EXPECT_TRUE(log_.empty());

  // A regular file in the way: reported, not silently accepted.
  ASSERT_TRUE(files::WriteTextAtomic(Path("plain"), "x"));
  // No directory can be made beneath a regular file, so creation fails whatever the user's rights
  // are.
  files::SetDataDir(Path("plain") + "/data");
  EXPECT_TRUE(Logged(LogLevel::Error, "files", Path("plain") + "/data"));
}

}  // namespace
