// The log goes through SDL_Log, at the line's priority, so it reaches the platform's log (logcat
// on Android); the level chosen (--log-level) is SDL's priority of the application category.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"

using namespace engine;

namespace {

struct Seen { int category; SDL_LogPriority priority; std::string message; };

class SdlLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    before_ = Log::GetLevel();
    Log::SetLevel(before_);  // our desktop output is in place before the test looks past it
    SDL_LogGetOutputFunction(&previous_, &previousData_);
    SDL_LogSetOutputFunction(
        [](void* me, int category, SDL_LogPriority priority, const char* message) {
          static_cast<SdlLogTest*>(me)->seen_.push_back({category, priority, message});
        },
        this);
  }
  void TearDown() override {
    Log::SetLevel(before_);
    SDL_LogSetOutputFunction(previous_, previousData_);
  }
  SDL_LogOutputFunction previous_ = nullptr;
  void* previousData_ = nullptr;
  LogLevel before_ = LogLevel::Info;
  std::vector<Seen> seen_;
};

TEST_F(SdlLogTest, LinesReachSdlTaggedAtTheirPriority) {
  Log::Info("scene", "loading {0}", "scenes/battle.json");
  Log::Warning("save", "kept");
  Log::Error("data", "bad");
  ASSERT_EQ(seen_.size(), 3u);
  EXPECT_EQ(seen_[0].category, SDL_LOG_CATEGORY_APPLICATION);
  EXPECT_EQ(seen_[0].priority, SDL_LOG_PRIORITY_INFO);
  EXPECT_EQ(seen_[0].message, "[scene] info: loading scenes/battle.json");
  EXPECT_EQ(seen_[1].priority, SDL_LOG_PRIORITY_WARN);
  EXPECT_EQ(seen_[1].message, "[save] warning: kept");
  EXPECT_EQ(seen_[2].priority, SDL_LOG_PRIORITY_ERROR);
  EXPECT_EQ(seen_[2].message, "[data] error: bad");
}

TEST_F(SdlLogTest, TheLevelIsSdlsPriorityAndTheCaptureStillSeesEverything) {
  struct Case { LogLevel level; size_t printed; };
  for (Case c : {Case{LogLevel::Info, 3}, Case{LogLevel::Warning, 2}, Case{LogLevel::Error, 1}, Case{LogLevel::Off, 0}}) {
    seen_.clear();
    std::vector<Log::Line> captured;
    Log::StartCapture(&captured);
    Log::SetLevel(c.level);
    Log::Info("t", "i");
    Log::Warning("t", "w");
    Log::Error("t", "e");
    Log::StopCapture();
    EXPECT_EQ(seen_.size(), c.printed) << static_cast<int>(c.level);
    EXPECT_EQ(captured.size(), 3u);
  }
  // SDL_Quit would put the category back to SDL's default: the level still holds afterwards.
  Log::SetLevel(LogLevel::Error);
  SDL_LogResetPriorities();
  seen_.clear();
  Log::Info("t", "hidden");
  EXPECT_TRUE(seen_.empty());
}

}  // namespace
