// Sounds are made when first played, and the silent backend (headless, SDL's dummy driver) never
// synthesises them: it only needs each clip's length, which must be exactly the synthesised one
// so that a cue ends on the same frame with or without a sound device.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Synth.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/Assets.h"
#include "platform/data/Loader.h"

using namespace engine;

namespace {

const std::string kDataRoot = std::string(THRONE_SOURCE_DIR) + "/data";

// Sets the three values that decide when a layer ends; the rest keep their defaults. The end is
// start + duration + release, so Layer(0.01f, 0.123f, 0.045f) ends at 0.178 s.
SoundLayer Layer(float start, float duration, float release) {
  SoundLayer l;
  l.start = start;
  l.duration = duration;
  l.envelope.release = release;
  return l;
}

TEST(SynthesizedSamples, IsTheLengthSynthesizeGives) {
  struct Case {
    std::string what;
    SoundDesc desc;
    int rate;
  };
  std::vector<Case> cases;
  // At 97 bpm the 3.3-beat loop lasts 3.3 * 60 / 97 = 2.0412 s, about 90018.6 samples at 44100 Hz,
  // so the two functions agree only if they treat the partial sample alike.
  auto add = [&](std::string what, std::vector<SoundLayer> layers, int rate = kSynthRate, float loopBeats = 0) {
    SoundDesc d;
    d.layers = std::move(layers);
    d.loopBeats = loopBeats;
    d.bpm = 97;  // beats that fall between samples
    cases.push_back({what, d, rate});
  };
  add("one layer", {Layer(0, 0.2f, 0.05f)});
  add("a late layer sets the end", {Layer(0, 0.3f, 0.1f), Layer(0.25f, 0.1f, 0.013f)});
  add("an early long layer sets the end", {Layer(0, 0.9f, 0.2f), Layer(0.1f, 0.1f, 0)});
  add("no release", {Layer(0.0333f, 0.0777f, 0)});
  add("another rate", {Layer(0.01f, 0.123f, 0.045f)}, 22050);
  // The layer would ring for 2.5 s, past the 2.04 s loop, so here the beats and not the layer must
  // set the length.
  add("a loop is its beats long", {Layer(0, 2.0f, 0.5f)}, kSynthRate, 3.3f);
  add("no layers", {});
  add("an invalid layer", {Layer(0, -1.0f, 0)});
  add("a bad rate", {Layer(0, 0.1f, 0)}, 1000);
  // And every sound of the game.
  for (const auto& entry : std::filesystem::directory_iterator(kDataRoot + "/audio")) {
    SoundDesc d;
    std::string error;
    ASSERT_TRUE(ReadSoundFile(entry.path().string(), d, error)) << error;
    cases.push_back({entry.path().stem().string(), d, kSynthRate});
  }
  Log::StartCapture(nullptr);  // the invalid cases log when synthesised
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SynthesizedSamples(c.desc, c.rate), Synthesize(c.desc, c.rate).samples.size());
  }
  Log::StopCapture();
}

// The Shutdown before Init drops whatever an earlier test left in the mixer; otherwise FindClip
// could find "hit" before the source has played. TearDown destroys the objects first, while the
// mixer their sources use is still up.
class SilentSounds : public ::testing::Test {
 protected:
  void SetUp() override {
    Assets::SetRoot(kDataRoot);
    Mixer::Shutdown();
    ASSERT_TRUE(Mixer::Init(true));
  }
  void TearDown() override {
    world_.DestroyAll();
    Mixer::Shutdown();
  }
  // Wraps one component in a scene with a single object and returns the last root, so a second
  // Load in the same test hands back its own object and not an earlier one.
  GameObject& Load(const std::string& sourceJson) {
    std::vector<std::string> errors;
    const std::string scene = R"({"objects": [{"name": "Speaker", "components": [)" + sourceJson + "]}]}";
    bool loaded = world_.Get<DataLoader>().LoadSceneText(scene, "test scene", errors);
    EXPECT_TRUE(loaded) << (errors.empty() ? "" : errors[0]);
    return *world_.roots().back();
  }
  World world_;
};

