// The battle manager on the real battle scene: level choice and layout, health and the throne's
// flash, waves ending, the won and lost sequences, pause and speed, leaving the battle, the demon
// bar and the report.
#include <functional>

#include <fstream>

#include "Assets/Scripts/DummyProgression.h"
#include "Assets/Scripts/EnemyUpgrades.h"
#include "BattleFixture.h"
#include "platform/anim/Animator.h"
#include "platform/data/SceneManager.h"
#include "platform/device/Url.h"
#include "platform/render/Sprite.h"

using namespace game;
using engine::GameObject;
using engine::HapticPattern;
using engine::ObjectRef;
using engine::Prefs;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class BattleTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    Prefs::SetInt("Tutorial", 1);
  }
  void TearDown() override {
    engine::SetUrlOpenerForTests({});
    BattleFixture::TearDown();
  }

  /// The battle, with the soul count and demon time a test asks for (read on the first frame).
  void Build(int progressCount = 0, int demonTime = 2) {
    LoadBattle();
    gm->progressCount = progressCount;
    gm->totalDemonTime = demonTime;
  }
  /// A new battle in the same run: the scene goes, kept objects (the shop) stay.
  void NextBattle() {
    world().ClearScene();
    Frames(1);
  }

  // The list index the manager's creation draws with this test's seed.
  int ExpectedListId() const {
    engine::Random::Seed(seed);
    return engine::Random::Range(0, 5);
  }
  static int Enemies(const WavesSetting& w) {
    return w.groundEnemy + w.melee2Enemy + w.flyingEnemy + w.spiderEnemy + w.WormEnemy;
  }

  /// Whether the object is shown; an empty reference fails the test instead of crashing it.
  static bool Shown(const ObjectRef& o) {
    if (!o) ADD_FAILURE() << "an empty reference";
    return o && o->activeSelf();
  }
  const engine::Sprite* ThroneSprite() const { return gm->throne->sprite; }
  int HapticCount(HapticPattern p) const {
    int n = 0;
    for (HapticPattern q : engine::Haptics::Played()) n += q == p;
    return n;
  }
  int Collected(int cardID) const { return Shop::Instance->GetCardData(cardID)->cardsCollected; }
};

// ---- creation ---------------------------------------------------------------------------------

TEST_F(BattleTest, LevelChoiceFromTheSavedLevel) {
  struct Case {
    int levelNumber, levelToPlay, afterRandomization;
    int level, afterRandomizationThen;
    bool randomized;
  };
  const Case cases[] = {
      {0, 7, 0, 0, 0, false},    // never stored: the first layout
      {0, 7, 9, 0, 9, true},     // a fixed level leaves the field alone
      {10, 7, 0, 10, 0, false},  // the last fixed level is not randomized
      {10, 7, 6, 10, 6, true},
      {11, 7, 0, 7, 7, true},    // the menu's choice, fixed for retries
      {11, 7, 9, 9, 9, true},    // a retry keeps its layout whatever the menu stored
      {25, 5, 0, 5, 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "levelNumber " << c.levelNumber << " after " << c.afterRandomization);
    Prefs::SetInt("levelNumber", c.levelNumber);
    Prefs::SetInt("LevelToPlay", c.levelToPlay);
    KeptShop().currentLevelAfterRandomization = c.afterRandomization;
    log_.clear();
    Build();

    LevelManager& layout = Layout(c.level);
    EXPECT_EQ(gm->currentLevel, c.level);
    EXPECT_EQ(gm->playerHealth, layout.playerHealth);
    EXPECT_EQ(gm->playerHealthText->text, std::to_string(layout.playerHealth));
    EXPECT_EQ(Shop::Instance->currentLevelAfterRandomization, c.afterRandomizationThen);
    EXPECT_EQ(Logged("My current level in GAME is " + std::to_string(c.levelToPlay)), c.levelNumber > 10);
    // The layout in play is a clone of that level's template in the scene, never the template.
    EXPECT_FALSE(gm->throne->gameObject().isTemplate());
    EXPECT_TRUE(gm->throne->gameObject().activeInHierarchy());
    EXPECT_NE(gm->throne.get(), layout.throne.get());
    EXPECT_EQ(gm->throne->gameObject().Path().rfind(layout.gameObject().name + "/", 0), 0u)
        << gm->throne->gameObject().Path();
    EXPECT_EQ(gm->throneImage, layout.throne->sprite);
    EXPECT_EQ(gm->throneWhite, layout.whiteThrone);
    EXPECT_EQ(Logged("WE ARE GETTING RANDOM VALUES"), c.randomized);
    ASSERT_NE(spawner, nullptr);
    if (c.randomized) {
      // The drawn list goes to the spawner and its first wave is built at once, from the
      // spawner's initial pool sizes: 10 ground, 10 cudgel and 10 flying enemies.
      const DummyProgression& d = *gm->dummyProgression;
      const std::vector<WavesSetting>* lists[] = {&d.wavesSettings1, &d.wavesSettings2, &d.wavesSettings3,
                                                  &d.wavesSettings4, &d.wavesSettings5};
      EXPECT_EQ(spawner->wavesSetting, *lists[ExpectedListId()]);
      EXPECT_EQ(gm->enemiesThisWave.size(), 30u);
    } else {
      EXPECT_EQ(spawner->wavesSetting, LayoutSpawner(c.level).wavesSetting);
      EXPECT_TRUE(gm->enemiesThisWave.empty());
    }
    NextBattle();
  }
}

