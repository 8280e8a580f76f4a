#pragma once
// Easing curves (the Penner set) as pure functions of normalised time.
#include <string_view>

namespace engine {

/// Shape of a tween's progress. Elastic uses amplitude 1 with period 0.3 (In/Out) and 0.45 (InOut);
/// Back overshoots by 1.70158 (InOut by 1.70158 * 1.525).
enum class Ease : unsigned char {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

/// Number of eases, for tables and loops.
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

/// Eased progress for `t` in [0, 1] (clamped); 0 at t = 0 and 1 at t = 1 for every ease.
/// Back and Elastic leave [0, 1] in between.
float Evaluate(Ease ease, float t);

/// The ease's name as written in code and data ("InOutQuad").
std::string_view EaseName(Ease ease);
/// Reads an ease by its name; false when there is none of that name.
bool ParseEase(std::string_view name, Ease& out);

}  // namespace engine
