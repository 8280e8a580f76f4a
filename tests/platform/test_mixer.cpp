/*
 * Drives the static Mixer mostly through its silent backend, where Advance(seconds) moves the
 * clock and a voice's end can be placed between two checks. Mixer state is shared by the whole
 * process, so the fixture shuts it down before and after each test and starts it again with one
 * clip of one second. Refused calls are recognised by their return values and by counting the
 * lines Log captures. The last test stands outside the fixture, opens SDL's disk driver through
 * Init(false) and cleans up after itself.
 */
#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"

using engine::Log;
using engine::Mixer;
using engine::Pcm;

namespace {

// The sample count is seconds times rate, rounded to the nearest so that a float product just
// under a whole number does not lose a sample: Clip(0.5f, 22050) holds 11025 samples.
Pcm Clip(float seconds, int rate = 44100) {
  Pcm p;
  p.sampleRate = rate;
  p.samples.assign(static_cast<size_t>(std::lround(seconds * rate)), 1000);
  return p;
}

class MixerSilent : public ::testing::Test {
 protected:
  void SetUp() override {
    // A mixer left running would keep its clips through Init, and adding "one_second" again would
    // then be refused as a duplicate.
    Mixer::Shutdown();
    ASSERT_TRUE(Mixer::Init(true));
    oneSecond = Mixer::AddClip("one_second", Clip(1.0f));
    // Valid ids start at 0 and a refused clip gives -1. A failed ASSERT here keeps the test body
    // from running.
    ASSERT_GE(oneSecond, 0);
  }
  void TearDown() override {
    // Some tests end while capturing into a local vector that is gone by now, so the capture stops
    // before Shutdown can log anything.
    Log::StopCapture();
    Mixer::Shutdown();
  }
  int oneSecond = -1;
};

TEST_F(MixerSilent, InitChoosesTheSilentBackendAndSaysSoOnce) {
  // Undoes the fixture's Init, so that the one below really starts the mixer while its log line is
  // captured.
  Mixer::Shutdown();
  std::vector<Log::Line> lines;
  Log::StartCapture(&lines);
  EXPECT_TRUE(Mixer::Init(true));
  Log::StopCapture();
  EXPECT_TRUE(Mixer::IsInitialized());
  EXPECT_TRUE(Mixer::IsSilent());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].tag, "audio");
  // A second Init keeps the backend and the clips.
  int clip = Mixer::AddClip("kept", Clip(0.5f));
  // Asks for a device on purpose: had this call taken effect, IsSilent would be able to change.
  EXPECT_FALSE(Mixer::Init(false));
  EXPECT_TRUE(Mixer::IsSilent());
  EXPECT_EQ(Mixer::FindClip("kept"), clip);
}

TEST_F(MixerSilent, NonLoopingVoiceStopsWhenItsClipEnds) {
  int v = Mixer::CreateVoice();
  ASSERT_GE(v, 0);
  EXPECT_FALSE(Mixer::IsPlaying(v));
  Mixer::Play(v, oneSecond, false);
  EXPECT_TRUE(Mixer::IsPlaying(v));
  // The position goes 0.6, 0.9, 1.1 s. The steps stay clear of 1.0, so float rounding does not
  // decide the result.
  Mixer::Advance(0.6f);
  EXPECT_TRUE(Mixer::IsPlaying(v));
  Mixer::Advance(0.3f);
  EXPECT_TRUE(Mixer::IsPlaying(v));
  Mixer::Advance(0.2f);
  EXPECT_FALSE(Mixer::IsPlaying(v));
  // Exactly the clip length ends it too.
  Mixer::Play(v, oneSecond, false);
  Mixer::Advance(1.0f);
  EXPECT_FALSE(Mixer::IsPlaying(v));
}

TEST_F(MixerSilent, LoopingVoicePlaysUntilStopped) {
  int v = Mixer::CreateVoice();
  Mixer::Play(v, oneSecond, true);
  // 20 steps of 0.7 s make 14 s, so the one-second clip wraps many times, often in the middle of a
  // step.
  for (int i = 0; i < 20; ++i) Mixer::Advance(0.7f);
  EXPECT_TRUE(Mixer::IsPlaying(v));
  Mixer::Stop(v);
  EXPECT_FALSE(Mixer::IsPlaying(v));
  Mixer::Advance(0.1f);
  EXPECT_FALSE(Mixer::IsPlaying(v));
  // Playing it once after looping plays it once.
  Mixer::Play(v, oneSecond, false);
  // At 1.5 s the voice would still be playing if the loop flag of the earlier Play had stuck.
  Mixer::Advance(1.5f);
  EXPECT_FALSE(Mixer::IsPlaying(v));
}

