/*
 * Loads named skill levels from a JSON asset and supplies the random numbers that spread the bot's
 * shots. Loading is strict: a missing, mistyped, out-of-range or unknown field fails with a
 * message giving its path. BotRandom builds each layer on the one below, from raw 64-bit values to
 * uniform to normal ones.
 */
#include "app/BotSkill.h"

#include <cmath>

#include "platform/core/Reflect.h"
#include "platform/data/Assets.h"

namespace app {

namespace {

constexpr const char* kSkillsFile = "bot/skills.json";

bool ReadSkills(engine::Json& skills, std::string& error) {
  std::string text;
  if (!engine::Assets::Read(kSkillsFile, text, &error)) return false;
  // With exceptions off, malformed text gives a discarded value, which the next test turns into an
  // error message.
  engine::Json j = engine::Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("skills") || !j["skills"].is_object()) {
    error = engine::Assets::Path(kSkillsFile) + ": expected an object with \"skills\"";
    return false;
  }
  skills = j["skills"];
  return true;
}

}  // namespace

// Fills a local skill and copies it to `out` only after every check has passed, so a failed load
// leaves the caller's skill as it was.
bool LoadBotSkill(const std::string& name, BotSkill& out, std::string& error) {
  engine::Json skills;
  if (!ReadSkills(skills, error)) return false;
  std::string where = engine::Assets::Path(kSkillsFile) + ": /skills/" + name;
  if (!skills.contains(name) || !skills[name].is_object()) {
    std::string known;
    for (auto& [key, value] : skills.items()) known += (known.empty() ? "" : ", ") + key;
    error = engine::Assets::Path(kSkillsFile) + ": no skill level '" + name + "' (there are " + known + ")";
    return false;
  }
  BotSkill s;
  s.name = name;
  float inFlight = 0;
  const engine::Json& j = skills[name];
  auto number = [&](const char* key, float& field, float lowest, float highest) {
    if (!j.contains(key) || !j[key].is_number()) {
      error = where + "/" + key + ": missing or not a number";
      return false;
    }
    field = j[key].get<float>();
    // Written as a negated range test so that a NaN, which fails both comparisons, is rejected
    // too.
    if (!(field >= lowest && field <= highest)) {
      error = where + "/" + key + ": " + std::to_string(field) + " is outside " + std::to_string(lowest) + ".." +
              std::to_string(highest);
      return false;
    }
    return true;
  };
  auto flag = [&](const char* key, bool& field) {
    if (!j.contains(key) || !j[key].is_boolean()) {
      error = where + "/" + key + ": missing or not true/false";
      return false;
    }
    field = j[key].get<bool>();
    return true;
  };
  // Unknown keys are refused, so a misspelt field is reported by its own name. "comment" is
  // accepted but never read.
  for (auto& [key, value] : j.items()) {
    static const char* known[] = {"comment", "reactionSeconds", "drawSeconds", "shotSeconds",
                                  "angleErrorDegrees", "pullError", "leadFraction", "lowestAngleDegrees",
                                  "wizardsFirst", "urgentSeconds", "shootsAtTheBase", "usesCards",
                                  "inFlightPerTarget"};
    bool ok = false;
    for (const char* k : known) ok = ok || key == k;
    if (!ok) {
      error = where + "/" + key + ": unknown field";
      return false;
    }
  }
  // The chain stops at the first failure, so `error` describes that field alone. Every field
  // listed here is required.
  if (!number("reactionSeconds", s.reactionSeconds, 0, 10) || !number("drawSeconds", s.drawSeconds, 0.03f, 5) ||
      !number("shotSeconds", s.shotSeconds, 0, 10) || !number("angleErrorDegrees", s.angleErrorDegrees, 0, 45) ||
      !number("pullError", s.pullError, 0, 1) || !number("leadFraction", s.leadFraction, 0, 1) ||
      !number("lowestAngleDegrees", s.lowestAngleDegrees, -89, 45) || !number("inFlightPerTarget", inFlight, 0, 20) ||
      !number("urgentSeconds", s.urgentSeconds, 0, 60) ||
      !flag("wizardsFirst", s.wizardsFirst) || !flag("shootsAtTheBase", s.shootsAtTheBase) ||
      !flag("usesCards", s.usesCards))
    return false;
  // Read as a float and cut to a whole number: 2.9 in the file gives 2.
  s.inFlightPerTarget = static_cast<int>(inFlight);
  out = s;
  return true;
}

std::vector<std::string> BotSkillNames(std::string& error) {
  std::vector<std::string> names;
  engine::Json skills;
  if (!ReadSkills(skills, error)) return names;
  for (auto& [key, value] : skills.items()) names.push_back(key);
  return names;
}

// The state moves by a fixed odd step and the shifts and multiplications scramble a copy of it, so
// equal starting states give equal sequences.
uint64_t BotRandom::Next() {
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53: the result is at
// least 0 and always below 1.
double BotRandom::Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

// Each call uses two uniform draws, u first, so adding or dropping a call shifts all later
// numbers.
double BotRandom::Gaussian() {
  // Box-Muller; 1 - u keeps the logarithm away from 0.
  double u = 1.0 - Uniform(), v = Uniform();
  return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * v);
}

}  // namespace app
