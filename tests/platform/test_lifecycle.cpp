// The app's lifecycle the Android way: SDL's events are only recorded (and a save made) inside
// the event watch, on whatever thread they come; pausing, muting and the scene's requests happen
// on the main thread at the next frame. Driven by pushing SDL's own events, as a phone sends them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "platform/audio/Mixer.h"
#include "platform/core/World.h"
#include "platform/data/SceneManager.h"
#include "platform/device/Files.h"
#include "platform/device/Lifecycle.h"
#include "platform/device/Prefs.h"
#include "tests/platform/AppEvents.h"
#include "tests/platform/test_loader_support.h"

using namespace engine;

namespace {

using test_events::Push;
using test_events::PushBackKey;
using test_events::PushWindow;

// What a scene's component does with the requests: takes them in its frame call.
class TakesRequests : public Component {
 public:
  bool takeBack = true;
  int pauses = 0, backs = 0;
  void OnFrame() override {
    Lifecycle& app = world().Get<Lifecycle>();
    pauses += app.TakePauseRequest();
    if (takeBack) backs += app.TakeBackRequest();
  }
};

class AppLifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    Mixer::Init(true);
  }
  void TearDown() override {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    Mixer::Shutdown();
  }
  void Frame() { world.Frame(1.0f / 60); }

  World world;
  Lifecycle& app = world.Get<Lifecycle>();
  TakesRequests& scene = *world.CreateObject("Scene").AddComponent<TakesRequests>();
};

TEST_F(AppLifecycleTest, TheWatchRecordsAndSavesTheNextFramePauses) {
  std::atomic<int> saves{0};
  app.SetSaveHook([&] { ++saves; });
  Frame();
  const double before = world.time().time;

  Push(SDL_APP_WILLENTERBACKGROUND);
  // Inside the watch only the save happened: the OS may give no time after this event.
  EXPECT_EQ(saves.load(), 1);
  EXPECT_FALSE(world.time().paused);
  EXPECT_FALSE(Mixer::IsPaused());
  EXPECT_TRUE(app.inBackground());
  Push(SDL_APP_DIDENTERBACKGROUND);

  Frame();
  EXPECT_TRUE(world.time().paused);
  EXPECT_TRUE(Mixer::IsPaused());
  EXPECT_TRUE(app.appPaused());
  EXPECT_EQ(world.time().time, before);  // from the first frame after it, time stands still
  Frame();
  EXPECT_EQ(world.time().time, before);
  EXPECT_EQ(scene.pauses, 1);  // one request for one pause

  Push(SDL_APP_WILLENTERFOREGROUND);
  Push(SDL_APP_DIDENTERFOREGROUND);
  EXPECT_TRUE(world.time().paused);  // still until the main thread takes it
  Frame();
  EXPECT_FALSE(world.time().paused);
  EXPECT_FALSE(Mixer::IsPaused());
  EXPECT_EQ(scene.pauses, 1);
  EXPECT_EQ(saves.load(), 2);  // each background event saves; the return does not

  Push(SDL_APP_TERMINATING);
  EXPECT_EQ(saves.load(), 3);
}

TEST_F(AppLifecycleTest, GoingToTheBackgroundWritesAChangeAFailedWriteLeftInMemory) {
  coretest::TempDataRoot saves;  // a folder of its own for the preference file
  files::SetDataDir(saves.Path("save"));
  Prefs::ResetForTests();
  files::SimulateCrashBeforeRename(true);  // the write of this change fails
  Prefs::SetInt("coins", 250);
  files::SimulateCrashBeforeRename(false);
  EXPECT_FALSE(files::Exists(Prefs::FilePath()));
  Push(SDL_APP_WILLENTERBACKGROUND);  // the watch saves before it returns
  std::string text;
  ASSERT_TRUE(files::ReadText(Prefs::FilePath(), text));
  EXPECT_NE(text.find("\"coins\""), std::string::npos) << text;
  EXPECT_TRUE(Prefs::SaveIfUnsaved());
  Prefs::ResetForTests();
  EXPECT_EQ(Prefs::GetInt("coins"), 250);
  Prefs::ResetForTests();
}

