#include <functional>
// The battle manager: level choice and layout, health and the throne's flash, waves ending, the
// won and lost sequences, pause and speed, leaving the battle, the demon bar and the report.
#include <filesystem>
#include <fstream>

#include "Assets/Scripts/AudioManager.h"
#include "Assets/Scripts/Controller.h"
#include "Assets/Scripts/DummyProgression.h"
#include "Assets/Scripts/EnemySpawner.h"
#include "Assets/Scripts/EnemyUpgrades.h"
#include "Assets/Scripts/GameManager.h"
#include "Assets/Scripts/LevelManager.h"
#include "Assets/Scripts/Shop.h"
#include "Assets/Scripts/Skills.h"
#include "Assets/Scripts/TutorialData.h"
#include "TutorialDouble.h"
#include "GameFixture.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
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
constexpr int kLevels = 11;

int LevelHealth(int level) { return 3 + level; }  // tells the layouts apart

class BattleTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    throneSprite_ = Sprite("test_throne", 0xff4060a0u);
    whiteSprite_ = Sprite("test_throne_white", 0xffffffffu);
    slowSprite_ = Sprite("test_speed_1x", 0xff00ff00u);
    fastSprite_ = Sprite("test_speed_125x", 0xff0000ffu);
    sharedBarMaterial_ = engine::Material::Default()->Copy();
    sharedBarMaterial_->SetFloat("_FillAmount", 0.25f);
    Prefs::SetInt("Tutorial", 1);
  }
  void TearDown() override {
    engine::SetUrlOpenerForTests({});
    GameFixture::TearDown();
  }

  static const engine::Sprite* Sprite(const char* name, uint32_t rgba) {
    return engine::Art::AddGenerated(name, 2, 2, std::vector<uint32_t>(4, rgba));
  }

  // One layout template per level: health, label, throne, flash picture and a demon bar that
  // shares its material with the rest of the scene.
  void MakeLevels() {
    for (int i = 0; i < kLevels; ++i) {
      GameObject& root = world().CreateTemplateObject("Level " + std::to_string(i));
      root.transform().SetLocalPosition({10, 0, 0});
      auto* lm = root.AddComponent<LevelManager>();
      GameObject& throne = world().CreateTemplateObject("Throne", &root.transform());
      lm->throne = throne.AddComponent<engine::SpriteRenderer>();
      lm->throne->sprite = throneSprite_;
      GameObject& label = world().CreateTemplateObject("Health", &root.transform());
      lm->playerHealthText = label.AddComponent<engine::TextLabel>();
      GameObject& bar = world().CreateTemplateObject("DemonBar", &root.transform());
      bar.transform().SetLocalPosition({1, 2, 0});
      lm->demonBarFill = bar.AddComponent<engine::SpriteRenderer>();
      lm->demonBarFill->SetMaterial(sharedBarMaterial_);
      lm->playerHealth = LevelHealth(i);
      lm->whiteThrone = whiteSprite_;
      levels_.emplace_back(lm);
    }
  }

  GameObject& Ui(const char* name, bool shown = true) {
    GameObject& o = world().CreateObject(name, &uiRoot_->transform());
    o.SetActive(shown);
    return o;
  }
  engine::Ref<engine::ui::Text> UiText(const char* name) {
    return engine::Ref<engine::ui::Text>(Ui(name).AddComponent<engine::ui::Text>());
  }

  void MakeAudio() {
    GameObject& root = world().CreateObject("Audio");
    root.SetActive(false);
    audio_ = root.AddComponent<AudioManager>();
    const char* clips[17] = {"bow_stretch", "shoot",       "enemy_death", "fire_attack",   "fire_death", "popup",
                             "hit",         "win",         "lose",        "card_tap",      "card_appear", "card_merge",
                             "tower_hit",   "flying_hit",  "click",       "back_to_human", "to_demon"};
    auto effects = audio_->EffectSources();
    for (int i = 0; i < 17; ++i) {
      GameObject& o = world().CreateObject(clips[i], &root.transform());
      auto* s = o.AddComponent<engine::AudioSource>();
      s->clip = clips[i];
      *effects[i] = AudioManager::Source(s);
    }
    root.SetActive(true);
  }

  // The objects a battle needs before the manager's creation (the kept shop, the spawner, the
  // enemy scaling, both player forms, the sounds), then the manager itself, created at once.
  void Build(int progressCount = 0, int demonTime = 2) {
    if (levels_.empty()) MakeLevels();
    if (!Shop::Instance) world().CreateObject("Shop").AddComponent<Shop>();
    world().CreateObject("Upgrades").AddComponent<EnemyUpgrades>();
    MakeAudio();

    GameObject& spawnerObj = world().CreateObject("Spawner");
    spawner_ = spawnerObj.AddComponent<EnemySpawner>();
    spawner_->enemyTemplate = world().CreateTemplateObject("Enemy");
    spawner_->wavesSetting = {WavesSetting{2}, WavesSetting{3}};

    GameObject& human = world().CreateObject("Human");
    GameObject& demon = world().CreateObject("Demon");
    demon.SetActive(false);
    human_ = human.AddComponent<Controller>();
    demon_ = demon.AddComponent<Controller>();
    demon_->isDemon = true;
    human_->otherForm = demon;
    demon_->otherForm = human;

    uiRoot_ = &world().CreateObject("UI");
    GameObject& gmObj = world().CreateObject("GameManager");
    gmObj.SetActive(false);
    gm_ = gmObj.AddComponent<GameManager>();
    gm_->levels = levels_;
    GameObject& dummy = world().CreateObject("Dummy");
    auto* d = dummy.AddComponent<DummyProgression>();
    std::vector<WavesSetting>* lists[] = {&d->wavesSettings1, &d->wavesSettings2, &d->wavesSettings3,
                                          &d->wavesSettings4, &d->wavesSettings5};
    for (int k = 0; k < 5; ++k) lists[k]->assign(static_cast<size_t>(k + 1), WavesSetting{k + 1});
    gm_->dummyProgression = d;
    gm_->waveNumberText = UiText("WaveCounter");
    gm_->waveCompleted = Ui("WaveCompleted", false);
    gm_->waveCompleted->transform().SetPosition({0, 3, 0});
    gm_->ready = Ui("Ready");
    gm_->redGemsText = UiText("RedGems");
    gm_->redGemsHolder = Ui("RedGemsHolder");
    gm_->demonShade = Ui("DemonShade", false);
    gm_->switchButton = Ui("SwitchButton");
    {
      auto controller = std::make_shared<engine::AnimatorController>();
      controller->parameters.push_back({"Shift", engine::AnimParameterKind::Bool, false});
      controller->states.push_back(engine::AnimState{"Idle"});
      gm_->switchButton->AddComponent<engine::Animator>()->SetController(controller);
    }
    gm_->skillCardHolder = Ui("ElementCards");
    gm_->abilityCardHolder = Ui("AbilityCards", false);
    gm_->commonCard = Ui("CommonCard", false);
    gm_->rareCard = Ui("RareCard", false);
    gm_->epicCard = Ui("EpicCard", false);
    gm_->legendCard = Ui("LegendCard", false);
    gm_->common = UiText("CommonCount");
    gm_->rare = UiText("RareCount");
    gm_->epic = UiText("EpicCount");
    gm_->legend = UiText("LegendCount");
    gm_->levelCompletePanel = Ui("LevelComplete", false);
    gm_->levelFailedPanel = Ui("LevelFailed", false);
    GameObject& tutorialObj = Ui("Tutorial", false);
    tutorial_ = tutorialObj.AddComponent<RecordingTutorial>();
    gm_->tutorialData = tutorial_;
    GameObject& generator = Ui("CardGenerator");
    skills_ = generator.AddComponent<Skills>();
    gm_->skillCardGenerator = generator;
    gm_->pauseButton = Ui("Pause");
    gm_->restartButton = Ui("Restart");
    gm_->fightText = Ui("Fight");
    gm_->WaveText = Ui("WaveCaption");
    gm_->textShadow = Ui("WaveShadow");
    gm_->speedButton = Ui("Speed").AddComponent<engine::ui::Image>();
    gm_->oneXspeed = slowSprite_;
    gm_->onePointTwoXspeed = fastSprite_;
    gm_->progressCount = progressCount;
    gm_->totalDemonTime = demonTime;

    engine::Random::Seed(seed_);
    gmObj.SetActive(true);
  }

  // The list index the manager's creation draws with this test's seed.
  int ExpectedListId() const {
    engine::Random::Seed(seed_);
    return engine::Random::Range(0, 5);
  }

  static bool Shown(const ObjectRef& o) { return o->activeSelf(); }
  const engine::Sprite* ThroneSprite() const { return gm_->throne->sprite; }
  int HapticCount(HapticPattern p) const {
    int n = 0;
    for (HapticPattern q : engine::Haptics::Played()) n += q == p;
    return n;
  }
  int Collected(int cardID) const { return Shop::Instance->GetCardData(cardID)->cardsCollected; }

  uint64_t seed_ = 7;
  const engine::Sprite *throneSprite_ = nullptr, *whiteSprite_ = nullptr;
  const engine::Sprite *slowSprite_ = nullptr, *fastSprite_ = nullptr;
  engine::MaterialPtr sharedBarMaterial_;
  std::vector<engine::Ref<LevelManager>> levels_;
  GameObject* uiRoot_ = nullptr;
  GameManager* gm_ = nullptr;
  EnemySpawner* spawner_ = nullptr;
  Controller *human_ = nullptr, *demon_ = nullptr;
  AudioManager* audio_ = nullptr;
  RecordingTutorial* tutorial_ = nullptr;
  Skills* skills_ = nullptr;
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
    if (!Shop::Instance) world().CreateObject("Shop").AddComponent<Shop>();
    Shop::Instance->currentLevelAfterRandomization = c.afterRandomization;
    log_.clear();
    Build();

    EXPECT_EQ(gm_->currentLevel, c.level);
    EXPECT_EQ(gm_->playerHealth, LevelHealth(c.level));
    EXPECT_EQ(gm_->playerHealthText->text, std::to_string(LevelHealth(c.level)));
    EXPECT_EQ(Shop::Instance->currentLevelAfterRandomization, c.afterRandomizationThen);
    EXPECT_EQ(Logged("My current level in GAME is " + std::to_string(c.levelToPlay)), c.levelNumber > 10);
    // The layout in play is a clone in the scene, never the template.
    EXPECT_FALSE(gm_->throne->gameObject().isTemplate());
    EXPECT_TRUE(gm_->throne->gameObject().activeInHierarchy());
    EXPECT_NE(gm_->throne.get(), levels_[c.level]->throne.get());
    EXPECT_EQ(gm_->throneImage, throneSprite_);
    EXPECT_EQ(gm_->throneWhite, whiteSprite_);
    EXPECT_EQ(Logged("WE ARE GETTING RANDOM VALUES"), c.randomized);
    if (c.randomized) {
      // The drawn list goes to the spawner and its first wave is built at once, from the
      // spawner's initial pool sizes (10 of the only kind authored here).
      const DummyProgression& d = *gm_->dummyProgression;
      const std::vector<WavesSetting>* lists[] = {&d.wavesSettings1, &d.wavesSettings2, &d.wavesSettings3,
                                                  &d.wavesSettings4, &d.wavesSettings5};
      EXPECT_EQ(spawner_->wavesSetting, *lists[ExpectedListId()]);
      EXPECT_EQ(gm_->enemiesThisWave.size(), 10u);
    } else {
      EXPECT_EQ(spawner_->wavesSetting.size(), 2u);
      EXPECT_TRUE(gm_->enemiesThisWave.empty());
    }
    world().ClearScene();
    Frames(1);
  }
}

