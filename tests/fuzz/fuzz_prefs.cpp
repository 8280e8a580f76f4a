// The preference file, and the commit journal beside it, as anything at all: the store opens,
// reads, and what it saves afterwards is what the next run reads.
// An input starting with 'J' is the journal of an unfinished commit (the rest of it), with a
// plain preference file beside it; any other input is the preference file itself.
#include <cstdint>
#include <string>

#include "platform/device/Prefs.h"
#include "platform/device/SaveStore.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Setup();
  std::string input(reinterpret_cast<const char*>(data), size);
  auto& files = fuzz::Files().files;
  files.clear();
  const std::string path = engine::Prefs::FilePath();
  if (!input.empty() && input[0] == 'J') {
    files[path] = R"({"coins": {"i": 5}})";
    files[engine::SaveStore::JournalPath()] = input.substr(1);
  } else {
    files[path] = input;
  }
  engine::Prefs::ResetForTests();  // a new run
  engine::Prefs::Open();
  const char* keys[] = {"coins", "levelNumber", "LevelToPlay", "Tutorial", "WaveMultiplier", "MELEE_1", ""};
  int sum = 0;
  for (const char* key : keys) sum += engine::Prefs::GetInt(key) + static_cast<int>(engine::Prefs::HasKey(key));
  float f = engine::Prefs::GetFloat("WaveMultiplier");
  fuzz::Check(f == f, "a stored float is a number");

  // What this run saves is what the next one reads.
  const int coins = engine::Prefs::GetInt("coins") ^ 0x5a5a5a;
  engine::Prefs::SetInt("coins", coins);
  engine::Prefs::SetFloat("WaveMultiplier", 1.5f);
  engine::Prefs::ResetForTests();
  fuzz::Check(engine::Prefs::GetInt("coins") == coins, "a saved int reads back");
  fuzz::Check(engine::Prefs::GetFloat("WaveMultiplier") == 1.5f, "a saved float reads back");
  (void)sum;
  // Nothing of this input stays (libFuzzer looks for leaks whenever an input keeps memory).
  engine::Prefs::ResetForTests();
  fuzz::Files().files.clear();
  return 0;
}
