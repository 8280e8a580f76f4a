#pragma once
// Small persistent settings store (volume, options, progress flags): int and float values by
// case-sensitive key, kept in DataDir()/prefs.json and written through on every change.
//
// File form: one JSON object, each key holding {"i": <int>} or {"f": <float>}, e.g.
//   {"music_volume": {"f": 0.8}, "best_wave": {"i": 12}}
// Floats are written with enough digits to read back bit-identical. Entries are read through the
// reflection (platform/core/Reflect.h) like every data file: a bad entry is logged and skipped; a
// file the JSON library refuses (bad syntax, a number beyond a double such as 1e400) is damage.
#include <string>

namespace engine {

/// The preference store (process-wide; main thread, except SaveIfUnsaved).
class Prefs {
 public:
  /// Loads DataDir()/prefs.json. Missing file: empty store. Unreadable or damaged file: logged, moved aside to .corrupt, empty store.
  static void Open();
  /// The int under `key`; 0 when absent, and 0 with a one-time warning per key when it holds a float.
  static int GetInt(const std::string& key);
  /// The float under `key`; 0 when absent, and 0 with a one-time warning per key when it holds an int.
  static float GetFloat(const std::string& key);
  /// Stores an int and writes the whole store atomically; a failed write is logged and the value stays in memory.
  static void SetInt(const std::string& key, int value);
  /// Stores a finite float (NaN and infinities are refused with an error) and writes through like SetInt.
  static void SetFloat(const std::string& key, float value);
  /// Writes the store again when its last write failed (a full disk): the app calls it before it
  /// may be stopped (going to the background). Safe from any thread. True when the file is up to date.
  static bool SaveIfUnsaved();
  /// True when `key` holds a value of either kind.
  static bool HasKey(const std::string& key);
  /// Tests: forgets the in-memory store (files are untouched); the next call opens again.
  static void ResetForTests();
  /// The file the store lives in: DataDir() + "/prefs.json".
  static std::string FilePath();
};

}  // namespace engine