TEST_F(BattleTest, RandomizedLayoutSurvivesALossButNotAWin) {
  Prefs::SetInt("levelNumber", 14);
  Prefs::SetInt("LevelToPlay", 6);
  Build();
  EXPECT_EQ(gm_->currentLevel, 6);
  gm_->getHit(100, 0);  // lost: nothing stored
  EXPECT_EQ(Prefs::GetInt("levelNumber"), 14);
  EXPECT_EQ(Shop::Instance->currentLevelAfterRandomization, 6);
  world().ClearScene();
  Frames(1);

  Prefs::SetInt("LevelToPlay", 9);  // the menu chose again, but this is a retry
  Build();
  EXPECT_EQ(gm_->currentLevel, 6);
  gm_->LevelComplete();
  EXPECT_EQ(Shop::Instance->currentLevelAfterRandomization, 0);
  EXPECT_EQ(Prefs::GetInt("MELEE_1"), 1);  // one enemy-scaling step for a won randomized level
  world().ClearScene();
  Frames(1);

  Build();
  EXPECT_EQ(gm_->currentLevel, 9);
}

TEST_F(BattleTest, CreationTakesTheBarAndTheBannerPoint) {
  Build();
  EXPECT_EQ(world().time().targetFrameRate, 60);
  EXPECT_EQ(world().time().vSyncCount, 0);
  EXPECT_EQ(GameManager::Instance.get(), gm_);
  ASSERT_TRUE(gm_->demonBar);
  EXPECT_FALSE(gm_->demonBar->gameObject().isTemplate());
  // The bar draws with its own copy; every other holder of the material keeps the original.
  GameObject& other = world().CreateObject("OtherBar");
  auto* otherRenderer = other.AddComponent<engine::SpriteRenderer>();
  otherRenderer->SetMaterial(sharedBarMaterial_);
  ASSERT_TRUE(gm_->mat);
  EXPECT_EQ(gm_->demonBar->material(), gm_->mat);
  EXPECT_NE(gm_->mat, sharedBarMaterial_);
  gm_->FillForTutorial(1);
  EXPECT_FLOAT_EQ(gm_->mat->GetFloat("_FillAmount"), 1.0f);
  EXPECT_FLOAT_EQ(sharedBarMaterial_->GetFloat("_FillAmount"), 0.25f);
  EXPECT_EQ(otherRenderer->material(), sharedBarMaterial_);
  EXPECT_EQ(levels_[0]->demonBarFill->material(), sharedBarMaterial_);

  EXPECT_FLOAT_EQ(gm_->SoulStonePos.x, 11.0f);
  EXPECT_FLOAT_EQ(gm_->SoulStonePos.y, 2.0f);
  EXPECT_FLOAT_EQ(gm_->waveCompletedPosForAnimation.y, 3.0f);
}

