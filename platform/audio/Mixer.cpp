#include "platform/audio/Mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/core/Log.h"

namespace engine {
namespace {

constexpr int kDeviceRate = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kDeviceChunk = 1024;  // frames per callback: ~23 ms, safe on slow phones
constexpr int kFirstChannels = 16;

struct Clip {
  std::string name;
  Pcm pcm;
  double seconds = 0;
  std::vector<Uint8> deviceData;  // owned here: Mix_QuickLoad_RAW does not copy
  Mix_Chunk* chunk = nullptr;
};

struct Voice {
  bool alive = false;
  int clip = -1;
  bool loop = false;
  bool playing = false;
  bool muted = false;
  float volume = 1.0f;
  double position = 0;  // seconds into the clip
  int playCount = 0;
  int channel = -1;     // SDL_mixer channel, device backend only
};

struct State {
  bool initialized = false;
  bool silent = true;
  bool paused = false;
  bool ownsAudioSubsystem = false;
  int deviceRate = 0;
  Uint16 deviceFormat = 0;
  int deviceChannels = 0;
  int channelCount = 0;
  std::vector<int> freeChannels;
  // unique_ptr: the device buffer must not move while SDL_mixer reads it.
  std::vector<std::unique_ptr<Clip>> clips;
  std::vector<Voice> voices;
};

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

void ApplyVolume(const Voice& v) {
  if (S().silent || v.channel < 0) return;
  Mix_Volume(v.channel, v.muted ? 0 : static_cast<int>(std::lround(v.volume * MIX_MAX_VOLUME)));
}

int TakeChannel() {
  State& s = S();
  if (s.freeChannels.empty()) {
    int grown = std::max(kFirstChannels, s.channelCount * 2);
    grown = Mix_AllocateChannels(grown);
    for (int c = grown - 1; c >= s.channelCount; --c) s.freeChannels.push_back(c);
    s.channelCount = grown;
    if (s.freeChannels.empty()) return -1;
  }
  int channel = s.freeChannels.back();
  s.freeChannels.pop_back();
  return channel;
}

// Converts mono S16 at the clip's rate to whatever the device runs at.
bool MakeChunk(Clip& clip) {
  State& s = S();
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.pcm.sampleRate, s.deviceFormat,
                        static_cast<Uint8>(s.deviceChannels), s.deviceRate) < 0) {
    Log::Error("audio", "clip \"{0}\": no conversion to the device format: {1}", clip.name, SDL_GetError());
    return false;
  }
  const int bytes = static_cast<int>(clip.pcm.samples.size() * sizeof(int16_t));
  clip.deviceData.assign(static_cast<size_t>(bytes) * std::max(1, cvt.len_mult), 0);
  std::memcpy(clip.deviceData.data(), clip.pcm.samples.data(), static_cast<size_t>(bytes));
  cvt.buf = clip.deviceData.data();
  cvt.len = bytes;
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    Log::Error("audio", "clip \"{0}\": conversion failed: {1}", clip.name, SDL_GetError());
    return false;
  }
  clip.deviceData.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : bytes));
  clip.chunk = Mix_QuickLoad_RAW(clip.deviceData.data(), static_cast<Uint32>(clip.deviceData.size()));
  if (!clip.chunk) {
    Log::Error("audio", "clip \"{0}\": {1}", clip.name, Mix_GetError());
    return false;
  }
  return true;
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
  s.deviceChannels = channels;
  s.channelCount = Mix_AllocateChannels(kFirstChannels);
  for (int c = s.channelCount - 1; c >= 0; --c) s.freeChannels.push_back(c);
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
    Mix_HaltChannel(-1);
    for (auto& clip : s.clips) {
      if (clip->chunk) Mix_FreeChunk(clip->chunk);
    }
    Mix_CloseAudio();
    if (s.ownsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  s = State{};
}

bool Mixer::IsSilent() { return S().initialized && S().silent; }
bool Mixer::IsInitialized() { return S().initialized; }

