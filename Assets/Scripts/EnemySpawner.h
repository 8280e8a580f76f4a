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

class EnemySpawner : public engine::Behaviour, public engine::Reporter {
 public:
  static engine::Ref<EnemySpawner> Instance;
  static constexpr const char* waveMultiplier = PrefKeys::WaveMultiplier;

  int waveNumber = 0;
  engine::ObjectRef flyingPos;
  engine::ObjectRef flyingEnemy;
  engine::ObjectRef enemyTemplate;
  engine::ObjectRef cudgolTemplate;
  engine::ObjectRef wormTemplate;
  engine::ObjectRef SpiderTemplate;
  int goundPoolSize = 10;
  int melee2PoolSize = 10;
  int wormPoolSize = 0;
  int spiderPoolSize = 0;
  int airPoolSize = 10;
  float minSpawnInterval = 1;
  float maxSpawnInterval = 3;
  std::vector<engine::ObjectRef> enemyPool;
  std::vector<WavesSetting> wavesSetting;
  std::vector<engine::ObjectRef> spawnPos;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

  void StartNewWave();
  void StartRandomization();
  void DeleteFromPool(engine::ObjectRef enemy);

  void Report(engine::Json& out) const override;

  static void Reflect(engine::Reflector<EnemySpawner>& r);

 private:
  void InitializePool();
  engine::Routine SpawnEnemiesRoutine();
  engine::ObjectRef GetPooledEnemy() const;
  /// The five pool sizes from a wave record; `firstWave` leaves the worms without the bonus.
  void SizeWave(const WavesSetting& wave, bool firstWave);
  void ShowWaveCounter();
};

}  // namespace game