TEST_F(SilentSounds, EveryClipKeepsItsSynthesisedLengthWithoutBeingSynthesised) {
  for (const auto& entry : std::filesystem::directory_iterator(kDataRoot + "/audio")) {
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    Pcm pcm;
    std::string error;
    ASSERT_TRUE(LoadSoundFile(entry.path().string(), pcm, error)) << error;
    int clip = LoadClip(name);
    ASSERT_GE(clip, 0);
    EXPECT_EQ(LoadClip(name), clip) << "made once, then found";
    EXPECT_FLOAT_EQ(Mixer::ClipSeconds(clip), pcm.Seconds());
  }
}

TEST_F(SilentSounds, ASourceMakesItsClipAtItsFirstPlayAndPlaysItToItsEnd) {
  GameObject& speaker = Load(R"({"type": "AudioSource", "clip": "hit"})");
  AudioSource* source = speaker.GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(Mixer::FindClip("hit"), -1) << "loading a scene makes no sound";
  source->Play();
  int clip = Mixer::FindClip("hit");
  ASSERT_GE(clip, 0);
  EXPECT_TRUE(source->isPlaying());
  // It sounds for the clip's length, to the frame.
  const float seconds = Mixer::ClipSeconds(clip);
  const float step = 1.0f / 60.0f;
  int frames = 0;
  // The cap of 10000 frames, about 167 s, ends the loop if the source does not stop. A clip of
  // 0.26 s is 15.6 frames and must count 16, since the source still plays during the frame in
  // which the clip runs out.
  for (; frames < 10000 && source->isPlaying(); ++frames) Mixer::Advance(step);
  EXPECT_EQ(frames, static_cast<int>(std::ceil(seconds / step)));
  // A second play finds the clip made.
  source->Play();
  EXPECT_EQ(Mixer::FindClip("hit"), clip);
  EXPECT_EQ(source->playCount(), 2);
}

TEST_F(SilentSounds, ASourceThatPlaysOnAwakeMakesItsClipWhenShownAndAMissingOneSaysSo) {
  GameObject& music = Load(R"({"type": "AudioSource", "clip": "music_menu", "loop": true, "playOnAwake": true})");
  EXPECT_TRUE(music.GetComponent<AudioSource>()->isPlaying());
  EXPECT_GE(Mixer::FindClip("music_menu"), 0);

  std::vector<Log::Line> lines;
  Log::StartCapture(&lines);
  GameObject& nothing = Load(R"({"type": "AudioSource", "clip": "no_such_sound"})");
  nothing.GetComponent<AudioSource>()->Play();
  nothing.GetComponent<AudioSource>()->Play();
  Log::StopCapture();
  EXPECT_FALSE(nothing.GetComponent<AudioSource>()->isPlaying());
  int told = 0;
  // The bool adds 1 for a line that names the clip; two Play calls must still add up to 1.
  for (const Log::Line& l : lines) told += l.text.find("no_such_sound") != std::string::npos;
  EXPECT_EQ(told, 1) << "a missing sound is told once";
}

TEST(MixerBackends, SdlsDummyDriverGetsTheSilentBackendAndOnlyItTakesClipsWithoutSamples) {
  Mixer::Shutdown();
  ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the audio driver is chosen when audio starts";
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  // Init(false) does not ask for silence. The driver name in the environment brings it about, so
  // the variable has to be set before this call.
  EXPECT_TRUE(Mixer::Init(false));
  EXPECT_TRUE(Mixer::IsSilent());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "no device is opened for it";
  EXPECT_GE(Mixer::AddSilentClip("tick", 441, 44100), 0);
  Log::StartCapture(nullptr);
  EXPECT_EQ(Mixer::AddSilentClip("tick", 441, 44100), -1) << "a name already taken";
  EXPECT_EQ(Mixer::AddSilentClip("empty", 0, 44100), -1);
  Mixer::Shutdown();

  // A device that plays needs the samples.
  const std::string capture = (std::filesystem::temp_directory_path() / "throne-backends.raw").string();
  // SDL's disk driver writes the sound to the named file in place of a device. Both variables must
  // be set before Init opens audio; if the mixer comes up silent all the same, the check below is
  // skipped.
  SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
  SDL_setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
  Mixer::Init(false);
  if (!Mixer::IsSilent()) {
    EXPECT_EQ(Mixer::AddSilentClip("tick", 441, 44100), -1);
  }
  Log::StopCapture();
  Mixer::Shutdown();
  // Puts the dummy driver back so that later tests in this process do not write to disk. The
  // capture file is removed after Shutdown, once the driver has closed it.
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::filesystem::remove(capture);
}

}  // namespace
