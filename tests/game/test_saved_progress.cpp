// What a save may hold that the game never wrote, and what the game makes of it: a list file
// read in part, a failed save that a later load must not undo, counters at the int limits,
// levels without a layout, a wave bonus beyond reason, and waves that bring no enemy.
#include <climits>
#include <fstream>
#include <sstream>

#include "Assets/Scripts/Enemy.h"
#include "Assets/Scripts/EnemyUpgrades.h"
#include "Assets/Scripts/PrefKeys.h"
#include "Assets/Scripts/SavedProgress.h"
#include "Assets/Scripts/SkillTreeManager.h"
#include "BattleFixture.h"
#include "platform/data/SavedAsset.h"
#include "platform/device/SaveStore.h"
#include "tests/platform/FaultyIo.h"

using namespace game;
using engine::Prefs;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class SavedProgressTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    Prefs::SetInt(PrefKeys::Tutorial, 1);
  }
  void TearDown() override {
    engine::files::SetIo(nullptr);
    BattleFixture::TearDown();
  }
  void Write(const std::string& name, const std::string& text) { std::ofstream(DataPath(name)) << text; }
  std::string Read(const std::string& name) {
    std::ifstream in(DataPath(name));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  /// A new battle in the same run: the scene goes, the kept shop stays.
  void NextBattle() {
    world().ClearScene();
    Frames(1);
  }
  /// Clears every wave at once (each empty list ends its wave) and lets the payout come.
  void WinEveryWave() {
    for (size_t i = 0; i < spawner->wavesSetting.size(); ++i) {
      gm->enemiesThisWave.clear();
      gm->WaveComplete();
    }
    Frames(75, kFrame);
  }
  static WavesSetting W(int ground, int cudgel, int flying, int spider, int worm) {
    return WavesSetting{ground, cudgel, flying, spider, worm};
  }
};

// ---- list files read in part ------------------------------------------------------------------

TEST_F(SavedProgressTest, AListFileWithAnUnknownMemberOrANumberAsTextKeepsEverythingElse) {
  // Fifty cards at level 3; one carries a member this build does not know, one a number as text.
  engine::Json cards = {{"characterList", engine::Json::array()}};
  for (int id = 1; id <= 50; ++id) {
    engine::Json card = {{"cardID", id},    {"currentLevel", 3},  {"maxLevel", 10},       {"price", 200},
                         {"demoData", 12},  {"attack", 6},        {"cardsRequired", 10},  {"cardsCollected", id}};
    if (id == 7) card["shiny"] = true;
    if (id == 2) card["price"] = "200";
    cards["characterList"].push_back(card);
  }
  Write("/cards.json", cards.dump());
  const int authoredPrice = AllCharacterStats::Asset().Find(2)->price;
  KeptShop();
  auto& list = AllCharacterStats::Asset().characterList;
  ASSERT_EQ(list.size(), 50u);
  for (const CardData& c : list) {
    EXPECT_EQ(c.currentLevel, 3) << c.cardID;
    EXPECT_EQ(c.cardsCollected, c.cardID) << c.cardID;
  }
  EXPECT_EQ(list[1].price, authoredPrice) << "the one bad value keeps what the list had";
  EXPECT_EQ(list[6].price, 200);
  EXPECT_TRUE(Logged("/characterList/1/price: expected an integer, got a string; skipped"));
  EXPECT_TRUE(Logged("/characterList/6: unknown member 'shiny'; skipped"));
  EXPECT_EQ(Read("/cards.json"), cards.dump()) << "the file stays where it is";
  EXPECT_EQ(Read("/cards.json.corrupt"), cards.dump()) << "and a copy of it is kept";

  // An unknown member beside the list: the list is read.
  Write("/skillTree.json", R"({"treeData":[{"skillId":1,"level":2}],"version":7})");
  MakeWith<SkillTreeManager>(R"({"name": "SkillTree", "components": [{"type": "SkillTreeManager"}]})");
  ASSERT_EQ(SkillTreeData::Asset().treeData.size(), 1u);
  EXPECT_EQ(SkillTreeData::Asset().treeData[0].level, 2);
}

// ---- a failed save stays ----------------------------------------------------------------------

