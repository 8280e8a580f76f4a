#pragma once
// The data check (--check-data): loads every authored file the way the game does and reports
// every fault once, each line naming the file, the place in it and why. It sits above every
// engine layer whose files it reads (scenes and templates, animations, sounds); files the engine
// does not know (the game's lists in data/lists) are read by checks the game registers.
#include <functional>
#include <string>
#include <vector>

#include "platform/data/SavedAsset.h"

namespace engine {

/// Reads one authored file the engine does not know and adds its errors (each naming the file).
using FileCheck = std::function<void(const std::string& relPath, std::vector<std::string>& errors)>;

/// Registers the reader of the authored file `relPath` ("lists/cards.json"), from the layer that
/// knows its records; every file in data/lists needs one. Returns true (for static registration).
bool RegisterFileCheck(std::string relPath, FileCheck check);

/// Registers a check that reads `relPath` as an authored asset of type T, through its reflected
/// records and their rules.
template <class T> bool RegisterAuthoredAsset(std::string relPath) {
  return RegisterFileCheck(std::move(relPath), [](const std::string& rel, std::vector<std::string>& errors) {
    T asset;
    LoadAuthoredAsset(asset, rel, errors);
  });
}

/// Every fault in the data under the data root, each once, in the order found.
std::vector<std::string> FindDataErrors(int* filesChecked = nullptr);

/// Prints each fault on standard error and a summary line; true when the data is sound.
bool CheckAllData();

}  // namespace engine

/// In a game source file: `THRONE_AUTHORED_ASSET(AllCharacterStats, "lists/cards.json")` makes
/// the data check read that file as the asset's records.
#define THRONE_AUTHORED_ASSET(T, relPath) \
  [[maybe_unused]] static const bool throneAuthoredAsset_##T = ::engine::RegisterAuthoredAsset<T>(relPath);
