#pragma once
// One wave: how many enemies of each spawnable kind it holds.
#include <string>

#include "platform/core/Reflect.h"

namespace game {

/// One wave as counts of enemies; the spawner adds the saved wave bonus to each count.
struct WavesSetting {
  int groundEnemy = 0;  ///< ground melee enemies (the spawner's enemyTemplate)
  int melee2Enemy = 0;  ///< cudgel melee enemies (cudgolTemplate)
  int flyingEnemy = 0;  ///< flying enemies (flyingEnemy template)
  int spiderEnemy = 0;  ///< spiders (SpiderTemplate)
  int WormEnemy = 0;    ///< worms (wormTemplate)

  /// Most enemies of one kind a wave record may hold.
  static constexpr int kMaxPerKind = 100;

  /// Field by field.
  bool operator==(const WavesSetting&) const = default;
  /// Enemies of every kind together.
  long long Total() const {
    return static_cast<long long>(groundEnemy) + melee2Enemy + flyingEnemy + spiderEnemy + WormEnemy;
  }

  /// Authored fields. A wave must bring at least one enemy: no death would ever end an empty one.
  static void Reflect(engine::Reflector<WavesSetting>& r) {
    const engine::Rule count = engine::Rule().Range(0, kMaxPerKind).Doc("enemies of this kind in the wave");
    r.Field("groundEnemy", &WavesSetting::groundEnemy, count)
        .Field("melee2Enemy", &WavesSetting::melee2Enemy, count)
        .Field("flyingEnemy", &WavesSetting::flyingEnemy, count)
        .Field("spiderEnemy", &WavesSetting::spiderEnemy, count)
        .Field("WormEnemy", &WavesSetting::WormEnemy, count)
        .Check("", [](const WavesSetting& w) -> std::string {
          return w.Total() > 0 ? std::string() : "a wave needs at least one enemy";
        });
  }
};

}  // namespace game
