#pragma once
// Enemy scaling over randomized wins: health bonuses per kind and the wave bonus, all kept in
// the preference store.
#include "Assets/Scripts/PrefKeys.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"

namespace game {

/// The enemy scaling over randomized wins; it keeps no state of its own, only the saved counters.
class EnemyUpgrades : public engine::Behaviour {
 public:
  /// The battle's scaling: the first one created while none is alive.
  static engine::Ref<EnemyUpgrades> Instance;
  static constexpr const char* melee1 = PrefKeys::Melee1;                  ///< health bonus of kind 0
  static constexpr const char* melee2 = PrefKeys::Melee2;                  ///< health bonus of kind 1
  static constexpr const char* wizard = PrefKeys::Wizard;                  ///< health bonus of kind 2
  static constexpr const char* flying = PrefKeys::Flying;                  ///< health bonus of kind 3
  static constexpr const char* worm = PrefKeys::Worm;                      ///< health bonus of kind 4
  static constexpr const char* itrator = PrefKeys::UpgradeIterator;        ///< the kind raised next
  static constexpr const char* waveMultiplier = PrefKeys::WaveMultiplier;  ///< the wave bonus

  /// Becomes `Instance` if none is alive.
  void OnCreate() override;
  /// Clears `Instance` when it is this one.
  void OnDestroyed() override;

  /// Health bonus of kind `id` (0 melee 1, 1 melee 2, 2 wizard, 3 flying, 4 worm); 0 otherwise.
  int GetHealth(int id) const;
  /// One scaling step after a won randomized level: kinds take turns two wins each, then +1.5 waves.
  void UpdateHealth();

  /// No fields, no operations for data.
  static void Reflect(engine::Reflector<EnemyUpgrades>&) {}
};

}  // namespace game
