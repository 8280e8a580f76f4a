#include "platform/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
LogLevel gLevel = LogLevel::Info;
std::vector<Log::Line>* gCapture = nullptr;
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
  if (gCapture) gCapture->push_back({level, std::string(tag), text});
  if (level < gLevel) return;
  static const char* names[] = {"info", "warning", "error"};
  std::fprintf(stderr, "[%.*s] %s: %s\n", static_cast<int>(tag.size()), tag.data(),
               names[static_cast<int>(level)], text.c_str());
}

void Log::SetLevel(LogLevel level) { gLevel = level; }
LogLevel Log::GetLevel() { return gLevel; }

bool Log::ParseLevel(std::string_view name, LogLevel& out) {
  if (name == "info") out = LogLevel::Info;
  else if (name == "warning") out = LogLevel::Warning;
  else if (name == "error") out = LogLevel::Error;
  else if (name == "off") out = LogLevel::Off;
  else return false;
  return true;
}

void Log::StartCapture(std::vector<Line>* sink) { gCapture = sink; }
void Log::StopCapture() { gCapture = nullptr; }

}  // namespace engine
