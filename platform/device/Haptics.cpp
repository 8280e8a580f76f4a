#include "platform/device/Haptics.h"

#include <SDL.h>
#include <cmath>

#include "platform/core/Log.h"

namespace engine {
namespace {

struct Pending {
  double dueSeconds;
  HapticPulse pulse;
};

SDL_Haptic* gDevice = nullptr;
bool gSubsystemStarted = false;
bool gNoDeviceLogged = false;
bool gPlayFailureLogged = false;
double gClock = 0.0;               // real seconds since start, only advanced by Update
std::vector<Pending> gPending;     // pulses of the current pattern still to come, in due order
std::vector<HapticPattern> gPlayed;
std::vector<HapticPulse> gIssued;

void LogNoDeviceOnce(const char* why) {
  if (gNoDeviceLogged) return;
  gNoDeviceLogged = true;
  Log::Info("haptics", "no vibration: {0}", why);
}

// Adds to a record, dropping its oldest entry once it holds the limit.
template <class T> void Record(std::vector<T>& record, const T& entry) {
  if (record.size() >= Haptics::kRecordLimit) record.erase(record.begin());
  record.push_back(entry);
}

void Issue(const HapticPulse& pulse) {
  Record(gIssued, HapticPulse{static_cast<float>(gClock), pulse.strength, pulse.lengthMs});
  if (!gDevice) return;
  if (SDL_HapticRumblePlay(gDevice, pulse.strength, static_cast<Uint32>(pulse.lengthMs)) != 0 && !gPlayFailureLogged) {
    gPlayFailureLogged = true;
    Log::Warning("haptics", "rumble failed: {0}", SDL_GetError());
  }
}

// Issues the latest pulse that is due. Earlier due ones are dropped: a new rumble replaces the
// running one anyway, so after a long frame only the newest still makes sense.
void IssueDue() {
  size_t due = 0;
  while (due < gPending.size() && gPending[due].dueSeconds <= gClock) ++due;
  if (due == 0) return;
  Issue(gPending[due - 1].pulse);
  gPending.erase(gPending.begin(), gPending.begin() + static_cast<std::ptrdiff_t>(due));
}

}  // namespace

const std::vector<HapticPulse>& Haptics::PatternPulses(HapticPattern p) {
  // Gaps of 80 ms keep pulses apart on phone vibrators, which ramp up and down slowly.
  static const std::vector<HapticPulse> success{{0.00f, 0.5f, 40}, {0.12f, 0.5f, 40}};
  static const std::vector<HapticPulse> failure{{0.00f, 0.7f, 150}, {0.23f, 0.7f, 50}, {0.36f, 0.7f, 150}};
  static const std::vector<HapticPulse> light{{0.00f, 0.25f, 20}};
  static const std::vector<HapticPulse> heavy{{0.00f, 1.0f, 60}};
  switch (p) {
    case HapticPattern::Success: return success;
    case HapticPattern::Failure: return failure;
    case HapticPattern::LightImpact: return light;
    case HapticPattern::HeavyImpact: return heavy;
  }
  return light;
}

void Haptics::Init(bool headless) {
  if (gDevice) return;
  if (headless) {
    LogNoDeviceOnce("headless run");
    return;
  }
  if (!gSubsystemStarted) {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
      LogNoDeviceOnce(SDL_GetError());
      return;
    }
    gSubsystemStarted = true;
  }
  for (int i = 0; i < SDL_NumHaptics(); ++i) {
    SDL_Haptic* device = SDL_HapticOpen(i);
    if (!device) continue;
    if (SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0) {
      gDevice = device;
      const char* name = SDL_HapticName(i);
      Log::Info("haptics", "using {0}", name ? name : "haptic device");
      return;
    }
    SDL_HapticClose(device);
  }
  LogNoDeviceOnce("no haptic device with rumble");
}

void Haptics::Play(HapticPattern p) {
  Record(gPlayed, p);
  gPending.clear();
  for (const HapticPulse& pulse : PatternPulses(p)) gPending.push_back({gClock + pulse.startSeconds, pulse});
  IssueDue();
}

void Haptics::Update(float realSeconds) {
  if (realSeconds > 0.0f) gClock += realSeconds;  // also rejects NaN
  IssueDue();
}

const std::vector<HapticPattern>& Haptics::Played() { return gPlayed; }
const std::vector<HapticPulse>& Haptics::IssuedPulses() { return gIssued; }

void Haptics::ClearPlayed() {
  gPlayed.clear();
  gIssued.clear();
}

void Haptics::Shutdown() {
  gPending.clear();
  gNoDeviceLogged = false;  // the next Init session reports again
  gPlayFailureLogged = false;
  if (gDevice) {
    SDL_HapticRumbleStop(gDevice);
    SDL_HapticClose(gDevice);
    gDevice = nullptr;
  }
  if (gSubsystemStarted) {
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    gSubsystemStarted = false;
  }
}

}  // namespace engine
