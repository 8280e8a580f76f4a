// The shared random source, noise, rounding, number text and log message formatting.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"

using namespace engine;

namespace {

// Random keeps one state for the whole process. Each test seeds it before drawing, and TearDown
// puts back a fixed seed, so a later test that draws without seeding gets the same values
// whichever of these ran last.
class RandomTest : public ::testing::Test {
 protected:
  void TearDown() override { Random::Seed(0x5EED); }
};

TEST_F(RandomTest, IntegerRangeNeverReturnsItsMaximum) {
  // The range is half open, so it holds max - min values: [-3, 3) gives the six values -3 to 2.
  struct Case { int min, max; int drawn; };  // drawn: how many values the range holds
  const Case cases[] = {{0, 2, 2}, {-3, 3, 6}, {7, 8, 1}, {-10, -7, 3}};
  Random::Seed(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << ")");
    std::set<int> seen;
    // With at most six values, missing one in 2000 draws is next to impossible, and the fixed seed
    // makes the outcome repeatable.
    for (int i = 0; i < 2000; ++i) {
      int v = Random::Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      seen.insert(v);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), c.drawn);  // every value inside does come out
  }
  // The width of this range, 2^32 - 1, does not fit in an int, so plain int arithmetic on max -
  // min would overflow.
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
  }
}

TEST_F(RandomTest, EmptyRangesGiveTheirMinimumAndStillDraw) {
  // Seeding also sets the draw count back to zero, so the count below covers just these three
  // calls.
  Random::Seed(3);
  EXPECT_EQ(Random::Range(5, 5), 5);
  // A reversed int range gives its first argument, while the float overload spreads its values
  // between the two ends.
  EXPECT_EQ(Random::Range(5, 3), 5);
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
  // Draws stay in step whatever the ranges are, so a seeded run replays the same way.
  EXPECT_EQ(Random::Draws(), 3u);
}

TEST_F(RandomTest, FloatRangeIncludesBothEnds) {
  Random::Seed(11);
  // 200 million draws are about 12 times the 2^24 possible values, so the chance of missing a
  // given end is around e^-12. The loop stops as soon as both ends have been seen.
  bool sawZero = false, sawOne = false;
  // 24 bits per value: each end turns up about once in 16 million draws.
  for (long i = 0; i < 200'000'000L && !(sawZero && sawOne); ++i) {
    float v = Random::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    sawZero |= v == 0.0f;
    sawOne |= v == 1.0f;
  }
  EXPECT_TRUE(sawZero);
  EXPECT_TRUE(sawOne);
  for (int i = 0; i < 1000; ++i) {
    float v = Random::Range(1.0f, 3.0f);
    ASSERT_GE(v, 1.0f);
    ASSERT_LE(v, 3.0f);
    float r = Random::Range(3.0f, 1.0f);  // reversed ends: still between them
    ASSERT_GE(r, 1.0f);
    ASSERT_LE(r, 3.0f);
  }
}

TEST_F(RandomTest, SeedingReplaysTheSameSequence) {
  // Even steps draw an int and odd steps a float, so both overloads must take their values from
  // the same sequence. Ints below 1000 are exact as floats, which allows the exact comparison.
  auto draw = [] {
    std::vector<float> v;
    for (int i = 0; i < 20; ++i) v.push_back(i % 2 ? Random::Range(0.0f, 10.0f) : static_cast<float>(Random::Range(0, 1000)));
    return v;
  };
  Random::Seed(42);
  auto a = draw();
  Random::Seed(42);
  EXPECT_EQ(draw(), a);
  // 40 values have been drawn by now, but the second Seed restarted the count.
  EXPECT_EQ(Random::Draws(), 20u);
  Random::Seed(43);
  EXPECT_NE(draw(), a);
}

TEST(NoiseTest, PerlinNoiseStaysInsideZeroToOne) {
  // Gradient noise is zero at whole-number coordinates, which lands on 0.5 once moved to the range
  // 0 to 1.
  EXPECT_FLOAT_EQ(PerlinNoise(0, 0), 0.5f);
  EXPECT_FLOAT_EQ(PerlinNoise(3, -7), 0.5f);
  // The two start at the opposite ends, so the samples pull them apart. The path runs from (-50,
  // 20) to about (98, -65) and so crosses both signs on each axis.
  float lo = 1, hi = 0;
  for (int i = 0; i < 4000; ++i) {
    float x = -50 + i * 0.0371f, y = 20 - i * 0.0213f;
    float n = PerlinNoise(x, y);
    ASSERT_GE(n, 0.0f);
    ASSERT_LE(n, 1.0f);
    lo = std::min(lo, n);
    hi = std::max(hi, n);
    // Continuous: a tiny step changes it only a little.
    ASSERT_NEAR(PerlinNoise(x + 1e-3f, y), n, 0.01f);
  }
  EXPECT_LT(lo, 0.3f);  // and it does vary
  EXPECT_GT(hi, 0.7f);
  EXPECT_EQ(PerlinNoise(1.3f, 2.7f), PerlinNoise(1.3f, 2.7f));
}

