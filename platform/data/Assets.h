#pragma once
// Authored data under data/: read through SDL_RWFromFile, which also reads from the APK on Android.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Assets {
 public:
  /// Folder that holds the authored data ("data" by default; tests and --data-root may change it).
  static void SetRoot(std::string root);
  static const std::string& Root();
  /// Root + "/" + relative path.
  static std::string Path(std::string_view relative);
  /// Reads a whole authored file; false with `error` ("<path>: <why>") when it cannot.
  static bool Read(std::string_view relative, std::string& out, std::string* error = nullptr);
  static bool Exists(std::string_view relative);
  /// Files of a folder of data/ with the given extension, sorted (desktop only: the APK has no listing,
  /// so game code never relies on this; tools and tests do).
  static std::vector<std::string> List(std::string_view folder, std::string_view extension);
};

}  // namespace engine