TEST_F(BattleTest, RandomizedLayoutSurvivesALossButNotAWin) {
  Prefs::SetInt("levelNumber", 14);
  Prefs::SetInt("LevelToPlay", 6);
  Build();
  EXPECT_EQ(gm->currentLevel, 6);
  gm->getHit(1000, 0);  // lost: nothing stored
  EXPECT_EQ(Prefs::GetInt("levelNumber"), 14);
  EXPECT_EQ(Shop::Instance->currentLevelAfterRandomization, 6);
  NextBattle();

  Prefs::SetInt("LevelToPlay", 9);  // the menu chose again, but this is a retry
  Build();
  EXPECT_EQ(gm->currentLevel, 6);
  gm->LevelComplete();
  EXPECT_EQ(Shop::Instance->currentLevelAfterRandomization, 0);
  EXPECT_EQ(Prefs::GetInt("MELEE_1"), 1);  // one enemy-scaling step for a won randomized level
  NextBattle();

  Build();
  EXPECT_EQ(gm->currentLevel, 9);
}

TEST_F(BattleTest, CreationTakesTheBarAndTheBannerPoint) {
  Build();
  EXPECT_EQ(world().time().targetFrameRate, 60);
  EXPECT_EQ(world().time().vSyncCount, 0);
  EXPECT_EQ(GameManager::Instance.get(), gm);
  ASSERT_TRUE(gm->demonBar);
  EXPECT_FALSE(gm->demonBar->gameObject().isTemplate());
  // The bar draws with its own copy; the template and every other renderer keep theirs.
  engine::SpriteRenderer& templateBar = *Layout(0).demonBarFill;
  ASSERT_TRUE(gm->mat);
  EXPECT_EQ(gm->demonBar->material(), gm->mat);
  EXPECT_NE(gm->mat, templateBar.material());
  float authoredFill = templateBar.material()->GetFloat("_FillAmount");
  gm->FillForTutorial(1);
  EXPECT_FLOAT_EQ(gm->mat->GetFloat("_FillAmount"), 1.0f);
  EXPECT_FLOAT_EQ(templateBar.material()->GetFloat("_FillAmount"), authoredFill);
  for (GameObject* top : world().roots()) {
    for (auto* r : top->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
      if (r == gm->demonBar.get()) continue;
      EXPECT_NE(r->material(), gm->mat) << r->gameObject().Path();
    }
  }

  // The soul stones fly to the bar; the banners come to rest where the wave banner is authored.
  engine::Vec3 bar = templateBar.transform().position();
  EXPECT_FLOAT_EQ(gm->SoulStonePos.x, bar.x);
  EXPECT_FLOAT_EQ(gm->SoulStonePos.y, bar.y);
  EXPECT_EQ(gm->waveCompletedPosForAnimation, gm->waveCompleted->transform().position());
}

TEST_F(BattleTest, MissingLayoutIsReported) {
  Prefs::SetInt("levelNumber", 8);
  LoadBattle([](engine::Json& scene) {
    engine::Json& levels = (*FirstComponent(scene, "GameManager"))["levels"];
    levels.erase(levels.begin() + 5, levels.end());
  });
  EXPECT_TRUE(Logged("no layout for level 8 (5 layouts authored)"));
}

// ---- first frame ------------------------------------------------------------------------------

