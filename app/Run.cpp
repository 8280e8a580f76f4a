#include "app/Run.h"

#include <SDL.h>

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include "Assets/Scripts/Scenes.h"
#include "Assets/Scripts/SplashLoader.h"
#include "app/Autoplay.h"
#include "app/BattleLog.h"
#include "app/BotSkill.h"
#include "app/FrameTimes.h"
#include "app/Options.h"
#include "app/Replay.h"
#include "platform/app/App.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Report.h"
#include "platform/data/Assets.h"
#include "platform/data/SceneManager.h"
#include "platform/device/Files.h"
#include "platform/device/Lifecycle.h"
#include "platform/device/Prefs.h"
#include "platform/render/Display.h"
#include "platform/tools/DataCheck.h"

namespace app {

using namespace engine;

namespace {

constexpr int kHeadlessAutoplayFrames = 60 * 60;  // one minute of play

// The authored data: as given; else ./data; on a desktop, else the source tree's (a build run
// from anywhere). In an Android package it is the assets' data/ folder.
std::string DataRoot(const std::string& given) {
  if (!given.empty()) return given;
#if !defined(__ANDROID__) && defined(THRONE_SOURCE_DIR)
  Assets::SetRoot("data");
  if (!Assets::Exists("build.json")) return std::string(THRONE_SOURCE_DIR) + "/data";
#endif
  return "data";
}

bool DisplayAvailable() {
#if defined(__linux__) && !defined(__ANDROID__)
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && std::string(driver) == "dummy") return false;
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return true;
}

// A fresh directory under the system's temporary folder, removed with everything in it.
class TemporaryDataDir {
 public:
  TemporaryDataDir() {
    std::string pattern = (std::filesystem::path(files::ThrowawayRoot()) / "throne-archer-demo-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TemporaryDataDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TemporaryDataDir(const TemporaryDataDir&) = delete;
  TemporaryDataDir& operator=(const TemporaryDataDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A script's app event, as the device would send it: through SDL's queue and its event watch.
void PushAppEvent(ScriptedAppEvent what) {
  auto push = [](Uint32 type, Uint8 windowEvent = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_WINDOWEVENT) e.window.event = windowEvent;
    if (type == SDL_KEYDOWN) e.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&e);
  };
  switch (what) {
    case ScriptedAppEvent::Background:
      push(SDL_APP_WILLENTERBACKGROUND);
      push(SDL_APP_DIDENTERBACKGROUND);
      break;
    case ScriptedAppEvent::Foreground:
      push(SDL_APP_WILLENTERFOREGROUND);
      push(SDL_APP_DIDENTERFOREGROUND);
      break;
    case ScriptedAppEvent::FocusLost: push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST); break;
    case ScriptedAppEvent::FocusGained: push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED); break;
    case ScriptedAppEvent::BackKey: push(SDL_KEYDOWN); break;
  }
}

void ApplyPrefs(const Options& o) {
  for (const PrefSetting& p : o.prefs) {
    if (p.isFloat) Prefs::SetFloat(p.key, p.floatValue);
    else Prefs::SetInt(p.key, p.intValue);
  }
}

int Fail(const std::string& message, int status) {
  std::fprintf(stderr, "throne-archer: %s\n", message.c_str());
  return status;
}

// --check-data: every data file, and the bot's skill levels, which are data too.
int CheckData() {
  bool ok = CheckAllData();
  std::string error;
  std::vector<std::string> names = BotSkillNames(error);
  if (names.empty()) {
    std::fprintf(stderr, "%s\n", error.empty() ? "bot/skills.json: no skill levels" : error.c_str());
    ok = false;
  }
  for (const std::string& name : names) {
    BotSkill s;
    if (!LoadBotSkill(name, s, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      ok = false;
    }
  }
  return ok ? 0 : 1;
}

}  // namespace

int RunGame(int argc, char** argv) {
  Options o;
  std::string error;
  if (!ParseOptions(argc, argv, o, error)) return Fail(error, 2);
  if (o.help) {
    std::fputs(UsageText(), stdout);
    return 0;
  }
  if (!o.logLevel.empty()) {
    LogLevel level;
    Log::ParseLevel(o.logLevel, level);
    Log::SetLevel(level);
  }
  if (!o.inputFile.empty() && !ReadInputScript(o.inputFile, o.input, o.appEvents, error)) return Fail(error, 2);
  const std::string dataRoot = DataRoot(o.dataRoot);
  // Before anything reads data: the bot's skill levels and the data check read it too.
  Assets::SetRoot(dataRoot);

  // A replay brings the run's seed, start scene, screen size and save; it must have been made with
  // this very data.
  ReplayHeader replayHeader;
  std::vector<ReplayFrame> replayFrames;
  Json recordedResult;
  const bool replaying = !o.replayFile.empty();
  if (replaying) {
    if (!ReadReplay(o.replayFile, replayHeader, replayFrames, recordedResult, error)) return Fail(error, 2);
    std::string digest = DataDigest(dataRoot);
    if (digest != replayHeader.dataDigest)
      return Fail(o.replayFile + ": made with other data (digest " + replayHeader.dataDigest + "; " + dataRoot +
                      " here is " + digest + ")",
                  2);
    o.seed = replayHeader.seed;
    o.seedGiven = true;
    o.scene = replayHeader.scene;
    o.width = replayHeader.width;
    o.height = replayHeader.height;
    o.frames = static_cast<int>(replayFrames.size());
  }

  if (o.checkData) {
    if (!Layers::Load(Assets::Path("layers.json"), error)) return Fail(error, 1);
    return CheckData();
  }

  bool headless = o.headless;
  if (!headless && !DisplayAvailable()) {
    std::printf(replaying ? "No display found: playing the replay headless.\n"
                          : "No display found: running the headless autoplay instead.\n");
    std::fflush(stdout);
    headless = true;
    o.autoplay = !replaying;
  }
  BotSkill skill;
  if (o.autoplay && !LoadBotSkill(o.autoplaySkill, skill, error))
    return Fail("--autoplay=" + o.autoplaySkill + ": " + error, 2);
  if (o.frames < 0 && headless) o.frames = kHeadlessAutoplayFrames;
  // One seed for the whole run: the game's source, the bot's and a recording all take this one.
  if (!o.seedGiven)
    o.seed = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());

