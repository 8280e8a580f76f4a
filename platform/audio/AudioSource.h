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

/// A voice of the mixer on a scene object (see the top of this file).
class AudioSource : public Behaviour {
 public:
  std::string clip;          ///< name of a sound file data/audio/<clip>.json
  bool loop = false;         ///< plays over and over
  float volume = 1;          ///< linear gain, 0..1 (set it with SetVolume)
  bool playOnAwake = false;  ///< plays when first enabled
  bool mute = false;         ///< plays silently (set it with SetMute)

  /// Plays the clip from its start, cutting itself off if it is still sounding.
  void Play();
  /// Stops the clip.
  void Stop();
  /// The clip is sounding (muted or not).
  bool isPlaying() const;
  /// A muted source keeps playing silently; unmuting makes a running sound audible again.
  void SetMute(bool muted);
  /// Linear gain 0..1; a value outside is refused (logged) and the old one kept.
  void SetVolume(float v);
  /// Number of times Play started the clip (tests ask which cues sounded).
  int playCount() const;

  void OnCreate() override;
  void OnEnabled() override;
  void OnDestroyed() override;

  static void Reflect(Reflector<AudioSource>& r) {
    r.Field("clip", &AudioSource::clip, Rule().Doc("a sound of data/audio/ by name"))
        .Field("loop", &AudioSource::loop, Rule().Doc("plays over and over"))
        .Field("volume", &AudioSource::volume, &AudioSource::SetVolume, Rule().Range(0, 1).Doc("linear gain"))
        .Field("playOnAwake", &AudioSource::playOnAwake, Rule().Doc("plays when first enabled"))
        .Field("mute", &AudioSource::mute, &AudioSource::SetMute, Rule().Doc("plays silently"))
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
