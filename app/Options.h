#pragma once
// The command line of build/throne-archer.
#include <map>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/World.h"

/// A preference stored before the first scene (--set-pref KEY=VALUE).
struct PrefSetting {
  std::string key;         ///< the preference key
  bool isFloat = false;    ///< the value had a '.'
  int intValue = 0;        ///< the value when not a float
  float floatValue = 0;    ///< the value when a float; always finite
};

/// One line of an --input script.
struct ScriptedPointer {
  int frame = 0;                ///< 0 is the first frame
  engine::PointerEvent event;   ///< what the pointer does, at finite screen pixels
};

/// What an app line of an --input script does, as a phone or a desktop window would: pushed as
/// SDL's own events, so the app's lifecycle sees them as it sees the device's.
enum class ScriptedAppEvent {
  Background,   ///< "background": the app leaves for the background (a call, the home button)
  Foreground,   ///< "foreground": it comes back
  FocusLost,    ///< "focus-lost": the window loses the focus
  FocusGained,  ///< "focus-gained": it gets the focus back
  BackKey,      ///< "back": Android's back key
};

/// One app line of an --input script: "FRAME background|foreground|focus-lost|focus-gained|back".
struct ScriptedApp {
  int frame = 0;               ///< 0 is the first frame
  ScriptedAppEvent event = ScriptedAppEvent::Background;  ///< what happens before that frame
};

/// The parsed command line; each field is the option of the same name, with its default.
struct Options {
  /// The command line as given, written into a recording for its reader.
  std::vector<std::string> arguments;
  bool headless = false;      ///< no window and no sound device
  bool help = false;          ///< print the usage and exit
  bool report = false;        ///< print the JSON report at exit
  int reportEvery = 0;        ///< frames between reports printed during the run; 0: only at exit
  bool reportBattles = false; ///< print the report at the end of every battle, with its number, length and upgrades
  bool checkData = false;     ///< check every data file and exit
  bool autoplay = false;      ///< the game plays itself
  std::string autoplaySkill = "expert";  ///< the bot's skill level (--autoplay=NAME)
  int battles = 0;            ///< with the autoplay: stop once this many battles have ended; 0: no limit
  std::string recordFile;     ///< --record: write the run as a replay
  std::string replayFile;     ///< --replay: play a recorded run back
  std::string scene;          ///< build index or scene file name; empty: index 0
  int frames = -1;            ///< -1: until the window closes (headless default below)
  bool seedGiven = false;     ///< --seed was given
  unsigned long long seed = 0;  ///< seed of the shared random source
  std::string dataDir;        ///< saved progress; empty: the platform's pref path
  std::string dataRoot;       ///< authored data; empty: ./data or the source tree's data
  std::vector<PrefSetting> prefs;      ///< --set-pref, in order
  std::string inputFile;               ///< --input script; empty: none
  std::vector<ScriptedPointer> input;  ///< the script's pointer events
  std::vector<ScriptedApp> appEvents;  ///< the script's app events
  int width = 1280;           ///< window width, pixels
  int height = 720;           ///< window height, pixels
  std::string logLevel;       ///< info, warning, error or off; empty: the default
  std::string screenshot;     ///< PNG written from the last frame (a .png name); empty: none
};

/// Parses argv; false with a one-line `error` for unknown options or malformed values.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);
/// Largest --input script read, bytes (a regular file only).
inline constexpr size_t kMaxInputScriptBytes = 16u * 1024 * 1024;
/// Largest pointer coordinate a script may give, pixels (a screen is at most 16384 wide).
inline constexpr float kMaxPointerPixels = 100000;
/// Reads "FRAME down|move|up X Y" lines (X, Y finite, within kMaxPointerPixels) and "FRAME
/// background|foreground|focus-lost|focus-gained|back" lines from a regular file of at most
/// kMaxInputScriptBytes; false with `error` naming the file or the line.
bool ReadInputScript(const std::string& path, std::vector<ScriptedPointer>& out, std::vector<ScriptedApp>& app,
                     std::string& error);
/// The same from the script's text; `path` names it in errors.
bool ParseInputScript(std::string_view text, const std::string& path, std::vector<ScriptedPointer>& out,
                      std::vector<ScriptedApp>& app, std::string& error);
/// The --help text.
const char* UsageText();