TEST_F(BattleTest, FirstFrameArrangesTheBattle) {
  enum Want { Keep, On, Off };
  struct Case {
    const char* name;
    int tutorialDone, level;
    bool normal;  // played as a normal battle (a level past the lessons ends the tutorial)
    Want tutorialObj, switchBtn, generator, gems, waveText, buttons;
    int redGems, dealing;
  };
  const Case cases[] = {
      {"normal", 1, 4, true, Off, On, On, Keep, On, On, 0, 1},
      {"normal at level 0", 1, 0, true, Off, On, On, Keep, On, On, 0, 1},
      {"tutorial level 0", 0, 0, false, On, Off, Keep, Off, Off, Off, 10, 0},
      {"tutorial level 1", 0, 1, false, On, Off, On, Off, On, Off, 10, 0},
      {"tutorial level 2", 0, 2, false, On, Off, On, Keep, On, Off, 10, 0},
      {"tutorial unfinished at level 3", 0, 3, true, Off, On, On, Keep, On, On, 0, 1},
  };
  for (const Case& c : cases) {
    // Every object starts hidden in one run and shown in the other, so "unchanged" is seen.
    for (bool initially : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (initially ? ", objects shown" : ", objects hidden"));
      Prefs::SetInt("Tutorial", c.tutorialDone);
      Prefs::SetInt("levelNumber", c.level);
      Build();
      ASSERT_NE(tutorial, nullptr);
      ASSERT_NE(skills, nullptr);
      ObjectRef tutorialObj = tutorial->gameObject();
      for (const ObjectRef& o : {tutorialObj, gm->switchButton, gm->skillCardGenerator, gm->redGemsHolder,
                                 gm->WaveText, gm->textShadow, gm->pauseButton, gm->restartButton,
                                 gm->fightText})
        o->SetActive(initially);
      world().time().timeScale = 0.25f;
      Frames(1);

      auto expect = [&](const ObjectRef& o, Want w, const char* what) {
        EXPECT_EQ(Shown(o), w == Keep ? initially : w == On) << what;
      };
      expect(tutorialObj, c.tutorialObj, "tutorial");
      expect(gm->switchButton, c.switchBtn, "switch button");
      expect(gm->skillCardGenerator, c.generator, "card generator");
      expect(gm->redGemsHolder, c.gems, "red gems");
      expect(gm->WaveText, c.waveText, "wave caption");
      expect(gm->textShadow, c.waveText, "wave shadow");
      expect(gm->pauseButton, c.buttons, "pause");
      expect(gm->restartButton, c.buttons, "restart");
      expect(gm->fightText, c.buttons, "fight");
      EXPECT_EQ(gm->redGemsCount, c.redGems);
      EXPECT_EQ(gm->redGemsText->text, std::to_string(c.redGems));
      EXPECT_EQ(skills->dealingStarts, c.dealing);
      EXPECT_FLOAT_EQ(world().time().timeScale, c.normal ? 1.0f : 0.25f);
      EXPECT_EQ(gm->tutorialPlayed, c.normal);
      EXPECT_EQ(gm->tutorial, !c.normal);
      EXPECT_EQ(Prefs::GetInt("Tutorial"), c.normal ? 1 : 0);
      NextBattle();
    }
  }
}

TEST_F(BattleTest, ATutorialBattleEnteredWithTimeStoppedStarts) {
  // Retrying a lost tutorial battle arrives with time scale 0 from the lost one.
  Prefs::SetInt("Tutorial", 0);
  Build();
  world().time().timeScale = 0;
  Frames(1);
  EXPECT_FLOAT_EQ(world().time().timeScale, 1.0f);
}

// ---- health -----------------------------------------------------------------------------------

TEST_F(BattleTest, HealthReachesZeroThenTheNextHitLoses) {
  Build();
  Frames(1);
  world().time().timeScale = 1.25f;
  gm->getHit(gm->playerHealth, 0);
  EXPECT_EQ(gm->playerHealth, 0);
  EXPECT_EQ(gm->playerHealthText->text, "0");
  EXPECT_FALSE(Shown(gm->levelFailedPanel));
  EXPECT_FLOAT_EQ(world().time().timeScale, 1.25f);
  EXPECT_EQ(HapticCount(HapticPattern::Failure), 0);

  gm->getHit(1, 0);
  EXPECT_EQ(gm->playerHealth, 0);
  EXPECT_EQ(gm->playerHealthText->text, "0");
  EXPECT_TRUE(Shown(gm->levelFailedPanel));
  EXPECT_FLOAT_EQ(world().time().timeScale, 0.0f);
  EXPECT_FALSE(human->enabled());
  EXPECT_FALSE(Shown(gm->skillCardGenerator));
  EXPECT_EQ(HapticCount(HapticPattern::Failure), 1);
  EXPECT_EQ(audio->loseSound->playCount(), 1);
  EXPECT_EQ(Prefs::GetInt("levelNumber"), 0);
  EXPECT_EQ(Prefs::GetInt("coins"), 0);

  // Another hit in the same frame runs the lost sequence again.
  gm->getHit(2, 0.2f);
  EXPECT_EQ(gm->playerHealthText->text, "0");
  EXPECT_EQ(HapticCount(HapticPattern::Failure), 2);
}