TEST_F(BattleTest, MissingLayoutIsReported) {
  MakeLevels();
  levels_.resize(5);
  Prefs::SetInt("levelNumber", 8);
  Build();
  EXPECT_TRUE(Logged("no layout for level 8"));
}

// ---- first frame ------------------------------------------------------------------------------

TEST_F(BattleTest, FirstFrameArrangesTheBattle) {
  enum Want { Keep, On, Off };
  struct Case {
    const char* name;
    int tutorialDone, level;
    Want tutorialObj, switchBtn, generator, gems, waveText, buttons;
    int redGems, dealing;
  };
  const Case cases[] = {
      {"normal", 1, 4, Off, On, On, Keep, On, On, 0, 1},
      {"normal at level 0", 1, 0, Off, On, On, Keep, On, On, 0, 1},
      {"tutorial level 0", 0, 0, On, Off, Keep, Off, Off, Off, 10, 0},
      {"tutorial level 1", 0, 1, On, Off, On, Off, On, Off, 10, 0},
      {"tutorial level 2", 0, 2, On, Off, On, Keep, On, Off, 10, 0},
      {"tutorial level 3", 0, 3, On, Off, Keep, Keep, Keep, Off, 10, 0},
  };
  for (const Case& c : cases) {
    // Every object starts hidden in one run and shown in the other, so "unchanged" is seen.
    for (bool initially : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (initially ? ", objects shown" : ", objects hidden"));
      Prefs::SetInt("Tutorial", c.tutorialDone);
      Prefs::SetInt("levelNumber", c.level);
      Build();
      ObjectRef tutorialObj = tutorial_->gameObject();
      for (const ObjectRef& o : {tutorialObj, gm_->switchButton, gm_->skillCardGenerator, gm_->redGemsHolder,
                                 gm_->WaveText, gm_->textShadow, gm_->pauseButton, gm_->restartButton,
                                 gm_->fightText})
        o->SetActive(initially);
      world().time().timeScale = 0.25f;
      Frames(1);

      auto expect = [&](const ObjectRef& o, Want w, const char* what) {
        EXPECT_EQ(Shown(o), w == Keep ? initially : w == On) << what;
      };
      expect(tutorialObj, c.tutorialObj, "tutorial");
      expect(gm_->switchButton, c.switchBtn, "switch button");
      expect(gm_->skillCardGenerator, c.generator, "card generator");
      expect(gm_->redGemsHolder, c.gems, "red gems");
      expect(gm_->WaveText, c.waveText, "wave caption");
      expect(gm_->textShadow, c.waveText, "wave shadow");
      expect(gm_->pauseButton, c.buttons, "pause");
      expect(gm_->restartButton, c.buttons, "restart");
      expect(gm_->fightText, c.buttons, "fight");
      EXPECT_EQ(gm_->redGemsCount, c.redGems);
      EXPECT_EQ(gm_->redGemsText->text, std::to_string(c.redGems));
      EXPECT_EQ(skills_->dealingStarts, c.dealing);
      EXPECT_FLOAT_EQ(world().time().timeScale, c.tutorialDone ? 1.0f : 0.25f);
      EXPECT_EQ(gm_->tutorialPlayed, c.tutorialDone != 0);
      EXPECT_EQ(gm_->tutorial, c.tutorialDone == 0);
      world().ClearScene();
      Frames(1);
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
  Build();  // level 0: health 3
  Frames(1);
  world().time().timeScale = 1.25f;
  gm_->getHit(3, 0);
  EXPECT_EQ(gm_->playerHealth, 0);
  EXPECT_EQ(gm_->playerHealthText->text, "0");
  EXPECT_FALSE(Shown(gm_->levelFailedPanel));
  EXPECT_FLOAT_EQ(world().time().timeScale, 1.25f);
  EXPECT_EQ(HapticCount(HapticPattern::Failure), 0);

  gm_->getHit(1, 0);
  EXPECT_EQ(gm_->playerHealth, 0);
  EXPECT_EQ(gm_->playerHealthText->text, "0");
  EXPECT_TRUE(Shown(gm_->levelFailedPanel));
  EXPECT_FLOAT_EQ(world().time().timeScale, 0.0f);
  EXPECT_FALSE(human_->enabled());
  EXPECT_FALSE(Shown(gm_->skillCardGenerator));
  EXPECT_EQ(HapticCount(HapticPattern::Failure), 1);
  EXPECT_EQ(audio_->loseSound->playCount(), 1);
  EXPECT_EQ(Prefs::GetInt("levelNumber"), 0);
  EXPECT_EQ(Prefs::GetInt("coins"), 0);

  // Another hit in the same frame runs the lost sequence again.
  gm_->getHit(2, 0.2f);
  EXPECT_EQ(gm_->playerHealthText->text, "0");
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
    Prefs::SetInt("levelNumber", 5);  // health 8
    Build();
    Frames(1, kFrame);
    engine::Haptics::ClearPlayed();
    gm_->getHit(1, c.wait);
    EXPECT_EQ(gm_->playerHealthText->text, std::to_string(LevelHealth(5) - 1));
    EXPECT_EQ(ThroneSprite(), throneSprite_);
    Frames(c.whiteAfter - 1, kFrame);
    EXPECT_EQ(ThroneSprite(), throneSprite_);
    EXPECT_EQ(HapticCount(HapticPattern::LightImpact), 0);
    Frames(1, kFrame);
    EXPECT_EQ(ThroneSprite(), whiteSprite_);
    EXPECT_EQ(HapticCount(HapticPattern::LightImpact), 1);
    // 0.05 s of white, counted in scaled time from the end of the wait.
    Frames(1, kFrame);
    EXPECT_EQ(ThroneSprite(), whiteSprite_);
    Frames(2, kFrame);
    EXPECT_EQ(ThroneSprite(), throneSprite_);
    Frames(10, kFrame);
    EXPECT_EQ(ThroneSprite(), throneSprite_);
    EXPECT_EQ(HapticCount(HapticPattern::LightImpact), 1);
    world().ClearScene();
    Frames(1);
  }
}

