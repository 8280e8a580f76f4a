#pragma once
// The run of the app. An App owns the world and everything the world runs on: the display
// (a window, or headless an offscreen picture) with its input, the app's lifecycle, the mixer,
// haptics, the preference store and the shared random source; and it runs the frame (events,
// pacing, the world's frame, sound, haptics, drawing). The desktop main and the Android entry
// point are a few lines over it, and a test makes one App for its run: opening one starts every
// process-wide service afresh (the preference store is read again from the App's data folder,
// the random source seeded, sound and haptics started), and closing it shuts them down.
//
//   AppConfig c;
//   c.headless = true;
//   c.dataDir = "/tmp/throne-save";
//   App app(c);
//   std::string error;
//   if (app.Open("battle", error) != OpenFailure::None) ... error
//   app.Run(600);                      // 600 frames, or until the app should stop
//
// One App at a time: it is the current world's owner.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/World.h"

namespace engine {

class AssetSource;
class Display;
class Lifecycle;
class SceneManager;

/// How an App runs.
struct AppConfig {
  bool headless = false;             ///< no window and no sound device; every frame lasts frameSeconds
  int width = 1280, height = 720;    ///< window (or offscreen picture) size in pixels
  bool fullscreen = false;           ///< the whole screen, system bars hidden (phones)
  std::string title = "Throne Archer";  ///< the window's title
  std::string dataRoot = "data";     ///< the authored data folder (a package's assets folder on Android)
  std::shared_ptr<AssetSource> assets;  ///< where the authored data is read from; null: dataRoot's files
  std::string dataDir;               ///< where saves live; empty: the platform's (SDL_GetPrefPath)
  uint64_t seed = 0;                 ///< seed of the shared random source
  float frameSeconds = 1.0f / 60.0f;  ///< real seconds of a headless frame
  /// Whether a window rasterises all the art before the first scene's first frame, by the first
  /// scene's build index (-1: a scene outside the build list). Default: never (each picture is
  /// made when first drawn or prepared).
  std::function<bool(int buildIndex)> preloadArtFor;
  /// Runs once the saves are open, before the first scene reads them (preferences a command line
  /// sets). Default: nothing.
  std::function<void()> prepareSaves;
};

/// What kept App::Open from opening.
enum class OpenFailure {
  None,         ///< it is open
  Setup,        ///< the data folder, the build list or the display (one line says why)
  NoSuchScene,  ///< the first scene is in neither the build list nor data/scenes
  SceneData,    ///< the first scene's data is bad (one line per fault)
};

/// What a run adds to each frame; every part is optional.
struct FrameHooks {
  /// After SDL's events, before the world's frame `frame` (0 first): input of the run's own (a
  /// script, a bot, a replay). False ends the run before that frame.
  std::function<bool(int frame)> before;
  /// The real seconds frame `frame` lasts, when the run decides it (a replay). A window waits
  /// that long; otherwise the App paces itself.
  std::function<float(int frame)> seconds;
  /// After frame number `framesRun` - 1 was drawn, with its real seconds. False ends the run.
  std::function<bool(int framesRun, float seconds)> after;
};

/// How long the last frame took on the wall clock.
struct FrameTiming {
  std::chrono::steady_clock::duration update{};  ///< the world's frame, sound and haptics
  std::chrono::steady_clock::duration draw{};    ///< drawing it (Display::Render)
};

/// The run of the app (see the top of this file).
class App {
 public:
  explicit App(AppConfig config);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  /// Starts the run: the data folder and its layer names, the saves, sound, haptics, the random
  /// source, the build list, the display, then the first scene (a build index, a scene name or a
  /// file of data/scenes; "" is index 0). None when all is open; otherwise what failed, with
  /// `error` saying why.
  OpenFailure Open(const std::string& firstScene, std::string& error);
  /// Open has succeeded.
  bool isOpen() const { return open_; }

  /// Runs frames until the app should stop (a quit event, a back key nothing took, a scene that
  /// failed to load, a hook) or `frames` have run (< 0: no limit). The number of frames run.
  int Run(int frames, const FrameHooks& hooks = {});
  /// A scheduled scene load failed: the run stopped on it (its errors are in the log).
  bool failed() const;

  World& world() { return *world_; }          ///< the world of the run (there from the start)
  Display& display();                         ///< its display
  SceneManager& scenes();                     ///< its scene loader and build list
  Lifecycle& lifecycle();                     ///< its lifecycle events
  const AppConfig& config() const { return config_; }  ///< how it runs
  /// The wall-clock times of the frame that ran last (zeros before the first).
  const FrameTiming& lastFrameTiming() const { return timing_; }

 private:
  /// Real seconds of the coming frame, paced to the world's target frame rate (windowed).
  float Pace();
  /// Waits until `seconds` have passed since the last frame (a window honouring a run's times).
  /// While the screen shows nothing new (a pause, an end panel, a still menu) frames come at
  /// kIdleFrameRate and the wait ends early on any event, so an idle screen costs next to nothing.
  void WaitFor(float seconds);

  static constexpr int kIdleFrameRate = 10;  ///< frames a second while nothing on screen changes
  AppConfig config_;
  std::unique_ptr<World> world_;
  bool servicesStarted_ = false;
  bool open_ = false;
  std::optional<std::chrono::steady_clock::time_point> lastFrameAt_;
  FrameTiming timing_;
};

}  // namespace engine
