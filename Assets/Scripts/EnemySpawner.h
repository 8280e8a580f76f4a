#pragma once
// Runs the waves of a battle: each wave's enemies are cloned hidden into a shuffled pool at its
// start, then shown one by one at random intervals at their kind's spawn point.
#include <vector>

#include "Assets/Scripts/PrefKeys.h"
#include "Assets/Scripts/WavesSetting.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/core/Report.h"
#include "platform/core/Routine.h"

namespace game {

/// Runs the battle's waves; the counts of a wave are its record's counts plus the saved wave bonus.
class EnemySpawner : public engine::Behaviour, public engine::Reporter {
 public:
  /// The battle's spawner: the first one created while none is alive.
  static engine::Ref<EnemySpawner> Instance;
  /// Preference key of the wave bonus (float, "WaveMultiplier").
  static constexpr const char* waveMultiplier = PrefKeys::WaveMultiplier;

  int waveNumber = 0;                        ///< index of the current wave in wavesSetting
  engine::ObjectRef flyingPos;               ///< spawn point of flying enemies
  engine::ObjectRef flyingEnemy;             ///< template of the flying enemy
  engine::ObjectRef enemyTemplate;           ///< template of the ground melee enemy
  engine::ObjectRef cudgolTemplate;          ///< template of the cudgel enemy
  engine::ObjectRef wormTemplate;            ///< template of the worm
  engine::ObjectRef SpiderTemplate;          ///< template of the spider
  int goundPoolSize = 10;                    ///< ground enemies to clone for the wave being built
  int melee2PoolSize = 10;                   ///< cudgel enemies to clone
  int wormPoolSize = 0;                      ///< worms to clone
  int spiderPoolSize = 0;                    ///< spiders to clone
  int airPoolSize = 10;                      ///< flying enemies to clone
  float minSpawnInterval = 1;                ///< shortest wait before each spawn, seconds (authored)
  float maxSpawnInterval = 3;                ///< longest wait before each spawn, seconds (authored)
  std::vector<engine::ObjectRef> enemyPool;  ///< the wave's clones not shown yet, shuffled
  /// The battle's waves in order (authored); a randomized level replaces them.
  std::vector<WavesSetting> wavesSetting;
  /// The ground lanes 0, 1 and 2 (at least three points).
  std::vector<engine::ObjectRef> spawnPos;

  /// Becomes `Instance` if none is alive.
  void OnCreate() override;
  /// Sizes the first wave, shows the counter and, on a fixed level, starts it.
  void OnFirstFrame() override;
  /// Clears `Instance` when it is this spawner.
  void OnDestroyed() override;

  /// The next wave, or after the last one: the bow off and GameManager::LevelComplete.
  void StartNewWave();
  /// Builds and starts a wave with the pool sizes as they are (a randomized level's first wave).
  void StartRandomization();
  /// Takes `enemy` out of enemyPool; nothing if it is not there.
  void DeleteFromPool(engine::ObjectRef enemy);

  /// Adds "wave" (1-based, stays at the last), "waves" and "enemiesThisWave".
  void Report(engine::Json& out) const override;

  /// Authored fields.
  static void Reflect(engine::Reflector<EnemySpawner>& r);

 private:
  /// Clones the wave's enemies hidden into the pool; how many.
  int InitializePool();
  /// Pools the wave and starts showing it; a wave that brings no enemy counts as cleared at once.
  void StartWave();
  engine::Routine SpawnEnemiesRoutine();
  engine::ObjectRef GetPooledEnemy() const;
  /// The five pool sizes from a wave record; `firstWave` leaves the worms without the bonus.
  void SizeWave(const WavesSetting& wave, bool firstWave);
  void ShowWaveCounter();
};

}  // namespace game
