#pragma once
// Enemy scaling over randomized wins: health bonuses per kind and the wave bonus, all kept in
// the preference store.
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"

namespace game {

class EnemyUpgrades : public engine::Behaviour {
 public:
  static engine::Ref<EnemyUpgrades> Instance;
  static constexpr const char* melee1 = "MELEE_1";
  static constexpr const char* melee2 = "MELEE_2";
  static constexpr const char* wizard = "Wizard";
  static constexpr const char* flying = "Flying";
  static constexpr const char* worm = "Worm";
  static constexpr const char* itrator = "itratorForUpgrade";
  static constexpr const char* waveMultiplier = "WaveMultiplier";

  void OnCreate() override;
  void OnDestroyed() override;

  /// Health bonus of kind `id` (0 melee 1, 1 melee 2, 2 wizard, 3 flying, 4 worm); 0 otherwise.
  int GetHealth(int id) const;
  /// One scaling step after a won randomized level.
  void UpdateHealth();

  static void Reflect(engine::Reflector<EnemyUpgrades>&) {}
};

}  // namespace game