  // A demonstration never plays on the player's own save.
  std::optional<TemporaryDataDir> demoDir;
  if ((o.autoplay || replaying) && o.dataDir.empty()) {
    demoDir.emplace();
    if (demoDir->path().empty()) return Fail("no temporary data directory for the autoplay; give --data-dir", 1);
    o.dataDir = demoDir->path();
    std::printf("The %s plays on a temporary save (%s), removed at exit; --data-dir keeps one.\n",
                replaying ? "replay" : "autoplay", o.dataDir.c_str());
    std::fflush(stdout);
  }
  // The recorded save is the whole save: files already in a given folder would change the run.
  if (replaying && !demoDir && std::filesystem::exists(o.dataDir) && !std::filesystem::is_empty(o.dataDir))
    return Fail("--replay plays on its recorded save: --data-dir " + o.dataDir + " must be new or empty", 2);
  if (replaying) {
    files::SetDataDir(o.dataDir);
    if (!WriteSaveFiles(files::DataDir(), replayHeader.save, error)) return Fail(error, 1);
  }

  AppConfig config;
  config.headless = headless;
  config.width = o.width;
  config.height = o.height;
#if defined(__ANDROID__)
  config.fullscreen = true;
#endif
  config.dataRoot = dataRoot;
  config.dataDir = o.dataDir;
  config.seed = o.seed;
  // Pictures are made when first drawn; the splash makes the coming scenes' while its bar fills.
  // The preferences the command line sets are stored before the first scene reads them.
  if (!replaying) config.prepareSaves = [&o] { ApplyPrefs(o); };
  App app(config);
  switch (app.Open(o.scene, error)) {
    case OpenFailure::None: break;
    case OpenFailure::Setup: return Fail(error, 1);
    case OpenFailure::NoSuchScene: return Fail("--scene: " + error, 2);
    case OpenFailure::SceneData:
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
  }
  World& world = app.world();
  SceneManager& scenes = app.scenes();
  Display& display = app.display();
  Lifecycle& lifecycle = app.lifecycle();

  std::multimap<int, PointerEvent> script;
  for (auto& s : o.input) script.emplace(s.frame, s.event);
  std::multimap<int, ScriptedAppEvent> appScript;
  for (auto& s : o.appEvents) appScript.emplace(s.frame, s.event);

  std::optional<Autoplay> autoplay;
  if (o.autoplay) autoplay.emplace(world, skill, o.seed);

