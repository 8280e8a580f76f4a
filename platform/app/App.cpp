/*
 * Starts the engine's services, opens the display, loads the first scene and drives the frame
 * loop. Open has to succeed before Run does anything. Each turn of Run pumps events, settles the
 * frame's length, updates the world, audio and haptics, and then draws. The length comes from the
 * caller's hook if there is one, otherwise from Pace, which returns a fixed step when headless and
 * measured time when not. lastFrameAt_ carries the time mark from one frame to the next.
 */
#include "platform/app/App.h"

#include <SDL.h>

#include <algorithm>
#include <thread>

#include "platform/audio/Mixer.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/data/Assets.h"
#include "platform/data/SceneManager.h"
#include "platform/device/Files.h"
#include "platform/device/Haptics.h"
#include "platform/device/Lifecycle.h"
#include "platform/device/Prefs.h"
#include "platform/render/Display.h"

namespace engine {

using Clock = std::chrono::steady_clock;

App::App(AppConfig config) : config_(std::move(config)), world_(std::make_unique<World>()) {}

// The world goes first, while audio, haptics and the asset source are still up, so objects being
// destroyed can still call them. The services are shut down only if Open got far enough to start
// them.
App::~App() {
  world_->DestroyAll();
  world_.reset();
  if (servicesStarted_) {
    Haptics::Shutdown();
    Mixer::Shutdown();
  }
  if (config_.assets) Assets::SetSource(nullptr);
}

Display& App::display() { return world_->Get<Display>(); }
SceneManager& App::scenes() { return world_->Get<SceneManager>(); }
Lifecycle& App::lifecycle() { return world_->Get<Lifecycle>(); }
// TryGet leaves an app without a scene manager simply not failed.
bool App::failed() const {
  auto* scenes = world_->TryGet<SceneManager>();
  return scenes && !scenes->lastErrors().empty();
}

OpenFailure App::Open(const std::string& firstScene, std::string& error) {
  if (open_) return OpenFailure::None;
  // The data: where it is read from, then the layer names every scene uses.
  Assets::SetRoot(config_.dataRoot);
  // Root and source are set before the layer names, which are the first data read.
  Assets::SetSource(config_.assets);
  if (!Layers::Load(Assets::Path("layers.json"), error)) return OpenFailure::Setup;
  if (config_.headless) {
    // SDL picks its drivers when the video and audio subsystems start, so these must be set before
    // the mixer and display are opened.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  // The run's own services, each started afresh.
  Random::Seed(config_.seed);
  if (!config_.dataDir.empty()) files::SetDataDir(config_.dataDir);
  Prefs::Open();
  if (config_.prepareSaves) config_.prepareSaves();
  if (Mixer::IsInitialized()) Mixer::Shutdown();
  Mixer::Init(config_.headless);
  Haptics::Shutdown();
  Haptics::Init(config_.headless);
  Haptics::ClearPlayed();
  servicesStarted_ = true;
  // The app's lifecycle is watched before anything can go to the background.
  lifecycle();

  SceneManager& loader = scenes();
  if (!loader.LoadBuildList(error)) return OpenFailure::Setup;
  std::string sceneFile;
  int sceneIndex = 0;
  // An empty name means build index 0.
  const std::string wanted = firstScene.empty() ? "0" : firstScene;
  if (!loader.Resolve(wanted, sceneFile, sceneIndex)) {
    error = "no scene '" + wanted + "' (build indices 0 to " + std::to_string(loader.buildList().size() - 1) +
            ", or a file in data/scenes)";
    return OpenFailure::NoSuchScene;
  }
  DisplayOptions d;
  d.headless = config_.headless;
  d.width = config_.width;
  d.height = config_.height;
  d.fullscreen = config_.fullscreen;
  d.title = config_.title;
  // Needs the resolved index, so the scene is looked up before the display opens.
  d.preloadArt = config_.preloadArtFor && config_.preloadArtFor(sceneIndex);
  if (!display().Open(d, error)) return OpenFailure::Setup;
  std::vector<std::string> errors;
  if (!loader.LoadNow(sceneFile, errors)) {
    // Joins the loader's messages one per line. open_ stays false on this path, so Run returns 0.
    error.clear();
    for (const std::string& e : errors) error += (error.empty() ? "" : "\n") + e;
    return OpenFailure::SceneData;
  }
  open_ = true;
  return OpenFailure::None;
}

float App::Pace() {
  if (config_.headless) return config_.frameSeconds;
  // Real time, paced to the target frame rate (vertical sync is off).
  const Clock::time_point now = Clock::now();
  if (!lastFrameAt_) {
    lastFrameAt_ = now;
    // The first frame has no earlier mark to measure from, so it gets the configured step.
    return config_.frameSeconds;
  }
  // A frame that showed nothing new: the next one may wait longer, until an event comes.
  const bool idle = !display().drewLastFrame();
  const int rate = idle ? kIdleFrameRate : world_->time().targetFrameRate;
  // A rate of zero or less counts as 1, which avoids dividing by zero.
  const float target = 1.0f / static_cast<float>(std::max(1, rate));
  const float elapsed = std::chrono::duration<float>(now - *lastFrameAt_).count();
  if (elapsed < target) {
    // Rounds down to whole milliseconds: at 60 frames a second with 10 ms used, 6.67 becomes 6.
    const int ms = static_cast<int>((target - elapsed) * 1000.0f);
    // With a null event SDL only waits and leaves the event queued for the next PumpEvents.
    if (idle) SDL_WaitEventTimeout(nullptr, ms);
    else SDL_Delay(static_cast<Uint32>(ms));
  }
  const Clock::time_point after = Clock::now();
  // Measured again after the wait, so the world gets the time that really passed, whatever the
  // sleep did.
  const float seconds = std::chrono::duration<float>(after - *lastFrameAt_).count();
  lastFrameAt_ = after;
  return seconds;
}

void App::WaitFor(float seconds) {
  if (config_.headless) return;
  const Clock::time_point start = lastFrameAt_.value_or(Clock::now());
  std::this_thread::sleep_until(start + std::chrono::duration<float>(seconds));
  lastFrameAt_ = Clock::now();
}

// A negative `frames` runs until something stops it. `before` gets the index from 0 and `after`
// the count from 1: with frames = 3 they see 0, 1, 2 and 1, 2, 3, and the result is 3.
int App::Run(int frames, const FrameHooks& hooks) {
  if (!open_) return 0;
  Display& screen = display();
  // Keeps the time between two calls of Run from counting as one long frame.
  lastFrameAt_.reset();
  int frame = 0;
  while (frames < 0 || frame < frames) {
    if (!screen.PumpEvents(*world_)) break;
    if (hooks.before && !hooks.before(frame)) break;
    float seconds;
    if (hooks.seconds) {
      seconds = hooks.seconds(frame);
      WaitFor(seconds);
    } else {
      seconds = Pace();
    }
    const Clock::time_point updateStart = Clock::now();
    world_->Frame(seconds);
    // Unscaled time, read after Frame, so sound and haptics go on when the time scale is 0.
    Mixer::Advance(world_->time().unscaledDeltaTime);
    Haptics::Update(world_->time().unscaledDeltaTime);
    const Clock::time_point drawStart = Clock::now();
    screen.Render(*world_);
    timing_ = {drawStart - updateStart, Clock::now() - drawStart};
    // Tested before the increment, so a frame that ends in scene errors is not counted and `after`
    // is not called for it.
    if (failed()) break;
    ++frame;
    if (hooks.after && !hooks.after(frame, seconds)) break;
  }
  return frame;
}

}  // namespace engine
