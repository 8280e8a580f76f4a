#pragma once
// One wave: how many enemies of each spawnable kind it holds.
#include "platform/core/Reflect.h"

namespace game {

struct WavesSetting {
  int groundEnemy = 0;
  int melee2Enemy = 0;
  int flyingEnemy = 0;
  int spiderEnemy = 0;
  int WormEnemy = 0;

  bool operator==(const WavesSetting&) const = default;

  static void Reflect(engine::Reflector<WavesSetting>& r) {
    r.Field("groundEnemy", &WavesSetting::groundEnemy)
        .Field("melee2Enemy", &WavesSetting::melee2Enemy)
        .Field("flyingEnemy", &WavesSetting::flyingEnemy)
        .Field("spiderEnemy", &WavesSetting::spiderEnemy)
        .Field("WormEnemy", &WavesSetting::WormEnemy);
  }
};

}  // namespace game
