#include "platform/device/Files.h"

#include <SDL.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/core/Log.h"

namespace engine::files {

// ---- the system's steps -------------------------------------------------------------------------

int Io::Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t Io::Read(int fd, void* buffer, size_t bytes) { return ::read(fd, buffer, bytes); }
ssize_t Io::Write(int fd, const void* buffer, size_t bytes) { return ::write(fd, buffer, bytes); }
int Io::Fsync(int fd) { return ::fsync(fd); }
int Io::Fstat(int fd, struct stat* out) { return ::fstat(fd, out); }
int Io::Close(int fd) { return ::close(fd); }
int Io::Rename(const char* from, const char* to) { return ::rename(from, to); }
int Io::Unlink(const char* path) { return ::unlink(path); }
int Io::Lstat(const char* path, struct stat* out) { return ::lstat(path, out); }

namespace {

Io gSystemIo;
Io* gIo = &gSystemIo;

std::string gDataDir;
bool gDataDirSet = false;
bool gCrashBeforeRename = false;

constexpr int kTemporaryNames = 8;  // "<path>.tmp", then ".tmp.1" ... when something else stands there

std::string ErrnoText() { return std::strerror(errno); }

std::string WithoutTrailingSlashes(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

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
    ssize_t n = gIo->Write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = EIO;  // a write that takes nothing would loop for ever
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

int CloseKeepingErrno(int fd) {
  int saved = errno;
  int rc = gIo->Close(fd);
  errno = saved;
  return rc;
}

// Removes a half-written temporary; a missing one is fine.
void RemoveTemp(const std::string& tmp) {
  int saved = errno;
  if (gIo->Unlink(tmp.c_str()) != 0 && errno != ENOENT)
    Log::Warning("files", "{0}: cannot remove temporary file: {1}", tmp, ErrnoText());
  errno = saved;
}

// A fresh temporary beside `path`, opened for writing; -1 with errno when none can be made.
// A regular file or a symlink at the name is a leftover (or a trap): it is removed, never written
// through. A directory or anything else there leaves the name to it and takes the next one.
int CreateTemporary(const std::string& path, std::string& name) {
  for (int n = 0; n < kTemporaryNames; ++n) {
    name = n == 0 ? path + ".tmp" : path + ".tmp." + std::to_string(n);
    for (int attempt = 0; attempt < 3; ++attempt) {
      int fd = gIo->Open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
      if (fd >= 0) return fd;
      if (errno == EINTR) continue;
      if (errno != EEXIST) return -1;
      struct stat st {};
      if (gIo->Lstat(name.c_str(), &st) != 0) {
        if (errno == ENOENT) continue;  // gone meanwhile
        return -1;
      }
      if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) break;
      if (gIo->Unlink(name.c_str()) != 0 && errno != ENOENT) break;
    }
  }
  errno = EEXIST;
  return -1;
}

// Makes renames in `dir` durable. The new content is already in place, so a failure here is
// only a warning.
void SyncDir(const std::string& path) {
  const std::string dir = ParentDir(path);
  int dirFd = gIo->Open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (dirFd < 0) {
    Log::Warning("files", "{0}: cannot open directory {1} to sync it: {2}", path, dir, ErrnoText());
    return;
  }
  int rc;
  do rc = gIo->Fsync(dirFd); while (rc != 0 && errno == EINTR);
  if (rc != 0) Log::Warning("files", "{0}: cannot sync directory {1}: {2}", path, dir, ErrnoText());
  gIo->Close(dirFd);
}

// Removes what stands at `path`, a directory with its contents too; a missing one is fine.
bool RemoveAnything(const std::string& path) {
  struct stat st {};
  if (gIo->Lstat(path.c_str(), &st) != 0) return errno == ENOENT;
  if (S_ISDIR(st.st_mode)) {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    return !ec;
  }
  return gIo->Unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool ExistsNoFollow(const std::string& path) {
  struct stat st {};
  return gIo->Lstat(path.c_str(), &st) == 0;
}

// Frees the newest damaged-copy slot: the oldest copy goes, the others grow one older.
void RotateDamagedCopies(const std::string& path) {
  if (!RemoveAnything(DamagedCopyPath(path, kDamagedCopies - 1)))
    Log::Warning("files", "{0}: cannot remove the oldest damaged copy: {1}", path, ErrnoText());
  for (int age = kDamagedCopies - 2; age >= 0; --age) {
    const std::string from = DamagedCopyPath(path, age);
    if (!ExistsNoFollow(from)) continue;
    if (gIo->Rename(from.c_str(), DamagedCopyPath(path, age + 1).c_str()) != 0)
      Log::Warning("files", "{0}: cannot age the damaged copy {1}: {2}", path, from, ErrnoText());
  }
}

}  // namespace

Io& CurrentIo() { return *gIo; }
void SetIo(Io* io) { gIo = io ? io : &gSystemIo; }

void SetDataDir(std::string dir) {
  if (dir.empty()) {
    Log::Error("files", "data directory: empty path, keeping '{0}'", gDataDir);
    return;
  }
  dir = WithoutTrailingSlashes(std::move(dir));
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

ReadStatus ReadFile(const std::string& path, std::string& out, std::string* error, size_t maxBytes) {
  auto done = [&](ReadStatus status, const std::string& why) {
    if (error) *error = path + ": " + why;
    return status;
  };
  // Non-blocking, so that opening a FIFO does not wait for a writer; a regular file ignores it.
  int fd;
  do fd = gIo->Open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0); while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return done(ReadStatus::Missing, ErrnoText());
    if (errno == ELOOP || errno == ENXIO) return done(ReadStatus::NotAFile, "not a regular file (" + ErrnoText() + ")");
    return done(ReadStatus::Failed, ErrnoText());
  }
  struct stat st {};
  if (gIo->Fstat(fd, &st) != 0) {
    std::string why = ErrnoText();
    gIo->Close(fd);
    return done(ReadStatus::Failed, why);
  }
  if (!S_ISREG(st.st_mode)) {
    gIo->Close(fd);
    return done(ReadStatus::NotAFile, "not a regular file");
  }
  const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    gIo->Close(fd);
    return done(ReadStatus::TooLarge, tooLarge);
  }
  std::string text;
  text.reserve(static_cast<size_t>(st.st_size));
  char buffer[16 * 1024];
  for (;;) {
    ssize_t n = gIo->Read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      std::string why = ErrnoText();
      gIo->Close(fd);
      return done(ReadStatus::Failed, why);
    }
    if (n == 0) break;
    if (text.size() + static_cast<size_t>(n) > maxBytes) {  // it grew while being read
      gIo->Close(fd);
      return done(ReadStatus::TooLarge, tooLarge);
    }
    text.append(buffer, static_cast<size_t>(n));
  }
  gIo->Close(fd);  // read-only: nothing to lose on a failed close
  out = std::move(text);
  return ReadStatus::Ok;
}

