// What the player hears: the battle's own sound sources mixed by a real device and captured
// with SDL's disk audio driver (SDL_AUDIODRIVER=disk, SDL_DISKAUDIOFILE), the way a listening
// check records it. Every cue of the battle at once, over the music, must be heard and must
// never reach full scale.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "Assets/Scripts/AudioManager.h"
#include "GameFixture.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Layers.h"
#include "platform/data/Loader.h"

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr size_t kFrameBytes = kChannels * sizeof(int16_t);

class AudioMixTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    capture_ = dir_ / "mix.raw";
    std::filesystem::create_directories(dir_);
    // The fixture's silent mixer makes way for a device: the disk driver, writing to our file.
    engine::Mixer::Shutdown();
    ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the audio driver is chosen when audio starts";
    SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
    SDL_setenv("SDL_DISKAUDIOFILE", capture_.string().c_str(), 1);
    engine::Mixer::Init(false);
    ASSERT_FALSE(engine::Mixer::IsSilent()) << "SDL's disk audio driver did not open: " << SDL_GetError();
  }
  void TearDown() override {
    GameFixture::TearDown();
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  }

  size_t CapturedBytes() const {
    std::error_code ec;
    auto n = std::filesystem::file_size(capture_, ec);
    return ec ? 0 : static_cast<size_t>(n);
  }

  /// Waits (bounded by a number of polls, not by the clock) until `bytes` more have been written.
  bool WaitForCapture(size_t from, size_t bytes) {
    for (int poll = 0; poll < 1000; ++poll) {
      if (CapturedBytes() >= from + bytes) return true;
      SDL_Delay(10);
    }
    return false;
  }

  std::vector<int16_t> ReadCapture(size_t fromByte) const {
    std::ifstream in(capture_, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(fromByte - fromByte % kFrameBytes));
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
    return samples;
  }

  std::filesystem::path capture_;
};

TEST_F(AudioMixTest, EveryBattleCueAtOnceIsHeardAndNeverClips) {
  engine::Prefs::SetInt("Tutorial", 1);
  std::vector<std::string> errors;
  ASSERT_TRUE(world().Get<engine::DataLoader>().LoadScene("scenes/battle.json", errors)) << errors.front();
  Frames(2);
  game::AudioManager* audio = game::AudioManager::instance.get();
  ASSERT_NE(audio, nullptr);
  ASSERT_TRUE(audio->bgm && audio->bgm->isPlaying()) << "the battle music starts with its scene";

  // Every effect source starts on the same sample: held back by a pause, then let go together.
  engine::Mixer::PauseAll(true);
  for (auto* source : audio->EffectSources()) {
    ASSERT_TRUE(*source);
    (*source)->Play();
  }
  const size_t start = CapturedBytes();
  engine::Mixer::PauseAll(false);
  const size_t oneSecond = kRate * kFrameBytes;
  ASSERT_TRUE(WaitForCapture(start, oneSecond)) << "the disk driver wrote " << CapturedBytes() - start << " bytes";
  // Closing the device flushes the file.
  world().DestroyAll();
  engine::Mixer::Shutdown();

  std::vector<int16_t> samples = ReadCapture(start);
  samples.resize(std::min(samples.size(), oneSecond / sizeof(int16_t)));
  ASSERT_FALSE(samples.empty());
  int fullScale = 0, peak = 0;
  double sumSquares = 0;
  for (int16_t s : samples) {
    int magnitude = std::abs(static_cast<int>(s));
    if (magnitude >= 32767) ++fullScale;
    peak = std::max(peak, magnitude);
    sumSquares += static_cast<double>(s) * s;
  }
  double rms = std::sqrt(sumSquares / static_cast<double>(samples.size())) / 32768.0;
  EXPECT_EQ(fullScale, 0) << "samples at full scale (clipping); peak " << peak;
  EXPECT_GT(rms, 0.05) << "the mix is nearly silent (peak " << peak << ")";
  EXPECT_GT(peak, 16384) << "loud cues at once should come close to the ceiling";
}

}  // namespace
