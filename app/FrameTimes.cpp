#include "app/FrameTimes.h"

#include <algorithm>
#include <string>

namespace app {
namespace {

float Ms(FrameTimes::Clock::duration d) { return std::chrono::duration<float, std::milli>(d).count(); }

// Nearest-rank figures of a copy of the times, as members named `prefix` + Median, P99, Max.
void Figures(std::vector<float> ms, const std::string& prefix, engine::Json& out) {
  std::sort(ms.begin(), ms.end());
  auto rank = [&](double q) {
    return ms.empty() ? 0.0f : ms[static_cast<size_t>(q * static_cast<double>(ms.size() - 1) + 0.5)];
  };
  out[prefix + "Median"] = rank(0.5);
  out[prefix + "P99"] = rank(0.99);
  out[prefix + "Max"] = ms.empty() ? 0.0f : ms.back();
}

}  // namespace

void FrameTimes::Add(Clock::duration update, Clock::duration draw) {
  update_.push_back(Ms(update));
  draw_.push_back(Ms(draw));
}

void FrameTimes::Report(engine::Json& out) const {
  Figures(update_, "updateMs", out);
  Figures(draw_, "drawMs", out);
}

}  // namespace app