TEST_F(SavedProgressTest, AFailedSaveIsNotUndoneByTheNextBattleNorTheNextRefresh) {
  Shop& shop = KeptShop();
  const int authored = shop.GetCardData(1)->cardsCollected;
  shop.UpdateCollectedCards(1, 5);
  savetest::FaultyIo io;
  io.FailOpensOf(Shop::FilePath() + ".tmp", ENOSPC);  // the disk is full from here on
  engine::files::SetIo(&io);
  shop.UpdateCollectedCards(1, 4);
  EXPECT_TRUE(Logged("No space left on device"));
  // Every battle scene brings a shop of its own, which leaves at once: it must not read the old
  // file back over the cards of this run.
  LoadBattle();
  Frames(2);
  NextBattle();
  LoadBattle();
  Frames(2);
  EXPECT_EQ(Shop::Instance.get(), &shop);
  EXPECT_EQ(shop.GetCardData(1)->cardsCollected, authored + 9);

  // The skill tree reloads its file at every refresh of the panel.
  SkillTreeManager& tree =
      MakeWith<SkillTreeManager>(R"({"name": "SkillTree", "components": [{"type": "SkillTreeManager"}]})");
  io.FailOpensOf(SkillTreeManager::FilePath() + ".tmp", ENOSPC);
  tree.UpgradeSkill(1);
  tree.Notification();
  EXPECT_EQ(tree.ReturnCardData(1)->level, 1);
  engine::files::SetIo(nullptr);

  // Room again: the next save brings the disk up to date.
  shop.UpdateCollectedCards(1, 1);
  AllCharacterStats fresh;
  fresh.characterList = {{1}};
  ASSERT_EQ(engine::LoadSavedAsset(fresh, Shop::FilePath()), engine::SaveLoad::Loaded);
  EXPECT_EQ(fresh.Find(1)->cardsCollected, authored + 10);
}

// ---- counters at their limits -----------------------------------------------------------------

TEST_F(SavedProgressTest, CountersHoldAtTheIntLimitsInsteadOfWrapping) {
  Shop& shop = KeptShop();
  struct Case {
    const char* what;
    std::function<void()> act;
    std::function<int()> result;
    int expected;
  };
  const Case cases[] = {
      {"coins paid near the top",
       [&] {
         Prefs::SetInt(PrefKeys::Coins, INT_MAX - 50);
         shop.AddCoins(100);
       },
       [] { return Prefs::GetInt(PrefKeys::Coins); }, INT_MAX},
      {"coins taken near the bottom",
       [&] {
         Prefs::SetInt(PrefKeys::Coins, INT_MIN + 10);
         shop.RemoveCoins(100);
       },
       [] { return Prefs::GetInt(PrefKeys::Coins); }, INT_MIN},
      {"copies added near the top",
       [&] {
         shop.GetCardData(1)->cardsCollected = INT_MAX - 1;
         shop.UpdateCollectedCards(1, 10);
       },
       [&] { return shop.GetCardData(1)->cardsCollected; }, INT_MAX},
      {"an upgrade of a card at the top",
       [&] {
         CardData& c = *shop.GetCardData(2);
         c.price = INT_MAX - 10;
         c.demoData = INT_MAX;
         c.attack = INT_MAX;
         c.cardsCollected = INT_MIN + 1;
         c.cardsRequired = 10;
         shop.UpgradeCard(2);
       },
       [&] {
         const CardData& c = *shop.GetCardData(2);
         return c.price == INT_MAX && c.demoData == INT_MAX && c.attack == INT_MAX && c.cardsCollected == INT_MIN
                    ? 1 : 0;
       },
       1},
      {"a skill price raised past an int", [] {}, [] { return SkillTreeManager::NextPrice(INT_MAX - 5); }, INT_MAX},
      {"an enemy bonus at the top",
       [] {
         Prefs::SetInt(PrefKeys::UpgradeIterator, 0);
         Prefs::SetInt(PrefKeys::Melee1, INT_MAX);
       },
       [this] {
         MakeWith<EnemyUpgrades>(R"({"name": "Upgrades", "components": [{"type": "EnemyUpgrades"}]})").UpdateHealth();
         return Prefs::GetInt(PrefKeys::Melee1);
       },
       INT_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    EXPECT_EQ(c.result(), c.expected);
  }
  // What was saved is what memory holds: nothing wrapped on the way to the disk.
  AllCharacterStats fresh = AllCharacterStats::Asset();
  engine::LoadSavedAsset(fresh, Shop::FilePath());
  EXPECT_EQ(fresh.Find(1)->cardsCollected, INT_MAX);
}

TEST_F(SavedProgressTest, AWinAtTheLastLevelNumberStaysThereAndTheNextBattleStarts) {
  Prefs::SetInt(PrefKeys::LevelNumber, INT_MAX);
  Prefs::SetInt(PrefKeys::LevelToPlay, 7);
  Prefs::SetInt(PrefKeys::Coins, INT_MAX - 20);
  KeptShop();
  LoadBattle();
  Frames(1);
  EXPECT_EQ(gm->currentLevel, 7);
  WinEveryWave();
  ASSERT_TRUE(gm->levelCompletePanel->activeSelf());
  EXPECT_EQ(Prefs::GetInt(PrefKeys::LevelNumber), INT_MAX);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::Coins), INT_MAX);
  NextBattle();
  world().time().timeScale = 1;
  LoadBattle();
  Frames(1);
  EXPECT_GE(gm->currentLevel, SavedProgress::kFirstReplayLevel);
  EXPECT_LE(gm->currentLevel, SavedProgress::kLastLevel);
  ASSERT_NE(spawner, nullptr);
  EXPECT_FALSE(spawner->wavesSetting.empty());
}

// ---- levels without a layout ------------------------------------------------------------------