TEST_F(AppLifecycleTest, EachWayOfLeavingPausesUntilEveryOneOfThemIsUndone) {
  struct Case { const char* name; std::function<void()> leave, back; };
  const Case cases[] = {
      {"background", [] { Push(SDL_APP_DIDENTERBACKGROUND); }, [] { Push(SDL_APP_DIDENTERFOREGROUND); }},
      {"focus", [] { PushWindow(SDL_WINDOWEVENT_FOCUS_LOST); }, [] { PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED); }},
      {"minimised", [] { PushWindow(SDL_WINDOWEVENT_MINIMIZED); }, [] { PushWindow(SDL_WINDOWEVENT_RESTORED); }},
  };
  int pauses = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.leave();
    Frame();
    EXPECT_TRUE(world.time().paused);
    EXPECT_EQ(scene.pauses, ++pauses);
    c.back();
    Frame();
    EXPECT_FALSE(world.time().paused);
    EXPECT_FALSE(Mixer::IsPaused());
  }
  // Focus lost, then the background, then the focus back: still in the background.
  PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
  Push(SDL_APP_WILLENTERBACKGROUND);
  PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
  Frame();
  EXPECT_TRUE(world.time().paused);
  Push(SDL_APP_DIDENTERFOREGROUND);
  Frame();
  EXPECT_FALSE(world.time().paused);
  EXPECT_EQ(scene.pauses, ++pauses);
  // Away and back between two frames: nothing stayed paused, but the scene still hears of it.
  PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
  Frame();
  EXPECT_FALSE(world.time().paused);
  EXPECT_EQ(scene.pauses, ++pauses);
}

TEST_F(AppLifecycleTest, EventsFromAnotherThreadReachTheMainThreadAtItsNextFrame) {
  // Android sends focus changes and the end of the app from its UI thread.
  std::atomic<int> saves{0};
  std::atomic<bool> savedOnThatThread{false};
  std::thread::id other;
  app.SetSaveHook([&] {
    ++saves;
    savedOnThatThread = std::this_thread::get_id() == other;
  });
  std::thread ui([&] {
    other = std::this_thread::get_id();
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    Push(SDL_APP_TERMINATING);
  });
  ui.join();
  EXPECT_EQ(saves.load(), 1);
  EXPECT_TRUE(savedOnThatThread.load());
  EXPECT_FALSE(world.time().paused);
  EXPECT_FALSE(Mixer::IsPaused());  // nothing of the game was touched from that thread
  Frame();
  EXPECT_TRUE(world.time().paused);
  EXPECT_TRUE(Mixer::IsPaused());
}

TEST_F(AppLifecycleTest, ABackKeyTheSceneTakesStaysInItOneNothingTakesLeavesTheApp) {
  PushBackKey();
  PushBackKey(true);  // a held key's repeats are not presses
  Frame();
  EXPECT_EQ(scene.backs, 1);
  EXPECT_FALSE(app.quitRequested());
  scene.takeBack = false;  // a scene that does not want the key (the menu)
  PushBackKey();
  Frame();
  EXPECT_TRUE(app.quitRequested());
}

TEST_F(AppLifecycleTest, ARequestWaitsForTheSceneThatIsLoading) {
  coretest::TempDataRoot root;
  root.Write("build.json", R"({"scenes": ["scenes/empty.json"]})");
  root.Write("scenes/empty.json", R"({"objects": []})");
  SceneManager& scenes = world.Get<SceneManager>();
  std::string error;
  ASSERT_TRUE(scenes.LoadBuildList(error)) << error;
  // The component stands for the coming scene's: not there yet, there after the swap.
  world.KeepAcrossLoads(scene.gameObject());
  scene.gameObject().SetActive(false);
  scene.takeBack = false;
  scenes.LoadSceneAsync(0);  // swapped in at the start of the second frame
  Push(SDL_APP_DIDENTERBACKGROUND);
  PushBackKey();
  Frame();
  EXPECT_TRUE(scenes.loadPending());
  EXPECT_FALSE(app.quitRequested());  // nothing took the key, but a scene is coming
  scene.gameObject().SetActive(true);
  Frame();
  EXPECT_FALSE(scenes.loadPending());
  EXPECT_EQ(scene.pauses, 1);         // the coming scene got the pause
  EXPECT_TRUE(app.quitRequested());   // and did not want the key
}

TEST_F(AppLifecycleTest, AReleaseWhileTheAppIsPausedIsACancelledGesture) {
  world.QueuePointerEvent({PointerEventKind::Down, {10, 10}});
  Frame();
  PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
  world.QueuePointerEvent({PointerEventKind::Up, {10, 10}});  // the OS cancels the touch
  Frame();
  EXPECT_TRUE(world.pointer().releasedThisFrame);
  EXPECT_TRUE(world.pointer().releaseCancelled);
  PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
  Frame();
  world.QueuePointerEvent({PointerEventKind::Down, {10, 10}});
  Frame();
  world.QueuePointerEvent({PointerEventKind::Up, {10, 10}});
  Frame();
  EXPECT_TRUE(world.pointer().releasedThisFrame);
  EXPECT_FALSE(world.pointer().releaseCancelled);
}

}  // namespace
