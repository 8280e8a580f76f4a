/*
 * Keeps the data directory and does whole-file reads and writes that leave either the old or the
 * new content in place. WriteTextAtomic carries the main path: write a temporary, sync it, close
 * it, rename it over the target, then sync the directory. That order must hold, and a failure up
 * to the rename leaves the target untouched. The helpers pass failures on through errno, so it has
 * to survive any cleanup done before the message is built.
 */
#include "platform/device/Files.h"

#include <SDL.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Log.h"

namespace engine::files {
namespace {

std::string gDataDir;
bool gDataDirSet = false;
bool gCrashBeforeRename = false;

std::string ErrnoText() { return std::strerror(errno); }

// "/data//" becomes "/data", while "/" is kept because the loop stops at one character.
std::string WithoutTrailingSlashes(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

// "saves/a.json" gives "saves" and "a.json" gives "."; "/a.json" needs its own case, since cutting
// at the slash would leave an empty path.
std::string ParentDir(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Writes all of `text`, riding over short writes and signals.
bool WriteAll(int fd, std::string_view text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // After a short write only the rest is offered again: with 4 of 10 bytes taken, the next call
    // gets the last 6.
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// The errno of the step that failed must outlive the close, because the caller's fail() reads it
// afterwards.
int CloseKeepingErrno(int fd) {
  int saved = errno;
  int rc = ::close(fd);
  errno = saved;
  return rc;
}

// Removes a half-written temporary; a missing one is fine.
void RemoveTemp(const std::string& tmp) {
  int saved = errno;
  if (::unlink(tmp.c_str()) != 0 && errno != ENOENT)
    Log::Warning("files", "{0}: cannot remove temporary file: {1}", tmp, ErrnoText());
  errno = saved;
}

}  // namespace

void SetDataDir(std::string dir) {
  if (dir.empty()) {
    Log::Error("files", "data directory: empty path, keeping '{0}'", gDataDir);
    return;
  }
  dir = WithoutTrailingSlashes(std::move(dir));
  // Stored before the directory is created, so DataDir goes on returning this path even when
  // creation fails, and does not turn to SDL's folder.
  gDataDir = dir;
  gDataDirSet = true;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    Log::Error("files", "{0}: cannot create data directory: {1}", dir, ec.message());
    return;
  }
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    Log::Error("files", "{0}: data directory is not a directory", dir);
}

const std::string& DataDir() {
  if (!gDataDirSet) {
    // On Android this is the app's internal storage; on desktops the per-user data folder.
    char* pref = SDL_GetPrefPath("ThroneArcher", "ThroneArcher");
    if (pref) {
      std::string dir = pref;
      SDL_free(pref);
      // Also removes the trailing separator SDL puts on the path, and sets gDataDirSet so this
      // branch runs once.
      SetDataDir(std::move(dir));
    } else {
      Log::Error("files", "no data directory from SDL ({0}); using the working directory", SDL_GetError());
      gDataDir = ".";
      gDataDirSet = true;
    }
  }
  return gDataDir;
}

bool Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

bool ReadText(const std::string& path, std::string& out, std::string* error) {
  auto fail = [&] {
    if (error) *error = path + ": " + ErrnoText();
    return false;
  };
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail();
  std::string text;
  char buffer[16 * 1024];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      CloseKeepingErrno(fd);
      return fail();
    }
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);  // read-only: nothing to lose on a failed close
  // Assigned only after the whole file was read, so a failure leaves the caller's string as it
  // was.
  out = std::move(text);
  return true;
}

bool WriteTextAtomic(const std::string& path, std::string_view text) {
  // Kept beside the target because rename cannot cross file systems.
  const std::string tmp = path + ".tmp";
  auto fail = [&](std::string_view step) {
    Log::Error("files", "{0}: {1}: {2}", path, step, ErrnoText());
    return false;
  };

  // O_TRUNC drops whatever an interrupted earlier write left in the temporary.
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot create temporary file");
  if (!WriteAll(fd, text)) {
    CloseKeepingErrno(fd);
    fail("cannot write temporary file");
    RemoveTemp(tmp);
    return false;
  }
  // The bytes must be on disk before the rename makes them the real file.
  while (::fsync(fd) != 0) {
    if (errno == EINTR) continue;
    CloseKeepingErrno(fd);
    fail("cannot sync temporary file");
    RemoveTemp(tmp);
    return false;
  }
  // A close can still report a write error, so it counts as a failure. Linux releases the
  // descriptor even then, so it is not closed again.
  if (::close(fd) != 0) {
    fail("cannot close temporary file");
    RemoveTemp(tmp);
    return false;
  }

  // Returns without RemoveTemp, since a real crash would leave both the old file and the synced
  // temporary on disk.
  if (gCrashBeforeRename) {
    Log::Warning("files", "{0}: simulated crash before rename, temporary file left behind", path);
    return false;
  }

  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    fail("cannot replace file");
    RemoveTemp(tmp);
    return false;
  }

  // Makes the rename itself durable. The new content is already in place, so a failure here
  // is only a warning: the old file is gone either way.
  const std::string dir = ParentDir(path);
  int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) {
    Log::Warning("files", "{0}: cannot open directory {1} to sync it: {2}", path, dir, ErrnoText());
    return true;
  }
  int rc;
  // Only an interrupted sync is repeated; another error ends the loop with a warning, and the
  // write still counts as done.
  do rc = ::fsync(dirFd); while (rc != 0 && errno == EINTR);
  if (rc != 0) Log::Warning("files", "{0}: cannot sync directory {1}: {2}", path, dir, ErrnoText());
  ::close(dirFd);
  return true;
}

bool MoveAside(const std::string& path) {
  const std::string aside = path + ".corrupt";
  // rename replaces an older .corrupt in one step.
  if (::rename(path.c_str(), aside.c_str()) != 0) {
    Log::Error("files", "{0}: cannot move aside to {1}: {2}", path, aside, ErrnoText());
    return false;
  }
  Log::Warning("files", "{0}: moved aside to {1}", path, aside);
  return true;
}

std::string ThrowawayRoot() {
  const char* chosen = std::getenv("TMPDIR");
  const char* memory = "/dev/shm";
  std::error_code ec;
  // An empty TMPDIR counts as unset. Creating entries in a directory takes both write and search
  // permission, hence the two access flags.
  if ((!chosen || !*chosen) && ::access(memory, W_OK | X_OK) == 0 && std::filesystem::is_directory(memory, ec))
    return memory;
  // Covers a chosen TMPDIR as well, because on POSIX systems this call looks at that variable
  // itself.
  return std::filesystem::temp_directory_path().string();
}

void SimulateCrashBeforeRename(bool on) { gCrashBeforeRename = on; }

}  // namespace engine::files