TEST_F(MixerSilent, PlayRestartsFromTheStartAndIsCounted) {
  int v = Mixer::CreateVoice();
  EXPECT_EQ(Mixer::PlayCount(v), 0);
  Mixer::Play(v, oneSecond, false);
  Mixer::Advance(0.8f);
  Mixer::Play(v, oneSecond, false);
  // Without a restart the position would be 0.8 + 0.5 = 1.3 s, past the end. Restarted, it is 0.5
  // s, and the next 0.6 s ends it at 1.1 s.
  Mixer::Advance(0.5f);
  EXPECT_TRUE(Mixer::IsPlaying(v)) << "the second Play must start the clip over";
  Mixer::Advance(0.6f);
  EXPECT_FALSE(Mixer::IsPlaying(v));
  EXPECT_EQ(Mixer::PlayCount(v), 2);

  // A restart can switch clip and loop mode.
  int half = Mixer::AddClip("half", Clip(0.5f));
  Mixer::Play(v, oneSecond, true);
  Mixer::Advance(0.9f);
  Mixer::Play(v, half, false);
  // Passes the end of the half-second clip. A kept loop flag would leave the voice playing; the
  // count below is two earlier plays plus these two.
  Mixer::Advance(0.6f);
  EXPECT_FALSE(Mixer::IsPlaying(v));
  EXPECT_EQ(Mixer::PlayCount(v), 4);
}

TEST_F(MixerSilent, MutedVoiceKeepsItsTimeline) {
  int muted = Mixer::CreateVoice();
  int loud = Mixer::CreateVoice();
  Mixer::SetMuted(muted, true);
  EXPECT_TRUE(Mixer::IsMuted(muted));
  EXPECT_FALSE(Mixer::IsMuted(loud));
  Mixer::Play(muted, oneSecond, false);
  Mixer::Play(loud, oneSecond, false);
  Mixer::Advance(0.5f);
  EXPECT_TRUE(Mixer::IsPlaying(muted));
  // Switching mute in mid-clip must not move the position: both voices still end together at 0.5 +
  // 0.6 = 1.1 s.
  Mixer::SetMuted(muted, false);
  EXPECT_FALSE(Mixer::IsMuted(muted));
  Mixer::SetMuted(muted, true);
  Mixer::Advance(0.6f);
  EXPECT_FALSE(Mixer::IsPlaying(muted));
  EXPECT_FALSE(Mixer::IsPlaying(loud));
  // Mute survives Play and Stop: it belongs to the voice, not the playback.
  Mixer::Play(muted, oneSecond, true);
  Mixer::Stop(muted);
  EXPECT_TRUE(Mixer::IsMuted(muted));
  // Volume is separate from mute.
  Mixer::SetVolume(muted, 0.0f);
  Mixer::SetMuted(muted, false);
  // IsMuted reports the flag and not whether the voice can be heard: here the volume is still 0.
  EXPECT_FALSE(Mixer::IsMuted(muted));
}

TEST_F(MixerSilent, PauseAllFreezesEveryVoice) {
  int a = Mixer::CreateVoice();
  int b = Mixer::CreateVoice();
  Mixer::Play(a, oneSecond, false);
  Mixer::Play(b, oneSecond, true);
  Mixer::Advance(0.5f);
  Mixer::PauseAll(true);
  EXPECT_TRUE(Mixer::IsPaused());
  // Ten seconds would end voice a if time counted. It stays at 0.5 s instead.
  Mixer::Advance(10.0f);
  EXPECT_TRUE(Mixer::IsPlaying(a)) << "a paused voice is still playing, just not moving";
  EXPECT_TRUE(Mixer::IsPlaying(b));
  // A voice started while paused waits too.
  int c = Mixer::CreateVoice();
  Mixer::Play(c, oneSecond, false);
  Mixer::Advance(5.0f);
  EXPECT_TRUE(Mixer::IsPlaying(c));
  Mixer::PauseAll(false);
  EXPECT_FALSE(Mixer::IsPaused());
  // Voice a reaches 1.1 s and ends, while c counts from the end of the pause: 0.6 s here, then 1.1
  // s after the next step.
  Mixer::Advance(0.6f);
  EXPECT_FALSE(Mixer::IsPlaying(a));
  EXPECT_TRUE(Mixer::IsPlaying(b));
  EXPECT_TRUE(Mixer::IsPlaying(c));
  Mixer::Advance(0.5f);
  EXPECT_FALSE(Mixer::IsPlaying(c));
  EXPECT_TRUE(Mixer::IsPlaying(b));
}

