#pragma once
// Data assets kept in a JSON file of the data directory: read with damage control, written
// atomically. The asset type must be reflected (see JsonAsset.h for the JSON form).
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/data/Assets.h"
#include "platform/data/JsonAsset.h"
#include "platform/device/Files.h"

namespace engine {

/// What LoadSavedAsset found: no file, a file read, or a damaged file moved aside.
enum class SavedLoad { Missing, Loaded, Damaged };

/// Overwrites `asset` from the file at `path` when it exists. A file that cannot be read or
/// parsed, or holds members of the wrong type, leaves `asset` as it was, is logged with its path
/// and moved aside to "<path>.corrupt" so the next save starts clean.
template <class T> SavedLoad LoadSavedAsset(T& asset, const std::string& path) {
  if (!files::Exists(path)) return SavedLoad::Missing;
  std::string text, error;
  if (files::ReadText(path, text, &error) && OverwriteFromJson(asset, text, error)) return SavedLoad::Loaded;
  Log::Error("save", "{0}: {1}; keeping the list in memory and moving the file aside", path, error);
  files::MoveAside(path);
  return SavedLoad::Damaged;
}

/// Replaces the file at `path` whole with the compact JSON form of `asset`. A failed write is
/// logged (by the file layer) and leaves any old file intact; false then.
template <class T> bool SaveAsset(const T& asset, const std::string& path) {
  return files::WriteTextAtomic(path, ToJson(asset));
}

/// Reads an authored asset from data/ (same JSON form). False with every error, each naming the
/// file ("data/lists/cards.json: /characterList/0/price: expected an integer, got a string").
template <class T> bool LoadAuthoredAsset(T& asset, const std::string& relative, std::vector<std::string>& errors) {
  std::string text, error;
  if (!Assets::Read(relative, text, &error)) {
    errors.push_back(error);
    return false;
  }
  std::vector<std::string> found;
  if (OverwriteFromJson(asset, text, found)) return true;
  for (const std::string& e : found) errors.push_back(Assets::Path(relative) + ": " + e);
  return false;
}

/// The same, with the first error only.
template <class T> bool LoadAuthoredAsset(T& asset, const std::string& relative, std::string& error) {
  std::vector<std::string> errors;
  if (LoadAuthoredAsset(asset, relative, errors)) return true;
  error = errors.front();
  return false;
}

}  // namespace engine

namespace engine {

/// One instance of an authored asset per run, read from data/ on first use and shared by every
/// holder. A broken authored file is logged and leaves the asset empty (the data check reports it).
template <class T> class RunAsset {
 public:
  /// The run's asset, read from `relative` under the data root on first use.
  static T& Get(const char* relative) {
    if (!Loaded()) Reset(relative);
    return Storage();
  }
  /// Back to the authored contents, as at the start of a run.
  static void Reset(const char* relative) {
    Loaded() = true;
    T authored;
    std::string error;
    if (!LoadAuthoredAsset(authored, relative, error)) Log::Error("data", "{0}", error);
    Storage() = std::move(authored);
  }

 private:
  static T& Storage() {
    static T asset;
    return asset;
  }
  static bool& Loaded() {
    static bool loaded = false;
    return loaded;
  }
};

}  // namespace engine
