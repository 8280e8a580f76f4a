#pragma once
// How long the frames of a run took: the update (World::Frame, sound, haptics) and the draw
// (Display::Render), each frame measured apart, for the --report figures.
#include <chrono>
#include <string>
#include <vector>

#include "platform/core/Reflect.h"

namespace app {

/// Wall-clock times of every frame of a run, in milliseconds.
class FrameTimes {
 public:
  using Clock = std::chrono::steady_clock;

  /// Records one frame's update and draw times.
  void Add(Clock::duration update, Clock::duration draw);
  /// Adds "updateMsMedian", "updateMsP99", "updateMsMax" and the same three "drawMs..." members
  /// (milliseconds; zeros before any frame). Flat members: the report stays one plain object.
  void Report(engine::Json& out) const;
  /// Whether a report member is one of those figures: they measure the machine, not the game,
  /// so a replay is compared without them.
  static bool IsFigure(const std::string& reportKey) {
    return reportKey.rfind("updateMs", 0) == 0 || reportKey.rfind("drawMs", 0) == 0;
  }

 private:
  std::vector<float> update_, draw_;
};

}  // namespace app
