/*
 * Reads three saved numbers and swaps any out-of-range value for a playable one, warning through
 * ReportOnce. The bad value stays in the store, so it is corrected anew on each read.
 */
#include "Assets/Scripts/SavedProgress.h"

#include <map>
#include <string>

#include "Assets/Scripts/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/Prefs.h"

namespace game {

namespace {
// One line per key and saved value: the value is read every battle.
template <class V> void ReportOnce(const char* key, V saved, V used) {
  static std::map<std::string, double> reported;
  // Inserts only if the key is new. Reads of -3, -3 and -5 under one key therefore log twice: at
  // the first -3 and at the change to -5.
  auto [it, added] = reported.try_emplace(key, static_cast<double>(saved));
  if (!added && it->second == static_cast<double>(saved)) return;
  it->second = static_cast<double>(saved);
  engine::Log::Warning("progress", "saved \"{0}\" is {1}, outside what the game plays; using {2}", key, saved, used);
}
}  // namespace

int SavedProgress::LevelsWon() {
  int saved = engine::Prefs::GetInt(PrefKeys::LevelNumber);
  if (saved >= 0) return saved;
  ReportOnce(PrefKeys::LevelNumber, saved, 0);
  return 0;
}

int SavedProgress::LevelToReplay() {
  int saved = engine::Prefs::GetInt(PrefKeys::LevelToPlay);
  if (saved >= 0 && saved <= kLastLevel) return saved;
  // The upper bound is exclusive, hence the + 1 to include level 10. Two calls may return
  // different levels.
  int drawn = engine::Random::Range(kFirstReplayLevel, kLastLevel + 1);
  ReportOnce(PrefKeys::LevelToPlay, saved, drawn);
  return drawn;
}

float SavedProgress::WaveBonus() {
  float saved = engine::Prefs::GetFloat(PrefKeys::WaveMultiplier);
  if (saved >= 0 && saved <= kMaxWaveBonus) return saved;
  // A saved 75 is used as 60, and -2 as 0.
  float used = saved > kMaxWaveBonus ? kMaxWaveBonus : 0.0f;  // NaN too reads 0
  ReportOnce(PrefKeys::WaveMultiplier, saved, used);
  return used;
}

}  // namespace game