TEST_F(BattleTest, ThroneFlashTiming) {
  struct Case {
    float wait;
    int whiteAfter;  // frames of 1/60 s until the white picture shows
  };
  // A shot's hit flashes on the next frame, a melee hit 0.2 s later.
  const Case cases[] = {{0.0f, 1}, {0.2f, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wait);
    Prefs::SetInt("levelNumber", 5);
    Build();
    const engine::Sprite* throne = Layout(5).throne->sprite;
    const engine::Sprite* white = Layout(5).whiteThrone;
    ASSERT_NE(throne, white);
    Frames(1, kFrame);
    engine::Haptics::ClearPlayed();
    gm->getHit(1, c.wait);
    EXPECT_EQ(gm->playerHealthText->text, std::to_string(Layout(5).playerHealth - 1));
    EXPECT_EQ(ThroneSprite(), throne);
    Frames(c.whiteAfter - 1, kFrame);
    EXPECT_EQ(ThroneSprite(), throne);
    EXPECT_EQ(HapticCount(HapticPattern::LightImpact), 0);
    Frames(1, kFrame);
    EXPECT_EQ(ThroneSprite(), white);
    EXPECT_EQ(HapticCount(HapticPattern::LightImpact), 1);
    // 0.05 s of white, counted in scaled time from the end of the wait.
    Frames(1, kFrame);
    EXPECT_EQ(ThroneSprite(), white);
    Frames(2, kFrame);
    EXPECT_EQ(ThroneSprite(), throne);
    Frames(10, kFrame);
    EXPECT_EQ(ThroneSprite(), throne);
    EXPECT_EQ(HapticCount(HapticPattern::LightImpact), 1);
    NextBattle();
  }
}

TEST_F(BattleTest, OverlappingHitsFlashEachOnTheirOwn) {
  Prefs::SetInt("levelNumber", 5);
  Build();
  Frames(1, kFrame);
  engine::Haptics::ClearPlayed();
  gm->getHit(1, 0.2f);
  Frames(6, kFrame);
  gm->getHit(1, 0.0f);
  EXPECT_EQ(gm->playerHealth, Layout(5).playerHealth - 2);
  Frames(1, kFrame);
  EXPECT_EQ(ThroneSprite(), Layout(5).whiteThrone);
  Frames(20, kFrame);
  EXPECT_EQ(HapticCount(HapticPattern::LightImpact), 2);
  EXPECT_EQ(ThroneSprite(), Layout(5).throne->sprite);
}

// ---- pause and speed --------------------------------------------------------------------------

TEST_F(BattleTest, PauseAtRaisedSpeedThenResume) {
  Build();
  Frames(1);
  const engine::Sprite* slow = gm->oneXspeed;
  const engine::Sprite* fast = gm->onePointTwoXspeed;
  ASSERT_TRUE(slow && fast && slow != fast);
  int clicks = audio->clickSound->playCount();
  int dealing = skills->dealingStarts;

  gm->ChangeSpeed();
  EXPECT_FLOAT_EQ(world().time().timeScale, 1.25f);
  EXPECT_EQ(gm->speedButton->sprite, fast);

  gm->PauseButton(0);
  EXPECT_FLOAT_EQ(world().time().timeScale, 0.0f);
  EXPECT_FALSE(Shown(gm->skillCardGenerator));
  EXPECT_EQ(skills->dealingStarts, dealing);

  gm->PauseButton(1);
  EXPECT_FLOAT_EQ(world().time().timeScale, 1.0f);  // not the raised speed
  EXPECT_TRUE(Shown(gm->skillCardGenerator));
  EXPECT_EQ(skills->dealingStarts, dealing + 1);
  // The button shows the speed the game runs at.
  EXPECT_FALSE(gm->speedIncrease);
  EXPECT_EQ(gm->speedButton->sprite, slow);
  EXPECT_EQ(audio->clickSound->playCount(), clicks + 2);

  gm->ChangeSpeed();
  EXPECT_FLOAT_EQ(world().time().timeScale, 1.25f);
  EXPECT_EQ(gm->speedButton->sprite, fast);
}

// ---- waves and the won level ------------------------------------------------------------------

TEST_F(BattleTest, WaveCompleteWaitsForTheLastEnemy) {
  Build();
  Frames(1);
  const std::vector<WavesSetting>& waves = spawner->wavesSetting;
  ASSERT_GE(waves.size(), 2u);
  ASSERT_EQ(gm->enemiesThisWave.size(), static_cast<size_t>(Enemies(waves[0])));  // the spawner's first wave
  ASSERT_GE(gm->enemiesThisWave.size(), 2u);
  int popups = audio->popupSound->playCount();

  gm->enemiesThisWave.pop_back();
  gm->WaveComplete();
  EXPECT_EQ(spawner->waveNumber, 0);
  EXPECT_FALSE(Shown(gm->waveCompleted));
  EXPECT_EQ(audio->popupSound->playCount(), popups);

  gm->enemiesThisWave.clear();
  gm->WaveComplete();
  EXPECT_EQ(spawner->waveNumber, 1);
  EXPECT_EQ(gm->enemiesThisWave.size(), static_cast<size_t>(Enemies(waves[1])));
  EXPECT_EQ(gm->waveNumberText->text, "Wave 2/" + std::to_string(waves.size()));
  EXPECT_TRUE(Shown(gm->waveCompleted));
  EXPECT_TRUE(Logged("Wave Completed"));
  EXPECT_EQ(audio->popupSound->playCount(), popups + 1);

  // The last wave's end wins the level in the same call chain.
  for (size_t wave = 2; wave < waves.size(); ++wave) {
    gm->enemiesThisWave.clear();
    gm->WaveComplete();
  }
  ASSERT_EQ(spawner->waveNumber, static_cast<int>(waves.size()) - 1);
  gm->enemiesThisWave.clear();
  gm->WaveComplete();
  EXPECT_FALSE(Shown(gm->waveCompleted));
  EXPECT_FALSE(human->enabled());
  EXPECT_FALSE(Shown(gm->pauseButton));
  EXPECT_FALSE(Shown(gm->restartButton));
  Frames(75);
  EXPECT_TRUE(Shown(gm->levelCompletePanel));
}

