#include "platform/core/Log.h"

#include <SDL.h>

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// Our lines go to SDL's application category: SDL hands them to the platform's log (logcat on
// Android, at the line's priority), and SDL's priority for the category is the level filter.
constexpr int kCategory = SDL_LOG_CATEGORY_APPLICATION;

LogLevel gLevel = LogLevel::Info;
std::mutex gCaptureLock;  // a line may come from a lifecycle callback on another thread
std::vector<Log::Line>* gCapture = nullptr;

const char* LevelName(LogLevel level) {
  static const char* names[] = {"info", "warning", "error"};
  return names[static_cast<int>(level)];
}

SDL_LogPriority PriorityOf(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return SDL_LOG_PRIORITY_INFO;
    case LogLevel::Warning: return SDL_LOG_PRIORITY_WARN;
    case LogLevel::Error: return SDL_LOG_PRIORITY_ERROR;
    case LogLevel::Off: break;
  }
  // Above every priority our lines use: nothing of ours passes.
  return SDL_LOG_PRIORITY_CRITICAL;
}

#if !defined(__ANDROID__)
// SDL's own desktop output puts "INFO: " before every line; ours are already tagged and leveled.
// Lines of SDL's other categories keep a tag of their own.
void SDLCALL WriteToStandardError(void*, int category, SDL_LogPriority priority, const char* message) {
  if (category == kCategory) {
    std::fprintf(stderr, "%s\n", message);
  } else {
    const char* level = priority >= SDL_LOG_PRIORITY_ERROR ? "error" : priority == SDL_LOG_PRIORITY_WARN ? "warning" : "info";
    std::fprintf(stderr, "[sdl] %s: %s\n", level, message);
  }
}
#endif

void Connect() {
#if !defined(__ANDROID__)
  static std::once_flag once;
  std::call_once(once, [] { SDL_LogSetOutputFunction(WriteToStandardError, nullptr); });
#endif
  // SDL_Quit puts the priorities back to SDL's defaults: the level is ours to keep.
  if (SDL_LogGetPriority(kCategory) != PriorityOf(gLevel)) SDL_LogSetPriority(kCategory, PriorityOf(gLevel));
}

}  // namespace

std::string Log::FormatParts(std::string_view pattern, const std::vector<std::string>& parts) {
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      size_t close = pattern.find('}', i);
      if (close != std::string_view::npos && close > i + 1) {
        std::string_view digits = pattern.substr(i + 1, close - i - 1);
        bool numeric = digits.find_first_not_of("0123456789") == std::string_view::npos;
        if (numeric) {
          size_t index = std::stoul(std::string(digits));
          if (index < parts.size()) {
            out += parts[index];
            i = close;
            continue;
          }
        }
      }
    }
    out += pattern[i];
  }
  return out;
}

void Log::Write(LogLevel level, std::string_view tag, std::string text) {
  if (level == LogLevel::Off) return;
  {
    std::lock_guard<std::mutex> guard(gCaptureLock);
    if (gCapture) gCapture->push_back({level, std::string(tag), text});
  }
  Connect();
  SDL_LogMessage(kCategory, PriorityOf(level), "[%.*s] %s: %s", static_cast<int>(tag.size()), tag.data(),
                 LevelName(level), text.c_str());
}

void Log::SetLevel(LogLevel level) {
  gLevel = level;
  Connect();
  SDL_LogSetPriority(kCategory, PriorityOf(level));
}
LogLevel Log::GetLevel() { return gLevel; }

bool Log::ParseLevel(std::string_view name, LogLevel& out) {
  if (name == "info") out = LogLevel::Info;
  else if (name == "warning") out = LogLevel::Warning;
  else if (name == "error") out = LogLevel::Error;
  else if (name == "off") out = LogLevel::Off;
  else return false;
  return true;
}

void Log::StartCapture(std::vector<Line>* sink) {
  std::lock_guard<std::mutex> guard(gCaptureLock);
  gCapture = sink;
}
void Log::StopCapture() {
  std::lock_guard<std::mutex> guard(gCaptureLock);
  gCapture = nullptr;
}

}  // namespace engine
