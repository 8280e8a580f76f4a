#pragma once
// Loads every authored data file and reports every error found (the --check-data option).
namespace engine {
/// Prints each error on standard error; true when the data is sound.
bool CheckAllData();
}  // namespace engine
