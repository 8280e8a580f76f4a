#pragma once
// The command line of build/throne-archer.
#include <map>
#include <string>
#include <vector>

#include "platform/core/World.h"

struct PrefSetting {
  std::string key;
  bool isFloat = false;
  int intValue = 0;
  float floatValue = 0;
};

struct ScriptedPointer {
  int frame = 0;  ///< 0 is the first frame
  engine::PointerEvent event;
};

/// The parsed command line; each field is the option of the same name, with its default.
struct Options {
  /// The command line as given, written into a recording for its reader.
  std::vector<std::string> arguments;
  bool headless = false;
  bool help = false;
  bool report = false;
  int reportEvery = 0;        ///< frames between reports printed during the run; 0: only at exit
  bool checkData = false;
  bool autoplay = false;
  std::string autoplaySkill = "expert";  ///< the bot's skill level (--autoplay=NAME)
  int battles = 0;            ///< with the autoplay: stop once this many battles have ended; 0: no limit
  std::string recordFile;     ///< --record: write the run as a replay
  std::string replayFile;     ///< --replay: play a recorded run back
  std::string scene;          ///< build index or scene file name; empty: index 0
  int frames = -1;            ///< -1: until the window closes (headless default below)
  bool seedGiven = false;
  unsigned long long seed = 0;
  std::string dataDir;        ///< saved progress; empty: the platform's pref path
  std::string dataRoot;       ///< authored data; empty: ./data or the source tree's data
  std::vector<PrefSetting> prefs;
  std::string inputFile;
  std::vector<ScriptedPointer> input;
  int width = 1280, height = 720;
  std::string logLevel;
  std::string screenshot;
};

/// Parses argv; false with a one-line `error` for unknown options or malformed values.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);
/// Reads "FRAME down|move|up X Y" lines; false with `error` naming the line.
bool ReadInputScript(const std::string& path, std::vector<ScriptedPointer>& out, std::string& error);
const char* UsageText();
