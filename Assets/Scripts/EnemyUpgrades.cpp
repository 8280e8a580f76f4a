#include "Assets/Scripts/EnemyUpgrades.h"

#include <algorithm>

#include "Assets/Scripts/SavedProgress.h"
#include "platform/device/Prefs.h"

namespace game {

THRONE_COMPONENT(EnemyUpgrades)

engine::Ref<EnemyUpgrades> EnemyUpgrades::Instance;

namespace {
constexpr const char* kKindKeys[5] = {EnemyUpgrades::melee1, EnemyUpgrades::melee2, EnemyUpgrades::wizard,
                                      EnemyUpgrades::flying, EnemyUpgrades::worm};
}

void EnemyUpgrades::OnCreate() {
  if (!Instance) Instance = this;
}

void EnemyUpgrades::OnDestroyed() {
  if (Instance.get() == this) Instance = nullptr;
}

int EnemyUpgrades::GetHealth(int id) const {
  if (id < 0 || id > 4) return 0;
  // The game only raises a bonus: a negative one in a save would bring enemies that start dead.
  return std::max(0, engine::Prefs::GetInt(kKindKeys[id]));
}

void EnemyUpgrades::UpdateHealth() {
  using engine::Prefs;
  // A signed remainder: a negative stored turn stops scaling for good.
  int r = Prefs::GetInt(itrator) % 5;
  if (r < 0 || r > 4) return;
  int raised = engine::AddSaturated(Prefs::GetInt(kKindKeys[r]), 1);
  Prefs::SetInt(kKindKeys[r], raised);
  if (raised % 2 != 0) return;
  if (r < 4) {
    Prefs::SetInt(itrator, engine::AddSaturated(Prefs::GetInt(itrator), 1));
  } else {
    Prefs::SetInt(itrator, 0);
    Prefs::SetFloat(waveMultiplier, std::min(SavedProgress::WaveBonus() + 1.5f, SavedProgress::kMaxWaveBonus));
  }
}

}  // namespace game
