#pragma once
// Sound output: clips (synthesised PCM) played by voices. SDL2_mixer opens the device; the mix is
// our own: every voice is summed in float with headroom (kVoiceGain), a limiter keeps the sum
// under full scale (platform/audio/Limiter.h), and only then is it turned into device samples, so
// many cues at once never clip. Without a sound device (tests, CI, a phone that refuses the
// device) a silent backend keeps exactly the same playback state, so game logic behaves the same
// either way. Call from the main thread (the app lifecycle pauses it there too, at a frame start).
#include <string>
#include <string_view>

#include "platform/audio/Synth.h"

namespace engine {

/// Voices playing clips (process-wide; SDL_mixer, or silent when headless).
class Mixer {
 public:
  /// Gain of every voice in the mix (times its own volume): headroom so that a few cues at once
  /// stay under full scale and the limiter only meets crowded moments.
  static constexpr float kVoiceGain = 0.7f;

  /// Opens the audio device; when `headless` is true, the device cannot be opened, or it is SDL's
  /// "dummy" driver (which discards the mix), uses the silent
  /// backend (logged once, tag "audio"). True when the requested backend is in use; false when it
  /// fell back to silent (the mixer is usable either way). A second Init keeps the current backend.
  static bool Init(bool headless);
  /// Stops everything, frees clips and voices, closes the device. Safe to call when not initialised.
  static void Shutdown();
  /// True when initialised with the silent backend.
  static bool IsSilent();
  /// True between Init and Shutdown.
  static bool IsInitialized();

  /// Registers a clip (copied), returns its id (>= 0). Ids stay valid until Shutdown.
  /// -1 (logged) for an empty clip, a bad sample rate, a name already used, or before Init.
  static int AddClip(std::string name, Pcm pcm);
  /// Registers a clip known only by its length, `samples` at `sampleRate` Hz: the silent backend
  /// keeps time and plays nothing, so nothing need be synthesised for it. Same rules and ids as
  /// AddClip; -1 (logged) on the device backend, which needs the samples.
  static int AddSilentClip(std::string name, size_t samples, int sampleRate);
  /// Id of the clip registered under `name`; -1 when unknown.
  static int FindClip(std::string_view name);
  /// Length of a clip in seconds; 0 for an unknown id.
  static float ClipSeconds(int clip);

  /// A voice is one sound source: it plays one clip at a time. Returns its id (>= 0), -1 before Init.
  /// Ids are never reused, so a stale id cannot reach a newer voice.
  static int CreateVoice();
  /// Stops and frees the voice; its id becomes invalid.
  static void DestroyVoice(int voice);
  /// Plays `clip` from its start (restarting if already sounding); `loop` repeats it until Stop.
  /// While PauseAll(true) is in force the voice starts paused.
  static void Play(int voice, int clip, bool loop);
  /// Cuts the voice at once.
  static void Stop(int voice);
  /// Muted voices keep playing silently (position and end still advance).
  static void SetMuted(int voice, bool muted);
  /// Linear volume 0..1 (clamped); kept separately from the mute.
  static void SetVolume(int voice, float volume01);
  /// True from Play until the clip ends (non-looping) or Stop; paused voices count as playing.
  static bool IsPlaying(int voice);
  /// The voice is muted.
  static bool IsMuted(int voice);
  /// Silent backend: advances playback by real seconds (a non-looping voice stops when its clip ends).
  /// With a real device the device's clock moves playback and this does nothing.
  static void Advance(float realSeconds);
  /// Pauses or resumes every voice (app in background / back). Paused voices do not advance.
  static void PauseAll(bool paused);
  /// PauseAll(true) is in force.
  static bool IsPaused();
  /// Tests: the number of Play calls that started a clip on this voice since it was created.
  static int PlayCount(int voice);
};

}  // namespace engine
