/*
 * Turns the settings into a per-frame release factor once, then carries one gain across frames and
 * Process calls, so consecutive buffers join without a jump.
 */
#include "platform/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

Limiter::Limiter(LimiterSettings settings, int sampleRate) : settings_(settings) {
  if (sampleRate <= 0) sampleRate = 44100;
  // Written as a negated test so that NaN also falls back to the default.
  if (!(settings_.ceiling > 0.0f)) settings_.ceiling = LimiterSettings{}.ceiling;
  if (!(settings_.releaseSeconds > 0.0f)) settings_.releaseSeconds = LimiterSettings{}.releaseSeconds;
  release_ = std::exp(-1.0f / (settings_.releaseSeconds * static_cast<float>(sampleRate)));
}

void Limiter::Process(float* samples, int frames, int channels) {
  if (!samples || frames <= 0 || channels <= 0) return;
  const float ceiling = settings_.ceiling;
  for (int f = 0; f < frames; ++f) {
    float* frame = samples + static_cast<size_t>(f) * static_cast<size_t>(channels);
    float peak = 0;
    for (int c = 0; c < channels; ++c) {
      // A NaN let through here could stay in gain_ and spoil every later frame.
      if (!std::isfinite(frame[c])) frame[c] = 0;
      peak = std::max(peak, std::abs(frame[c]));
    }
    // Recover towards 1, but never above what this frame allows.
    gain_ = 1.0f - (1.0f - gain_) * release_;
    // With ceiling 0.89, gain 1 and peak 1.78, the gain drops to 0.5; peak cannot be 0 here, as
    // the ceiling is positive.
    if (peak * gain_ > ceiling) gain_ = ceiling / peak;
    for (int c = 0; c < channels; ++c) frame[c] = std::clamp(frame[c] * gain_, -ceiling, ceiling);
  }
}

}  // namespace engine
