#pragma once
// A file layer for tests that walk the failure point forward: it counts every file-system step
// of the save code and, at the chosen one, fails it with an errno or "crashes" there: that step
// and every later one fail with EIO and change nothing on disk, as if the process had stopped.
// After a crash the test looks at the disk as the next run would (SaveStore::ForgetSession).
//
//   FaultyIo io;                 // counts only
//   files::SetIo(&io); Save(); files::SetIo(nullptr);
//   for (int step = 0; step < io.steps(); ++step) { restore; io.CrashAt(step); ...; check old or new }
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/device/FileIo.h"

namespace savetest {

/// An Io that fails or stops at one step (see the top of this file).
class FaultyIo : public engine::files::Io {
 public:
  /// Counts steps and lets every one through.
  void CountOnly() { Arm(-1, 0, false); }
  /// The step numbered `step` (0 = the first after this call) fails with `err`; the others pass.
  void FailAt(int step, int err) { Arm(step, err, false); }
  /// The run stops at step `step`: it and every later step fail with EIO and do nothing.
  void CrashAt(int step) { Arm(step, EIO, true); }
  /// Every open of `path` fails with `err` (a file the system will not read), besides the armed step.
  void FailOpensOf(std::string path, int err) {
    refusedPath_ = std::move(path);
    refusedErr_ = err;
  }
  /// Steps seen since the last arming.
  int steps() const { return steps_; }
  /// The chosen step came (and failed or crashed).
  bool fired() const { return fired_; }
  /// The run "stopped".
  bool crashed() const { return crashed_; }

  int Open(const char* path, int flags, mode_t mode) override {
    if (Fault()) return -1;
    if (!refusedPath_.empty() && refusedPath_ == path) {
      errno = refusedErr_;
      return -1;
    }
    return Io::Open(path, flags, mode);
  }
  ssize_t Read(int fd, void* buffer, size_t bytes) override { return Fault() ? -1 : Io::Read(fd, buffer, bytes); }
  ssize_t Write(int fd, const void* buffer, size_t bytes) override {
    return Fault() ? -1 : Io::Write(fd, buffer, bytes);
  }
  int Fsync(int fd) override { return Fault() ? -1 : Io::Fsync(fd); }
  int Fstat(int fd, struct stat* out) override { return Fault() ? -1 : Io::Fstat(fd, out); }
  int Close(int fd) override {
    // close(2) gives the descriptor back even when it reports an error; so does a stopped process.
    bool fault = Fault();
    int saved = errno;
    int rc = Io::Close(fd);
    if (!fault) return rc;
    errno = saved;
    return -1;
  }
  int Rename(const char* from, const char* to) override { return Fault() ? -1 : Io::Rename(from, to); }
  int Unlink(const char* path) override { return Fault() ? -1 : Io::Unlink(path); }
  int Lstat(const char* path, struct stat* out) override { return Fault() ? -1 : Io::Lstat(path, out); }

 private:
  void Arm(int step, int err, bool crash) {
    at_ = step;
    err_ = err;
    crash_ = crash;
    steps_ = 0;
    fired_ = false;
    crashed_ = false;
  }
  bool Fault() {
    int step = steps_++;
    if (crashed_) {
      errno = EIO;
      return true;
    }
    if (step != at_) return false;
    fired_ = true;
    crashed_ = crash_;
    errno = err_;
    return true;
  }

  std::string refusedPath_;
  int refusedErr_ = 0;
  int at_ = -1;
  int err_ = 0;
  bool crash_ = false;
  int steps_ = 0;
  bool fired_ = false;
  bool crashed_ = false;
};

/// The errors a failing step gives in the sweeps: a full disk, a failing one, a refused one.
inline const std::vector<int>& SweepErrors() {
  static const std::vector<int> errors = {ENOSPC, EIO, EACCES};
  return errors;
}

/// Every regular file of a directory by name, with its content (what a snapshot restores).
using DirSnapshot = std::map<std::string, std::string>;

/// The regular files of `dir` (not below it) with their contents.
inline DirSnapshot TakeSnapshot(const std::filesystem::path& dir) {
  DirSnapshot out;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    out[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return out;
}

/// Makes `dir` hold exactly the files of `snapshot`.
inline void RestoreSnapshot(const std::filesystem::path& dir, const DirSnapshot& snapshot) {
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir);
  for (const auto& [name, text] : snapshot) std::ofstream(dir / name, std::ios::binary) << text;
}

}  // namespace savetest
