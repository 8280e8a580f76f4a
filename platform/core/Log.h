#pragma once
// Debug log: information, warning and error lines, tagged by subsystem.
// Messages may carry numbered placeholders: Log::Info("game", "My level is {0}", 3).
// Lines go through SDL_Log (application category, at the line's priority), so they reach the
// platform's log: standard error on a desktop ("[scene] info: loading ..."), logcat on Android.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// How serious a log line is; Off prints nothing.
enum class LogLevel { Info = 0, Warning = 1, Error = 2, Off = 3 };

/// The debug log (process-wide).
class Log {
 public:
  /// One line as written: level, subsystem tag and text.
  struct Line { LogLevel level; std::string tag; std::string text; };

  /// Replaces {0}, {1}, ... in `pattern` by the arguments, in decimal or their stream form.
  template <class... Args>
  static std::string Format(std::string_view pattern, const Args&... args) {
    std::vector<std::string> parts{ToText(args)...};
    return FormatParts(pattern, parts);
  }

  /// An information line under `tag` ("scene", "save").
  template <class... Args> static void Info(std::string_view tag, std::string_view pattern, const Args&... args) {
    Write(LogLevel::Info, tag, Format(pattern, args...));
  }
  /// A warning line under `tag`.
  template <class... Args> static void Warning(std::string_view tag, std::string_view pattern, const Args&... args) {
    Write(LogLevel::Warning, tag, Format(pattern, args...));
  }
  /// An error line under `tag`.
  template <class... Args> static void Error(std::string_view tag, std::string_view pattern, const Args&... args) {
    Write(LogLevel::Error, tag, Format(pattern, args...));
  }

  /// Writes a finished line (to SDL's log and the capture). Safe from any thread.
  static void Write(LogLevel level, std::string_view tag, std::string text);

  /// Lines below this level are not printed (they still reach the capture, if any): SDL's
  /// priority of the application category follows it.
  static void SetLevel(LogLevel level);
  /// The level set by SetLevel; Info by default.
  static LogLevel GetLevel();
  /// Parses "info", "warning", "error", "off"; false when unknown.
  static bool ParseLevel(std::string_view name, LogLevel& out);

  /// Tests: every line written while a capture is active is appended to it.
  static void StartCapture(std::vector<Line>* sink);
  /// Ends the capture.
  static void StopCapture();

 private:
  template <class T> static std::string ToText(const T& v) {
    if constexpr (std::is_convertible_v<T, std::string_view>) {
      return std::string(std::string_view(v));
    } else {
      std::ostringstream s;
      s << v;
      return s.str();
    }
  }
  static std::string FormatParts(std::string_view pattern, const std::vector<std::string>& parts);
};

}  // namespace engine