int Mixer::AddClip(std::string name, Pcm pcm) {
  State& s = S();
  if (!s.initialized) {
    Log::Error("audio", "AddClip \"{0}\": mixer is not initialised", name);
    return -1;
  }
  if (name.empty()) {
    Log::Error("audio", "AddClip: a clip needs a name");
    return -1;
  }
  if (FindClip(name) >= 0) {
    Log::Error("audio", "AddClip \"{0}\": name already registered", name);
    return -1;
  }
  if (pcm.sampleRate <= 0 || pcm.samples.empty()) {
    Log::Error("audio", "AddClip \"{0}\": empty clip or bad sample rate {1}", name, pcm.sampleRate);
    return -1;
  }
  auto clip = std::make_unique<Clip>();
  clip->name = std::move(name);
  clip->seconds = static_cast<double>(pcm.samples.size()) / pcm.sampleRate;
  clip->pcm = std::move(pcm);
  if (!s.silent && !MakeChunk(*clip)) return -1;
  s.clips.push_back(std::move(clip));
  return static_cast<int>(s.clips.size()) - 1;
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
  if (!s.silent) {
    v.channel = TakeChannel();
    if (v.channel < 0) {
      Log::Error("audio", "CreateVoice: no mixer channel: {0}", Mix_GetError());
      return -1;
    }
    // A recycled channel may still carry the previous voice's volume or pause.
    Mix_HaltChannel(v.channel);
    if (s.paused) Mix_Pause(v.channel); else Mix_Resume(v.channel);
    ApplyVolume(v);
  }
  s.voices.push_back(v);
  return static_cast<int>(s.voices.size()) - 1;
}

void Mixer::DestroyVoice(int voice) {
  Voice* v = FindVoice(voice, "DestroyVoice");
  if (!v) return;
  if (v->channel >= 0) {
    Mix_HaltChannel(v->channel);
    S().freeChannels.push_back(v->channel);
  }
  *v = Voice{};
}

void Mixer::Play(int voice, int clip, bool loop) {
  Voice* v = FindVoice(voice, "Play");
  if (!v) return;
  State& s = S();
  if (clip < 0 || clip >= static_cast<int>(s.clips.size())) {
    Log::Error("audio", "Play: unknown clip {0} on voice {1}", clip, voice);
    return;
  }
  if (!s.silent) {
    if (Mix_PlayChannel(v->channel, s.clips[clip]->chunk, loop ? -1 : 0) < 0) {
      Log::Error("audio", "Play \"{0}\": {1}", s.clips[clip]->name, Mix_GetError());
      v->playing = false;
      return;
    }
    if (s.paused) Mix_Pause(v->channel);
    ApplyVolume(*v);
  }
  v->clip = clip;
  v->loop = loop;
  v->playing = true;
  v->position = 0;
  ++v->playCount;
}

void Mixer::Stop(int voice) {
  Voice* v = FindVoice(voice, "Stop");
  if (!v) return;
  if (v->channel >= 0) Mix_HaltChannel(v->channel);
  v->playing = false;
  v->position = 0;
}

void Mixer::SetMuted(int voice, bool muted) {
  Voice* v = FindVoice(voice, "SetMuted");
  if (!v) return;
  v->muted = muted;
  ApplyVolume(*v);
}

void Mixer::SetVolume(int voice, float volume01) {
  Voice* v = FindVoice(voice, "SetVolume");
  if (!v) return;
  if (!(volume01 >= 0.0f)) volume01 = 0.0f;  // NaN too
  v->volume = std::min(volume01, 1.0f);
  ApplyVolume(*v);
}

bool Mixer::IsPlaying(int voice) {
  Voice* v = FindVoice(voice, "IsPlaying");
  if (!v) return false;
  if (!S().silent && v->playing && Mix_Playing(v->channel) == 0) v->playing = false;
  return v->playing;
}

bool Mixer::IsMuted(int voice) {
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
  if (s.paused) return;
  for (Voice& v : s.voices) {
    if (!v.alive || !v.playing) continue;
    const double length = s.clips[v.clip]->seconds;
    v.position += realSeconds;
    if (!s.silent) {
      // The device owns the real timeline; the position here is only an estimate.
      if (Mix_Playing(v.channel) == 0) v.playing = false;
      if (v.loop) v.position = std::fmod(v.position, length);
      continue;
    }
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
  if (s.paused == paused) return;
  s.paused = paused;
  if (!s.silent) {
    if (paused) Mix_Pause(-1); else Mix_Resume(-1);
  }
}

bool Mixer::IsPaused() { return S().paused; }

int Mixer::PlayCount(int voice) {
  Voice* v = FindVoice(voice, "PlayCount");
  return v ? v->playCount : 0;
}

}  // namespace engine
