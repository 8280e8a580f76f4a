#include "platform/audio/Mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/audio/Limiter.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

constexpr int kDeviceRate = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kDeviceChunk = 1024;  // frames per callback: ~23 ms, safe on slow phones

struct Clip {
  std::string name;
  Pcm pcm;                    // until the device's copy below is made
  double seconds = 0;
  std::vector<float> device;  // mono at the device rate, full scale 1 (device backend only)
};

struct Voice {
  bool alive = false;
  int clip = -1;
  bool loop = false;
  bool playing = false;
  bool muted = false;
  float volume = 1.0f;
  double position = 0;  // seconds into the clip (silent backend)
  size_t frame = 0;     // frames into the clip's device data (device backend)
  int playCount = 0;
};

struct State {
  bool initialized = false;
  bool silent = true;
  bool paused = false;
  bool ownsAudioSubsystem = false;
  int deviceRate = 0;
  Uint16 deviceFormat = 0;
  int deviceChannels = 0;
  // unique_ptr: a clip's samples must not move while the device mixes them.
  std::vector<std::unique_ptr<Clip>> clips;
  std::vector<Voice> voices;
  Limiter limiter;
  std::vector<float> mix;  // the callback's float buffer, sized at open
};

// The device mixes on its own thread: everything it reads is changed only under this lock.
// Main-thread calls hold it for a few instructions, the device for one buffer's mix.
std::mutex& Lock() {
  static std::mutex m;
  return m;
}
using Guard = std::lock_guard<std::mutex>;

State& S() {
  static State state;
  return state;
}

Voice* FindVoice(int voice, const char* what) {
  State& s = S();
  if (!s.initialized) {
    Log::Error("audio", "{0}: mixer is not initialised", what);
    return nullptr;
  }
  if (voice < 0 || voice >= static_cast<int>(s.voices.size()) || !s.voices[voice].alive) {
    Log::Error("audio", "{0}: unknown voice {1}", what, voice);
    return nullptr;
  }
  return &s.voices[voice];
}

// Converts mono S16 at the clip's rate to mono float at the device rate.
bool MakeDeviceSamples(Clip& clip) {
  State& s = S();
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.pcm.sampleRate, AUDIO_F32SYS, 1, s.deviceRate) < 0) {
    Log::Error("audio", "clip \"{0}\": no conversion to the device rate: {1}", clip.name, SDL_GetError());
    return false;
  }
  const int bytes = static_cast<int>(clip.pcm.samples.size() * sizeof(int16_t));
  std::vector<Uint8> buffer(static_cast<size_t>(bytes) * std::max(1, cvt.len_mult), 0);
  std::memcpy(buffer.data(), clip.pcm.samples.data(), static_cast<size_t>(bytes));
  cvt.buf = buffer.data();
  cvt.len = bytes;
  if (SDL_ConvertAudio(&cvt) < 0) {
    Log::Error("audio", "clip \"{0}\": conversion failed: {1}", clip.name, SDL_GetError());
    return false;
  }
  clip.device.resize(static_cast<size_t>(cvt.len_cvt) / sizeof(float));
  std::memcpy(clip.device.data(), buffer.data(), clip.device.size() * sizeof(float));
  return true;
}

// Adds every sounding voice into `out` (frames x channels, interleaved) and moves them on.
void MixVoices(State& s, float* out, int frames, int channels) {
  for (Voice& v : s.voices) {
    if (!v.alive || !v.playing) continue;
    const std::vector<float>& samples = s.clips[v.clip]->device;
    const float gain = v.muted ? 0.0f : v.volume * Mixer::kVoiceGain;
    for (int f = 0; f < frames; ++f) {
      if (v.frame >= samples.size()) {
        if (!v.loop || samples.empty()) {
          v.playing = false;
          v.frame = 0;
          break;
        }
        v.frame = 0;
      }
      const float x = samples[v.frame++] * gain;
      float* frame = out + static_cast<size_t>(f) * static_cast<size_t>(channels);
      for (int c = 0; c < channels; ++c) frame[c] += x;
    }
  }
}

