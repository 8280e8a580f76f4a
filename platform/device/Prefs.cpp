#include "platform/device/Prefs.h"

#include <charconv>
#include <cmath>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <variant>

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/device/Files.h"

namespace engine {
namespace {

using Value = std::variant<int, float>;

std::map<std::string, Value> gValues;
std::set<std::string> gKindWarned;  // keys already warned about for being read as the wrong kind
bool gOpened = false;
bool gUnsaved = false;  // the last write failed: the file is behind the store
// The main thread uses the store; the lifecycle watch may save it from another thread.
std::recursive_mutex gLock;
using Guard = std::lock_guard<std::recursive_mutex>;

void EnsureOpen() {
  if (!gOpened) Prefs::Open();
}

// The double to put in the file for `f`: the shortest decimal for the float when that still
// reads back to the same float (keeps the file readable: 0.1, not 0.10000000149011612), else the
// float's exact value. Reading goes decimal -> double -> float, and that double rounding misses
// for a rare float (7.038531e-26). nlohmann writes doubles so they parse back identically.
double FileDouble(float f) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, f);
  if (ec == std::errc()) {
    double d = 0;
    auto [parsedEnd, parseEc] = std::from_chars(buffer, end, d);
    if (parseEc == std::errc() && parsedEnd == end && static_cast<float>(d) == f) return d;
  }
  return static_cast<double>(f);
}

bool ValidKey(const std::string& key) {
  if (key.empty()) {
    Log::Error("prefs", "refused an empty key");
    return false;
  }
  try {
    (void)nlohmann::json(key).dump();
  } catch (const nlohmann::json::exception&) {
    Log::Error("prefs", "refused key '{0}': not valid UTF-8", key);
    return false;
  }
  return true;
}

void Save() {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : gValues) {
    if (const int* i = std::get_if<int>(&value)) doc[key] = {{"i", *i}};
    else doc[key] = {{"f", FileDouble(std::get<float>(value))}};
  }
  const std::string path = Prefs::FilePath();
  gUnsaved = !files::WriteTextAtomic(path, doc.dump(2) + "\n");
  if (gUnsaved) Log::Error("prefs", "{0}: not saved; the change is kept for this session only", path);
}

// One entry of the file, read through the reflection: {"i": <int>} or {"f": <float>}.
struct Entry {
  std::optional<int> i;
  std::optional<float> f;
  static void Reflect(Reflector<Entry>& r) {
    r.Field("i", &Entry::i, Rule().Doc("an int value"))
        .Field("f", &Entry::f, Rule().Doc("a float value"))
        .Check("", [](const Entry& e) -> std::string {
          if (e.i.has_value() == e.f.has_value()) return "must hold exactly one of \"i\" or \"f\"";
          return {};
        });
  }
};

// Reads one entry; false with `reason` set when it is not one.
bool ParseEntry(const Json& entry, Value& out, std::string& reason) {
  Entry e;
  PlainDataContext ctx;
  FieldCodec<Entry>::Read(entry, e, ctx);
  if (!ctx.errors.empty()) {
    reason = ctx.errors.front();
    return false;
  }
  if (e.i) out = *e.i;
  else out = *e.f;
  return true;
}

}  // namespace

std::string Prefs::FilePath() { return files::DataDir() + "/prefs.json"; }

void Prefs::Open() {
  Guard guard(gLock);
  gValues.clear();
  gKindWarned.clear();
  gOpened = true;

  const std::string path = FilePath();
  if (!files::Exists(path)) return;  // first run

  std::string text, error;
  if (!files::ReadText(path, text, &error)) {
    Log::Error("prefs", "{0}; starting with empty preferences", error);
    files::MoveAside(path);
    return;
  }
  // Anything the JSON library refuses (bad syntax, 1e400) is damage: the file is moved aside.
  Json doc;
  if (!ParseJson(text, path, doc, error)) {
    Log::Error("prefs", "{0}; starting with empty preferences", error);
    files::MoveAside(path);
    return;
  }
  if (!doc.is_object()) {
    Log::Error("prefs", "{0}: must be a JSON object; starting with empty preferences", path);
    files::MoveAside(path);
    return;
  }
  for (const auto& [key, entry] : doc.items()) {
    Value value;
    std::string reason;
    if (ParseEntry(entry, value, reason)) gValues[key] = value;
    else Log::Warning("prefs", "{0}: key \"{1}\": {2}; ignored", path, key, reason);
  }
}

int Prefs::GetInt(const std::string& key) {
  Guard guard(gLock);
  EnsureOpen();
  auto it = gValues.find(key);
  if (it == gValues.end()) return 0;
  if (const int* i = std::get_if<int>(&it->second)) return *i;
  if (gKindWarned.insert(key).second) Log::Warning("prefs", "key \"{0}\" holds a float, read as int: 0", key);
  return 0;
}

float Prefs::GetFloat(const std::string& key) {
  Guard guard(gLock);
  EnsureOpen();
  auto it = gValues.find(key);
  if (it == gValues.end()) return 0.0f;
  if (const float* f = std::get_if<float>(&it->second)) return *f;
  if (gKindWarned.insert(key).second) Log::Warning("prefs", "key \"{0}\" holds an int, read as float: 0", key);
  return 0.0f;
}

void Prefs::SetInt(const std::string& key, int value) {
  Guard guard(gLock);
  EnsureOpen();
  if (!ValidKey(key)) return;
  gValues[key] = value;
  Save();
}

void Prefs::SetFloat(const std::string& key, float value) {
  Guard guard(gLock);
  EnsureOpen();
  if (!ValidKey(key)) return;
  if (!std::isfinite(value)) {
    Log::Error("prefs", "refused to store {0} under \"{1}\": only finite floats can be saved", value, key);
    return;
  }
  gValues[key] = value;
  Save();
}

bool Prefs::HasKey(const std::string& key) {
  Guard guard(gLock);
  EnsureOpen();
  return gValues.count(key) != 0;
}

void Prefs::ResetForTests() {
  Guard guard(gLock);
  gValues.clear();
  gKindWarned.clear();
  gOpened = false;
  gUnsaved = false;
}

bool Prefs::SaveIfUnsaved() {
  Guard guard(gLock);
  if (gOpened && gUnsaved) Save();
  return !gUnsaved;
}

}  // namespace engine
