// The mix limiter: quiet sound passes untouched, loud sums never pass the ceiling, the gain comes
// back after a loud moment, and both channels move together.
#include "platform/audio/Limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using engine::Limiter;
using engine::LimiterSettings;

namespace {

// Feeds made-up interleaved stereo through a limiter that works in place, then measures the buffer
// and the gain it reports. Chord builds the input and Peak finds the loudest sample of either
// channel. The gain lives in the limiter between Process calls, so one test can cut a mix into
// blocks and another can watch the recovery over several buffers.
constexpr int kRate = 44100;
constexpr float kPi = 3.14159265f;

// `voices` sine tones of `amplitude` each (different pitches), summed, stereo.
std::vector<float> Chord(int voices, float amplitude, float seconds) {
  const int frames = static_cast<int>(seconds * kRate);
  std::vector<float> out(static_cast<size_t>(frames) * 2, 0.0f);
  for (int v = 0; v < voices; ++v) {
    // Voices are whole multiples of 110 Hz, all starting at phase zero; seventeen reach 1870 Hz.
    // Their sum cannot pass voices times amplitude, 0.8 for two tones of 0.4.
    float hz = 110.0f * static_cast<float>(v + 1);
    for (int f = 0; f < frames; ++f) {
      float x = amplitude * std::sin(2 * kPi * hz * static_cast<float>(f) / kRate);
      out[2 * f] += x;
      out[2 * f + 1] += x;
    }
  }
  return out;
}

float Peak(const std::vector<float>& s) {
  float p = 0;
  for (float x : s) p = std::max(p, std::abs(x));
  return p;
}

TEST(Limiter, KeepsEveryMixUnderItsCeiling) {
  struct Case { const char* what; int voices; float amplitude; bool limits; };
  const Case cases[] = {
      {"one quiet tone", 1, 0.5f, false},
      {"two cues just under the ceiling together", 2, 0.4f, false},
      {"two full cues", 2, 0.9f, true},
      {"seventeen cues at once", 17, 0.8f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<float> in = Chord(c.voices, c.amplitude, 0.5f);
    std::vector<float> out = in;
    // A new limiter for each case starts without the last one's gain. Half a second is 22050
    // frames: 21 blocks of 1024 and a last one of 546.
    Limiter limiter(LimiterSettings{}, kRate);
    // In device-sized blocks, as the mixer calls it.
    for (size_t at = 0; at < out.size(); at += 2048)
      limiter.Process(out.data() + at, static_cast<int>(std::min<size_t>(1024, (out.size() - at) / 2)), 2);
    EXPECT_LE(Peak(out), LimiterSettings{}.ceiling + 1e-6f);
    if (!c.limits) {
      EXPECT_EQ(out, in) << "a mix under the ceiling passes unchanged";
    } else {
      EXPECT_LT(limiter.gain(), 1.0f);
      EXPECT_GT(Peak(out), 0.8f * LimiterSettings{}.ceiling) << "limited, not silenced";
    }
  }
}

TEST(Limiter, TheGainComesBackAfterALoudMoment) {
  Limiter limiter({.ceiling = 0.9f, .releaseSeconds = 0.1f}, kRate);
  std::vector<float> loud = Chord(6, 0.9f, 0.2f);
  limiter.Process(loud.data(), static_cast<int>(loud.size() / 2), 2);
  ASSERT_LT(limiter.gain(), 0.5f);
  // At 0.3 this tone is under the 0.9 ceiling and needs no reduction, so the change in gain over
  // these 0.05 s, half the release time, is recovery alone.
  std::vector<float> quiet = Chord(1, 0.3f, 0.05f);
  limiter.Process(quiet.data(), static_cast<int>(quiet.size() / 2), 2);
  EXPECT_GT(limiter.gain(), 0.3f) << "recovering";
  EXPECT_LT(limiter.gain(), 0.9f) << "smoothly, not at once";
  std::vector<float> later = Chord(1, 0.3f, 0.6f);  // six release times
  limiter.Process(later.data(), static_cast<int>(later.size() / 2), 2);
  EXPECT_GT(limiter.gain(), 0.99f);
  limiter.Reset();
  EXPECT_FLOAT_EQ(limiter.gain(), 1.0f);
}

TEST(Limiter, BothChannelsShareOneGainAndBadSamplesAreSilenced) {
  Limiter limiter;
  const float inf = std::numeric_limits<float>::infinity();
  // Three left-right pairs: the first is too loud on the left only, the others put a NaN and an
  // infinity beside ordinary right samples.
  std::vector<float> frames = {3.0f, 0.3f, std::nanf(""), 0.2f, inf, -0.1f};
  limiter.Process(frames.data(), 3, 2);
  const float ceiling = LimiterSettings{}.ceiling;
  EXPECT_FLOAT_EQ(frames[0], ceiling);
  // The gain that brings 3.0 down to the ceiling is ceiling / 3. With a ceiling of 0.9 that is
  // 0.3, which takes the right sample from 0.3 to 0.09.
  EXPECT_NEAR(frames[1], 0.3f * ceiling / 3.0f, 1e-6f) << "the quiet channel goes down with the loud one";
  EXPECT_EQ(frames[2], 0.0f);
  EXPECT_EQ(frames[4], 0.0f);
  for (float x : frames) EXPECT_TRUE(std::isfinite(x));
  // Settings that make no sense fall back to the defaults.
  Limiter odd({.ceiling = -1, .releaseSeconds = 0}, 0);
  std::vector<float> big = {5.0f, 5.0f};
  odd.Process(big.data(), 1, 2);
  EXPECT_FLOAT_EQ(big[0], ceiling);
}

}  // namespace
