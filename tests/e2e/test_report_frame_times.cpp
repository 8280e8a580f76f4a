// The --report line carries the run's frame times: median, 99th percentile and longest frame of
// the update and of the draw, in milliseconds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace {

nlohmann::json ReportOf(const std::string& args) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("throne-frames-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::string cmd = std::string(THRONE_ARCHER_BIN) + " --headless --report --log-level error --data-dir '" +
                    dir.string() + "' " + args + " 2>/dev/null";
  std::string out;
  if (FILE* p = ::popen(cmd.c_str(), "r")) {
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    ::pclose(p);
  }
  std::filesystem::remove_all(dir);
  auto line = out.rfind('{');
  return line == std::string::npos ? nlohmann::json() : nlohmann::json::parse(out.substr(line), nullptr, false);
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
