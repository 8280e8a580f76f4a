#pragma once
// What every fuzz target sets up once: the authored data, a scratch data directory, the files in
// memory (MemoryIo), the log quiet, and a check that stops the run on a broken invariant.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/data/Assets.h"
#include "platform/device/Files.h"
#include "tests/fuzz/MemoryIo.h"

namespace fuzz {

/// The run's in-memory files, installed as the file layer by Setup.
inline MemoryIo& Files() {
  static MemoryIo io;
  return io;
}

/// The scratch data directory (real, empty: the files themselves live in Files()).
inline const std::string& DataDir() {
  static const std::string dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "throne-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
  }();
  return dir;
}

/// Once per process: data root, data directory, memory files, a quiet log.
inline void Setup() {
  static const bool done = [] {
    engine::Assets::SetRoot(std::string(THRONE_SOURCE_DIR) + "/data");
    engine::files::SetDataDir(DataDir());
    engine::files::SetIo(&Files());
    engine::Log::SetLevel(engine::LogLevel::Off);
    std::atexit([] { std::filesystem::remove_all(DataDir()); });
    return true;
  }();
  (void)done;
}

/// Stops the run (a finding) when `ok` is false.
inline void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
  std::abort();
}

}  // namespace fuzz
