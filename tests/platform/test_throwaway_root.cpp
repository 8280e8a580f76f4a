// Saves thrown away at exit (an autoplay's temporary data directory) go where the user asked
// (TMPDIR), else into memory when the system has a folder for it, else the temporary folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/device/Files.h"

namespace {

/// Sets or clears TMPDIR for one test and puts the old value back.
class TmpDirVariable {
 public:
  explicit TmpDirVariable(const char* value) {
    if (const char* old = std::getenv("TMPDIR")) old_ = old;
    if (value) ::setenv("TMPDIR", value, 1);
    else ::unsetenv("TMPDIR");
  }
  ~TmpDirVariable() {
    if (old_) ::setenv("TMPDIR", old_->c_str(), 1);
    else ::unsetenv("TMPDIR");
  }

 private:
  std::optional<std::string> old_;
};

TEST(ThrowawayRoot, TheUsersTemporaryFolderWinsElseMemoryElseTheSystemsOne) {
  auto chosen = std::filesystem::temp_directory_path() / ("throne-chosen-" + std::to_string(::getpid()));
  std::filesystem::create_directories(chosen);
  {
    TmpDirVariable set(chosen.c_str());
    EXPECT_EQ(std::filesystem::path(engine::files::ThrowawayRoot()), chosen);
  }
  std::filesystem::remove_all(chosen);
  {
    TmpDirVariable unset(nullptr);
    bool memory = ::access("/dev/shm", W_OK | X_OK) == 0 && std::filesystem::is_directory("/dev/shm");
    EXPECT_EQ(engine::files::ThrowawayRoot(), memory ? "/dev/shm" : std::filesystem::temp_directory_path().string());
  }
}

}  // namespace
