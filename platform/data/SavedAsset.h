#pragma once
// Data assets kept in a JSON file of the data directory: read with damage control, written
// atomically with the previous generation kept (SaveStore.h). The asset type must be reflected
// (see JsonAsset.h for the JSON form).
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/data/Assets.h"
#include "platform/data/JsonAsset.h"
#include "platform/device/Files.h"
#include "platform/device/SaveStore.h"

namespace engine {

/// What LoadSavedAsset found (see SaveStore.h).
using SavedLoad = SaveLoad;

namespace detail {
/// Errors of a saved file's read, with a note of any that refused a top-level member whole (a
/// member whose value is of the wrong kind: nothing of it can be read).
class SavedDataContext : public PlainDataContext {
 public:
  SavedDataContext() { KeepPartialValues(true); }
  /// A top-level member was refused whole.
  bool memberRefused = false;

 protected:
  void Report(std::string message) override {
    const std::string at = SubPath();
    if (std::count(at.begin(), at.end(), '/') == 1) memberRefused = true;
    PlainDataContext::Report(std::move(message));
  }
};
}  // namespace detail

/// Reads a saved file's text into `asset`, keeping what can be read: an unknown member or a bad
/// value (a number written as a string) is skipped, named in `skipped`, and leaves the field or
/// record member as it was, while the rest is read (the list keeps the file's length and order).
/// Refused, with `asset` untouched: text that is not a JSON object, that names none of the asset's
/// fields, or a field whose whole value is of the wrong kind ("characterList": 5).
template <class T> SaveRead ReadSavedJson(T& asset, std::string_view text, std::vector<std::string>& skipped) {
  Json j;
  std::string error;
  if (!ParseJson(text, "", j, error)) {
    skipped.push_back(error);
    return SaveRead::Refused;
  }
  if (!j.is_object()) {
    skipped.push_back("expected a JSON object, got " + detail::JsonTypeName(j));
    return SaveRead::Refused;
  }
  bool named = false;
  for (const FieldInfo& f : TypeOf<T>().fields) named = named || j.contains(f.name);
  if (!named) {
    skipped.push_back("holds none of the saved members");
    return SaveRead::Refused;
  }
  T copy = asset;
  detail::SavedDataContext ctx;
  FieldCodec<T>::Read(j, copy, ctx);
  skipped = ctx.errors;
  if (ctx.memberRefused) return SaveRead::Refused;
  asset = std::move(copy);
  return skipped.empty() ? SaveRead::Whole : SaveRead::Partly;
}

/// Overwrites `asset` from the save file at `path` when it exists, through SaveStore: what a
/// damaged file or a failing disk does is told there (SaveStore.h); the parts of a file that
/// cannot be read are logged one by one and the rest is kept (ReadSavedJson).
template <class T> SavedLoad LoadSavedAsset(T& asset, const std::string& path) {
  return SaveStore::Load(path, [&](std::string_view text, std::string& why) {
    std::vector<std::string> skipped;
    SaveRead got = ReadSavedJson(asset, text, skipped);
    if (got == SaveRead::Refused) {
      why = skipped.empty() ? std::string("cannot be read") : skipped.front();
      return got;
    }
    for (const std::string& s : skipped) Log::Warning("save", "{0}: {1}; skipped", path, s);
    return got;
  });
}

/// Replaces the file at `path` whole with the compact JSON form of `asset` (SaveStore::Store: the
/// old file stays as its previous generation; inside a SaveBatch it is held for the commit). A
/// failed write is logged and leaves the old file intact; false then.
template <class T> bool SaveAsset(const T& asset, const std::string& path) {
  return SaveStore::Store(path, ToJson(asset));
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
