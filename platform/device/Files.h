#pragma once
// The app's writable data directory and crash-safe whole-file access (POSIX: Linux and Android).
// Every step goes through CurrentIo() (FileIo.h). Everything here runs on the main thread.
// The save files' generations, the shared commit and what a damaged file costs are SaveStore's.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/device/FileIo.h"

namespace engine::files {

/// Largest file read as a save (1 MiB: a thousand times what the game writes); a bigger one is no save.
inline constexpr size_t kMaxSaveBytes = 1u << 20;
/// Damaged copies kept of one file ("<path>.corrupt" newest, then ".corrupt.1" ... ".corrupt.4").
inline constexpr int kDamagedCopies = 5;

/// Sets the data directory (trailing '/' removed) and creates it with its parents; logs an error when it cannot.
void SetDataDir(std::string dir);
/// The data directory without a trailing separator; first use without SetDataDir takes SDL_GetPrefPath("ThroneArcher", "ThroneArcher").
const std::string& DataDir();
/// True when something (file or directory) exists at `path`.
bool Exists(const std::string& path);

/// What a bounded read found.
enum class ReadStatus {
  Ok,        ///< the whole file was read
  Missing,   ///< nothing at the path
  NotAFile,  ///< a directory, FIFO, device, socket or symlink loop: nothing the game wrote
  TooLarge,  ///< a regular file above the limit
  Failed,    ///< the system refused (EIO, EACCES, EMFILE, ...): the file itself may be fine
};

/// Reads a whole regular file of at most `maxBytes` into `out` (left as it was unless Ok). Never
/// waits on a FIFO and never reads a device. `error` (optional) gets "<path>: <why>". Does not log.
ReadStatus ReadFile(const std::string& path, std::string& out, std::string* error = nullptr,
                    size_t maxBytes = kMaxSaveBytes);
/// ReadFile == Ok.
bool ReadText(const std::string& path, std::string& out, std::string* error = nullptr);

/// Atomic whole-file write: a new temporary beside `path` (created exclusively, never through a
/// symlink; a directory at its name makes it take the next name) is written, synced and renamed
/// over `path`, then the directory is synced. With `previous`, a regular file at `path` is first
/// renamed there, so the last generation stays. On failure returns false, logs
/// "[files] <path>: <step>: <reason>", and `path` holds what it held (or, after a failed second
/// rename, its old content is renamed back from `previous`).
bool WriteTextAtomic(const std::string& path, std::string_view text, const std::string* previous = nullptr);
/// The damaged copy of `path` of that age: 0 is "<path>.corrupt", n is "<path>.corrupt.<n>".
std::string DamagedCopyPath(const std::string& path, int age);
/// Moves a damaged file (or whatever stands at `path`) aside to "<path>.corrupt"; the copies
/// already there grow one older and the oldest beyond kDamagedCopies goes. False (logged) when it cannot.
bool MoveAside(const std::string& path);
/// Keeps `text` (a file read only in part) as the newest damaged copy, without touching `path`.
bool KeepCopyAside(const std::string& path, std::string_view text);
/// Removes temporaries a crash left in `dir` ("<name>.tmp", "<name>.tmp.<n>", regular files only).
void RemoveStaleTemporaries(const std::string& dir);
/// Where saves that are thrown away at exit go (an autoplay's temporary data directory): TMPDIR
/// when it is set (the user chose), else a folder in memory when the system has one (/dev/shm),
/// where WriteTextAtomic's flushes wait for no disk, else the system's temporary folder.
std::string ThrowawayRoot();
/// Tests: when on, WriteTextAtomic stops after the temporary file is written and synced, before the rename, and returns false.
void SimulateCrashBeforeRename(bool on);

}  // namespace engine::files
