#pragma once
// One wave: how many enemies of each spawnable kind it holds.
#include "platform/core/Reflect.h"

namespace game {

/// One wave as counts of enemies; the spawner adds the saved wave bonus to each count.
struct WavesSetting {
  int groundEnemy = 0;  ///< ground melee enemies (the spawner's enemyTemplate)
  int melee2Enemy = 0;  ///< cudgel melee enemies (cudgolTemplate)
  int flyingEnemy = 0;  ///< flying enemies (flyingEnemy template)
  int spiderEnemy = 0;  ///< spiders (SpiderTemplate)
  int WormEnemy = 0;    ///< worms (wormTemplate)

  /// Field by field.
  bool operator==(const WavesSetting&) const = default;

  /// Authored fields.
  static void Reflect(engine::Reflector<WavesSetting>& r) {
    r.Field("groundEnemy", &WavesSetting::groundEnemy)
        .Field("melee2Enemy", &WavesSetting::melee2Enemy)
        .Field("flyingEnemy", &WavesSetting::flyingEnemy)
        .Field("spiderEnemy", &WavesSetting::spiderEnemy)
        .Field("WormEnemy", &WavesSetting::WormEnemy);
  }
};

}  // namespace game
