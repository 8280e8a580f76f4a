#pragma once
// Enemy scaling over randomized wins: health bonuses per kind and the wave bonus, all kept in
// the preference store.
#include "Assets/Scripts/PrefKeys.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"

namespace game {

class EnemyUpgrades : public engine::Behaviour {
 public:
  static engine::Ref<EnemyUpgrades> Instance;
  static constexpr const char* melee1 = PrefKeys::Melee1;
  static constexpr const char* melee2 = PrefKeys::Melee2;
  static constexpr const char* wizard = PrefKeys::Wizard;
  static constexpr const char* flying = PrefKeys::Flying;
  static constexpr const char* worm = PrefKeys::Worm;
  static constexpr const char* itrator = PrefKeys::UpgradeIterator;
  static constexpr const char* waveMultiplier = PrefKeys::WaveMultiplier;

  void OnCreate() override;
  void OnDestroyed() override;

  /// Health bonus of kind `id` (0 melee 1, 1 melee 2, 2 wizard, 3 flying, 4 worm); 0 otherwise.
  int GetHealth(int id) const;
  /// One scaling step after a won randomized level.
  void UpdateHealth();

  static void Reflect(engine::Reflector<EnemyUpgrades>&) {}
};

}  // namespace game
