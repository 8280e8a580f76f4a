#pragma once
// Keeps a mix under a ceiling so that many sounds at once never clip.
//
//   Limiter limiter({.ceiling = 0.89f, .releaseSeconds = 0.15f}, 44100);
//   limiter.Process(samples, frames, 2);   // interleaved floats, changed in place
//
// The gain drops at once on the frame that would pass the ceiling (all channels alike, so the
// stereo picture stays) and comes back to 1 smoothly over the release time. No output sample
// ever exceeds the ceiling; a mix that stays under it passes unchanged.
namespace engine {

/// Settings of a Limiter.
struct LimiterSettings {
  float ceiling = 0.89f;         ///< highest output magnitude, full scale = 1 (0.89 is about -1 dBFS)
  float releaseSeconds = 0.15f;  ///< time constant of the gain's return to 1, seconds
};

class Limiter {
 public:
  /// Default settings at 44100 frames per second.
  Limiter() : Limiter(LimiterSettings{}) {}
  /// A limiter for a stream at `sampleRate` frames per second (a bad rate is taken as 44100, and a
  /// ceiling or release that is not above 0 as its default).
  explicit Limiter(LimiterSettings settings, int sampleRate = 44100);

  /// Limits `frames` frames of `channels` interleaved samples in place. Samples that are not finite become 0.
  void Process(float* samples, int frames, int channels);
  /// The gain applied to the last frame, 0..1 (1: not limiting).
  float gain() const { return gain_; }
  /// Back to a gain of 1, as at construction.
  void Reset() { gain_ = 1.0f; }

 private:
  LimiterSettings settings_;
  float release_ = 0;  // per-frame factor by which the distance to a gain of 1 shrinks
  float gain_ = 1.0f;
};

}  // namespace engine
