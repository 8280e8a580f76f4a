#include "platform/audio/AudioSource.h"

#include <set>

#include "platform/audio/Mixer.h"
#include "platform/audio/Synth.h"
#include "platform/core/Log.h"
#include "platform/data/Assets.h"

namespace engine {

THRONE_COMPONENT(AudioSource)

int LoadClip(const std::string& name) {
  if (!Mixer::IsInitialized()) return -1;
  int id = Mixer::FindClip(name);
  if (id >= 0) return id;
  static std::set<std::string> failed;
  if (failed.count(name)) return -1;
  std::string error;
  SoundDesc desc;
  if (ReadSoundFile(Assets::Path("audio/" + name + ".json"), desc, error)) {
    // The silent backend only keeps time: the clip's length is all it needs.
    id = Mixer::IsSilent() ? Mixer::AddSilentClip(name, SynthesizedSamples(desc), kSynthRate)
                           : Mixer::AddClip(name, Synthesize(desc, kSynthRate));
  }
  if (id < 0) {
    failed.insert(name);
    Log::Error("audio", "no sound '{0}': {1}", name, error);
  }
  return id;
}

void AudioSource::EnsureVoice() {
  if (voice_ < 0 && Mixer::IsInitialized()) {
    voice_ = Mixer::CreateVoice();
    Mixer::SetVolume(voice_, volume);
    Mixer::SetMuted(voice_, mute);
  }
}

void AudioSource::OnCreate() { EnsureVoice(); }

void AudioSource::OnEnabled() {
  // Like a source set to play when its scene starts: once, at the first showing.
  if (playOnAwake && !awoke_) {
    awoke_ = true;
    Play();
  }
}

void AudioSource::OnDestroyed() {
  if (voice_ >= 0) Mixer::DestroyVoice(voice_);
  voice_ = -1;
}

void AudioSource::Play() {
  EnsureVoice();
  // Synthesised at the first play, not at the scene's load: many cues never sound in a run.
  if (clipId_ < 0 && !clip.empty()) clipId_ = LoadClip(clip);
  if (voice_ < 0 || clipId_ < 0) return;
  Mixer::Play(voice_, clipId_, loop);
}

void AudioSource::Stop() {
  if (voice_ >= 0) Mixer::Stop(voice_);
}

bool AudioSource::isPlaying() const { return voice_ >= 0 && Mixer::IsPlaying(voice_); }

void AudioSource::SetMute(bool muted) {
  mute = muted;
  if (voice_ >= 0) Mixer::SetMuted(voice_, muted);
}

void AudioSource::SetVolume(float v) {
  if (!Admit(*this, "volume", v, volume, "audio")) return;
  volume = v;
  if (voice_ >= 0) Mixer::SetVolume(voice_, v);
}

int AudioSource::playCount() const { return voice_ >= 0 ? Mixer::PlayCount(voice_) : 0; }

}  // namespace engine