// SDL_mixer's own channel mixing adds each channel into 16 bits with a clamp at full scale, so
// crowded moments clipped. Its music hook hands us the device buffer instead: the sum is made in
// float, kept under full scale by the limiter, and only then turned into device samples.
void SDLCALL MixCallback(void*, Uint8* stream, int len) {
  State& s = S();
  Guard guard(Lock());
  const int channels = std::max(1, s.deviceChannels);
  const int sampleBytes = SDL_AUDIO_BITSIZE(s.deviceFormat) / 8;
  const int frames = len / (sampleBytes * channels);
  const size_t count = static_cast<size_t>(frames) * static_cast<size_t>(channels);
  if (s.mix.size() < count) s.mix.resize(count);  // only if the device asks for more than it said
  std::fill(s.mix.begin(), s.mix.begin() + static_cast<std::ptrdiff_t>(count), 0.0f);
  if (!s.paused) MixVoices(s, s.mix.data(), frames, channels);
  s.limiter.Process(s.mix.data(), frames, channels);
  if (s.deviceFormat == AUDIO_F32SYS) {
    std::memcpy(stream, s.mix.data(), count * sizeof(float));
    return;
  }
  auto* out = reinterpret_cast<int16_t*>(stream);
  for (size_t i = 0; i < count; ++i)
    out[i] = static_cast<int16_t>(std::lround(std::clamp(s.mix[i], -1.0f, 1.0f) * 32767.0f));
}