TEST(NumberTest, RoundHalfToEvenTable) {
  struct Case { float v; int expected; };
  // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, while the floats just beside 2.5
  // go to the nearest number. 0.49999997 and 8388609 catch an implementation that adds 0.5 and
  // takes the floor: in float the sums round up to 1 and 8388610.
  const Case cases[] = {
      {0.5f, 0},   {1.5f, 2},    {2.5f, 2},        {3.5f, 4},       {-0.5f, 0},      {-1.5f, -2},
      {-2.5f, -2}, {2.4999998f, 2}, {2.5000002f, 3}, {0.49999997f, 0}, {7.0f, 7},      {-7.2f, -7},
      {22.5f, 22}, {1e7f + 1, 10000001}, {8388609.0f, 8388609},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundHalfToEven(c.v), c.expected) << "value " << c.v;
}

TEST(NumberTest, ShortestDecimalTable) {
  struct Case { float v; const char* text; };
  // Values are written without an exponent, and negative zero loses its sign. Floats near
  // 123456789 are 8 apart, so the text shows the one actually stored, 123456792.
  const Case cases[] = {
      {12, "12"},       {12.5f, "12.5"},  {0.1f, "0.1"},          {-3.25f, "-3.25"},  {0, "0"},
      {-0.0f, "0"},     {1.0f / 3, "0.33333334"}, {1e6f, "1000000"}, {123456789.0f, "123456792"},
      {0.0001f, "0.0001"}, {1.5e-7f, "0.00000015"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShortestDecimal(c.v), c.text) << "value " << c.v;
}

TEST(LogTest, NumberedPlaceholdersTable) {
  struct Case { std::string got, expected; };
  // Placeholder numbers count from zero and may repeat or come in any order. One that has no
  // argument, is not a number or is not closed stays in the text as it was.
  const Case cases[] = {
      {Log::Format("My current level in GAME is {0}", 3), "My current level in GAME is 3"},
      {Log::Format("{1} before {0}, {1} again", "a", 2.5), "2.5 before a, 2.5 again"},
      {Log::Format("missing {2} stays", 1), "missing {2} stays"},
      {Log::Format("not a number {x} or {} stays", 1), "not a number {x} or {} stays"},
      {Log::Format("unclosed {0", 1), "unclosed {0"},
      {Log::Format("{0}{0}", std::string("ab")), "abab"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(LogTest, CaptureTakesEveryLevelWithItsTag) {
  std::vector<Log::Line> lines;
  Log::StartCapture(&lines);
  LogLevel before = Log::GetLevel();
  Log::SetLevel(LogLevel::Off);  // printing off: the capture still sees every line
  Log::Info("game", "level {0}", 4);
  Log::Warning("save", "kept {0}", "cards.json");
  Log::Error("data", "bad");
  // The level and the capture are put back before the first ASSERT, which returns from the test at
  // once. Otherwise a failure would leave printing off and the log writing into a destroyed
  // vector.
  Log::SetLevel(before);
  Log::StopCapture();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].level, LogLevel::Info);
  EXPECT_EQ(lines[0].text, "level 4");
  EXPECT_EQ(lines[1].tag, "save");
  EXPECT_EQ(lines[1].text, "kept cards.json");
  EXPECT_EQ(lines[2].level, LogLevel::Error);

  // Level names are case sensitive. For refused names the level is only a filler and is not
  // compared.
  struct Case { const char* name; bool ok; LogLevel level; };
  for (Case c : {Case{"info", true, LogLevel::Info}, Case{"warning", true, LogLevel::Warning},
                 Case{"error", true, LogLevel::Error}, Case{"off", true, LogLevel::Off},
                 Case{"Info", false, LogLevel::Info}, Case{"", false, LogLevel::Info}}) {
    LogLevel got = LogLevel::Info;
    EXPECT_EQ(Log::ParseLevel(c.name, got), c.ok) << c.name;
    if (c.ok) {
      EXPECT_EQ(got, c.level) << c.name;
    }
  }
}

}  // namespace