TEST_F(MixerSilent, StopOnlyCutsItsOwnVoice) {
  int a = Mixer::CreateVoice();
  int b = Mixer::CreateVoice();
  Mixer::Play(a, oneSecond, true);
  Mixer::Play(b, oneSecond, true);
  Mixer::Stop(a);
  EXPECT_FALSE(Mixer::IsPlaying(a));
  EXPECT_TRUE(Mixer::IsPlaying(b));
  Mixer::DestroyVoice(b);
  EXPECT_FALSE(Mixer::IsPlaying(a));
}

TEST_F(MixerSilent, ClipsAreFoundByNameAndKnowTheirLength) {
  int shortClip = Mixer::AddClip("short", Clip(0.5f, 22050));
  ASSERT_GE(shortClip, 0);
  EXPECT_NE(shortClip, oneSecond);
  EXPECT_EQ(Mixer::FindClip("short"), shortClip);
  EXPECT_EQ(Mixer::FindClip("one_second"), oneSecond);
  EXPECT_EQ(Mixer::FindClip("nothing"), -1);
  EXPECT_FLOAT_EQ(Mixer::ClipSeconds(shortClip), 0.5f);
  EXPECT_FLOAT_EQ(Mixer::ClipSeconds(oneSecond), 1.0f);
  EXPECT_FLOAT_EQ(Mixer::ClipSeconds(99), 0.0f);

  // The clip length counts in its own sample rate.
  int v = Mixer::CreateVoice();
  Mixer::Play(v, shortClip, false);
  // 11025 samples at 22050 Hz last 0.5 s. Counted at 44100 Hz they would end at 0.25 s, before
  // this check.
  Mixer::Advance(0.45f);
  EXPECT_TRUE(Mixer::IsPlaying(v));
  Mixer::Advance(0.1f);
  EXPECT_FALSE(Mixer::IsPlaying(v));
}

TEST_F(MixerSilent, BadClipsAndIdsAreRefusedWithAnError) {
  std::vector<Log::Line> lines;
  // Clears the lines after each check, so the next count covers just the calls made since. Lookups
  // in between, such as FindClip on an unknown name, must therefore log nothing.
  auto expectOneAudioError = [&](const char* what) {
    ASSERT_EQ(lines.size(), 1u) << what;
    EXPECT_EQ(lines[0].tag, "audio") << what;
    EXPECT_EQ(lines[0].level, engine::LogLevel::Error) << what;
    lines.clear();
  };
  Log::StartCapture(&lines);
  EXPECT_EQ(Mixer::AddClip("one_second", Clip(0.5f)), -1);
  expectOneAudioError("duplicate name");
  EXPECT_FLOAT_EQ(Mixer::ClipSeconds(oneSecond), 1.0f) << "the first clip of that name stays";
  EXPECT_EQ(Mixer::AddClip("empty", Pcm{}), -1);
  expectOneAudioError("empty clip");
  EXPECT_EQ(Mixer::FindClip("empty"), -1);
  Pcm badRate = Clip(0.1f);
  badRate.sampleRate = 0;
  EXPECT_EQ(Mixer::AddClip("bad_rate", badRate), -1);
  expectOneAudioError("bad rate");

  int v = Mixer::CreateVoice();
  Mixer::Play(v, 42, false);
  expectOneAudioError("unknown clip");
  EXPECT_FALSE(Mixer::IsPlaying(v));
  EXPECT_EQ(Mixer::PlayCount(v), 0) << "a refused Play did not start anything";
  Mixer::Play(1234, oneSecond, false);
  expectOneAudioError("unknown voice");
  Mixer::SetMuted(-1, true);
  expectOneAudioError("negative voice");
}

TEST_F(MixerSilent, DestroyedVoiceIdsAreNeverReused) {
  int a = Mixer::CreateVoice();
  Mixer::Play(a, oneSecond, true);
  Mixer::DestroyVoice(a);
  int b = Mixer::CreateVoice();
  EXPECT_NE(a, b);
  std::vector<Log::Line> lines;
  Log::StartCapture(&lines);
  EXPECT_FALSE(Mixer::IsPlaying(a));
  Mixer::Play(a, oneSecond, false);
  Log::StopCapture();
  // One line for asking about the dead id and one for trying to play it.
  EXPECT_EQ(lines.size(), 2u);
  EXPECT_FALSE(Mixer::IsPlaying(b)) << "a stale id must not reach the new voice";
  EXPECT_EQ(Mixer::PlayCount(b), 0);
}