bool ReadText(const std::string& path, std::string& out, std::string* error) {
  return ReadFile(path, out, error) == ReadStatus::Ok;
}

bool WriteTextAtomic(const std::string& path, std::string_view text, const std::string* previous) {
  auto fail = [&](std::string_view step) {
    Log::Error("files", "{0}: {1}: {2}", path, step, ErrnoText());
    return false;
  };

  std::string tmp;
  int fd = CreateTemporary(path, tmp);
  if (fd < 0) return fail("cannot create temporary file");
  if (!WriteAll(fd, text)) {
    CloseKeepingErrno(fd);
    fail("cannot write temporary file");
    RemoveTemp(tmp);
    return false;
  }
  // The bytes must be on disk before the rename makes them the real file.
  while (gIo->Fsync(fd) != 0) {
    if (errno == EINTR) continue;
    CloseKeepingErrno(fd);
    fail("cannot sync temporary file");
    RemoveTemp(tmp);
    return false;
  }
  if (gIo->Close(fd) != 0) {
    fail("cannot close temporary file");
    RemoveTemp(tmp);
    return false;
  }

  if (gCrashBeforeRename) {
    Log::Warning("files", "{0}: simulated crash before rename, temporary file left behind", path);
    return false;
  }

  // The old generation steps aside first; between the two renames a crash leaves it, whole, at
  // `previous` (SaveStore reads it from there).
  bool keptPrevious = false;
  if (previous) {
    struct stat st {};
    if (gIo->Lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
      if (gIo->Rename(path.c_str(), previous->c_str()) != 0) {
        fail("cannot keep the previous generation");
        RemoveTemp(tmp);
        return false;
      }
      keptPrevious = true;
    }
  }
  if (gIo->Rename(tmp.c_str(), path.c_str()) != 0) {
    fail("cannot replace file");
    if (keptPrevious && gIo->Rename(previous->c_str(), path.c_str()) != 0)
      Log::Error("files", "{0}: the old content stays at {1}: {2}", path, *previous, ErrnoText());
    RemoveTemp(tmp);
    return false;
  }
  SyncDir(path);
  return true;
}

std::string DamagedCopyPath(const std::string& path, int age) {
  return age == 0 ? path + ".corrupt" : path + ".corrupt." + std::to_string(age);
}

bool MoveAside(const std::string& path) {
  RotateDamagedCopies(path);
  const std::string aside = DamagedCopyPath(path, 0);
  if (gIo->Rename(path.c_str(), aside.c_str()) != 0) {
    Log::Error("files", "{0}: cannot move aside to {1}: {2}", path, aside, ErrnoText());
    return false;
  }
  Log::Warning("files", "{0}: moved aside to {1}", path, aside);
  return true;
}

bool KeepCopyAside(const std::string& path, std::string_view text) {
  RotateDamagedCopies(path);
  const std::string aside = DamagedCopyPath(path, 0);
  if (!WriteTextAtomic(aside, text)) return false;
  Log::Warning("files", "{0}: a copy is kept as {1}", path, aside);
  return true;
}

void RemoveStaleTemporaries(const std::string& dir) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  auto isTemporary = [](std::string_view name) {
    size_t at = name.rfind(".tmp");
    if (at == std::string_view::npos || at == 0) return false;
    std::string_view rest = name.substr(at + 4);
    if (rest.empty()) return true;
    if (rest[0] != '.' || rest.size() == 1) return false;
    for (char c : rest.substr(1))
      if (c < '0' || c > '9') return false;
    return true;
  };
  while (dirent* e = ::readdir(d)) {
    if (!isTemporary(e->d_name)) continue;
    const std::string path = dir + "/" + e->d_name;
    struct stat st {};
    if (gIo->Lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && gIo->Unlink(path.c_str()) == 0)
      Log::Info("files", "{0}: removed a temporary file left by an interrupted save", path);
  }
  ::closedir(d);
}

std::string ThrowawayRoot() {
  const char* chosen = std::getenv("TMPDIR");
  const char* memory = "/dev/shm";
  std::error_code ec;
  if ((!chosen || !*chosen) && ::access(memory, W_OK | X_OK) == 0 && std::filesystem::is_directory(memory, ec))
    return memory;
  return std::filesystem::temp_directory_path().string();
}

void SimulateCrashBeforeRename(bool on) { gCrashBeforeRename = on; }

}  // namespace engine::files