TEST_F(BattleTest, WonLevelPaysAfterTheDelay) {
  struct Case {
    int levelNumber, firstDemon;
    int coins;
    int cards[4];  // copies added to cards 1 to 4
    bool pictures[4];  // common, rare, epic, legend
    const char* counts[4];
  };
  const Case cases[] = {
      {0, 0, 500, {10, 0, 0, 10}, {true, false, false, true}, {"x10", "x0", "x0", "x10"}},
      {1, 1, 100, {4, 4, 2, 0}, {true, true, true, false}, {"x4", "x4", "x2", "x0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.levelNumber);
    Prefs::SetInt("levelNumber", c.levelNumber);
    Prefs::SetInt("FirstDemon", c.firstDemon);
    Prefs::SetInt("coins", 0);
    AllCharacterStats::ResetToAuthored();
    Build();
    Frames(1);
    int before[4];
    for (int id = 1; id <= 4; ++id) before[id - 1] = Collected(id);
    engine::Haptics::ClearPlayed();
    gm->ChangeSpeed();
    tutorial->gameObject().SetActive(true);

    gm->LevelComplete();
    EXPECT_FLOAT_EQ(world().time().timeScale, 1.0f);
    EXPECT_FALSE(Shown(gm->pauseButton));
    EXPECT_FALSE(Shown(gm->restartButton));
    EXPECT_FALSE(tutorial->gameObject().activeSelf());
    EXPECT_EQ(Prefs::GetInt("MELEE_1"), 0);  // a fixed level scales no enemy

    Frames(71, kFrame);  // 1.2 s is 72 frames
    EXPECT_FALSE(Shown(gm->levelCompletePanel));
    EXPECT_EQ(Prefs::GetInt("coins"), 0);
    EXPECT_EQ(Prefs::GetInt("levelNumber"), c.levelNumber);
    EXPECT_TRUE(human->enabled());

    Frames(1, kFrame);
    EXPECT_TRUE(Shown(gm->levelCompletePanel));
    EXPECT_FLOAT_EQ(world().time().timeScale, 0.0f);
    EXPECT_EQ(Prefs::GetInt("coins"), c.coins);
    for (int id = 1; id <= 4; ++id) EXPECT_EQ(Collected(id) - before[id - 1], c.cards[id - 1]) << "card " << id;
    const ObjectRef pictures[] = {gm->commonCard, gm->rareCard, gm->epicCard, gm->legendCard};
    const engine::Ref<engine::ui::Text> counts[] = {gm->common, gm->rare, gm->epic, gm->legend};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(Shown(pictures[i]), c.pictures[i]) << i;
      EXPECT_EQ(counts[i]->text, c.counts[i]) << i;
    }
    EXPECT_EQ(Prefs::GetInt("levelNumber"), c.levelNumber + 1);
    EXPECT_EQ(Prefs::GetInt("FirstDemon"), 1);
    EXPECT_FALSE(human->enabled());
    EXPECT_FALSE(Shown(gm->skillCardGenerator));
    EXPECT_EQ(HapticCount(HapticPattern::Success), 1);
    EXPECT_EQ(audio->winSound->playCount(), 1);
    // The collection was saved with the new copies.
    std::ifstream saved(DataPath("/cards.json"));
    EXPECT_TRUE(saved.good());

    // Time stands still behind the panel: nothing is paid twice.
    Frames(120, kFrame);
    EXPECT_EQ(Prefs::GetInt("coins"), c.coins);
    EXPECT_EQ(Prefs::GetInt("levelNumber"), c.levelNumber + 1);
    NextBattle();
  }
}

TEST_F(BattleTest, BannersPopInThenMoveToTheirRestPointAndHide) {
  // Each banner's own animation pops it in (1.3 s) and then asks the battle manager to move it
  // to the rest point: after 0.5 s it goes there in 1 s and hides.
  struct Case {
    const char* name;
    std::function<ObjectRef(GameManager&)> show;
  };
  const Case cases[] = {
      {"ready, at the start", [](GameManager& g) { return g.ready; }},
      {"wave completed, at a wave's end",
       [](GameManager& g) {
         g.enemiesThisWave.clear();
         g.WaveComplete();
         return g.waveCompleted;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build();
    engine::Vec3 rest = gm->waveCompletedPosForAnimation;
    Frames(1, kFrame);
    ObjectRef banner = c.show(*gm);
    ASSERT_TRUE(Shown(banner));
    Frames(1, kFrame);  // laid out where the scene places it
    banner->transform().SetPosition(rest + engine::Vec3{0, -40, 0});  // away from the rest point
    Frames(77 + 27, kFrame);  // popped in, still inside the delay
    EXPECT_TRUE(Shown(banner));
    EXPECT_NEAR(banner->transform().position().y, rest.y - 40, 1e-3);
    Frames(60, kFrame);  // 0.45 s into the move: still moving
    EXPECT_TRUE(Shown(banner));
    EXPECT_LT(banner->transform().position().y, rest.y - 1);
    Frames(10, kFrame);
    EXPECT_FALSE(Shown(banner));
    EXPECT_NEAR(banner->transform().position().y, rest.y, 1e-3);
    NextBattle();
  }
}

// ---- leaving the battle -----------------------------------------------------------------------

// The battle in the game's own build list, entered as the game enters it.
class BattleScenesTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    std::string error;
    ASSERT_TRUE(world().Get<engine::SceneManager>().LoadBuildList(error)) << error;
  }
  engine::SceneManager& scenes() { return world().Get<engine::SceneManager>(); }
};

TEST_F(BattleScenesTest, LeavingLoadsTheRightScene) {
  struct Case {
    const char* name;
    std::function<void(GameManager&)> leave;
    const char* scene;
    int index;
    int levelToPlay;
    float timeScale;  // a new battle starts time again, and so does the menu's manager
  };
  const Case cases[] = {{"Restart", [](GameManager& g) { g.Restart(); }, kBattleScene, 2, 8, 1},
                        {"BackToMenu", [](GameManager& g) { g.BackToMenu(); }, "scenes/menu.json", 1, 1, 1},
                        {"CompleteLevel", [](GameManager& g) { g.CompleteLevel(); }, "scenes/menu.json", 1, 8, 1}};
  ASSERT_EQ(scenes().buildList().at(2), kBattleScene);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::SetInt("LevelToPlay", 8);
    Build();
    Frames(1);
    engine::Ref<GameManager> left = gm;
    Shop* shop = Shop::Instance.get();
    gm->PauseButton(0);
    c.leave(*gm);
    EXPECT_EQ(audio->clickSound->playCount(), 2);
    EXPECT_EQ(Prefs::GetInt("LevelToPlay"), c.levelToPlay);
    Frames(1);
    EXPECT_EQ(scenes().currentIndex(), c.index);
    EXPECT_EQ(scenes().currentFile(), c.scene);
    EXPECT_FALSE(left);  // the battle left is gone
    EXPECT_EQ(static_cast<bool>(GameManager::Instance), c.index == 2);
    EXPECT_EQ(Shop::Instance.get(), shop);  // the one object kept across loads
    EXPECT_FLOAT_EQ(world().time().timeScale, c.timeScale);
    NextBattle();
    world().time().timeScale = 1;
  }
}

