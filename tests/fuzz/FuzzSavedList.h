#pragma once
// One saved list file as anything at all: it loads (whole, in part, or set aside), and what the
// game saves afterwards is what the next run reads, member for member.
#include <cstdint>
#include <string>

#include "platform/data/SavedAsset.h"
#include "platform/device/SaveStore.h"
#include "tests/fuzz/FuzzSupport.h"

namespace fuzz {

template <class T> void FuzzSavedList(const std::string& name, const uint8_t* data, size_t size) {
  Setup();
  const std::string path = engine::files::DataDir() + name;
  Files().files.clear();
  Files().files[path] = std::string(reinterpret_cast<const char*>(data), size);
  engine::SaveStore::ForgetSession();  // a new run
  T asset = T::Asset();                // the authored list, as at the start of a run
  engine::LoadSavedAsset(asset, path);
  engine::SaveAsset(asset, path);
  engine::SaveStore::ForgetSession();
  T again = T::Asset();
  Check(engine::LoadSavedAsset(again, path) == engine::SaveLoad::Loaded, "the saved list loads");
  Check(engine::ToJson(again) == engine::ToJson(asset), "the saved list reads back as it was");
  // Nothing of this input stays (libFuzzer looks for leaks whenever an input keeps memory).
  engine::SaveStore::ForgetSession();
  Files().files.clear();
}

}  // namespace fuzz
