// The splash and the intro cut-scene on their real scene data: the routing between the scenes,
// the splash's bar and jingle, the cut-scene's panels on their timings and its skip button.
#include <cmath>
#include <optional>

#include "Assets/Scripts/Scenes.h"
#include "Assets/Scripts/SplashLoader.h"
#include "Assets/Scripts/WalkthroughCutscene.h"
#include "GameFixture.h"
#include "platform/anim/Tween.h"
#include "platform/core/Layers.h"
#include "platform/data/Loader.h"
#include "platform/data/SceneManager.h"

using namespace game;
using engine::Prefs;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class OnboardingTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    std::string error;
    ASSERT_TRUE(scenes().LoadBuildList(error)) << error;
  }
  engine::SceneManager& scenes() { return world().Get<engine::SceneManager>(); }

  void Start(int buildIndex) {
    std::vector<std::string> errors;
    ASSERT_TRUE(scenes().LoadNow(scenes().buildList()[static_cast<size_t>(buildIndex)], errors))
        << (errors.empty() ? "" : errors.front());
    seconds_ = 0;
  }
  /// Runs frames until `seconds` of game time have passed since Start (bounded by frames).
  void RunUntil(double seconds) {
    for (int guard = 0; seconds_ + 1e-6 < seconds && guard < 20000; ++guard) {
      world().Frame(kDt);
      seconds_ += kDt;
    }
  }
  template <class T> T* Find() {
    for (engine::GameObject* root : world().roots())
      if (T* c = root->GetComponent<T>()) return c;
    return nullptr;
  }
  int LoadsOf(const std::string& file) const {
    int n = 0;
    for (auto& l : log_)
      if (l.text == "loading " + file) ++n;
    return n;
  }
  /// Sets a key, or leaves it absent when `value` is empty.
  static void SetOrLeave(const char* key, std::optional<int> value) {
    if (value) Prefs::SetInt(key, *value);
  }

  double seconds_ = 0;
};

TEST_F(OnboardingTest, TheBuildListHoldsTheScenesInTheOrderTheGameNamesThem) {
  struct Row { const char* name; int index; };
  for (Row r : {Row{"splash", scenes::kSplash}, Row{"menu", scenes::kMenu}, Row{"battle", scenes::kBattle},
                Row{"walkthrough", scenes::kWalkthrough}}) {
    std::string file;
    int index = -1;
    ASSERT_TRUE(scenes().Resolve(r.name, file, index)) << r.name;
    EXPECT_EQ(index, r.index) << r.name;
  }
}

