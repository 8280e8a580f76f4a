// The game when the app leaves and comes back, and under the back key and fingers, on the real
// scenes, driven by SDL's own events as a phone (or a desktop window) sends them: the battle
// opens its pause panel at the next frame and stays paused on return; the menu only stops time
// and sound; the back key pauses a battle and leaves every other scene; a touch that starts on a
// control is the control's, and a second finger leaves the aim alone.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "Assets/Scripts/Projectile.h"
#include "CardFixture.h"
#include "platform/audio/Mixer.h"
#include "platform/data/SceneManager.h"
#include "platform/device/Lifecycle.h"
#include "platform/render/Display.h"
#include "tests/platform/AppEvents.h"

using namespace game;
using engine::GameObject;
using engine::PointerEventKind;
using engine::Vec2;

namespace {

using test_events::Away;
using test_events::kAways;
using test_events::Push;
using test_events::PushBackKey;
using test_events::PushWindow;

class AppLifecycleGame : public CardBattleFixture {
 protected:
  void SetUp() override {
    CardBattleFixture::SetUp();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    world().Get<engine::Lifecycle>();  // watching from here on
    std::string error;
    ASSERT_TRUE(scenes().LoadBuildList(error)) << error;
  }
  void TearDown() override {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    CardBattleFixture::TearDown();
  }

  engine::SceneManager& scenes() { return world().Get<engine::SceneManager>(); }
  engine::Lifecycle& app() { return world().Get<engine::Lifecycle>(); }
  void StopDealing() { skills->StopRoutine(skills->cardGenerator); }
  bool PanelShown() const { return engine::IsShown(game::GameManager::Instance->pausePanel); }
  float Scale() { return world().time().timeScale; }
  void TapResume() { Tap(game::GameManager::Instance->pausePanel->transform().Find("Panel/Resume")->gameObject()); }

  /// Loads a scene of the build list at once and runs its first frames.
  void Open(int buildIndex) {
    std::vector<std::string> errors;
    ASSERT_TRUE(scenes().LoadNow(scenes().buildList().at(static_cast<size_t>(buildIndex)), errors));
    Frames(2);
  }

