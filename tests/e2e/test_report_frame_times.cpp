// The --report line carries the run's frame times: median, 99th percentile and longest frame of
// the update and of the draw, in milliseconds.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/GameRun.h"

namespace {

nlohmann::json ReportOf(const std::string& args) {
  e2e::TempDir save("frame-times");
  return e2e::RunGame(save / "save", args).report;
}

TEST(ReportFrameTimes, EveryRunReportsItsUpdateAndDrawTimes) {
  for (const char* args : {"--scene battle --frames 120 --seed 2 --set-pref Tutorial=1", "--frames 0"}) {
    SCOPED_TRACE(args);
    nlohmann::json r = ReportOf(args);
    ASSERT_TRUE(r.is_object());
    for (const char* part : {"updateMs", "drawMs"}) {
      std::string p = part;
      ASSERT_TRUE(r[p + "Median"].is_number() && r[p + "P99"].is_number() && r[p + "Max"].is_number()) << p;
      double median = r[p + "Median"], p99 = r[p + "P99"], longest = r[p + "Max"];
      EXPECT_GE(median, 0) << p;
      EXPECT_LE(median, p99) << p;
      EXPECT_LE(p99, longest) << p;
    }
  }
  // A battle's frames do work: the longest update is above zero.
  EXPECT_GT(ReportOf("--scene battle --frames 120 --seed 2 --set-pref Tutorial=1")["updateMsMax"].get<double>(), 0);
}

}  // namespace
