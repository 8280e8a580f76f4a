#pragma once
// Short vibration patterns for game feedback. Multi-pulse patterns are queued and stepped by
// Update, so playing them never blocks the frame. Without a rumble device calls are still recorded.
#include <cstddef>
#include <vector>

namespace engine {

/// The named feedback patterns.
enum class HapticPattern { Success, Failure, LightImpact, HeavyImpact };

/// One rumble pulse of a pattern: start offset from the pattern start (seconds), strength 0..1, length (ms).
struct HapticPulse {
  float startSeconds = 0.0f;  ///< seconds from the pattern's start
  float strength = 0.5f;  ///< 0..1
  int lengthMs = 20;  ///< milliseconds
};

/// Vibration feedback (process-wide; main thread).
class Haptics {
 public:
  /// Opens the first SDL haptic device that supports rumble; headless or none found: logged once until Shutdown (info), nothing vibrates.
  static void Init(bool headless);
  /// Starts `p` at once, replacing any pattern still in progress; the first pulse is issued now, the rest by Update.
  static void Play(HapticPattern p);
  /// Advances the pattern clock by real (unscaled) seconds and issues pulses that are due; negative or NaN counts as 0.
  static void Update(float realSeconds);
  /// How many of the latest Play calls and issued pulses are kept for Played and IssuedPulses: a
  /// long session must not grow a record of every vibration.
  static constexpr size_t kRecordLimit = 256;
  /// The Play calls since the last ClearPlayed, in order (the newest kRecordLimit).
  static const std::vector<HapticPattern>& Played();
  /// The pulses issued since the last ClearPlayed (the newest kRecordLimit); startSeconds holds the
  /// pattern clock time it was issued at.
  static const std::vector<HapticPulse>& IssuedPulses();
  /// Clears Played() and IssuedPulses().
  static void ClearPlayed();
  /// The pulses that make up `p`, in start order.
  static const std::vector<HapticPulse>& PatternPulses(HapticPattern p);
  /// Stops any rumble, drops queued pulses and closes the device.
  static void Shutdown();
};

}  // namespace engine