// Every row of the routing table, keys absent as on a fresh install or stored, through the real
// splash and cut-scene: the next scene is the one the row names, and not before its time.
TEST_F(OnboardingTest, TheSplashAndTheCutsceneRouteByTheOnboardingKeys) {
  struct Row {
    const char* what;
    int from;
    std::optional<int> walkthroughDone, firstDemon, tutorial;
    int to;
    double after;  // seconds the scene stays before the swap
  };
  const Row rows[] = {
      {"fresh install: the cut-scene", scenes::kSplash, {}, {}, {}, scenes::kWalkthrough, 5.0},
      {"cut-scene not seen, demon left: still the cut-scene", scenes::kSplash, 0, 1, 1, scenes::kWalkthrough, 5.0},
      {"cut-scene seen, demon form never left: the battle", scenes::kSplash, 1, {}, {}, scenes::kBattle, 5.0},
      {"tutorial done but no win and FirstDemon 0: still the battle", scenes::kSplash, 1, 0, 1, scenes::kBattle, 5.0},
      {"cut-scene seen, demon form left: the menu", scenes::kSplash, 1, 1, {}, scenes::kMenu, 5.0},
      {"cut-scene, tutorial due: the battle", scenes::kWalkthrough, {}, {}, {}, scenes::kBattle, 86.1},
      {"cut-scene, tutorial done: the menu", scenes::kWalkthrough, {}, {}, 1, scenes::kMenu, 86.1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    TearDown();
    SetUp();
    SetOrLeave(WalkthroughCutscene::WALKTHROUGH_DONE, r.walkthroughDone);
    SetOrLeave(SplashLoader::FIRST_DEMON, r.firstDemon);
    SetOrLeave(WalkthroughCutscene::TUTORIAL, r.tutorial);
    EXPECT_EQ(r.from == scenes::kSplash ? SplashLoader::NextScene() : WalkthroughCutscene::NextScene(), r.to);
    Start(r.from);
    RunUntil(r.after - 0.1);
    EXPECT_EQ(scenes().currentIndex(), r.from);
    RunUntil(r.after + 0.15);
    EXPECT_EQ(scenes().currentIndex(), r.to);
  }
}

TEST_F(OnboardingTest, TheBarFillsOverFiveSecondsWhileTheJinglePlays) {
  Start(scenes::kSplash);
  auto* splash = Find<SplashLoader>();
  ASSERT_TRUE(splash && splash->loadingBar && splash->logoSound);
  engine::ui::Image& bar = *splash->loadingBar;
  EXPECT_EQ(bar.fillAmount, 0.0f);
  RunUntil(0.1);
  EXPECT_EQ(splash->logoSound->playCount(), 1);
  float last = bar.fillAmount;
  for (double t = 0.5; t < 5.0; t += 0.5) {
    RunUntil(t);
    EXPECT_GT(bar.fillAmount, last) << "at " << t << " s";
    EXPECT_LT(bar.fillAmount, 1.0f) << "at " << t << " s";
    last = bar.fillAmount;
  }
  RunUntil(5.02);
  EXPECT_EQ(bar.fillAmount, 1.0f);
  EXPECT_EQ(splash->logoSound->playCount(), 1);
}

TEST_F(OnboardingTest, WithSoundEffectsOffTheJingleStaysSilent) {
  Prefs::SetInt(SplashLoader::SFX, 1);
  Start(scenes::kSplash);
  RunUntil(1.0);
  auto* splash = Find<SplashLoader>();
  ASSERT_TRUE(splash && splash->logoSound);
  EXPECT_EQ(splash->logoSound->playCount(), 0);
}

TEST_F(OnboardingTest, ABarThatStartsFullGetsNoTweenAndTheSplashStillWaitsFiveSeconds) {
  Start(scenes::kSplash);
  auto* splash = Find<SplashLoader>();
  ASSERT_TRUE(splash && splash->loadingBar);
  splash->loadingBar->fillAmount = 1;  // before the first frame, where Load starts
  RunUntil(0.1);
  EXPECT_EQ(world().Get<engine::TweenSystem>().runningCount(), 0u);
  RunUntil(4.9);
  EXPECT_EQ(scenes().currentIndex(), scenes::kSplash);
  EXPECT_EQ(splash->loadingBar->fillAmount, 1.0f);
  RunUntil(5.15);
  EXPECT_EQ(scenes().currentIndex(), scenes::kWalkthrough);
}

TEST_F(OnboardingTest, TheSplashPreloadsTheComingScenesWhileItWaits) {
  Start(scenes::kSplash);
  RunUntil(4.9);
  auto* splash = Find<SplashLoader>();
  ASSERT_TRUE(splash && splash->preload());
  EXPECT_TRUE(splash->preload()->done());
  // The cut-scene's and the battle's files: the battle's enemy templates are built already.
  EXPECT_GE(splash->preload()->counts().files, 3);
  EXPECT_GT(splash->preload()->counts().templates, 10);
  EXPECT_GE(engine::Mixer::FindClip("shoot"), 0);
  std::vector<std::string> errors;
  engine::GameObject* ground = world().Get<engine::DataLoader>().LoadTemplate("templates/enemies/ground.json", errors);
  ASSERT_NE(ground, nullptr);
  engine::ObjectHandle built = ground->handle();
  RunUntil(5.2);
  ASSERT_EQ(scenes().currentIndex(), scenes::kWalkthrough);
  ground = world().Get<engine::DataLoader>().LoadTemplate("templates/enemies/ground.json", errors);
  EXPECT_TRUE(ground && ground->handle() == built);
}

// The cut-scene's steps: which panel and caption are up, and the skip button, on each side of
// every change; "WalkthroughDone" only after the eighth panel's time.
TEST_F(OnboardingTest, ThePanelsFollowEachOtherOnTheirTimings) {
  Start(scenes::kWalkthrough);
  auto* cut = Find<WalkthroughCutscene>();
  ASSERT_NE(cut, nullptr);
  const engine::ObjectRef* panels[] = {&cut->panel1, &cut->panel2, &cut->panel3, &cut->panel4,
                                       &cut->panel5, &cut->panel6, &cut->panel7, &cut->panel8};
  const engine::ObjectRef* texts[] = {&cut->text1, &cut->text2, &cut->text3, &cut->text4,
                                      &cut->text5, &cut->text6, &cut->text7, &cut->text8};
  auto onlyShown = [&](int panel) {
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(engine::IsShown(*panels[i]), i + 1 == panel) << "panel " << i + 1 << " at " << seconds_;
      EXPECT_EQ(engine::IsShown(*texts[i]), i + 1 == panel) << "text " << i + 1 << " at " << seconds_;
    }
  };
  double start = 0;
  float total = 0;
  for (int i = 0; i < 8; ++i) {
    RunUntil(start + 0.05);
    onlyShown(i + 1);
    EXPECT_EQ(cut->panelShown(), i + 1);
    EXPECT_EQ(engine::IsShown(cut->skip), i >= 1) << "panel " << i + 1;
    start += WalkthroughCutscene::kPanelSeconds[static_cast<size_t>(i)];
    total += WalkthroughCutscene::kPanelSeconds[static_cast<size_t>(i)];
    RunUntil(start - 0.05);
    onlyShown(i + 1);
  }
  EXPECT_NEAR(total + WalkthroughCutscene::kHandOverSeconds, 86.1f, 1e-4f);
  EXPECT_EQ(Prefs::GetInt(WalkthroughCutscene::WALKTHROUGH_DONE), 0);
  RunUntil(start + 0.05);
  EXPECT_EQ(Prefs::GetInt(WalkthroughCutscene::WALKTHROUGH_DONE), 1);
  onlyShown(8);  // the last panel stays up until the next scene replaces the cut-scene
  RunUntil(86.0);
  EXPECT_EQ(scenes().currentIndex(), scenes::kWalkthrough);
  RunUntil(86.25);
  EXPECT_EQ(scenes().currentIndex(), scenes::kBattle);
  EXPECT_EQ(LoadsOf("scenes/battle.json"), 1);
}

