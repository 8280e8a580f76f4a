/*
 * Maps normalised time to eased progress through one switch, and turns eases into names and back
 * through a table indexed by the enum value. Evaluate answers both ends before the switch, so the
 * formulas only see 0 < t < 1 and need not be exact at the ends. An Out curve is its In curve
 * turned about the centre, 1 - In(1 - t), and an InOut curve fits a rising and a settling half
 * into one unit of time. Nothing here keeps state between calls.
 */
#include "platform/anim/Ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticPeriodInOut = 0.45f;

// Four parabolas of equal steepness, each shifted to its own centre and raised so that neighbours
// meet at 1. As n = d * d, t = 1 / d gives exactly 1; t = 2 / d lies 0.5 / d past the second
// centre and gives 0.25 + 0.75 = 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Needs n >= 1: the product starts from t itself, so n = 0 would also return t.
float Pow(float t, int n) {
  float r = t;
  for (int i = 1; i < n; ++i) r *= t;
  return r;
}

// t^n, its mirror, and the two halves joined: Quad..Quint share these.
float InPow(float t, int n) { return Pow(t, n); }
float OutPow(float t, int n) { return 1 - Pow(1 - t, n); }
// For n = 2, t = 0.25 gives 0.5 * 0.25 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875; the halves
// meet at 0.5.
float InOutPow(float t, int n) {
  return t < 0.5f ? 0.5f * Pow(2 * t, n) : 1 - 0.5f * Pow(2 - 2 * t, n);
}

// The order must match the enum in Ease.h. A name left out would shift the later ones and leave an
// empty last entry without a compile error.
constexpr std::string_view kNames[kEaseCount] = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};

}  // namespace

float Evaluate(Ease ease, float t) {
  if (!(t > 0)) return 0;  // also NaN
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return InPow(t, 2);
    case Ease::OutQuad: return OutPow(t, 2);
    case Ease::InOutQuad: return InOutPow(t, 2);
    case Ease::InCubic: return InPow(t, 3);
    case Ease::OutCubic: return OutPow(t, 3);
    case Ease::InOutCubic: return InOutPow(t, 3);
    case Ease::InQuart: return InPow(t, 4);
    case Ease::OutQuart: return OutPow(t, 4);
    case Ease::InOutQuart: return InOutPow(t, 4);
    case Ease::InQuint: return InPow(t, 5);
    case Ease::OutQuint: return OutPow(t, 5);
    case Ease::InOutQuint: return InOutPow(t, 5);
    // Tends to 2^-10, about 0.001, near t = 0; the exact 0 comes from the early return above.
    case Ease::InExpo: return std::exp2(10 * t - 10);
    case Ease::OutExpo: return 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                      : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      constexpr float c = kBackInOut;
      if (t < 0.5f) return (4 * t * t * ((c + 1) * 2 * t - c)) / 2;
      float u = 2 * t - 2;
      return (u * u * ((c + 1) * u + c) + 2) / 2;
    }
    case Ease::InElastic: {
      // Amplitude 1: the phase shift is a quarter period.
      constexpr float p = kElasticPeriod, s = p / 4;
      // At u = 0 the sine is sin(-pi / 2) = -1, so the growing swing arrives at exactly 1.
      float u = t - 1;
      return -std::exp2(10 * u) * std::sin((u - s) * 2 * kPi / p);
    }
    case Ease::OutElastic: {
      constexpr float p = kElasticPeriod, s = p / 4;
      return std::exp2(-10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
    }
    case Ease::InOutElastic: {
      constexpr float p = kElasticPeriodInOut, s = p / 4;
      float u = 2 * t - 1;
      // Both halves give 0.5 at u = 0, so the curve has no jump there.
      if (u < 0) return -0.5f * std::exp2(10 * u) * std::sin((u - s) * 2 * kPi / p);
      return 0.5f * std::exp2(-10 * u) * std::sin((u - s) * 2 * kPi / p) + 1;
    }
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  return t;
}

std::string_view EaseName(Ease ease) {
  int i = static_cast<int>(ease);
  return i >= 0 && i < kEaseCount ? kNames[i] : std::string_view("?");
}

// The match is exact, including case, and `out` is left untouched when it fails.
bool ParseEase(std::string_view name, Ease& out) {
  for (int i = 0; i < kEaseCount; ++i)
    if (kNames[i] == name) {
      out = static_cast<Ease>(i);
      return true;
    }
  return false;
}

}  // namespace engine