TEST_F(BattleTest, OverlappingHitsFlashEachOnTheirOwn) {
  Prefs::SetInt("levelNumber", 5);
  Build();
  Frames(1, kFrame);
  engine::Haptics::ClearPlayed();
  gm_->getHit(1, 0.2f);
  Frames(6, kFrame);
  gm_->getHit(1, 0.0f);
  EXPECT_EQ(gm_->playerHealth, LevelHealth(5) - 2);
  Frames(1, kFrame);
  EXPECT_EQ(ThroneSprite(), whiteSprite_);
  Frames(20, kFrame);
  EXPECT_EQ(HapticCount(HapticPattern::LightImpact), 2);
  EXPECT_EQ(ThroneSprite(), throneSprite_);
}

// ---- pause and speed --------------------------------------------------------------------------

TEST_F(BattleTest, PauseAtRaisedSpeedThenResume) {
  Build();
  Frames(1);
  int clicks = audio_->clickSound->playCount();
  int dealing = skills_->dealingStarts;

  gm_->ChangeSpeed();
  EXPECT_FLOAT_EQ(world().time().timeScale, 1.25f);
  EXPECT_EQ(gm_->speedButton->sprite, fastSprite_);

  gm_->PauseButton(0);
  EXPECT_FLOAT_EQ(world().time().timeScale, 0.0f);
  EXPECT_FALSE(Shown(gm_->skillCardGenerator));
  EXPECT_EQ(skills_->dealingStarts, dealing);

  gm_->PauseButton(1);
  EXPECT_FLOAT_EQ(world().time().timeScale, 1.0f);  // not the raised speed
  EXPECT_TRUE(Shown(gm_->skillCardGenerator));
  EXPECT_EQ(skills_->dealingStarts, dealing + 1);
  EXPECT_TRUE(gm_->speedIncrease);
  EXPECT_EQ(gm_->speedButton->sprite, fastSprite_);
  EXPECT_EQ(audio_->clickSound->playCount(), clicks + 2);

  gm_->ChangeSpeed();
  EXPECT_FLOAT_EQ(world().time().timeScale, 1.0f);
  EXPECT_FALSE(gm_->speedIncrease);
  EXPECT_EQ(gm_->speedButton->sprite, slowSprite_);
  gm_->ChangeSpeed();
  EXPECT_FLOAT_EQ(world().time().timeScale, 1.25f);
  EXPECT_EQ(gm_->speedButton->sprite, fastSprite_);
}