TEST_F(OnboardingTest, TheSkipButtonIsHiddenForTheFirstTenSeconds) {
  Start(scenes::kWalkthrough);
  auto* cut = Find<WalkthroughCutscene>();
  ASSERT_NE(cut, nullptr);
  int framesHidden = 0;
  for (int frame = 0; frame < 660 && !engine::IsShown(cut->skip); ++frame) {
    world().Frame(kDt);
    seconds_ += kDt;
    ++framesHidden;
  }
  EXPECT_GE(seconds_, 10.0 - 1e-3);
  EXPECT_LT(seconds_, 10.1);
  EXPECT_GE(framesHidden, 600);
}

TEST_F(OnboardingTest, SkippingMarksTheCutsceneSeenAndLoadsTheNextSceneOnce) {
  Start(scenes::kWalkthrough);
  auto* cut = Find<WalkthroughCutscene>();
  ASSERT_NE(cut, nullptr);
  RunUntil(12);
  ASSERT_TRUE(engine::IsShown(cut->skip));
  cut->SkipButton();
  EXPECT_EQ(Prefs::GetInt(WalkthroughCutscene::WALKTHROUGH_DONE), 1);
  cut->SkipButton();  // pressed again before the swap
  RunUntil(12.1);
  EXPECT_EQ(scenes().currentIndex(), scenes::kBattle);
  RunUntil(13);
  EXPECT_EQ(LoadsOf("scenes/battle.json"), 1);
}

TEST_F(OnboardingTest, QuittingBeforeTheNinthStepShowsTheCutsceneAgain) {
  Start(scenes::kWalkthrough);
  RunUntil(85.5);  // the eighth panel is up; its wait has not ended
  EXPECT_EQ(Prefs::GetInt(WalkthroughCutscene::WALKTHROUGH_DONE), 0);
  world().DestroyAll();  // the app is closed
  Prefs::Open();         // and started again: the stored keys are read back
  EXPECT_EQ(SplashLoader::NextScene(), scenes::kWalkthrough);
}

TEST_F(OnboardingTest, TheReportCarriesTheOnboardingKeys) {
  engine::Json out = engine::Json::object();
  ReportOnboarding(out);
  EXPECT_EQ(out["WalkthroughDone"], 0);
  EXPECT_EQ(out["Tutorial"], 0);
  EXPECT_EQ(out["FirstDemon"], 0);
  Prefs::SetInt("WalkthroughDone", 1);
  Prefs::SetInt("FirstDemon", 1);
  ReportOnboarding(out);
  EXPECT_EQ(out["WalkthroughDone"], 1);
  EXPECT_EQ(out["FirstDemon"], 1);
}

}  // namespace
