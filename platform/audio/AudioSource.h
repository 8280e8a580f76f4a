#pragma once
// A sound source on a scene object: one voice of the mixer playing one clip.
//
//   { "type": "AudioSource", "clip": "hit", "volume": 0.8 }
//   { "type": "AudioSource", "clip": "music_battle", "loop": true, "playOnAwake": true }
//
// `clip` names a sound file data/audio/<clip>.json, synthesised the first time any source
// asks for it (scene loads happen between scenes, never inside a gameplay frame).
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Reflect.h"

namespace engine {

class AudioSource : public Behaviour {
 public:
  std::string clip;
  bool loop = false;
  float volume = 1;
  bool playOnAwake = false;
  bool mute = false;

  /// Plays the clip from its start, cutting itself off if it is still sounding.
  void Play();
  void Stop();
  bool isPlaying() const;
  /// A muted source keeps playing silently; unmuting makes a running sound audible again.
  void SetMute(bool muted);
  void SetVolume(float v);
  /// Number of times Play started the clip (tests ask which cues sounded).
  int playCount() const;

  void OnCreate() override;
  void OnEnabled() override;
  void OnDestroyed() override;

  static void Reflect(Reflector<AudioSource>& r) {
    r.Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::volume)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
  }

 private:
  void EnsureVoice();
  int voice_ = -1;
  int clipId_ = -1;
  bool awoke_ = false;
};

/// The clip registered under `name`, synthesised from data/audio/<name>.json on first use;
/// -1 (logged once per name) when the file is missing or wrong.
int LoadClip(const std::string& name);

}  // namespace engine