TEST_F(BattleScenesTest, LeavingWithinTheDelaySkipsThePayout) {
  Prefs::SetInt("levelNumber", 4);
  Build();
  Frames(1);
  gm->LevelComplete();
  Frames(30);
  gm->BackToMenu();
  Frames(100);
  EXPECT_EQ(scenes().currentFile(), "scenes/menu.json");
  EXPECT_EQ(Prefs::GetInt("coins"), 0);
  EXPECT_EQ(Prefs::GetInt("levelNumber"), 4);
}

// ---- privacy link and report ------------------------------------------------------------------

TEST_F(BattleTest, PrivacyPolicyOpensOnlyWebAddresses) {
  Build();
  std::vector<std::string> opened;
  engine::SetUrlOpenerForTests([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  const char* refused[] = {"", "file:///etc/passwd", "javascript:alert(1)", "ftp://example.com/p", "https://"};
  for (const char* url : refused) gm->PrivacyPolicy(url);
  EXPECT_TRUE(opened.empty());
  gm->PrivacyPolicy("https://example.com/privacy");
  gm->PrivacyPolicy("HTTP://example.com/p");
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/privacy", "HTTP://example.com/p"}));
}

TEST_F(BattleTest, ReportFollowsTheBattle) {
  Prefs::SetInt("levelNumber", 2);
  Prefs::SetInt("coins", 40);
  Build();
  Frames(1);
  const int health = Layout(2).playerHealth;
  engine::Json out;
  gm->Report(out);
  EXPECT_EQ(out["playerHealth"], health);
  EXPECT_EQ(out["currentLevel"], 2);
  EXPECT_EQ(out["levelNumber"], 2);
  EXPECT_EQ(out["coins"], 40);
  EXPECT_EQ(out["result"], "running");

  gm->LevelCompleteWithDelay();
  gm->Report(out);
  EXPECT_EQ(out["result"], "won");
  EXPECT_EQ(out["levelNumber"], 3);
  EXPECT_EQ(out["coins"], 140);

  gm->levelCompletePanel->SetActive(false);
  gm->getHit(1, 0);
  gm->Report(out);
  EXPECT_EQ(out["playerHealth"], health - 1);
  EXPECT_EQ(out["result"], "running");
  gm->getHit(1000, 0);
  gm->Report(out);
  EXPECT_EQ(out["playerHealth"], 0);
  EXPECT_EQ(out["result"], "lost");
}

TEST_F(BattleTest, CardSelectionAndHaptics) {
  Build();
  gm->useCard = true;
  gm->CardID = 3;
  gm->SelectedCard = Make(R"({"name": "Card"})");
  gm->ResetCardData();
  EXPECT_FALSE(gm->useCard);
  EXPECT_EQ(gm->CardID, 0);
  EXPECT_FALSE(gm->SelectedCard);

  engine::Haptics::ClearPlayed();
  gm->SuccessHaptic();
  gm->FailureHaptic();
  gm->LightImpactHaptic();
  gm->HeavyImpactHaptic();
  EXPECT_EQ(engine::Haptics::Played(),
            (std::vector<HapticPattern>{HapticPattern::Success, HapticPattern::Failure, HapticPattern::LightImpact,
                                        HapticPattern::HeavyImpact}));
}

TEST_F(BattleTest, RedGemsCountUpAndArePaid) {
  Build();
  Frames(1);
  for (int i = 0; i < 3; ++i) gm->UpdateRedGems();
  EXPECT_EQ(gm->redGemsText->text, "3");
  EXPECT_TRUE(Logged("YOu GoT FirE StOnE"));
  gm->RemoveRedGems(3);
  EXPECT_EQ(gm->redGemsCount, 0);
  EXPECT_EQ(gm->redGemsText->text, "0");
}

// ---- the card-row switch ----------------------------------------------------------------------

TEST_F(BattleTest, SwitchFlipsTheCardRowsAfterTheTurn) {
  Build();
  Frames(1);
  auto* animator = gm->switchButton->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  int clicks = audio->clickSound->playCount();
  gm->SwitchButton();
  EXPECT_TRUE(gm->switchButtonPressed);
  EXPECT_TRUE(animator->GetBool("Shift"));
  EXPECT_TRUE(Shown(gm->skillCardHolder));  // still turning
  Frames(14, kFrame);
  EXPECT_FALSE(Shown(gm->skillCardHolder));
  EXPECT_TRUE(Shown(gm->abilityCardHolder));
  EXPECT_TRUE(Shown(gm->switchButton));  // a finished tutorial leaves the button alone

  gm->SwitchButton();
  EXPECT_FALSE(gm->switchButtonPressed);
  EXPECT_FALSE(animator->GetBool("Shift"));
  Frames(14, kFrame);
  EXPECT_TRUE(Shown(gm->skillCardHolder));
  EXPECT_FALSE(Shown(gm->abilityCardHolder));
  EXPECT_EQ(audio->clickSound->playCount(), clicks + 2);
}

TEST_F(BattleTest, FirstSwitchInTheTutorialCompletesItsLesson) {
  Prefs::SetInt("Tutorial", 0);
  Prefs::SetInt("levelNumber", 2);
  Build();
  Frames(1);
  gm->switchButton->SetActive(true);
  tutorial->currentStep = Make(R"({"name": "Step8"})");
  gm->SwitchButton();
  EXPECT_FALSE(Shown(gm->switchButton));
  ASSERT_EQ(tutorial->checkRequests.size(), 1u);
  EXPECT_EQ(tutorial->checkRequests[0], tutorial->currentStep);
  EXPECT_TRUE(gm->switchButtonPressed);

  // Once the lesson is done the button works as in any battle.
  tutorial->step8Completed = true;
  gm->switchButton->SetActive(true);
  gm->SwitchButton();
  gm->SwitchButton();
  EXPECT_TRUE(Shown(gm->switchButton));
  EXPECT_EQ(tutorial->checkRequests.size(), 1u);
}

// ---- the demon bar ----------------------------------------------------------------------------

TEST_F(BattleTest, EmptyBarAtStartLeavesNoFillRunning) {
  Build(0);
  Frames(1);
  EXPECT_FLOAT_EQ(gm->fill(), 0.0f);
  EXPECT_FALSE(world().IsRunning(gm->currentFillRoutine));
}

TEST_F(BattleTest, FillMovesLinearlyToItsTargetAndHoldsIt) {
  Build(2);  // the first frame fills toward 0.4 over 0.2 s, from the value shown
  gm->SetFill(0.25f);
  Frames(1, kFrame);
  auto expected = [](int framesRun) { return 0.25f + 0.15f * std::min(1.0f, framesRun / 12.0f); };
  EXPECT_NEAR(gm->fill(), expected(1), 1e-4);
  Frames(5, kFrame);
  EXPECT_NEAR(gm->fill(), expected(6), 1e-4);
  Frames(10, kFrame);
  EXPECT_NEAR(gm->fill(), 0.4f, 1e-5);
  EXPECT_TRUE(world().IsRunning(gm->currentFillRoutine));
  // The live animation writes its target again over a direct setting.
  gm->ResetFill();
  EXPECT_FLOAT_EQ(gm->fill(), 0.0f);
  Frames(1, kFrame);
  EXPECT_NEAR(gm->fill(), 0.4f, 1e-5);

  // A new fill replaces the running one, from the value shown now.
  gm->StartFill(0.8f, 0.2f);
  EXPECT_NEAR(gm->fill(), 0.4f + 0.4f / 12.0f, 1e-4);
  Frames(20, kFrame);
  EXPECT_NEAR(gm->fill(), 0.8f, 1e-5);
  // A target of 0 jumps there and ends.
  gm->StartFill(0.0f, 0.2f);
  EXPECT_FLOAT_EQ(gm->fill(), 0.0f);
  EXPECT_FALSE(world().IsRunning(gm->currentFillRoutine));
}

TEST_F(BattleTest, FiveSoulsStartTheDemonFormAndLaterSoulsAreIgnored) {
  Build(0, 3);
  Frames(1, kFrame);
  for (int soul = 1; soul <= 4; ++soul) {
    SCOPED_TRACE(soul);
    float before = gm->fill();
    gm->ProgressBarUpdate();
    EXPECT_EQ(gm->progressCount, soul);
    // Each soul restarts the animation from the partly filled bar.
    EXPECT_NEAR(gm->fill(), before + (soul / 5.0f - before) / 12.0f, 1e-4);
    Frames(3, kFrame);
    EXPECT_EQ(Controller::instance.get(), human);
  }
  gm->ProgressBarUpdate();
  EXPECT_EQ(gm->progressCount, 5);
  EXPECT_EQ(Controller::instance.get(), demon);
  EXPECT_FALSE(human->gameObject().activeSelf());
  EXPECT_TRUE(Shown(gm->demonShade));
  EXPECT_FLOAT_EQ(gm->timeUsedForDemon, 3.0f);
  EXPECT_TRUE(Logged("I am here"));

  Frames(12, kFrame);  // the bar is seen reaching full before it drains
  EXPECT_NEAR(gm->fill(), 1.0f, 0.05f);
  Frames(60, kFrame);
  float draining = gm->fill();
  EXPECT_LT(draining, 0.8f);
  gm->ProgressBarUpdate();  // a soul during demon time
  EXPECT_EQ(gm->progressCount, 5);
  Frames(1, kFrame);
  EXPECT_LT(gm->fill(), draining);
  EXPECT_EQ(Controller::instance.get(), demon);
}

TEST_F(BattleTest, DemonTimeIsShortenedByRaisedSpeed) {
  // 0.2 s + 2 s of scaled time at 1.25 is 1.76 s of real time, about 106 frames.
  Build(4, 2);
  Frames(1, kFrame);
  gm->ChangeSpeed();
  Frames(15, kFrame);
  EXPECT_NEAR(gm->fill(), 0.8f, 1e-5);
  gm->ProgressBarUpdate();
  EXPECT_EQ(Controller::instance.get(), demon);
  Frames(58, kFrame);  // 0.2 s wait, then half of the demon time
  EXPECT_NEAR(gm->fill(), 0.5f, 0.03f);
  Frames(46, kFrame);
  EXPECT_EQ(Controller::instance.get(), demon);
  EXPECT_TRUE(Shown(gm->demonShade));
  Frames(4, kFrame);
  EXPECT_EQ(Controller::instance.get(), human);
  EXPECT_TRUE(human->gameObject().activeSelf());
  EXPECT_FALSE(demon->gameObject().activeSelf());
  EXPECT_FALSE(Shown(gm->demonShade));
  EXPECT_EQ(gm->progressCount, 0);
  EXPECT_FLOAT_EQ(gm->fill(), 0.0f);
  // Charging starts again from nothing.
  gm->ProgressBarUpdate();
  EXPECT_EQ(gm->progressCount, 1);
}

TEST_F(BattleTest, PausedDemonTimeStandsStill) {
  Build(4, 1);
  Frames(1, kFrame);
  gm->ProgressBarUpdate();
  Frames(30, kFrame);
  gm->PauseButton(0);
  float left = gm->timeUsedForDemon;
  Frames(300, kFrame);
  EXPECT_FLOAT_EQ(gm->timeUsedForDemon, left);
  EXPECT_EQ(Controller::instance.get(), demon);
  gm->PauseButton(1);
  Frames(60, kFrame);
  EXPECT_EQ(Controller::instance.get(), human);
}

}  // namespace
