/*
 * Checks which addresses OpenUrl passes on to the opener, and how haptic patterns turn into timed
 * pulses, without needing a browser or a rumble device. The address tests replace the opener with
 * a recorder and capture the log, so a call's outcome shows as a recorded address or as a warning.
 * The haptic tests start a pattern with Play, move its clock by hand through Update and compare
 * the issued pulses with the pattern's own list. The opener, the log capture and the haptics state
 * outlive a single test, so the fixtures clear them afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/device/Haptics.h"
#include "platform/device/Url.h"

using namespace engine;

namespace {

// ---- OpenUrl ----

class UrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The opener holds this and the capture holds a pointer to log_, so TearDown has to detach
    // both before the fixture is destroyed. The result is read at each call, which lets a test
    // change openerResult_ after SetUp.
    SetUrlOpenerForTests([this](const std::string& url) {
      opened_.push_back(url);
      return openerResult_;
    });
    Log::StartCapture(&log_);
  }
  void TearDown() override {
    Log::StopCapture();
    SetUrlOpenerForTests(nullptr);
  }
  std::vector<std::string> opened_;
  std::vector<Log::Line> log_;
  bool openerResult_ = true;
};

TEST_F(UrlTest, OnlyWebAddressesWithAHostReachTheBrowser) {
  // The url is a std::string because one case holds a zero byte: 12 characters, the zero and
  // "evil" make 17. A C string would end at the zero and look like a valid address.
  struct Case { std::string url; bool accepted; };
  // The scheme must be exactly http or https in any letter case, followed by "://" and a host. A
  // user name, a port or empty brackets do not count as a host, and spaces and control characters
  // are refused wherever they stand.
  const Case cases[] = {
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM/Store", true},
      {"hTTp://x.y", true},
      {"https://a.b/c?d=e", true},
      {"https://a.b:8443/path#top", true},
      {"http://[::1]:8080/", true},
      {"javascript:alert(1)", false},
      {"JavaScript://example.com/%0Aalert(1)", false},
      {"file:///etc/passwd", false},
      {"https://", false},
      {"https:///path", false},
      {"https://user@/x", false},
      {"https://:443/", false},
      {"http://[]/", false},
      {"ftp://x", false},
      {"httpx://a.b", false},
      {"http:/a.b", false},
      {"https://a.b/c d", false},
      {" https://a.b", false},
      {"https://a.b/\n", false},
      {"https://a.b/\t", false},
      {"https://a.b/\x7f", false},
      {std::string("https://a.b/\0evil", 17), false},
      {"", false},
  };
  for (const Case& c : cases) {
    // PrintToString escapes control characters, so a failing case stays readable.
    SCOPED_TRACE(testing::PrintToString(c.url));
    // SetUp runs once for the whole table, so both records are emptied for each case.
    opened_.clear();
    log_.clear();
    EXPECT_EQ(OpenUrl(c.url), c.accepted);
    if (c.accepted) {
      ASSERT_EQ(opened_.size(), 1u);
      // The address arrives unchanged, with its capital letters kept.
      EXPECT_EQ(opened_[0], c.url);
      EXPECT_TRUE(log_.empty());
    } else {
      EXPECT_TRUE(opened_.empty());
      ASSERT_EQ(log_.size(), 1u);
      EXPECT_EQ(log_[0].level, LogLevel::Warning);
      EXPECT_EQ(log_[0].tag, "url");
      EXPECT_NE(log_[0].text.find("only http and https addresses are allowed"), std::string::npos);
      EXPECT_EQ(log_[0].text.find('\n'), std::string::npos);  // one log line, whatever the input
    }
  }
}

TEST_F(UrlTest, RefusalNamesTheAddress) {
  EXPECT_FALSE(OpenUrl("ftp://x"));
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0].text, "refused to open 'ftp://x': only http and https addresses are allowed");
}

// The opener's false becomes OpenUrl's result, and the address is handed over once, with no second
// try.
TEST_F(UrlTest, OpenerFailureIsReported) {
  openerResult_ = false;
  EXPECT_FALSE(OpenUrl("https://example.com"));
  EXPECT_EQ(opened_.size(), 1u);
}

// ---- Haptics ----

class HapticsTest : public ::testing::Test {
 protected:
  void SetUp() override { Haptics::ClearPlayed(); }
  void TearDown() override {
    // Shutdown drops pulses still waiting but keeps the records, so ClearPlayed has to follow it.
    Haptics::Shutdown();
    Haptics::ClearPlayed();
  }
  // Steps the pattern clock like a 100 fps frame loop.
  static void Run(float seconds) {
    // Adding 0.01f repeatedly gathers rounding error, so the number of steps can be off by one.
    // The tests leave room for that.
    for (float t = 0; t < seconds; t += 0.01f) Haptics::Update(0.01f);
  }
};

TEST_F(HapticsTest, HeadlessInitLogsOnceAndCallsAreStillRecorded) {
  std::vector<Log::Line> log;
  Log::StartCapture(&log);
  Haptics::Init(true);
  Haptics::Init(true);
  Log::StopCapture();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].level, LogLevel::Info);
  EXPECT_EQ(log[0].tag, "haptics");

  // HeavyImpact comes twice to show that the record keeps repeats. No time passes between the
  // calls, yet a pattern that is replaced at once is still listed.
  const std::vector<HapticPattern> order{HapticPattern::HeavyImpact, HapticPattern::Success, HapticPattern::Failure,
                                         HapticPattern::LightImpact, HapticPattern::HeavyImpact};
  for (HapticPattern p : order) Haptics::Play(p);
  EXPECT_EQ(Haptics::Played(), order);
  Haptics::ClearPlayed();
  EXPECT_TRUE(Haptics::Played().empty());
  EXPECT_TRUE(Haptics::IssuedPulses().empty());
}

TEST_F(HapticsTest, DeviceInitWithoutHardwareIsHarmless) {
  Haptics::Init(false);  // no rumble device on a test machine: must fall back, not fail
  Haptics::Play(HapticPattern::Success);
  // 0.3 s is long enough for the second pulse of Success to come due. Pulses are recorded even
  // when no device can play them.
  Run(0.3f);
  EXPECT_EQ(Haptics::IssuedPulses().size(), 2u);
}

TEST_F(HapticsTest, PatternsHaveTheirShapes) {
  const auto& success = Haptics::PatternPulses(HapticPattern::Success);
  const auto& failure = Haptics::PatternPulses(HapticPattern::Failure);
  const auto& light = Haptics::PatternPulses(HapticPattern::LightImpact);
  const auto& heavy = Haptics::PatternPulses(HapticPattern::HeavyImpact);

  ASSERT_EQ(success.size(), 2u);
  EXPECT_EQ(success[0].lengthMs, success[1].lengthMs);
  EXPECT_LE(success[0].lengthMs, 60);  // short
  EXPECT_GT(success[0].strength, light[0].strength);
  EXPECT_LT(success[0].strength, heavy[0].strength);  // medium

  ASSERT_EQ(failure.size(), 3u);
  EXPECT_GT(failure[0].lengthMs, failure[1].lengthMs);  // long-short-long
  EXPECT_GT(failure[2].lengthMs, failure[1].lengthMs);

  ASSERT_EQ(light.size(), 1u);
  ASSERT_EQ(heavy.size(), 1u);
  EXPECT_EQ(light[0].lengthMs, 20);
  EXPECT_EQ(heavy[0].lengthMs, 60);
  EXPECT_LT(light[0].strength, heavy[0].strength);

  for (const auto* pattern : {&success, &failure, &light, &heavy}) {
    const auto& p = *pattern;
    // A first pulse at time 0 is what lets Play issue it at once, without waiting for an Update.
    EXPECT_EQ(p[0].startSeconds, 0.0f);
    for (size_t i = 0; i < p.size(); ++i) {
      EXPECT_GT(p[i].strength, 0.0f);
      EXPECT_LE(p[i].strength, 1.0f);
      // The next pulse starts after this one ends, with a felt gap.
      if (i + 1 < p.size()) {
        // Lengths are in milliseconds and starts in seconds. A 60 ms pulse at 0 needs the next one
        // to start later than 0.09 s.
        EXPECT_GT(p[i + 1].startSeconds, p[i].startSeconds + p[i].lengthMs / 1000.0f + 0.03f);
      }
    }
  }
}

TEST_F(HapticsTest, MultiPulsePatternIsSpreadOverUpdates) {
  Haptics::Play(HapticPattern::Failure);
  ASSERT_EQ(Haptics::IssuedPulses().size(), 1u);  // Play returns after the first pulse only
  const float start = Haptics::IssuedPulses()[0].startSeconds;
  // Steps of zero, negative or NaN time must leave the clock alone. A NaN added to it would make
  // every later due-time comparison false, and the remaining pulses would never come.
  Haptics::Update(0.0f);
  Haptics::Update(-1.0f);
  Haptics::Update(std::nanf(""));
  EXPECT_EQ(Haptics::IssuedPulses().size(), 1u);

  Run(0.6f);
  const auto& pattern = Haptics::PatternPulses(HapticPattern::Failure);
  const auto& issued = Haptics::IssuedPulses();
  ASSERT_EQ(issued.size(), pattern.size());
  for (size_t i = 0; i < issued.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(issued[i].lengthMs, pattern[i].lengthMs);
    EXPECT_EQ(issued[i].strength, pattern[i].strength);
    // Issued pulses carry the running clock's time and pattern pulses count from 0, so the time of
    // the first pulse is taken off. The 1e-4 covers rounding, and 0.011 is one 0.01 s frame plus a
    // little.
    float at = issued[i].startSeconds - start;
    EXPECT_GE(at, pattern[i].startSeconds - 1e-4f);  // never early
    EXPECT_LT(at, pattern[i].startSeconds + 0.011f);  // within one frame of due
  }
  // Played has one entry for each Play call, not for each pulse.
  EXPECT_EQ(Haptics::Played(), std::vector<HapticPattern>{HapticPattern::Failure});
}

TEST_F(HapticsTest, NewPatternReplacesTheOneInProgress) {
  Haptics::Play(HapticPattern::Failure);
  Run(0.05f);
  Haptics::Play(HapticPattern::LightImpact);
  // A full second would also bring out the rest of Failure if it were still queued. The two pulses
  // are the first of Failure and the single one of LightImpact.
  Run(1.0f);
  const auto& issued = Haptics::IssuedPulses();
  ASSERT_EQ(issued.size(), 2u);
  EXPECT_EQ(issued[0].lengthMs, Haptics::PatternPulses(HapticPattern::Failure)[0].lengthMs);
  EXPECT_EQ(issued[1].lengthMs, 20);
}

TEST_F(HapticsTest, LongFrameSkipsToTheLatestDuePulse) {
  Haptics::Play(HapticPattern::Failure);
  Haptics::Update(1.0f);  // e.g. the app was paused: do not fire the missed pulses back to back
  const auto& issued = Haptics::IssuedPulses();
  // The first pulse came from Play and the last from the long Update; the middle one is skipped.
  ASSERT_EQ(issued.size(), 2u);
  EXPECT_EQ(issued[1].lengthMs, Haptics::PatternPulses(HapticPattern::Failure).back().lengthMs);

  Haptics::Shutdown();  // drops anything queued
  Haptics::Play(HapticPattern::Success);
  Haptics::Shutdown();
  Run(0.5f);
  // Two pulses from before plus the first of Success. Shutdown removed the second of Success
  // before it was due.
  EXPECT_EQ(Haptics::IssuedPulses().size(), 3u);
}

}  // namespace
