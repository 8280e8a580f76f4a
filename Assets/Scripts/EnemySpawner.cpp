/*
 * Plays a level's waves in order. SizeWave turns a wave's record into pool sizes, StartWave has
 * InitializePool clone that many hidden enemies, and SpawnEnemiesRoutine reveals them one by one
 * at random intervals. Each clone is also entered in the battle manager's enemiesThisWave, which
 * shrinks as enemies die. StartNewWave moves on to the next wave or, after the last, ends the
 * level. The sizes must be set before StartWave, as the pool is built from them.
 */
#include "Assets/Scripts/EnemySpawner.h"

#include <algorithm>

#include "Assets/Scripts/Controller.h"
#include "Assets/Scripts/Enemy.h"
#include "Assets/Scripts/GameManager.h"
#include "Assets/Scripts/ListExtensions.h"
#include "Assets/Scripts/Require.h"
#include "Assets/Scripts/SavedProgress.h"
#include "Assets/Scripts/Shop.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/device/Prefs.h"

namespace game {

THRONE_COMPONENT(EnemySpawner)

engine::Ref<EnemySpawner> EnemySpawner::Instance;

void EnemySpawner::Reflect(engine::Reflector<EnemySpawner>& r) {
  r.Field("flyingPos", &EnemySpawner::flyingPos)
      .Field("flyingEnemy", &EnemySpawner::flyingEnemy)
      .Field("enemyTemplate", &EnemySpawner::enemyTemplate)
      .Field("cudgolTemplate", &EnemySpawner::cudgolTemplate)
      .Field("wormTemplate", &EnemySpawner::wormTemplate)
      .Field("SpiderTemplate", &EnemySpawner::SpiderTemplate)
      .Field("minSpawnInterval", &EnemySpawner::minSpawnInterval)
      .Field("maxSpawnInterval", &EnemySpawner::maxSpawnInterval)
      .Field("wavesSetting", &EnemySpawner::wavesSetting)
      .Field("spawnPos", &EnemySpawner::spawnPos);
}

void EnemySpawner::OnCreate() {
  // The first spawner created keeps the shared reference; a later one does not replace it.
  if (!Instance) Instance = this;
}

void EnemySpawner::OnDestroyed() {
  // Only the spawner that holds the reference clears it, so removing another one leaves it valid.
  if (Instance.get() == this) Instance = nullptr;
}

namespace {
// Nearest integer to m + c in single precision, halves to even.
int Count(float multiplier, int recordCount) {
  // A bonus of 0.5 on 2 enemies gives 2.5 and rounds to 2, while on 3 it gives 3.5 and rounds to
  // 4.
  return engine::RoundHalfToEven(multiplier + static_cast<float>(recordCount));
}
}  // namespace

void EnemySpawner::SizeWave(const WavesSetting& wave, bool firstWave) {
  float m = SavedProgress::WaveBonus();
  goundPoolSize = Count(m, wave.groundEnemy);
  airPoolSize = Count(m, wave.flyingEnemy);
  spiderPoolSize = Count(m, wave.spiderEnemy);
  // The first sizing adds the bonus to worms only when worms were already pooled, and at that
  // point they never are.
  wormPoolSize = firstWave && wormPoolSize <= 0 ? wave.WormEnemy : Count(m, wave.WormEnemy);
  melee2PoolSize = Count(m, wave.melee2Enemy);
}

void EnemySpawner::ShowWaveCounter() {
  GameManager* gm = Require(GameManager::Instance, "waves");
  if (!gm || !gm->waveNumberText) return;
  gm->waveNumberText->SetText("Wave " + std::to_string(waveNumber + 1) + "/" + std::to_string(wavesSetting.size()));
}

void EnemySpawner::OnFirstFrame() {
  waveNumber = 0;
  if (wavesSetting.empty()) {
    engine::Log::Error("waves", "the spawner has no waves");
    return;
  }
  // Sized even when the start is put off below, so that the counter and pool sizes are ready for
  // StartRandomization.
  SizeWave(wavesSetting[0], true);
  ShowWaveCounter();
  Shop* shop = Require(Shop::Instance, "waves");
  if (!shop || shop->currentLevelAfterRandomization == 0) StartWave();
}

void EnemySpawner::StartRandomization() { StartWave(); }

void EnemySpawner::StartWave() {
  // The result counts the clones made for this wave, not the whole pool, so leftovers cannot hide
  // an empty wave.
  if (InitializePool() > 0) {
    StartRoutine(SpawnEnemiesRoutine());
    return;
  }
  // No enemy would ever die to end it: a wave that brings none counts as cleared at once.
  engine::Log::Warning("waves", "wave {0} of {1} brings no enemy; it counts as cleared", waveNumber + 1,
                       wavesSetting.size());
  GameManager* gm = Require(GameManager::Instance, "waves");
  // With no manager to report the cleared wave to, the spawner advances by itself. The calls nest
  // at most once per remaining wave.
  if (!gm) return StartNewWave();
  if (gm->enemiesThisWave.empty()) gm->WaveComplete();  // else the deaths of those left end it
}

void EnemySpawner::StartNewWave() {
  // Once the last wave is over the level is won, and won once: a later call changes nothing.
  if (waveNumber >= static_cast<int>(wavesSetting.size())) return;
  // With three waves the index is 0 to 2 during play; reaching 3 marks the level as over and makes
  // later calls return above.
  waveNumber += 1;
  if (waveNumber >= static_cast<int>(wavesSetting.size())) {
    if (auto* c = Require(Controller::instance, "waves")) c->SetEnabled(false);
    if (auto* gm = Require(GameManager::Instance, "waves")) gm->LevelComplete();
    return;
  }
  SizeWave(wavesSetting[waveNumber], false);
  ShowWaveCounter();
  StartWave();
}

int EnemySpawner::InitializePool() {
  GameManager* gm = Require(GameManager::Instance, "waves");
  int cloned = 0;
  auto add = [&](const engine::ObjectRef& templ, int count) {
    if (!templ) return;
    for (int i = 0; i < count; ++i) {
      engine::GameObject& clone = world().Clone(*templ);
      // Clones stay hidden until their turn, and being inactive is also how GetPooledEnemy
      // recognises those still waiting.
      clone.SetActive(false);
      enemyPool.emplace_back(clone);
      // Listed at creation and not when shown, so the list does not run empty while enemies of
      // this wave are still waiting.
      if (gm) gm->enemiesThisWave.emplace_back(clone);
      ++cloned;
    }
  };
  add(enemyTemplate, goundPoolSize);
  add(cudgolTemplate, melee2PoolSize);
  add(SpiderTemplate, spiderPoolSize);
  add(wormTemplate, wormPoolSize);
  add(flyingEnemy, airPoolSize);
  // Clones were added kind by kind; shuffling mixes the kinds, since the pool is later read from
  // the front.
  ListExtensions::Shuffle(enemyPool);
  return cloned;
}

engine::ObjectRef EnemySpawner::GetPooledEnemy() const {
  for (auto& e : enemyPool)
    if (e && !e->activeInHierarchy()) return e;
  return {};
}

void EnemySpawner::DeleteFromPool(engine::ObjectRef enemy) {
  auto it = std::find(enemyPool.begin(), enemyPool.end(), enemy);
  if (it != enemyPool.end()) enemyPool.erase(it);
}

engine::Routine EnemySpawner::SpawnEnemiesRoutine() {
  while (!enemyPool.empty()) {
    // The wait comes before each enemy, the first included, so a wave never opens with an instant
    // spawn.
    co_await engine::WaitSeconds{engine::Random::Range(minSpawnInterval, maxSpawnInterval)};
    int lane = engine::Random::Range(0, 3);
    engine::ObjectRef e = GetPooledEnemy();
    if (!e) continue;
    Enemy* enemy = e->GetComponent<Enemy>();
    // A missing spawn point leaves the enemy where it was cloned, and it is still shown.
    auto placeAt = [&](const engine::ObjectRef& point) {
      if (point) e->transform().SetPositionAndRotation(point->transform().position(), engine::Quat{});
    };
    if (enemy && enemy->isFlyingEnemy) {
      placeAt(flyingPos);
    } else if (enemy && enemy->spoiderMon) {
      // The drawn lane is overridden for spiders, and both position and drawing order use lane 1.
      lane = 1;
      placeAt(spawnPos.size() > 1 ? spawnPos[1] : engine::ObjectRef{});
      enemy->SetOrder(1);
    } else {
      placeAt(lane < static_cast<int>(spawnPos.size()) ? spawnPos[lane] : engine::ObjectRef{});
      if (enemy) enemy->SetOrder(lane);
    }
    // Shown only after placing and ordering, because a flier takes its bobbing height from its
    // position on the first frame.
    e->SetActive(true);
    DeleteFromPool(e);
  }
}

// After the last of three waves waveNumber is 3; min(3, 2) + 1 still reports wave 3 of 3. With no
// waves it reports 0.
void EnemySpawner::Report(engine::Json& out) const {
  // The counter stays at the last wave once the level is over.
  int shown = wavesSetting.empty() ? 0 : std::min(waveNumber, static_cast<int>(wavesSetting.size()) - 1) + 1;
  out["wave"] = shown;
  out["waves"] = wavesSetting.size();
  GameManager* gm = Require(GameManager::Instance, "waves");
  out["enemiesThisWave"] = gm ? gm->enemiesThisWave.size() : 0;
}

}  // namespace game
