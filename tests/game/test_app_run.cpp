// The app's own run: each test makes one engine::App on the real data with a fresh save folder,
// drives it only through App::Run and SDL's event queue (what a phone or a desktop window sends),
// and reads the world it owns. Opening starts the saves, the random source, sound and haptics
// afresh, so no test resets them by hand.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <map>
#include <memory>

#include "Assets/Scripts/Controller.h"
#include "Assets/Scripts/GameManager.h"
#include "Assets/Scripts/PrefKeys.h"
#include "platform/app/App.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Random.h"
#include "platform/data/Assets.h"
#include "platform/data/SceneManager.h"
#include "platform/device/Lifecycle.h"
#include "platform/device/Prefs.h"
#include "platform/render/Display.h"
#include "tests/platform/AppEvents.h"

using engine::App;
using engine::AppConfig;
using engine::FrameHooks;
using engine::OpenFailure;

namespace {

using test_events::Away;
using test_events::kAways;
using test_events::Push;
using test_events::PushBackKey;
using test_events::PushWindow;

constexpr float kFrame = 1.0f / 60;

// The data as an app package serves it: only through SDL_RWops, from a folder plain file calls
// are never pointed at; it notes every file asked for.
class PackageSource : public engine::AssetSource {
 public:
  explicit PackageSource(std::string folder) : folder_(std::move(folder)) {}
  SDL_RWops* Open(const std::string& relative, std::string& why) override {
    asked.push_back(relative);
    if (auto r = replaced.find(relative); r != replaced.end())
      return SDL_RWFromConstMem(r->second.data(), static_cast<int>(r->second.size()));
    auto [it, added] = files_.try_emplace(relative);
    if (added) {
      std::ifstream in(folder_ + "/" + relative, std::ios::binary);
      if (!in) {
        files_.erase(it);
        why = "not in the package";
        return nullptr;
      }
      std::ostringstream bytes;
      bytes << in.rdbuf();
      it->second = bytes.str();
    }
    return SDL_RWFromConstMem(it->second.data(), static_cast<int>(it->second.size()));
  }
  bool Asked(const std::string& relative) const {
    return std::find(asked.begin(), asked.end(), relative) != asked.end();
  }
  std::vector<std::string> asked;
  std::map<std::string, std::string> replaced;  ///< files served with other contents

 private:
  std::string folder_;
  std::map<std::string, std::string> files_;
};

class AppRun : public ::testing::Test {
 protected:
  void SetUp() override { previousRoot_ = engine::Assets::Root(); }
  void TearDown() override {
    app_.reset();
    engine::Assets::SetRoot(previousRoot_);  // an App leaves the data root it was given
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    std::error_code ec;
    for (const std::string& dir : dirs_) std::filesystem::remove_all(dir, ec);
  }

  /// A new, empty save folder, removed after the test.
  std::string NewSaveDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "throne-app-run-XXXXXX").string();
    EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
    dirs_.push_back(pattern);
    return pattern;
  }

  /// A headless App on the real data (the one before it closed first).
  AppConfig Config(const std::string& saveDir) {
    AppConfig c;
    c.headless = true;
    c.dataRoot = std::string(THRONE_SOURCE_DIR) + "/data";
    c.dataDir = saveDir;
    c.seed = 11;
    return c;
  }

  /// Opens an App on `scene` with the battle tutorial done (a battle starts at once).
  App& Start(const std::string& scene, AppConfig c) {
    app_.reset();
    c.prepareSaves = [] { engine::Prefs::SetInt(game::PrefKeys::Tutorial, 1); };
    app_ = std::make_unique<App>(std::move(c));
    std::string error;
    EXPECT_EQ(app_->Open(scene, error), OpenFailure::None) << error;
    return *app_;
  }
  App& Start(const std::string& scene) { return Start(scene, Config(NewSaveDir())); }

  /// Runs `frames` frames, doing each of `at`'s actions just before its frame (after SDL's events
  /// of that frame were read, as a device's would arrive during it). The frames run.
  int Run(int frames, const std::multimap<int, std::function<void()>>& at = {}) {
    FrameHooks hooks;
    hooks.before = [&](int frame) {
      auto [from, to] = at.equal_range(frame);
      for (auto it = from; it != to; ++it) it->second();
      return true;
    };
    return app_->Run(frames, hooks);
  }

  static bool PausePanelShown() {
    return game::GameManager::Instance && engine::IsShown(game::GameManager::Instance->pausePanel);
  }

  std::unique_ptr<App> app_;
  std::vector<std::string> dirs_;
  std::string previousRoot_;
};

