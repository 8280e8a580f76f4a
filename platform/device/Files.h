#pragma once
// The app's writable data directory and crash-safe whole-file access (POSIX: Linux and Android).
// Everything here runs on the main thread.
#include <string>
#include <string_view>

namespace engine::files {

/// Sets the data directory (trailing '/' removed) and creates it with its parents; logs an error when it cannot.
void SetDataDir(std::string dir);
/// The data directory without a trailing separator; first use without SetDataDir takes SDL_GetPrefPath("ThroneArcher", "ThroneArcher").
const std::string& DataDir();
/// True when something (file or directory) exists at `path`.
bool Exists(const std::string& path);
/// Reads a whole file into `out`; false (and `error` set: "<path>: <strerror>") when it cannot. Does not log.
bool ReadText(const std::string& path, std::string& out, std::string* error = nullptr);
/// Atomic whole-file write: "<path>.tmp" is written, fsynced, renamed over `path`, then the directory is fsynced.
/// On failure returns false, logs "[files] <path>: <reason>", and leaves any old file intact.
bool WriteTextAtomic(const std::string& path, std::string_view text);
/// Moves a damaged file aside to "<path>.corrupt" (replacing an older one); false (logged) when it cannot.
bool MoveAside(const std::string& path);
/// Where saves that are thrown away at exit go (an autoplay's temporary data directory): TMPDIR
/// when it is set (the user chose), else a folder in memory when the system has one (/dev/shm),
/// where WriteTextAtomic's flushes wait for no disk, else the system's temporary folder.
std::string ThrowawayRoot();
/// Tests: when on, WriteTextAtomic stops after the temporary file is written and synced, before the rename, and returns false.
void SimulateCrashBeforeRename(bool on);

}  // namespace engine::files
