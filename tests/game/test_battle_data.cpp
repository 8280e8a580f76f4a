// The authored battle: its scene loads whole, every level has a layout, and every wave of every
// list brings at least one enemy (an empty wave could never end).
#include <nlohmann/json.hpp>

#include "Assets/Scripts/DummyProgression.h"
#include "Assets/Scripts/EnemySpawner.h"
#include "Assets/Scripts/GameManager.h"
#include "GameFixture.h"
#include "platform/core/Layers.h"
#include "platform/data/Loader.h"

using namespace game;

namespace {

class BattleDataTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    std::string error;
    ASSERT_TRUE(engine::Layers::Load(engine::Assets::Path("layers.json"), error)) << error;
  }
  static int Enemies(const WavesSetting& w) {
    return w.groundEnemy + w.melee2Enemy + w.flyingEnemy + w.spiderEnemy + w.WormEnemy;
  }
};

TEST_F(BattleDataTest, EveryLevelLoadsWithWavesThatAllBringEnemies) {
  engine::Prefs::SetInt("Tutorial", 1);
  std::vector<std::string> errors;
  ASSERT_TRUE(world().Get<engine::DataLoader>().LoadScene("scenes/battle.json", errors)) << errors.front();
  GameManager* gm = GameManager::Instance.get();
  ASSERT_NE(gm, nullptr);
  ASSERT_EQ(gm->levels.size(), 11u);

  int previousEnemies = 0;
  for (size_t i = 0; i < gm->levels.size(); ++i) {
    SCOPED_TRACE("level " + std::to_string(i));
    ASSERT_TRUE(gm->levels[i]);
    LevelManager& level = *gm->levels[i];
    EXPECT_GT(level.playerHealth, 0);
    EXPECT_TRUE(level.throne && level.throne->sprite);
    EXPECT_NE(level.whiteThrone, nullptr);
    EXPECT_TRUE(level.demonBarFill && level.playerHealthText);
    EnemySpawner* spawner = nullptr;
    for (engine::GameObject* child : level.transform().children())
      if ((spawner = child->GetComponent<EnemySpawner>())) break;
    ASSERT_NE(spawner, nullptr);
    ASSERT_FALSE(spawner->wavesSetting.empty());
    EXPECT_GE(spawner->spawnPos.size(), 3u);
    EXPECT_TRUE(spawner->flyingPos && spawner->enemyTemplate && spawner->cudgolTemplate &&
                spawner->flyingEnemy && spawner->SpiderTemplate && spawner->wormTemplate);
    int enemies = 0;
    for (auto& w : spawner->wavesSetting) {
      EXPECT_GT(Enemies(w), 0);
      enemies += Enemies(w);
    }
    // Difficulty rises with the level.
    EXPECT_GE(enemies, previousEnemies);
    previousEnemies = enemies;
  }

  DummyProgression* d = gm->dummyProgression.get();
  ASSERT_NE(d, nullptr);
  for (auto* list : {&d->wavesSettings1, &d->wavesSettings2, &d->wavesSettings3, &d->wavesSettings4,
                     &d->wavesSettings5}) {
    ASSERT_FALSE(list->empty());
    for (auto& w : *list) EXPECT_GT(Enemies(w), 0);
  }
}

TEST_F(BattleDataTest, TheBattleStartsOnItsLevelWithItsFirstWave) {
  engine::Prefs::SetInt("Tutorial", 1);
  engine::Prefs::SetInt("levelNumber", 4);
  std::vector<std::string> errors;
  ASSERT_TRUE(world().Get<engine::DataLoader>().LoadScene("scenes/battle.json", errors)) << errors.front();
  Frames(2);
  GameManager* gm = GameManager::Instance.get();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->currentLevel, 4);
  EXPECT_EQ(gm->playerHealth, gm->levels[4]->playerHealth);
  ASSERT_TRUE(EnemySpawner::Instance);
  EXPECT_EQ(gm->enemiesThisWave.size(), static_cast<size_t>(Enemies(EnemySpawner::Instance->wavesSetting[0])));
  EXPECT_EQ(gm->waveNumberText->text, "Wave 1/" + std::to_string(EnemySpawner::Instance->wavesSetting.size()));
  EXPECT_EQ(world().time().timeScale, 1.0f);
}

}  // namespace