TEST_F(AppRun, OpenSaysWhatKeptItFromOpening) {
  struct Case {
    const char* name;
    std::string dataRoot, scene;
    OpenFailure expected;
    const char* message;
    std::map<std::string, std::string> replaced = {};  // non-empty: the real data, these files changed
  };
  const std::string data = std::string(THRONE_SOURCE_DIR) + "/data";
  const Case cases[] = {
      {"a scene in neither list", data, "nowhere", OpenFailure::NoSuchScene, "no scene 'nowhere'"},
      {"a build index past the list", data, "9", OpenFailure::NoSuchScene, "no scene '9'"},
      {"no data at all", "/nonexistent/throne-data", "", OpenFailure::Setup, "layers.json"},
      {"a build list that is no JSON", data, "", OpenFailure::Setup, "build.json", {{"build.json", "[\"scenes/"}}},
      {"a first scene that is no JSON", data, "battle", OpenFailure::SceneData, "scenes/battle.json",
       {{"scenes/battle.json", "{\"objects\": [ {"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppConfig config = Config(NewSaveDir());
    config.dataRoot = c.dataRoot;
    if (!c.replaced.empty()) {
      auto package = std::make_shared<PackageSource>(c.dataRoot);
      package->replaced = c.replaced;
      config.assets = package;
    }
    App app(config);
    std::string error;
    EXPECT_EQ(app.Open(c.scene, error), c.expected);
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_FALSE(app.isOpen());
    EXPECT_EQ(app.Run(10), 0);  // a closed App runs nothing
  }
}

TEST_F(AppRun, AGameWhoseDataOnlyAPackageServesPlaysAndDraws) {
  auto package = std::make_shared<PackageSource>(std::string(THRONE_SOURCE_DIR) + "/data");
  AppConfig c = Config(NewSaveDir());
  c.dataRoot = "/nonexistent/package/data";  // nothing there for a plain file call to find
  c.assets = package;
  App& app = Start("battle", c);
  ASSERT_TRUE(app.isOpen());
  EXPECT_EQ(Run(240), 240);
  EXPECT_FALSE(app.failed());
  EXPECT_FALSE(app.display().lastFrame().empty());  // drawn: every picture came from the package
  for (const char* file : {"index.txt", "layers.json", "build.json", "scenes/battle.json"}) {
    SCOPED_TRACE(file);
    EXPECT_TRUE(package->Asked(file));
  }
  const auto art = std::count_if(package->asked.begin(), package->asked.end(),
                                 [](const std::string& f) { return f.rfind("art/", 0) == 0; });
  const auto sounds = std::count_if(package->asked.begin(), package->asked.end(),
                                    [](const std::string& f) { return f.rfind("audio/", 0) == 0; });
  EXPECT_GT(art, 10);
  EXPECT_GE(sounds, 1);  // a sound is read when first played: the battle's first seconds play few
  EXPECT_GT(engine::Random::Draws(), 0u);  // enemies came
}

TEST_F(AppRun, EachAppReadsItsOwnSaveAndSeedsTheRandomSourceAfresh) {
  const std::string first = NewSaveDir(), second = NewSaveDir();
  Start("menu", Config(first));
  engine::Prefs::SetInt("AppRunMark", 7);
  const uint32_t draw = engine::Random::Next();

  Start("menu", Config(second));  // another save: nothing of the first
  EXPECT_FALSE(engine::Prefs::HasKey("AppRunMark"));
  EXPECT_EQ(engine::Random::Next(), draw);  // the same seed, the same first draw

  Start("menu", Config(first));  // the first save again, as written
  EXPECT_EQ(engine::Prefs::GetInt("AppRunMark"), 7);
}

TEST_F(AppRun, RunStopsWhereItsHooksSayAndTakesTheirFrameTimes) {
  App& app = Start("battle");
  FrameHooks hooks;
  std::vector<int> after;
  hooks.before = [](int frame) { return frame < 25; };
  hooks.seconds = [](int) { return 0.05f; };
  hooks.after = [&](int framesRun, float seconds) {
    EXPECT_FLOAT_EQ(seconds, 0.05f);
    after.push_back(framesRun);
    return true;
  };
  EXPECT_EQ(app.Run(100, hooks), 25);
  ASSERT_EQ(after.size(), 25u);
  EXPECT_EQ(after.front(), 1);
  EXPECT_EQ(after.back(), 25);
  EXPECT_NEAR(app.world().time().time, 25 * 0.05, 1e-4);

  // Without hooks a headless frame lasts its configured time; `after` can end the run too.
  EXPECT_EQ(app.Run(30), 30);
  EXPECT_NEAR(app.world().time().time, 25 * 0.05 + 30 * kFrame, 1e-4);
  FrameHooks stop;
  stop.after = [](int framesRun, float) { return framesRun < 4; };
  EXPECT_EQ(app.Run(100, stop), 4);
  EXPECT_GT(app.lastFrameTiming().update.count(), 0);
}

TEST_F(AppRun, ABattleLeftMidRunIsPausedWithItsPanelAndStaysSoWhenThePlayerComesBack) {
  for (const Away& away : kAways) {
    SCOPED_TRACE(away.name);
    App& app = Start("battle");
    ASSERT_EQ(Run(30), 30);
    ASSERT_FALSE(PausePanelShown());
    const double leftAt = app.world().time().time;
    EXPECT_EQ(Run(180, {{10, away.leave}, {70, away.back}}), 180);
    EXPECT_TRUE(PausePanelShown());
    EXPECT_FLOAT_EQ(app.world().time().timeScale, 0);
    EXPECT_FALSE(app.world().time().paused);
    EXPECT_FALSE(engine::Mixer::IsPaused());
    // Game time ran only until the frame that saw the app leave.
    EXPECT_NEAR(app.world().time().time, leftAt + 10 * kFrame, 1e-4);
    EXPECT_FALSE(app.lifecycle().quitRequested());
  }
}

TEST_F(AppRun, ABowDrawnWhenTheAppLeavesShootsNothingThenOrAfter) {
  App& app = Start("battle");
  ASSERT_EQ(Run(30), 30);
  game::Controller* bow = game::Controller::instance.get();
  ASSERT_NE(bow, nullptr);
  auto pointer = [&](engine::PointerEventKind kind, float x, float y) {
    return [&app, kind, x, y] { app.world().QueuePointerEvent({kind, {x, y}}); };
  };
  // A drag on the battlefield, away from every control; the system cancels the touch as the app
  // leaves, so its release arrives while the app is away.
  std::multimap<int, std::function<void()>> at = {{0, pointer(engine::PointerEventKind::Down, 640, 300)}};
  for (int i = 1; i <= 6; ++i) at.emplace(i, pointer(engine::PointerEventKind::Move, 640.0f - 25 * i, 300.0f + 12 * i));
  at.emplace(8, kAways[0].leave);
  at.emplace(8, pointer(engine::PointerEventKind::Up, 490, 372));
  at.emplace(40, kAways[0].back);
  EXPECT_EQ(Run(100, at), 100);
  EXPECT_EQ(bow->shotsFired, 0);
  EXPECT_TRUE(PausePanelShown());
}

TEST_F(AppRun, TheMenuStopsWhileTheAppIsAwayAndGoesOnWhenItComesBack) {
  for (const Away& away : kAways) {
    SCOPED_TRACE(away.name);
    App& app = Start("menu");
    ASSERT_EQ(Run(20), 20);
    const double realAt = app.world().time().realtimeSinceStartup;
    bool pausedWhileAway = false, mutedWhileAway = false;
    EXPECT_EQ(Run(120, {{10, away.leave},
                        {40,
                         [&] {
                           pausedWhileAway = app.world().time().paused;
                           mutedWhileAway = engine::Mixer::IsPaused();
                         }},
                        {70, away.back}}),
              120);
    EXPECT_TRUE(pausedWhileAway);
    EXPECT_TRUE(mutedWhileAway);
    EXPECT_FALSE(app.world().time().paused);
    EXPECT_FALSE(engine::Mixer::IsPaused());
    // 120 frames, 60 of them away.
    EXPECT_NEAR(app.world().time().realtimeSinceStartup, realAt + 60 * kFrame, 1e-3);
    EXPECT_EQ(app.scenes().currentIndex(), 1);
  }
}

TEST_F(AppRun, TheBackKeyPausesABattleAndEndsTheRunInEveryOtherScene) {
  struct Case {
    const char* scene;
    bool leaves;
  };
  for (Case c : {Case{"splash", true}, Case{"menu", true}, Case{"battle", false}, Case{"walkthrough", true}}) {
    SCOPED_TRACE(c.scene);
    App& app = Start(c.scene);
    ASSERT_EQ(Run(5), 5);
    // Pressed twice in a row, fast: a battle keeps its panel and the app; elsewhere the run ends
    // after the frame that saw the key.
    const int ran = Run(120, {{10, [] { PushBackKey(); }}, {11, [] { PushBackKey(); }}});
    if (c.leaves) {
      EXPECT_EQ(ran, 11);
      EXPECT_TRUE(app.lifecycle().quitRequested());
    } else {
      EXPECT_EQ(ran, 120);
      EXPECT_TRUE(PausePanelShown());
      EXPECT_FLOAT_EQ(app.world().time().timeScale, 0);
      EXPECT_FALSE(app.lifecycle().quitRequested());
    }
  }
}

TEST_F(AppRun, ABattleLoadingWhileTheAppLeavesOpensPausedAfterTheLoad) {
  // The menu's play starts the battle loading; the app leaves before the load ends.
  App& app = Start("menu");
  ASSERT_EQ(Run(5), 5);
  EXPECT_EQ(Run(200, {{0, [&] { app.scenes().LoadSceneAsync(2); }},
                      {1, kAways[0].leave},
                      {60, kAways[0].back}}),
            200);
  EXPECT_EQ(app.scenes().currentIndex(), 2);
  EXPECT_TRUE(PausePanelShown());
  EXPECT_FLOAT_EQ(app.world().time().timeScale, 0);
}

}  // namespace
