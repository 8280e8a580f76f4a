// Checked access to the class-wide instances: a missing manager is named, once, and the caller
// goes on without it.
#include "Assets/Scripts/EnemyUpgrades.h"
#include "Assets/Scripts/GameManager.h"
#include "Assets/Scripts/PrefKeys.h"
#include "Assets/Scripts/Require.h"
#include "Assets/Scripts/Shop.h"
#include "GameFixture.h"

using namespace game;
using engine::Prefs;

namespace {

class RequireTest : public GameFixture {
 protected:
  /// Lines naming a missing `type`, at error level.
  int Missing(const std::string& type) const {
    int n = 0;
    for (auto& l : log_)
      if (l.level == engine::LogLevel::Error && l.text == "no " + type + " in the scene") ++n;
    return n;
  }
  /// Makes a T, finds it through Require (so an earlier miss is forgotten), destroys it again.
  template <class T> void FoundThenGone(const engine::Ref<T>& instance) {
    engine::GameObject& o = world().CreateObject("Passing");
    o.AddComponent<T>();
    ASSERT_NE(Require(instance, "test"), nullptr);
    world().Destroy(o);
    Frames(1);
    ASSERT_FALSE(instance);
  }
};

TEST_F(RequireTest, AMissingInstanceIsNamedOnceUntilItComesBack) {
  FoundThenGone(EnemyUpgrades::Instance);
  log_.clear();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Require(EnemyUpgrades::Instance, "enemy"), nullptr);
  EXPECT_EQ(Missing("EnemyUpgrades"), 1);
  ASSERT_FALSE(log_.empty());
  EXPECT_EQ(log_.back().tag, "enemy");

  // Found again, then gone again: the new absence is told too.
  FoundThenGone(EnemyUpgrades::Instance);
  EXPECT_EQ(Require(EnemyUpgrades::Instance, "enemy"), nullptr);
  EXPECT_EQ(Missing("EnemyUpgrades"), 2);

  // A live instance is handed back and logs nothing.
  EnemyUpgrades* live = world().CreateObject("Upgrades").AddComponent<EnemyUpgrades>();
  log_.clear();
  EXPECT_EQ(Require(EnemyUpgrades::Instance, "enemy"), live);
  EXPECT_TRUE(log_.empty());
}

TEST_F(RequireTest, ABattleWithoutAShopSaysSoAndStillEnds) {
  FoundThenGone(Shop::Instance);
  log_.clear();
  Prefs::SetInt(PrefKeys::LevelNumber, 12);
  Prefs::SetInt(PrefKeys::LevelToPlay, 7);
  GameManager& gm = *world().CreateObject("GameManager").AddComponent<GameManager>();
  EXPECT_EQ(gm.currentLevel, 7);  // the menu's level plays; only a retry's memory is lost

  gm.LevelComplete();
  gm.LevelCompleteWithDelay();
  EXPECT_EQ(Missing("Shop"), 1);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::LevelNumber), 13);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::Coins), 0);  // nothing to pay into
  EXPECT_EQ(world().time().timeScale, 0);
}

}  // namespace