  // A recording notes every pointer event queued, whoever queued it; a replay lets only its own in.
  std::optional<ReplayWriter> recorder;
  if (!o.recordFile.empty()) {
    ReplayHeader h;
    h.seed = o.seed;
    h.scene = o.scene.empty() ? "0" : o.scene;
    h.width = display.screen().width;
    h.height = display.screen().height;
    h.dataDigest = DataDigest(Assets::Root());
    h.arguments = o.arguments;
    h.save = ReadSaveFiles(files::DataDir());
    recorder.emplace();
    if (!recorder->Open(o.recordFile, h, error)) return Fail("--record " + error, 2);
  }
  bool feedingReplay = false;
  if (recorder || replaying)
    world.pointerGate = [&](const PointerEvent& e) {
      if (recorder) recorder->Event(e);
      return !replaying || feedingReplay;
    };
  // A replay's frames bring what the app's lifecycle did when they were recorded.
  if (replaying) lifecycle.PlayRecorded();
  const ScreenInfo startScreen = display.screen();

  FrameTimes frameTimes;
  auto buildReport = [&](int frames) {
    Json report = Json::object();
    report["scene"] = scenes.currentIndex();
    report["sceneFile"] = scenes.currentFile();
    report["frames"] = frames;
    report["timeScale"] = world.time().timeScale;
    report["gameSeconds"] = world.time().time;
    CollectReport(world, report);
    game::ReportOnboarding(report);
    if (autoplay) report["autoplayShots"] = autoplay->shotsFired();
    if (autoplay) report["autoplayCardClicks"] = autoplay->cardClicks();
    if (autoplay) report["autoplayPurchases"] = autoplay->menu().purchases();
    if (autoplay) report["autoplaySkill"] = autoplay->skill().name;
    // A replay's own timings would break its byte-identical report; a recording has them.
    if (!replaying) frameTimes.Report(report);
    return report;
  };

  int status = 0;
  BattleLog battleLog;
  FrameHooks hooks;
  hooks.before = [&](int frame) {
    if ((recorder || replaying) &&
        !(display.screen().width == startScreen.width && display.screen().height == startScreen.height)) {
      // The pointer's pixels mean other places on another screen size.
      std::fprintf(stderr, "throne-archer: the window changed size at frame %d; a %s needs one size throughout\n",
                   frame, replaying ? "replay" : "recording");
      status = 2;
      return false;
    }
    auto [from, to] = script.equal_range(frame);
    for (auto it = from; it != to; ++it) world.QueuePointerEvent(it->second);
    auto [appFrom, appTo] = appScript.equal_range(frame);
    for (auto it = appFrom; it != appTo; ++it) PushAppEvent(it->second);
    if (autoplay) autoplay->BeforeFrame();
    if (replaying) {
      const ReplayFrame& f = replayFrames[static_cast<size_t>(frame)];
      feedingReplay = true;
      for (const PointerEvent& e : f.events) world.QueuePointerEvent(e);
      feedingReplay = false;
      lifecycle.Feed({f.paused, f.pauseRequest, f.backKey});
    }
    return true;
  };
  // In a window, a replay's frames take the time they took when recorded.
  if (replaying) hooks.seconds = [&](int frame) { return replayFrames[static_cast<size_t>(frame)].seconds; };
  hooks.after = [&](int framesRun, float seconds) {
    frameTimes.Add(app.lastFrameTiming().update, app.lastFrameTiming().draw);
    if (recorder) {
      const Lifecycle::FrameEvents& l = lifecycle.lastFrame();
      ReplayFrame f;
      f.paused = l.paused;
      f.pauseRequest = l.pauseRequest;
      f.backKey = l.backKey;
      recorder->EndFrame(seconds, f);
    }
    if (o.reportBattles && battleLog.AfterFrame(world)) {
      Json report = buildReport(framesRun);
      battleLog.AddTo(report);
      std::printf("%s\n", report.dump().c_str());
    }
    if (o.reportEvery > 0 && framesRun % o.reportEvery == 0) std::printf("%s\n", buildReport(framesRun).dump().c_str());
    return !(autoplay && o.battles > 0 && autoplay->battlesEnded() >= o.battles);
  };
  const int frame = app.Run(o.frames, hooks);
  if (app.failed()) status = 1;

  if (!o.screenshot.empty() && !display.SaveScreenshot(o.screenshot)) status = 1;
  Json report = buildReport(frame);
  if (o.report) std::printf("%s\n", report.dump().c_str());
  if (recorder && !recorder->Finish(GameResult(report), error)) {
    std::fprintf(stderr, "throne-archer: --record %s: %s\n", o.recordFile.c_str(), error.c_str());
    status = 1;
  }
  // A replay stopped early (its window closed) is no mismatch.
  bool replayedAll = frame == static_cast<int>(replayFrames.size());
  if (replaying && replayedAll && status == 0 && GameResult(report) != recordedResult) {
    std::fprintf(stderr, "throne-archer: the replay ended otherwise than the recording (%s)\n", o.replayFile.c_str());
    status = 1;
  }
  return status;
}

}  // namespace app