TEST_F(SavedProgressTest, ASavedLevelWithoutALayoutPlaysOneThatHasOneAndTheBattleEnds) {
  struct Case {
    int levelNumber, levelToPlay;
    int lowest, highest;  // the level the battle may play
  };
  const Case cases[] = {
      {-3, 0, 0, 0},                    // levels won cannot be negative: the first level
      {INT_MIN, 0, 0, 0},
      {14, 12, 5, 10},                  // a replay of a level that does not exist: one the menu would draw
      {14, -1, 5, 10},
      {14, INT_MAX, 5, 10},
  };
  KeptShop();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "levelNumber " << c.levelNumber << ", LevelToPlay " << c.levelToPlay);
    Prefs::SetInt(PrefKeys::LevelNumber, c.levelNumber);
    Prefs::SetInt(PrefKeys::LevelToPlay, c.levelToPlay);
    Shop::Instance->currentLevelAfterRandomization = 0;
    world().time().timeScale = 1;
    log_.clear();
    LoadBattle();
    Frames(1);
    EXPECT_GE(gm->currentLevel, c.lowest);
    EXPECT_LE(gm->currentLevel, c.highest);
    EXPECT_TRUE(Logged("outside what the game plays"));
    ASSERT_NE(spawner, nullptr) << "a layout was laid out";
    EXPECT_FALSE(spawner->wavesSetting.empty());
    WinEveryWave();
    EXPECT_TRUE(gm->levelCompletePanel->activeSelf()) << "the battle could be won";
    NextBattle();
  }
}

// ---- waves --------------------------------------------------------------------------------------

TEST_F(SavedProgressTest, AWaveBonusBeyondReasonIsHeldAtItsBound) {
  Prefs::SetFloat(PrefKeys::WaveMultiplier, 1e7f);
  KeptShop();
  LoadBattle();
  Frames(1);
  const WavesSetting& first = spawner->wavesSetting.front();
  const int bound = static_cast<int>(SavedProgress::kMaxWaveBonus);
  EXPECT_EQ(spawner->goundPoolSize, first.groundEnemy + bound);
  EXPECT_EQ(gm->enemiesThisWave.size(), spawner->enemyPool.size() + 0u);
  EXPECT_LE(gm->enemiesThisWave.size(), static_cast<size_t>(5 * (bound + WavesSetting::kMaxPerKind)));
  EXPECT_TRUE(Logged("saved \"WaveMultiplier\" is"));
  // A won replay raises it from the bound, not from the saved value.
  Prefs::SetInt(PrefKeys::UpgradeIterator, 4);
  Prefs::SetInt(PrefKeys::Worm, 1);
  MakeWith<EnemyUpgrades>(R"({"name": "Upgrades", "components": [{"type": "EnemyUpgrades"}]})").UpdateHealth();
  EXPECT_EQ(Prefs::GetFloat(PrefKeys::WaveMultiplier), SavedProgress::kMaxWaveBonus);

  Prefs::SetFloat(PrefKeys::WaveMultiplier, -50.0f);  // would make every count negative: empty waves
  NextBattle();
  LoadBattle();
  Frames(1);
  EXPECT_EQ(spawner->goundPoolSize, spawner->wavesSetting.front().groundEnemy);
}

TEST_F(SavedProgressTest, AWaveThatBringsNoEnemyCountsAsClearedAndNeverHoldsTheBattle) {
  KeptShop();
  LoadBattle();
  // Waves from code (a randomized list, say) pass no data rule.
  spawner->wavesSetting = {W(0, 0, 0, 0, 0), W(1, 0, 0, 0, 0), W(0, 0, 0, 0, 0)};
  Frames(1);
  EXPECT_EQ(spawner->waveNumber, 1);
  EXPECT_EQ(gm->enemiesThisWave.size(), 1u);
  EXPECT_TRUE(Logged("wave 1 of 3 brings no enemy"));
  gm->enemiesThisWave.front()->GetComponent<Enemy>()->GetHit(100000, false);
  Frames(75, kFrame);
  EXPECT_TRUE(gm->levelCompletePanel->activeSelf()) << "the last, empty wave ended the battle";
}

TEST_F(SavedProgressTest, AnEmptyWaveInTheDataIsRefusedWithItsPlace) {
  const char* scene = R"({"objects": [{"name": "Spawner", "components": [{"type": "EnemySpawner",
      "wavesSetting": [{"groundEnemy": 2}, {"groundEnemy": 0}, {"flyingEnemy": 101}]}]}]})";
  try {
    LoadScene(scene, "scenes/waves.json");
    ADD_FAILURE() << "the scene loaded";
  } catch (const std::runtime_error& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("/Spawner/components/EnemySpawner/wavesSetting/1: a wave needs at least one enemy"),
              std::string::npos) << what;
    EXPECT_NE(what.find("wavesSetting/2/flyingEnemy: must be between 0 and 100"), std::string::npos) << what;
  }
}

}  // namespace