TEST_F(MixerSilent, ShutdownForgetsEverything) {
  int v = Mixer::CreateVoice();
  Mixer::Play(v, oneSecond, true);
  // Left paused so that the Init further down shows Shutdown resets the pause as well.
  Mixer::PauseAll(true);
  Mixer::Shutdown();
  EXPECT_FALSE(Mixer::IsInitialized());
  // IsSilent is false on a stopped mixer too, so false alone does not mean that a device is open.
  EXPECT_FALSE(Mixer::IsSilent());
  std::vector<Log::Line> lines;
  Log::StartCapture(&lines);
  EXPECT_EQ(Mixer::CreateVoice(), -1);
  EXPECT_EQ(Mixer::AddClip("late", Clip(0.1f)), -1);
  Log::StopCapture();
  EXPECT_EQ(lines.size(), 2u);
  ASSERT_TRUE(Mixer::Init(true));
  EXPECT_EQ(Mixer::FindClip("one_second"), -1);
  EXPECT_FALSE(Mixer::IsPaused());
}

TEST_F(MixerSilent, NegativeAdvanceIsIgnored) {
  int v = Mixer::CreateVoice();
  Mixer::Play(v, oneSecond, false);
  Mixer::Advance(0.9f);
  std::vector<Log::Line> lines;
  Log::StartCapture(&lines);
  // If this counted, the voice would be at -4.1 s and still playing after the next step. Ignored,
  // it goes from 0.9 to 1.1 s and ends.
  Mixer::Advance(-5.0f);
  Log::StopCapture();
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_TRUE(Mixer::IsPlaying(v));
  Mixer::Advance(0.2f);
  EXPECT_FALSE(Mixer::IsPlaying(v));
}

// With SDL's disk audio driver a real device opens and its own clock drives the state; the same
// rules must hold there. Skipped where no device at all can be opened.
TEST(MixerDevice, KeepsTheSameStateThroughSdlMixer) {
  Mixer::Shutdown();
  // Other code in the process may already hold SDL audio, so the end of the test compares with
  // this state and not with zero.
  const Uint32 audioBefore = SDL_WasInit(SDL_INIT_AUDIO);
  // (SDL's dummy driver gets the silent backend.)
  const std::string capture = (std::filesystem::temp_directory_path() / "throne-mixer-device.raw").string();
  // Both variables must be set before Init, because SDL reads them when it opens the audio device.
  SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
  SDL_setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
  Mixer::Init(false);
  // SDL has read the driver name by now. Audio started later in this process gets the dummy driver
  // and does not write to the capture file.
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (Mixer::IsSilent()) {
    Mixer::Shutdown();
    GTEST_SKIP() << "no audio device here, not even a dummy one";
  }
  // A clip at another rate goes through the conversion to the device format.
  int clip = Mixer::AddClip("tone", Clip(2.0f, 22050));
  ASSERT_GE(clip, 0);
  EXPECT_FLOAT_EQ(Mixer::ClipSeconds(clip), 2.0f);
  std::vector<int> voices;
  for (int i = 0; i < 40; ++i) voices.push_back(Mixer::CreateVoice());  // more than the first channels
  for (int v : voices) ASSERT_GE(v, 0);
  int v = voices.back();
  // Looping, because the device clock runs on its own and a two-second clip could end during a
  // slow run.
  Mixer::Play(v, clip, true);
  EXPECT_TRUE(Mixer::IsPlaying(v));
  EXPECT_FALSE(Mixer::IsPlaying(voices.front()));
  Mixer::SetMuted(v, true);
  EXPECT_TRUE(Mixer::IsMuted(v));
  Mixer::PauseAll(true);
  Mixer::Advance(0.1f);
  EXPECT_TRUE(Mixer::IsPlaying(v));
  Mixer::PauseAll(false);
  Mixer::Play(v, clip, true);
  EXPECT_EQ(Mixer::PlayCount(v), 2);
  Mixer::Stop(v);
  EXPECT_FALSE(Mixer::IsPlaying(v));
  // A destroyed voice's channel goes to the next voice clean.
  Mixer::Play(voices.front(), clip, true);
  // Destroyed while looping, so playback left behind on its channel would show up as the new voice
  // playing.
  Mixer::DestroyVoice(voices.front());
  int fresh = Mixer::CreateVoice();
  EXPECT_FALSE(Mixer::IsPlaying(fresh));
  Mixer::Shutdown();
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), audioBefore) << "the mixer closes what it opened, and only that";
  // Comes after Shutdown, which closes the file; some platforms refuse to remove an open one.
  std::filesystem::remove(capture);
}

}  // namespace
