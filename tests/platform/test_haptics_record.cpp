// The record of vibrations played stays bounded however long the run: the newest are kept.
#include <gtest/gtest.h>

#include "platform/device/Haptics.h"

using namespace engine;

// Plays patterns well past the record limit and checks that both records keep just their newest
// entries. The static calls share one record, so it is cleared before and after.
TEST(HapticsRecord, ALongRunKeepsOnlyTheNewestPatternsAndPulses) {
  Haptics::ClearPlayed();
  Haptics::Init(true);
  const int plays = static_cast<int>(Haptics::kRecordLimit) * 4 + 3;
  for (int i = 0; i < plays; ++i) {
    Haptics::Play(i % 2 ? HapticPattern::HeavyImpact : HapticPattern::LightImpact);
    Haptics::Update(1.0f);
  }
  Haptics::Play(HapticPattern::Success);
  ASSERT_EQ(Haptics::Played().size(), Haptics::kRecordLimit);
  EXPECT_EQ(Haptics::Played().back(), HapticPattern::Success);
  // With a limit of L the loop ends at i = 4L + 2 and Success takes one more place, so the front
  // is play 3L + 4: even, and so a light impact, when L is even.
  EXPECT_EQ(Haptics::Played().front(), HapticPattern::LightImpact) << "the oldest kept follows the order played";
  ASSERT_EQ(Haptics::IssuedPulses().size(), Haptics::kRecordLimit);
  EXPECT_FLOAT_EQ(Haptics::IssuedPulses().back().strength, 0.5f) << "the success pattern's first pulse is the newest";
  const auto& pulses = Haptics::IssuedPulses();
  EXPECT_FLOAT_EQ(pulses.back().startSeconds - pulses[pulses.size() - 2].startSeconds, 1.0f)
      << "the last heavy impact came a second before it";
  Haptics::ClearPlayed();
  EXPECT_TRUE(Haptics::Played().empty());
  Haptics::Shutdown();
}