// ---- waves and the won level ------------------------------------------------------------------

TEST_F(BattleTest, WaveCompleteWaitsForTheLastEnemy) {
  Build();
  Frames(1);
  ASSERT_EQ(gm_->enemiesThisWave.size(), 2u);  // the spawner's own first wave
  int popups = audio_->popupSound->playCount();

  gm_->enemiesThisWave.pop_back();
  gm_->WaveComplete();
  EXPECT_EQ(spawner_->waveNumber, 0);
  EXPECT_FALSE(Shown(gm_->waveCompleted));
  EXPECT_EQ(audio_->popupSound->playCount(), popups);

  gm_->enemiesThisWave.clear();
  gm_->WaveComplete();
  EXPECT_EQ(spawner_->waveNumber, 1);
  EXPECT_EQ(gm_->enemiesThisWave.size(), 3u);
  EXPECT_EQ(gm_->waveNumberText->text, "Wave 2/2");
  EXPECT_TRUE(Shown(gm_->waveCompleted));
  EXPECT_TRUE(Logged("Wave Completed"));
  EXPECT_EQ(audio_->popupSound->playCount(), popups + 1);

  // The last wave's end wins the level in the same call chain.
  gm_->enemiesThisWave.clear();
  gm_->WaveComplete();
  EXPECT_FALSE(Shown(gm_->waveCompleted));
  EXPECT_FALSE(human_->enabled());
  EXPECT_FALSE(Shown(gm_->pauseButton));
  EXPECT_FALSE(Shown(gm_->restartButton));
  Frames(75);
  EXPECT_TRUE(Shown(gm_->levelCompletePanel));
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
      {1, 1, 100, {4, 4, 2, 0}, {true, true, true, false}, {"x4", "x2", "x4", "x0"}},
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
    gm_->ChangeSpeed();
    tutorial_->gameObject().SetActive(true);

    gm_->LevelComplete();
    EXPECT_FLOAT_EQ(world().time().timeScale, 1.0f);
    EXPECT_FALSE(Shown(gm_->pauseButton));
    EXPECT_FALSE(Shown(gm_->restartButton));
    EXPECT_FALSE(tutorial_->gameObject().activeSelf());
    EXPECT_EQ(Prefs::GetInt("MELEE_1"), 0);  // a fixed level scales no enemy

    Frames(71, kFrame);  // 1.2 s is 72 frames
    EXPECT_FALSE(Shown(gm_->levelCompletePanel));
    EXPECT_EQ(Prefs::GetInt("coins"), 0);
    EXPECT_EQ(Prefs::GetInt("levelNumber"), c.levelNumber);
    EXPECT_TRUE(human_->enabled());

    Frames(1, kFrame);
    EXPECT_TRUE(Shown(gm_->levelCompletePanel));
    EXPECT_FLOAT_EQ(world().time().timeScale, 0.0f);
    EXPECT_EQ(Prefs::GetInt("coins"), c.coins);
    for (int id = 1; id <= 4; ++id) EXPECT_EQ(Collected(id) - before[id - 1], c.cards[id - 1]) << "card " << id;
    const ObjectRef pictures[] = {gm_->commonCard, gm_->rareCard, gm_->epicCard, gm_->legendCard};
    const engine::Ref<engine::ui::Text> counts[] = {gm_->common, gm_->rare, gm_->epic, gm_->legend};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(Shown(pictures[i]), c.pictures[i]) << i;
      EXPECT_EQ(counts[i]->text, c.counts[i]) << i;
    }
    EXPECT_EQ(Prefs::GetInt("levelNumber"), c.levelNumber + 1);
    EXPECT_EQ(Prefs::GetInt("FirstDemon"), 1);
    EXPECT_FALSE(human_->enabled());
    EXPECT_FALSE(Shown(gm_->skillCardGenerator));
    EXPECT_EQ(HapticCount(HapticPattern::Success), 1);
    EXPECT_EQ(audio_->winSound->playCount(), 1);
    // The collection was saved with the new copies.
    std::ifstream saved(DataPath("/cards.json"));
    EXPECT_TRUE(saved.good());

    // Time stands still behind the panel: nothing is paid twice.
    Frames(120, kFrame);
    EXPECT_EQ(Prefs::GetInt("coins"), c.coins);
    EXPECT_EQ(Prefs::GetInt("levelNumber"), c.levelNumber + 1);
    world().ClearScene();
    Frames(1);
  }
}

