// Desktop entry point: command line, window or headless run, scripted input, report.
#include <SDL.h>

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <thread>

#include "Assets/Scripts/Scenes.h"
#include "Assets/Scripts/SplashLoader.h"
#include "app/Autoplay.h"
#include "app/BotSkill.h"
#include "app/FrameTimes.h"
#include "app/Options.h"
#include "app/Replay.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Report.h"
#include "platform/data/Assets.h"
#include "platform/tools/DataCheck.h"
#include "platform/data/SceneManager.h"
#include "platform/device/Files.h"
#include "platform/device/Haptics.h"
#include "platform/device/Prefs.h"
#include "platform/render/Display.h"

using namespace engine;

namespace {

constexpr int kHeadlessAutoplayFrames = 60 * 60;  // one minute of play
constexpr float kFrameSeconds = 1.0f / 60.0f;

void ChooseDataRoot(const std::string& given) {
  if (!given.empty()) {
    Assets::SetRoot(given);
  } else if (std::filesystem::exists("data/build.json")) {
    Assets::SetRoot("data");
  } else {
    Assets::SetRoot(std::string(THRONE_SOURCE_DIR) + "/data");
  }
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

void ApplyPrefs(const Options& o) {
  for (const PrefSetting& p : o.prefs) {
    if (p.isFloat) Prefs::SetFloat(p.key, p.floatValue);
    else Prefs::SetInt(p.key, p.intValue);
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  std::string error;
  if (!ParseOptions(argc, argv, o, error)) {
    std::fprintf(stderr, "throne-archer: %s\n", error.c_str());
    return 2;
  }
  if (o.help) {
    std::fputs(UsageText(), stdout);
    return 0;
  }
  if (!o.logLevel.empty()) {
    LogLevel level;
    Log::ParseLevel(o.logLevel, level);
    Log::SetLevel(level);
  }
  if (!o.inputFile.empty() && !ReadInputScript(o.inputFile, o.input, error)) {
    std::fprintf(stderr, "throne-archer: %s\n", error.c_str());
    return 2;
  }
  ChooseDataRoot(o.dataRoot);

  // A replay brings the run's seed, start scene, screen size and save; it must have been made with
  // this very data.
  app::ReplayHeader replayHeader;
  std::vector<app::ReplayFrame> replayFrames;
  Json recordedResult;
  if (!o.replayFile.empty()) {
    if (!app::ReadReplay(o.replayFile, replayHeader, replayFrames, recordedResult, error)) {
      std::fprintf(stderr, "throne-archer: %s\n", error.c_str());
      return 2;
    }
    std::string digest = app::DataDigest(Assets::Root());
    if (digest != replayHeader.dataDigest) {
      std::fprintf(stderr, "throne-archer: %s: made with other data (digest %s; %s here is %s)\n", o.replayFile.c_str(),
                   replayHeader.dataDigest.c_str(), Assets::Root().c_str(), digest.c_str());
      return 2;
    }
    o.seed = replayHeader.seed;
    o.seedGiven = true;
    o.scene = replayHeader.scene;
    o.width = replayHeader.width;
    o.height = replayHeader.height;
    o.frames = static_cast<int>(replayFrames.size());
  }

  if (!Layers::Load(Assets::Path("layers.json"), error)) {
    std::fprintf(stderr, "throne-archer: %s\n", error.c_str());
    return 1;
  }
  if (o.checkData) {
    bool ok = CheckAllData();
    // The bot's skill levels are data too.
    std::vector<std::string> names = app::BotSkillNames(error);
    if (names.empty()) {
      std::fprintf(stderr, "%s\n", error.empty() ? "bot/skills.json: no skill levels" : error.c_str());
      ok = false;
    }
    for (const std::string& name : names) {
      app::BotSkill s;
      if (!app::LoadBotSkill(name, s, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        ok = false;
      }
    }
    return ok ? 0 : 1;
  }

  bool headless = o.headless;
  if (!headless && !DisplayAvailable()) {
    std::printf(o.replayFile.empty() ? "No display found: running the headless autoplay instead.\n"
                                     : "No display found: playing the replay headless.\n");
    std::fflush(stdout);
    headless = true;
    o.autoplay = o.replayFile.empty();
  }
  app::BotSkill skill;
  if (o.autoplay && !app::LoadBotSkill(o.autoplaySkill, skill, error)) {
    std::fprintf(stderr, "throne-archer: --autoplay=%s: %s\n", o.autoplaySkill.c_str(), error.c_str());
    return 2;
  }
  if (headless) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  if (o.frames < 0 && headless) o.frames = kHeadlessAutoplayFrames;

  Random::Seed(o.seedGiven ? o.seed
                           : static_cast<unsigned long long>(
                                 std::chrono::steady_clock::now().time_since_epoch().count()));
  // A demonstration never plays on the player's own save.
  std::optional<TemporaryDataDir> demoDir;
  bool replaying = !o.replayFile.empty();
  if ((o.autoplay || replaying) && o.dataDir.empty()) {
    demoDir.emplace();
    if (demoDir->path().empty()) {
      std::fprintf(stderr, "throne-archer: no temporary data directory for the autoplay; give --data-dir\n");
      return 1;
    }
    o.dataDir = demoDir->path();
    std::printf("The %s plays on a temporary save (%s), removed at exit; --data-dir keeps one.\n",
                replaying ? "replay" : "autoplay", o.dataDir.c_str());
    std::fflush(stdout);
  }
  // The recorded save is the whole save: files already in a given folder would change the run.
  if (replaying && !demoDir && std::filesystem::exists(o.dataDir) && !std::filesystem::is_empty(o.dataDir)) {
    std::fprintf(stderr, "throne-archer: --replay plays on its recorded save: --data-dir %s must be new or empty\n",
                 o.dataDir.c_str());
    return 2;
  }
  if (!o.dataDir.empty()) files::SetDataDir(o.dataDir);
  if (replaying && !app::WriteSaveFiles(files::DataDir(), replayHeader.save, error)) {
    std::fprintf(stderr, "throne-archer: %s\n", error.c_str());
    return 1;
  }
  Prefs::Open();
  if (!replaying) ApplyPrefs(o);

  Mixer::Init(headless);
  Haptics::Init(headless);
  int status = 0;
  {
    World world;
    SceneManager& scenes = world.Get<SceneManager>();
    if (!scenes.LoadBuildList(error)) {
      std::fprintf(stderr, "throne-archer: %s\n", error.c_str());
      return 1;
    }
    std::string sceneFile;
    int sceneIndex = 0;
    if (!scenes.Resolve(o.scene.empty() ? "0" : o.scene, sceneFile, sceneIndex)) {
      std::fprintf(stderr, "throne-archer: --scene: no scene '%s' (build indices 0 to %zu, or a file in data/scenes)\n",
                   o.scene.c_str(), scenes.buildList().size() - 1);
      return 2;
    }
    Display& display = world.Get<Display>();
    DisplayOptions dopt;
    dopt.headless = headless;
    dopt.width = o.width;
    dopt.height = o.height;
    // Pictures are made when first drawn; the splash makes the coming scenes' while its bar fills.
    if (!display.Open(dopt, error)) {
      std::fprintf(stderr, "throne-archer: %s\n", error.c_str());
      return 1;
    }
    std::vector<std::string> errors;
    if (!scenes.LoadNow(sceneFile, errors)) {
      for (auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
      return 1;
    }

    std::multimap<int, PointerEvent> script;
    for (auto& s : o.input) script.emplace(s.frame, s.event);

    std::optional<app::Autoplay> autoplay;
    if (o.autoplay) autoplay.emplace(world, skill, o.seed);

    // A recording notes every pointer event queued, whoever queued it; a replay lets only its own in.
    std::optional<app::ReplayWriter> recorder;
    if (!o.recordFile.empty()) {
      app::ReplayHeader h;
      h.seed = o.seed;
      h.scene = o.scene.empty() ? "0" : o.scene;
      h.width = display.screen().width;
      h.height = display.screen().height;
      h.dataDigest = app::DataDigest(Assets::Root());
      h.arguments = o.arguments;
      h.save = app::ReadSaveFiles(files::DataDir());
      recorder.emplace();
      if (!recorder->Open(o.recordFile, h, error)) {
        std::fprintf(stderr, "throne-archer: --record %s\n", error.c_str());
        return 2;
      }
    }
    bool feedingReplay = false;
    if (recorder || replaying)
      world.pointerGate = [&](const PointerEvent& e) {
        if (recorder) recorder->Event(e);
        return !replaying || feedingReplay;
      };
    const ScreenInfo startScreen = display.screen();

    app::FrameTimes frameTimes;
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
    auto printReport = [&](int frames) { std::printf("%s\n", buildReport(frames).dump().c_str()); };

    auto last = std::chrono::steady_clock::now();
    int frame = 0;
    while (o.frames < 0 || frame < o.frames) {
      if (!display.PumpEvents(world)) break;
      if ((recorder || replaying) && !(display.screen().width == startScreen.width &&
                                      display.screen().height == startScreen.height)) {
        // The pointer's pixels mean other places on another screen size.
        std::fprintf(stderr, "throne-archer: the window changed size at frame %d; a %s needs one size throughout\n",
                     frame, replaying ? "replay" : "recording");
        status = 2;
        break;
      }
      auto [from, to] = script.equal_range(frame);
      for (auto it = from; it != to; ++it) world.QueuePointerEvent(it->second);
      if (autoplay) autoplay->BeforeFrame();
      float dt = kFrameSeconds;
      if (replaying) {
        const app::ReplayFrame& f = replayFrames[static_cast<size_t>(frame)];
        feedingReplay = true;
        for (const PointerEvent& e : f.events) world.QueuePointerEvent(e);
        feedingReplay = false;
        world.time().paused = f.paused;
        dt = f.seconds;
        // In a window, the frames take the time they took when recorded.
        if (!headless) {
          auto until = last + std::chrono::duration<float>(dt);
          std::this_thread::sleep_until(until);
          last = std::chrono::steady_clock::now();
        }
      } else if (!headless) {
        // Real time, paced to the target frame rate (vertical sync is off).
        auto now = std::chrono::steady_clock::now();
        float target = 1.0f / static_cast<float>(std::max(1, world.time().targetFrameRate));
        float elapsed = std::chrono::duration<float>(now - last).count();
        if (elapsed < target) SDL_Delay(static_cast<Uint32>((target - elapsed) * 1000.0f));
        now = std::chrono::steady_clock::now();
        dt = std::chrono::duration<float>(now - last).count();
        last = now;
      }
      bool paused = world.time().paused;
      auto updateStart = app::FrameTimes::Clock::now();
      world.Frame(dt);
      if (recorder) recorder->EndFrame(dt, paused);
      Mixer::Advance(world.time().unscaledDeltaTime);
      Haptics::Update(world.time().unscaledDeltaTime);
      auto drawStart = app::FrameTimes::Clock::now();
      display.Render(world);
      frameTimes.Add(drawStart - updateStart, app::FrameTimes::Clock::now() - drawStart);
      if (!scenes.lastErrors().empty()) {
        status = 1;
        break;
      }
      ++frame;
      if (o.reportEvery > 0 && frame % o.reportEvery == 0) printReport(frame);
      if (autoplay && o.battles > 0 && autoplay->battlesEnded() >= o.battles) break;
    }
    if (!o.screenshot.empty() && !display.SaveScreenshot(o.screenshot)) status = 1;
    Json report = buildReport(frame);
    if (o.report) std::printf("%s\n", report.dump().c_str());
    if (recorder && !recorder->Finish(app::GameResult(report), error)) {
      std::fprintf(stderr, "throne-archer: --record %s: %s\n", o.recordFile.c_str(), error.c_str());
      status = 1;
    }
    // A replay stopped early (its window closed) is no mismatch.
    bool replayedAll = frame == static_cast<int>(replayFrames.size());
    if (replaying && replayedAll && status == 0 && app::GameResult(report) != recordedResult) {
      std::fprintf(stderr, "throne-archer: the replay ended otherwise than the recording (%s)\n",
                   o.replayFile.c_str());
      status = 1;
    }
    world.DestroyAll();
  }
  Haptics::Shutdown();
  Mixer::Shutdown();
  return status;
}