bool OpenDevice() {
  State& s = S();
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    s.ownsAudioSubsystem = true;
  }
  if (Mix_OpenAudio(kDeviceRate, AUDIO_S16SYS, kDeviceChannels, kDeviceChunk) != 0) {
    if (s.ownsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.ownsAudioSubsystem = false;
    return false;
  }
  int channels = 0;
  if (Mix_QuerySpec(&s.deviceRate, &s.deviceFormat, &channels) == 0) {
    Mix_CloseAudio();
    if (s.ownsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.ownsAudioSubsystem = false;
    return false;
  }
  if (s.deviceFormat != AUDIO_S16SYS && s.deviceFormat != AUDIO_F32SYS) {
    SDL_SetError("device sample format 0x%x is not 16-bit or float", static_cast<unsigned>(s.deviceFormat));
    Mix_CloseAudio();
    if (s.ownsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.ownsAudioSubsystem = false;
    return false;
  }
  s.deviceChannels = channels;
  s.limiter = Limiter(LimiterSettings{}, s.deviceRate);
  s.mix.assign(static_cast<size_t>(kDeviceChunk) * 4 * static_cast<size_t>(std::max(1, channels)), 0.0f);
  Mix_HookMusic(MixCallback, nullptr);
  return true;
}

}  // namespace

bool Mixer::Init(bool headless) {
  State& s = S();
  if (s.initialized) {
    Log::Warning("audio", "Init: already initialised ({0} backend kept)", s.silent ? "silent" : "device");
    return headless == s.silent;
  }
  s = State{};
  s.initialized = true;
  if (headless) {
    s.silent = true;
    Log::Info("audio", "silent backend (headless)");
    return true;
  }
  // SDL's dummy driver (only ever chosen by name) throws the mix away: the silent backend keeps
  // the same time without synthesising a sample.
  if (const char* driver = SDL_GetHint(SDL_HINT_AUDIODRIVER); driver && std::string_view(driver) == "dummy") {
    s.silent = true;
    Log::Info("audio", "silent backend (SDL's dummy audio driver)");
    return true;
  }
  if (OpenDevice()) {
    s.silent = false;
    Log::Info("audio", "device open: {0} Hz, {1} channel(s), format 0x{2}", s.deviceRate, s.deviceChannels,
              static_cast<int>(s.deviceFormat));
    return true;
  }
  s.silent = true;
  Log::Warning("audio", "no sound device ({0}); using the silent backend", SDL_GetError());
  return false;
}

void Mixer::Shutdown() {
  State& s = S();
  if (!s.initialized) return;
  if (!s.silent) {
    // Closing the device ends its thread: nothing mixes after this.
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    if (s.ownsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  s = State{};
}

bool Mixer::IsSilent() { return S().initialized && S().silent; }
bool Mixer::IsInitialized() { return S().initialized; }

namespace {

// The checks and the registration both kinds of clip share; `pcm` is null for a silent clip.
int RegisterClip(std::string name, size_t samples, int sampleRate, Pcm* pcm, const char* what) {
  State& s = S();
  if (!s.initialized) {
    Log::Error("audio", "{0} \"{1}\": mixer is not initialised", what, name);
    return -1;
  }
  if (name.empty()) {
    Log::Error("audio", "{0}: a clip needs a name", what);
    return -1;
  }
  if (Mixer::FindClip(name) >= 0) {
    Log::Error("audio", "{0} \"{1}\": name already registered", what, name);
    return -1;
  }
  if (sampleRate <= 0 || samples == 0) {
    Log::Error("audio", "{0} \"{1}\": empty clip or bad sample rate {2}", what, name, sampleRate);
    return -1;
  }
  if (!pcm && !s.silent) {
    Log::Error("audio", "{0} \"{1}\": the sound device needs the samples", what, name);
    return -1;
  }
  auto clip = std::make_unique<Clip>();
  clip->name = std::move(name);
  clip->seconds = static_cast<double>(samples) / sampleRate;
  if (pcm) clip->pcm = std::move(*pcm);
  if (!s.silent) {
    if (!MakeDeviceSamples(*clip)) return -1;
    clip->pcm = Pcm{};  // the device plays its own copy
  }
  Guard guard(Lock());
  s.clips.push_back(std::move(clip));
  return static_cast<int>(s.clips.size()) - 1;
}

}  // namespace

int Mixer::AddClip(std::string name, Pcm pcm) {
  size_t samples = pcm.samples.size();
  int rate = pcm.sampleRate;
  return RegisterClip(std::move(name), samples, rate, &pcm, "AddClip");
}

int Mixer::AddSilentClip(std::string name, size_t samples, int sampleRate) {
  return RegisterClip(std::move(name), samples, sampleRate, nullptr, "AddSilentClip");
}

int Mixer::FindClip(std::string_view name) {
  const State& s = S();
  for (size_t i = 0; i < s.clips.size(); ++i) {
    if (s.clips[i]->name == name) return static_cast<int>(i);
  }
  return -1;
}

float Mixer::ClipSeconds(int clip) {
  const State& s = S();
  if (clip < 0 || clip >= static_cast<int>(s.clips.size())) return 0.0f;
  return static_cast<float>(s.clips[clip]->seconds);
}

int Mixer::CreateVoice() {
  State& s = S();
  if (!s.initialized) {
    Log::Error("audio", "CreateVoice: mixer is not initialised");
    return -1;
  }
  Voice v;
  v.alive = true;
  Guard guard(Lock());
  s.voices.push_back(v);
  return static_cast<int>(s.voices.size()) - 1;
}

void Mixer::DestroyVoice(int voice) {
  Guard guard(Lock());
  if (Voice* v = FindVoice(voice, "DestroyVoice")) *v = Voice{};
}

void Mixer::Play(int voice, int clip, bool loop) {
  Guard guard(Lock());
  Voice* v = FindVoice(voice, "Play");
  if (!v) return;
  State& s = S();
  if (clip < 0 || clip >= static_cast<int>(s.clips.size())) {
    Log::Error("audio", "Play: unknown clip {0} on voice {1}", clip, voice);
    return;
  }
  v->clip = clip;
  v->loop = loop;
  v->playing = true;
  v->position = 0;
  v->frame = 0;
  ++v->playCount;
}

void Mixer::Stop(int voice) {
  Guard guard(Lock());
  Voice* v = FindVoice(voice, "Stop");
  if (!v) return;
  v->playing = false;
  v->position = 0;
  v->frame = 0;
}

void Mixer::SetMuted(int voice, bool muted) {
  Guard guard(Lock());
  if (Voice* v = FindVoice(voice, "SetMuted")) v->muted = muted;
}

void Mixer::SetVolume(int voice, float volume01) {
  if (!(volume01 >= 0.0f)) volume01 = 0.0f;  // NaN too
  Guard guard(Lock());
  if (Voice* v = FindVoice(voice, "SetVolume")) v->volume = std::min(volume01, 1.0f);
}

bool Mixer::IsPlaying(int voice) {
  Guard guard(Lock());
  Voice* v = FindVoice(voice, "IsPlaying");
  return v && v->playing;
}

bool Mixer::IsMuted(int voice) {
  Guard guard(Lock());
  Voice* v = FindVoice(voice, "IsMuted");
  return v && v->muted;
}

void Mixer::Advance(float realSeconds) {
  State& s = S();
  if (!s.initialized) return;
  if (!(realSeconds >= 0.0f)) {
    Log::Warning("audio", "Advance: ignoring a step of {0} s", realSeconds);
    return;
  }
  // With a device, the device's own clock moves the voices (MixCallback).
  if (!s.silent) return;
  Guard guard(Lock());
  if (s.paused) return;
  for (Voice& v : s.voices) {
    if (!v.alive || !v.playing) continue;
    const double length = s.clips[v.clip]->seconds;
    v.position += realSeconds;
    if (v.loop) {
      v.position = std::fmod(v.position, length);
    } else if (v.position >= length) {
      v.playing = false;
      v.position = 0;
    }
  }
}

void Mixer::PauseAll(bool paused) {
  State& s = S();
  if (!s.initialized) return;
  Guard guard(Lock());
  s.paused = paused;
}

bool Mixer::IsPaused() {
  Guard guard(Lock());
  return S().paused;
}

int Mixer::PlayCount(int voice) {
  Guard guard(Lock());
  Voice* v = FindVoice(voice, "PlayCount");
  return v ? v->playCount : 0;
}

}  // namespace engine
