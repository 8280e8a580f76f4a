#pragma once
// Authored data under data/: read through SDL_RWFromFile, which also reads from the APK on Android.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The authored data folder and whole-file reads from it.
class Assets {
 public:
  /// Largest data file read (16 MiB); anything bigger is refused as not a data file.
  static constexpr size_t kMaxFileBytes = 16u * 1024 * 1024;

  /// Folder that holds the authored data ("data" by default; tests and --data-root may change it).
  static void SetRoot(std::string root);
  /// The folder set by SetRoot, without a trailing '/'.
  static const std::string& Root();
  /// Root + "/" + relative path.
  static std::string Path(std::string_view relative);
  /// Reads a whole authored file; false with `error` ("<path>: <why>") when it cannot, and for
  /// anything but a regular file (a directory, FIFO or device) or a file above kMaxFileBytes.
  static bool Read(std::string_view relative, std::string& out, std::string* error = nullptr);
  /// The same for a file anywhere (a full path); errors name `path`.
  static bool ReadFile(const std::string& path, std::string& out, std::string* error = nullptr);
  /// True when the data file exists and is a regular file (or a packaged asset on Android).
  static bool Exists(std::string_view relative);
  /// Files of a folder of data/ with the given extension, sorted (desktop only: the APK has no listing,
  /// so game code never relies on this; tools and tests do).
  static std::vector<std::string> List(std::string_view folder, std::string_view extension);
};

}  // namespace engine