  /// A drag on the battlefield, away from every control, that draws the bow (pointer held).
  void DrawTheBow() {
    world().QueuePointerEvent({PointerEventKind::Down, {640, 300}});
    Frames(1);
    for (int i = 1; i <= 6; ++i) {
      world().QueuePointerEvent({PointerEventKind::Move, {640.0f - 25 * i, 300.0f + 12 * i}});
      Frames(1);
    }
  }
};

TEST_F(AppLifecycleGame, LeavingTheAppPausesTheBattleWithItsPanelAndComingBackStaysPaused) {
  for (const Away& away : kAways) {
    SCOPED_TRACE(away.name);
    LoadBattle();
    ASSERT_FALSE(PanelShown());
    away.leave();
    // The watch only wrote it down: the battle changes on the main thread, at its next frame.
    EXPECT_FALSE(PanelShown());
    EXPECT_FLOAT_EQ(Scale(), 1);
    Frames(1);
    EXPECT_TRUE(PanelShown());
    EXPECT_FLOAT_EQ(Scale(), 0);
    EXPECT_FALSE(engine::IsShown(gm->skillCardGenerator));
    EXPECT_TRUE(world().time().paused);
    EXPECT_TRUE(engine::Mixer::IsPaused());

    away.back();
    Frames(1);
    EXPECT_FALSE(world().time().paused);
    EXPECT_FALSE(engine::Mixer::IsPaused());  // the music plays on under the panel
    // The player comes back to the panel, not into a running battle.
    const double gameTime = world().time().time;
    Frames(120);
    EXPECT_TRUE(PanelShown());
    EXPECT_FLOAT_EQ(Scale(), 0);
    EXPECT_EQ(world().time().time, gameTime);

    TapResume();
    EXPECT_FALSE(PanelShown());
    EXPECT_FLOAT_EQ(Scale(), 1);
    EXPECT_TRUE(engine::IsShown(gm->skillCardGenerator));
  }
}

TEST_F(AppLifecycleGame, ResumingAfterTheAppPausedGivesTheBattleItsOwnSpeedBack) {
  struct Case { const char* name; float scale; };
  // Raised speed, and the tutorial's held time and slow motion, which a lesson still needs.
  for (Case c : {Case{"raised speed", 1.25f}, Case{"a lesson holds time", 0}, Case{"slow motion", 0.25f}}) {
    SCOPED_TRACE(c.name);
    LoadBattle();
    if (c.scale == 1.25f) gm->ChangeSpeed();
    else world().time().timeScale = c.scale;
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    Frames(1);
    PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frames(1);
    ASSERT_TRUE(PanelShown());
    TapResume();
    EXPECT_FLOAT_EQ(Scale(), c.scale);
  }
  // The pause button's own pause still resumes at normal speed.
  LoadBattle();
  gm->ChangeSpeed();
  gm->PauseButton(0);
  gm->PauseButton(1);
  EXPECT_FLOAT_EQ(Scale(), 1);
}

TEST_F(AppLifecycleGame, BackgroundDuringAnAimFiresNothing) {
  LoadBattle();
  DrawTheBow();
  ASSERT_TRUE(engine::IsShown(bow->trajectory));
  Push(SDL_APP_WILLENTERBACKGROUND);
  Push(SDL_APP_DIDENTERBACKGROUND);
  // The OS cancels the touch as the app leaves: the finger's release comes while it is away.
  world().QueuePointerEvent({PointerEventKind::Up, {490, 372}});
  Frames(1);
  EXPECT_TRUE(PanelShown());
  EXPECT_FALSE(engine::IsShown(bow->trajectory));
  Push(SDL_APP_DIDENTERFOREGROUND);
  Frames(30);
  EXPECT_EQ(bow->shotsFired, 0);
  TapResume();
  Frames(5);
  EXPECT_EQ(bow->shotsFired, 0);
  // The bow works as before.
  DrawTheBow();
  world().QueuePointerEvent({PointerEventKind::Up, {490, 372}});
  Frames(1);
  EXPECT_EQ(bow->shotsFired, 1);
}

TEST_F(AppLifecycleGame, BackgroundDuringAMergeHoldsItUntilThePlayerResumes) {
  LoadBattle();
  StopDealing();
  SkillCard& a = AddFire();
  AddFire();
  AddFire();
  Frames(10);  // lifted, not yet merged
  Push(SDL_APP_DIDENTERBACKGROUND);
  Frames(1);
  ASSERT_TRUE(PanelShown());
  Seconds(8);
  Push(SDL_APP_DIDENTERFOREGROUND);
  Seconds(8);  // back, looking at the panel
  EXPECT_EQ(skills->merges, 0);
  EXPECT_EQ(RowCards().size(), 3u);
  TapResume();
  StopDealing();
  Seconds(1);
  EXPECT_EQ(skills->merges, 1);
  EXPECT_EQ(a.cardLevel, SkillCard::Level::level2);
  EXPECT_EQ(RowCards().size(), 1u);
}

TEST_F(AppLifecycleGame, ABattleLoadingWhileTheAppLeavesOpensPaused) {
  struct Case { const char* name; std::function<void()> load; };
  const Case cases[] = {
      {"a restart", [this] { gm->Restart(); }},
      {"a load in the background (the splash's)", [this] { scenes().LoadSceneAsync(2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadBattle();
    engine::ObjectRef before = gm->gameObject();
    c.load();
    Push(SDL_APP_WILLENTERBACKGROUND);
    Frames(3);
    GameManager* after = GameManager::Instance.get();
    ASSERT_NE(after, nullptr);
    EXPECT_FALSE(before);  // the battle that was is gone
    EXPECT_TRUE(engine::IsShown(after->pausePanel));
    EXPECT_FLOAT_EQ(Scale(), 0);
    Push(SDL_APP_DIDENTERFOREGROUND);
    Frames(60);
    EXPECT_TRUE(engine::IsShown(after->pausePanel));
    EXPECT_FLOAT_EQ(Scale(), 0);
  }
}

TEST_F(AppLifecycleGame, TheMenuStopsTimeAndSoundAndGoesOnWhenTheAppComesBack) {
  for (const Away& away : kAways) {
    SCOPED_TRACE(away.name);
    Open(1);
    const double realTime = world().time().realtimeSinceStartup;
    away.leave();
    Frames(30);
    EXPECT_TRUE(world().time().paused);
    EXPECT_TRUE(engine::Mixer::IsPaused());
    EXPECT_EQ(world().time().realtimeSinceStartup, realTime);
    EXPECT_FALSE(app().quitRequested());
    away.back();
    Frames(30);
    EXPECT_FALSE(world().time().paused);
    EXPECT_FALSE(engine::Mixer::IsPaused());
    EXPECT_GT(world().time().realtimeSinceStartup, realTime);
    EXPECT_EQ(scenes().currentIndex(), 1);
  }
}

TEST_F(AppLifecycleGame, TheBackKeyPausesABattleAndLeavesEveryOtherScene) {
  LoadBattle();
  PushBackKey();
  Frames(1);
  EXPECT_TRUE(PanelShown());
  EXPECT_FLOAT_EQ(Scale(), 0);
  PushBackKey();  // again, at once: the panel stays, the app stays
  Frames(1);
  PushBackKey();
  Frames(1);
  EXPECT_TRUE(PanelShown());
  EXPECT_FALSE(app().quitRequested());
  TapResume();
  EXPECT_FLOAT_EQ(Scale(), 1);

  // A battle that is over keeps its end panel: the key does nothing there.
  gm->LevelFail();
  PushBackKey();
  Frames(1);
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(engine::IsShown(gm->levelFailedPanel));
  EXPECT_FALSE(app().quitRequested());

  // Every other scene leaves, each in a run of its own.
  for (int scene : {0, 1, 3}) {
    SCOPED_TRACE("scene " + std::to_string(scene));
    engine::World run;
    engine::SceneManager& scenes = run.Get<engine::SceneManager>();
    std::string error;
    ASSERT_TRUE(scenes.LoadBuildList(error)) << error;
    std::vector<std::string> errors;
    ASSERT_TRUE(scenes.LoadNow(scenes.buildList().at(static_cast<size_t>(scene)), errors));
    engine::Lifecycle& runApp = run.Get<engine::Lifecycle>();
    run.Frame(1.0f / 60);
    PushBackKey();
    EXPECT_FALSE(runApp.quitRequested());
    run.Frame(1.0f / 60);
    EXPECT_TRUE(runApp.quitRequested());
    run.Frame(0);
    run.DestroyAll();
  }
}

// ---- touch -------------------------------------------------------------------------------------

TEST_F(AppLifecycleGame, APressThatStartsOnACardIsTheCardsAndNeverAShot) {
  // A drag of 60 px that stays on the card: before, it both armed the card and shot.
  LoadBattle();
  StopDealing();
  SkillCard& card = AddFire();
  Frames(2);
  const Vec2 at = ScreenPoint(card.gameObject());
  world().QueuePointerEvent({PointerEventKind::Down, at});
  Frames(1);
  for (int i = 1; i <= 3; ++i) {
    world().QueuePointerEvent({PointerEventKind::Move, at + Vec2{-14.0f * i, 14.0f * i}});
    Frames(1);
  }
  world().QueuePointerEvent({PointerEventKind::Up, at + Vec2{-42, 42}});
  Frames(2);
  EXPECT_TRUE(gm->useCard);  // the card is armed...
  EXPECT_EQ(bow->shotsFired, 0);  // ...and nothing flew
  EXPECT_FALSE(engine::IsShown(bow->trajectory));
  // The same drag on the battlefield shoots, the armed card's shot.
  world().QueuePointerEvent({PointerEventKind::Down, {640, 300}});
  Frames(1);
  for (int i = 1; i <= 3; ++i) {
    world().QueuePointerEvent({PointerEventKind::Move, Vec2{640, 300} + Vec2{-14.0f * i, 14.0f * i}});
    Frames(1);
  }
  world().QueuePointerEvent({PointerEventKind::Up, {598, 342}});
  Frames(1);
  EXPECT_EQ(bow->shotsFired, 1);
  EXPECT_EQ(bow->cardShotsFired, 1);
}

TEST_F(AppLifecycleGame, ASecondFingerNeitherMovesTheAimNorTapsWhatItTouches) {
  LoadBattle();
  StopDealing();
  SkillCard& card = AddFire();
  engine::Display& display = world().Get<engine::Display>();
  engine::DisplayOptions o;
  o.headless = true;
  o.width = 1280;
  o.height = 720;
  std::string error;
  ASSERT_TRUE(display.Open(o, error)) << error;
  Frames(2);
  auto finger = [&](Uint32 type, SDL_FingerID id, Vec2 px) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = px.x / 1280;
    e.tfinger.y = px.y / 720;
    SDL_PushEvent(&e);
  };
  auto frame = [&] {
    display.PumpEvents(world());
    Frames(1);
  };
  finger(SDL_FINGERDOWN, 1, {640, 300});
  frame();
  for (int i = 1; i <= 6; ++i) {
    finger(SDL_FINGERMOTION, 1, {640.0f - 25 * i, 300.0f + 12 * i});
    frame();
  }
  const Vec2 aimed = bow->velocity;
  ASSERT_GT(aimed.Length(), 1);
  // The other hand taps the card and slides over the battlefield.
  const Vec2 cardAt = ScreenPoint(card.gameObject());
  finger(SDL_FINGERDOWN, 2, cardAt);
  frame();
  finger(SDL_FINGERMOTION, 2, {900, 200});
  frame();
  finger(SDL_FINGERUP, 2, cardAt);
  frame();
  EXPECT_EQ(bow->velocity, aimed);
  EXPECT_FALSE(gm->useCard);
  EXPECT_EQ(bow->shotsFired, 0);
  finger(SDL_FINGERUP, 1, {490, 372});
  frame();
  EXPECT_EQ(bow->shotsFired, 1);
  EXPECT_EQ(bow->cardShotsFired, 0);
  display.Close();
}

}  // namespace
