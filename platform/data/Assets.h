#pragma once
// Authored data under data/: every read goes through an SDL_RWops, which on Android also reads
// the package's assets. Nothing here lists a folder: what the game enumerates comes from the
// index the build writes ("index.txt" at the data root: one relative path a line, sorted,
// every file of data/ but itself; cmake/WriteDataIndex.cmake).
//
//   std::string text, error;
//   if (!Assets::Read("build.json", text, &error)) Log::Error("data", "{0}", error);
//   for (const std::string& f : Assets::List("art", ".svg")) ...   // from the index
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct SDL_RWops;

namespace engine {

/// Where the authored data is read from. The default is the folder Assets::Root() read through
/// SDL_RWFromFile: files on a desktop (regular files only), the package's assets on Android.
class AssetSource {
 public:
  virtual ~AssetSource() = default;
  /// Opens the data file `relative` ("scenes/battle.json") for reading; nullptr with `why` set
  /// (a reason without the path) when it cannot. The caller closes what it gets.
  virtual SDL_RWops* Open(const std::string& relative, std::string& why) = 0;
};

/// The authored data folder and whole-file reads from it.
class Assets {
 public:
  /// Largest data file read (16 MiB); anything bigger is refused as not a data file.
  static constexpr size_t kMaxFileBytes = 16u * 1024 * 1024;
  /// The index of the data files, at the data root.
  static constexpr const char* kIndexFile = "index.txt";

  /// Folder that holds the authored data ("data" by default; the app and tests may change it).
  /// Forgets the index read from the folder before.
  static void SetRoot(std::string root);
  /// The folder set by SetRoot, without a trailing '/'.
  static const std::string& Root();
  /// Root + "/" + relative path: the file's name in messages.
  static std::string Path(std::string_view relative);
  /// Reads data through `source` from now on (nullptr: the folder at Root() again); forgets the index.
  static void SetSource(std::shared_ptr<AssetSource> source);

  /// Reads a whole authored file; false with `error` ("<path>: <why>") when it cannot, and for
  /// anything but a regular file (a directory, FIFO or device) or a file above kMaxFileBytes.
  static bool Read(std::string_view relative, std::string& out, std::string* error = nullptr);
  /// The same for a file named by its path: a path below Root() is a data file (read as Read
  /// does); any other path is read from the file system through SDL_RWFromFile with the same
  /// limits. Errors name `path`.
  static bool ReadFile(const std::string& path, std::string& out, std::string* error = nullptr);
  /// True when the data file can be opened and is a regular file (or a packaged asset on Android).
  static bool Exists(std::string_view relative);

  /// Every file the index lists, sorted; empty (logged once per root) when there is no index.
  static const std::vector<std::string>& Index();
  /// Files of the index below `folder` (at any depth) with the given extension, sorted.
  static std::vector<std::string> List(std::string_view folder, std::string_view extension);
};

}  // namespace engine
