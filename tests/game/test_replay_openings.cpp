// The replays after level 10 on the real battle data: every layout they may draw opens with the
// ground, cudgel and flying enemies its first wave names, and no wizards, whose orbs would take
// the throne's health before the first wave is thinned.
#include <map>
#include <string>

#include "Assets/Scripts/Enemy.h"
#include "BattleFixture.h"

using engine::Prefs;

namespace {

class ReplayOpeningTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    Prefs::SetInt("Tutorial", 1);
  }

  /// The first wave's enemies by what a player sees of them.
  std::map<std::string, int> FirstWave() const {
    std::map<std::string, int> kinds;
    for (const engine::ObjectRef& ref : gm->enemiesThisWave) {
      const game::Enemy* e = ref ? ref->GetComponent<game::Enemy>() : nullptr;
      if (!e) {
        ++kinds["not an enemy"];
        continue;
      }
      ++kinds[e->isRanged        ? "wizard"
              : e->isFlyingEnemy ? "flying"
              : e->isWorm        ? "worm"
              : e->spoiderMon    ? "spider"
              : e->enemyId == 1  ? "cudgel"
                                 : "ground"];
    }
    return kinds;
  }
};

TEST_F(ReplayOpeningTest, EveryLayoutOpensWithGroundCudgelAndFlyingEnemies) {
  const std::map<std::string, int> tenTenTen{{"cudgel", 10}, {"flying", 10}, {"ground", 10}};
  for (int layout = 5; layout <= 10; ++layout) {
    for (uint64_t s : {3u, 8u}) {  // two seeds: the five wave lists are drawn at random
      SCOPED_TRACE("layout " + std::to_string(layout) + ", seed " + std::to_string(s));
      Prefs::SetInt("levelNumber", 11);
      Prefs::SetInt("LevelToPlay", layout);
      seed = s;
      LoadBattle();
      ASSERT_EQ(gm->currentLevel, layout);
      EXPECT_TRUE(Logged("WE ARE GETTING RANDOM VALUES"));
      EXPECT_EQ(FirstWave(), tenTenTen);
      // Gone for the next case, and the layout is drawn afresh as after a win.
      world().ClearScene();
      game::Shop::Instance->currentLevelAfterRandomization = 0;
    }
  }
}

}  // namespace
