#pragma once
// A stone dropped by a killed enemy: a soul stone fills the demon bar, a fire stone (red gem)
// pays for the fire ability card. Shown by the enemy's death, it hops, falls to the floor (the
// object tagged "Base"), rests there, flies to its counter and is counted once.
//
//   { "type": "Gem", "gemType": "FireStone" }   // on an object with a dynamic Rigidbody2D and a trigger
#include <array>

#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/core/Report.h"
#include "platform/core/Routine.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEnums.h"

namespace game {

class SkillCard;

class Gem : public engine::Behaviour, public engine::Reporter {
 public:
  /// The kind of a stone. Data: "SoulStone" or "FireStone" (or 0, 1).
  enum class GemType { SoulStone = 0, FireStone = 1 };

  /// Seconds a landed stone rests on the floor before it flies (scaled time).
  static constexpr float kRestSeconds = 0.5f;
  /// Seconds of the flight to the counter (scaled time).
  static constexpr float kFlightSeconds = 0.25f;
  /// The hop: the up vector times this, as a force over one physics step.
  static constexpr float kHopForce = 20.0f;

  /// Authored; the kind of stone. Default SoulStone.
  GemType gemType = GemType::SoulStone;
  /// The stone's own body, taken on the first frame.
  engine::Ref<engine::Rigidbody2D> rb;
  /// Authored; no operation uses it.
  engine::Ref<engine::ui::Button> button;
  /// The battle manager's fire ability card for a fire stone, empty for a soul stone (first frame).
  engine::Ref<SkillCard> thisCard;
  /// The stone has landed and its flight has begun; false at start.
  bool animate = false;

  void OnFirstFrame() override;
  void OnTriggerBegin(engine::Collider2D& other) override;

  /// The hop: the up force on the stone's body.
  void SpawnAnimation();
  /// Timed routine: the rest on the floor, then the flight to the counter read at that moment.
  engine::Routine MoveToCorner();
  /// End of the flight: hides the stone, counts it, may switch on the fire ability, destroys it.
  void TweenComplete();

  /// Adds "stonesInFlight": shown stones not yet counted (hopping, resting or flying).
  void Report(engine::Json& out) const override;

  static void Reflect(engine::Reflector<Gem>& r);

 private:
  bool counted_ = false;
};

}  // namespace game

// Data names the kind ("SoulStone", "FireStone"); the numbers are accepted too.
template <> struct engine::EnumNames<game::Gem::GemType> {
  static constexpr std::array<const char*, 2> names{"SoulStone", "FireStone"};
  static constexpr const char* what = "stone kind";
  static constexpr bool numbers = true;
};