TEST_F(BattleTest, BannersMoveToTheirRestPointThenHide) {
  Build();
  Frames(1);
  engine::Vec3 rest = gm_->waveCompletedPosForAnimation;
  struct Case {
    const char* name;
    ObjectRef banner;
    std::function<void()> animate;
  };
  GameManager* gm = gm_;
  const Case cases[] = {{"wave completed", gm_->waveCompleted, [gm] { gm->WaveCompletedAnimation(); }},
                        {"ready", gm_->ready, [gm] { gm->ReadyAnimation(); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.banner->SetActive(true);
    c.banner->transform().SetPosition({0, -4, 0});  // where its show animation left it
    c.animate();
    Frames(27, kFrame);  // still inside the 0.5 s delay
    EXPECT_FLOAT_EQ(c.banner->transform().position().y, -4.0f);
    Frames(60, kFrame);  // 1.45 s: still moving
    EXPECT_TRUE(Shown(c.banner));
    Frames(10, kFrame);
    EXPECT_FALSE(Shown(c.banner));
    EXPECT_NEAR(c.banner->transform().position().y, rest.y, 1e-4);
  }
}

// ---- leaving the battle -----------------------------------------------------------------------

class BattleScenesTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    root_ = dir_ / "root";
    const char* names[] = {"Splash", "Menu", "Battle", "Walkthrough"};
    std::string list;
    for (int i = 0; i < 4; ++i) {
      std::string file = "scenes/scene" + std::to_string(i) + ".json";
      Write(file, std::string(R"({"objects":[{"name":")") + names[i] + R"("}]})");
      list += (i ? "," : "") + std::string("\"") + file + "\"";
    }
    Write("build.json", "{\"scenes\":[" + list + "]}");
    // The battle's sounds come from the real data.
    std::filesystem::create_symlink(std::string(THRONE_SOURCE_DIR) + "/data/audio", root_ / "audio");
    engine::Assets::SetRoot(root_.string());
    std::string error;
    ASSERT_TRUE(world().Get<engine::SceneManager>().LoadBuildList(error)) << error;
  }
  void Write(const std::string& rel, const std::string& text) {
    std::filesystem::create_directories((root_ / rel).parent_path());
    std::ofstream(root_ / rel) << text;
  }
  std::filesystem::path root_;
};

TEST_F(BattleScenesTest, LeavingLoadsTheRightScene) {
  struct Case {
    const char* name;
    std::function<void(GameManager&)> leave;
    int index;
    const char* root;
    int levelToPlay;
  };
  const Case cases[] = {{"Restart", [](GameManager& g) { g.Restart(); }, 2, "Battle", 8},
                        {"BackToMenu", [](GameManager& g) { g.BackToMenu(); }, 1, "Menu", 1},
                        {"CompleteLevel", [](GameManager& g) { g.CompleteLevel(); }, 1, "Menu", 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::SetInt("LevelToPlay", 8);
    Build();
    Frames(1);
    gm_->PauseButton(0);
    c.leave(*gm_);
    EXPECT_EQ(audio_->clickSound->playCount(), 2);
    EXPECT_EQ(Prefs::GetInt("LevelToPlay"), c.levelToPlay);
    Frames(1);
    EXPECT_EQ(world().Get<engine::SceneManager>().currentIndex(), c.index);
    EXPECT_NE(world().FindByName(c.root), nullptr);
    EXPECT_EQ(world().FindByName("GameManager"), nullptr);
    EXPECT_FALSE(GameManager::Instance);
    EXPECT_TRUE(Shop::Instance);  // the one object kept across loads
    EXPECT_FLOAT_EQ(world().time().timeScale, 0.0f);  // left for the next scene to set
    world().ClearScene();
    world().time().timeScale = 1;
    Frames(1);
  }
}

TEST_F(BattleScenesTest, LeavingWithinTheDelaySkipsThePayout) {
  Prefs::SetInt("levelNumber", 4);
  Build();
  Frames(1);
  gm_->LevelComplete();
  Frames(30);
  gm_->BackToMenu();
  Frames(100);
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
  for (const char* url : refused) gm_->PrivacyPolicy(url);
  EXPECT_TRUE(opened.empty());
  gm_->PrivacyPolicy("https://example.com/privacy");
  gm_->PrivacyPolicy("HTTP://example.com/p");
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/privacy", "HTTP://example.com/p"}));
}

TEST_F(BattleTest, ReportFollowsTheBattle) {
  Prefs::SetInt("levelNumber", 2);
  Prefs::SetInt("coins", 40);
  Build();
  Frames(1);
  engine::Json out;
  gm_->Report(out);
  EXPECT_EQ(out["playerHealth"], LevelHealth(2));
  EXPECT_EQ(out["currentLevel"], 2);
  EXPECT_EQ(out["levelNumber"], 2);
  EXPECT_EQ(out["coins"], 40);
  EXPECT_EQ(out["result"], "running");

  gm_->LevelCompleteWithDelay();
  gm_->Report(out);
  EXPECT_EQ(out["result"], "won");
  EXPECT_EQ(out["levelNumber"], 3);
  EXPECT_EQ(out["coins"], 140);

  gm_->levelCompletePanel->SetActive(false);
  gm_->getHit(1, 0);
  gm_->Report(out);
  EXPECT_EQ(out["playerHealth"], LevelHealth(2) - 1);
  EXPECT_EQ(out["result"], "running");
  gm_->getHit(100, 0);
  gm_->Report(out);
  EXPECT_EQ(out["playerHealth"], 0);
  EXPECT_EQ(out["result"], "lost");
}

TEST_F(BattleTest, CardSelectionAndHaptics) {
  Build();
  gm_->useCard = true;
  gm_->CardID = 3;
  gm_->SelectedCard = world().CreateObject("Card");
  gm_->ResetCardData();
  EXPECT_FALSE(gm_->useCard);
  EXPECT_EQ(gm_->CardID, 0);
  EXPECT_FALSE(gm_->SelectedCard);

  engine::Haptics::ClearPlayed();
  gm_->SuccessHaptic();
  gm_->FailureHaptic();
  gm_->LightImpactHaptic();
  gm_->HeavyImpactHaptic();
  EXPECT_EQ(engine::Haptics::Played(),
            (std::vector<HapticPattern>{HapticPattern::Success, HapticPattern::Failure, HapticPattern::LightImpact,
                                        HapticPattern::HeavyImpact}));
}

TEST_F(BattleTest, RedGemsCountUpAndArePaid) {
  Build();
  Frames(1);
  for (int i = 0; i < 3; ++i) gm_->UpdateRedGems();
  EXPECT_EQ(gm_->redGemsText->text, "3");
  EXPECT_TRUE(Logged("YOu GoT FirE StOnE"));
  gm_->RemoveRedGems(3);
  EXPECT_EQ(gm_->redGemsCount, 0);
  EXPECT_EQ(gm_->redGemsText->text, "0");
}

// ---- the card-row switch ----------------------------------------------------------------------

TEST_F(BattleTest, SwitchFlipsTheCardRowsAfterTheTurn) {
  Build();
  Frames(1);
  auto* animator = gm_->switchButton->GetComponent<engine::Animator>();
  gm_->SwitchButton();
  EXPECT_TRUE(gm_->switchButtonPressed);
  EXPECT_TRUE(animator->GetBool("Shift"));
  EXPECT_TRUE(Shown(gm_->skillCardHolder));  // still turning
  Frames(14, kFrame);
  EXPECT_FALSE(Shown(gm_->skillCardHolder));
  EXPECT_TRUE(Shown(gm_->abilityCardHolder));
  EXPECT_TRUE(Shown(gm_->switchButton));  // a finished tutorial leaves the button alone

  gm_->SwitchButton();
  EXPECT_FALSE(gm_->switchButtonPressed);
  EXPECT_FALSE(animator->GetBool("Shift"));
  Frames(14, kFrame);
  EXPECT_TRUE(Shown(gm_->skillCardHolder));
  EXPECT_FALSE(Shown(gm_->abilityCardHolder));
  EXPECT_EQ(audio_->clickSound->playCount(), 2);
}

TEST_F(BattleTest, FirstSwitchInTheTutorialCompletesItsLesson) {
  Prefs::SetInt("Tutorial", 0);
  Prefs::SetInt("levelNumber", 2);
  Build();
  Frames(1);
  gm_->switchButton->SetActive(true);
  tutorial_->currentStep = world().CreateObject("Step8");
  gm_->SwitchButton();
  EXPECT_FALSE(Shown(gm_->switchButton));
  ASSERT_EQ(tutorial_->checkRequests.size(), 1u);
  EXPECT_EQ(tutorial_->checkRequests[0], tutorial_->currentStep);
  EXPECT_TRUE(gm_->switchButtonPressed);

  // Once the lesson is done the button works as in any battle.
  tutorial_->step8Completed = true;
  gm_->switchButton->SetActive(true);
  gm_->SwitchButton();
  gm_->SwitchButton();
  EXPECT_TRUE(Shown(gm_->switchButton));
  EXPECT_EQ(tutorial_->checkRequests.size(), 1u);
}

// ---- the demon bar ----------------------------------------------------------------------------

TEST_F(BattleTest, EmptyBarAtStartLeavesNoFillRunning) {
  Build(0);
  Frames(1);
  EXPECT_FLOAT_EQ(gm_->fill(), 0.0f);
  EXPECT_FALSE(world().IsRunning(gm_->currentFillRoutine));
}

TEST_F(BattleTest, FillMovesLinearlyToItsTargetAndHoldsIt) {
  Build(2);  // the first frame fills toward 0.4 over 0.2 s, from the material's 0.25
  Frames(1, kFrame);
  auto expected = [](int framesRun) { return 0.25f + 0.15f * std::min(1.0f, framesRun / 12.0f); };
  EXPECT_NEAR(gm_->fill(), expected(1), 1e-4);
  Frames(5, kFrame);
  EXPECT_NEAR(gm_->fill(), expected(6), 1e-4);
  Frames(10, kFrame);
  EXPECT_NEAR(gm_->fill(), 0.4f, 1e-5);
  EXPECT_TRUE(world().IsRunning(gm_->currentFillRoutine));
  // The live animation writes its target again over a direct setting.
  gm_->ResetFill();
  EXPECT_FLOAT_EQ(gm_->fill(), 0.0f);
  Frames(1, kFrame);
  EXPECT_NEAR(gm_->fill(), 0.4f, 1e-5);

  // A new fill replaces the running one, from the value shown now.
  gm_->StartFill(0.8f, 0.2f);
  EXPECT_NEAR(gm_->fill(), 0.4f + 0.4f / 12.0f, 1e-4);
  Frames(20, kFrame);
  EXPECT_NEAR(gm_->fill(), 0.8f, 1e-5);
  // A target of 0 jumps there and ends.
  gm_->StartFill(0.0f, 0.2f);
  EXPECT_FLOAT_EQ(gm_->fill(), 0.0f);
  EXPECT_FALSE(world().IsRunning(gm_->currentFillRoutine));
}

TEST_F(BattleTest, FiveSoulsStartTheDemonFormAndLaterSoulsAreIgnored) {
  Build(0, 3);
  Frames(1, kFrame);
  for (int soul = 1; soul <= 4; ++soul) {
    SCOPED_TRACE(soul);
    float before = gm_->fill();
    gm_->ProgressBarUpdate();
    EXPECT_EQ(gm_->progressCount, soul);
    // Each soul restarts the animation from the partly filled bar.
    EXPECT_NEAR(gm_->fill(), before + (soul / 5.0f - before) / 12.0f, 1e-4);
    Frames(3, kFrame);
    EXPECT_EQ(Controller::instance.get(), human_);
  }
  gm_->ProgressBarUpdate();
  EXPECT_EQ(gm_->progressCount, 5);
  EXPECT_EQ(Controller::instance.get(), demon_);
  EXPECT_FALSE(human_->gameObject().activeSelf());
  EXPECT_TRUE(Shown(gm_->demonShade));
  EXPECT_FLOAT_EQ(gm_->timeUsedForDemon, 3.0f);
  EXPECT_TRUE(Logged("I am here"));

  Frames(12, kFrame);  // the bar is seen reaching full before it drains
  EXPECT_NEAR(gm_->fill(), 1.0f, 0.05f);
  Frames(60, kFrame);
  float draining = gm_->fill();
  EXPECT_LT(draining, 0.8f);
  gm_->ProgressBarUpdate();  // a soul during demon time
  EXPECT_EQ(gm_->progressCount, 5);
  Frames(1, kFrame);
  EXPECT_LT(gm_->fill(), draining);
  EXPECT_EQ(Controller::instance.get(), demon_);
}

TEST_F(BattleTest, DemonTimeIsShortenedByRaisedSpeed) {
  // 0.2 s + 2 s of scaled time at 1.25 is 1.76 s of real time, about 106 frames.
  Build(4, 2);
  Frames(1, kFrame);
  gm_->ChangeSpeed();
  Frames(15, kFrame);
  EXPECT_NEAR(gm_->fill(), 0.8f, 1e-5);
  gm_->ProgressBarUpdate();
  EXPECT_EQ(Controller::instance.get(), demon_);
  Frames(58, kFrame);  // 0.2 s wait, then half of the demon time
  EXPECT_NEAR(gm_->fill(), 0.5f, 0.03f);
  Frames(46, kFrame);
  EXPECT_EQ(Controller::instance.get(), demon_);
  EXPECT_TRUE(Shown(gm_->demonShade));
  Frames(4, kFrame);
  EXPECT_EQ(Controller::instance.get(), human_);
  EXPECT_TRUE(human_->gameObject().activeSelf());
  EXPECT_FALSE(demon_->gameObject().activeSelf());
  EXPECT_FALSE(Shown(gm_->demonShade));
  EXPECT_EQ(gm_->progressCount, 0);
  EXPECT_FLOAT_EQ(gm_->fill(), 0.0f);
  // Charging starts again from nothing.
  gm_->ProgressBarUpdate();
  EXPECT_EQ(gm_->progressCount, 1);
}

TEST_F(BattleTest, PausedDemonTimeStandsStill) {
  Build(4, 1);
  Frames(1, kFrame);
  gm_->ProgressBarUpdate();
  Frames(30, kFrame);
  gm_->PauseButton(0);
  float left = gm_->timeUsedForDemon;
  Frames(300, kFrame);
  EXPECT_FLOAT_EQ(gm_->timeUsedForDemon, left);
  EXPECT_EQ(Controller::instance.get(), demon_);
  gm_->PauseButton(1);
  Frames(60, kFrame);
  EXPECT_EQ(Controller::instance.get(), human_);
}

}  // namespace
