#pragma once
// The app's lifecycle, the Android way. SDL's background, foreground and focus events may come
// on another thread (Android's UI thread), and the OS may give no time after them: an SDL event
// watch only records them, and saves before it returns. Everything else happens on the main
// thread at the start of the next frame:
//   - the app is paused (background, minimised or focus lost): game time stands still, every
//     voice is paused, and the scene gets a pause request (the battle opens its pause panel);
//   - it comes back: time and sound go on; a scene that paused itself stays paused;
//   - Android's back key gives the scene a back request; one nothing took by the end of the
//     frame leaves the app (quitRequested), as the back key does at an app's first screen.
// While a scene load is pending a request waits for the scene that comes.
//
//   Lifecycle& app = world.Get<Lifecycle>();           // watches SDL's events from now on
//   if (app.TakePauseRequest()) ShowPausePanel();      // a scene component, in its frame call
#include <atomic>
#include <functional>
#include <mutex>

#include "platform/core/World.h"

union SDL_Event;

namespace engine {

/// The app's lifecycle events and the requests they make of the scene (see the top of this file).
class Lifecycle : public Subsystem {
 public:
  explicit Lifecycle(World& world);
  ~Lifecycle() override;

  /// What the watch runs before it returns from a background or terminating event. It runs on
  /// the thread the event came on, so it must be safe from any thread. Default: the preference
  /// store is written again when its last write failed (Prefs::SaveIfUnsaved).
  void SetSaveHook(std::function<void()> save);

  /// The app is paused now, as the main thread last applied it (background or focus lost).
  bool appPaused() const { return applied_; }
  /// The app is in the background or minimised, as the watch last recorded it (any thread):
  /// nothing may be drawn.
  bool inBackground() const { return background_.load() || minimized_.load(); }

  /// True once after each pause of the app; the component that takes it pauses its scene.
  /// False while a scene load is pending: the coming scene takes it.
  bool TakePauseRequest();
  /// True once after each back key press; the component that takes it acts on the key. False
  /// while a scene load is pending.
  bool TakeBackRequest();
  /// A back key press that nothing took: the app should leave.
  bool quitRequested() const { return quitRequested_; }

  /// What the lifecycle made of the start of the frame that ran last; a recording keeps it.
  struct FrameEvents {
    bool paused = false;        ///< the frame ran with the app paused
    bool pauseRequest = false;  ///< the app had paused before it: the scene got a pause request
    bool backKey = false;       ///< the back key had been pressed before it
  };
  /// The frame that ran last.
  const FrameEvents& lastFrame() const { return last_; }
  /// Plays recorded frames (a replay): from now on each frame's lifecycle is what Feed gave it,
  /// and the device's own events only save.
  void PlayRecorded() { recorded_ = true; }
  /// The coming frame's recorded lifecycle (after PlayRecorded).
  void Feed(const FrameEvents& e) { fed_ = e; }

  /// Records an event as the watch does (the watch calls it; any thread).
  void Record(const SDL_Event& e);

  /// Applies what the watch recorded: time, sound, the requests.
  void FrameStart() override;
  /// Drops the requests nothing took (a pending scene load keeps them); an untaken back key quits.
  void LateUpdate() override;
  /// Right after the scene loader, so a scene loaded this frame gets the requests.
  int Order() const override { return -90; }

 private:
  bool LoadPending() const;

  World& world_;
  // Recorded by the watch, on any thread.
  std::atomic<bool> background_{false};
  std::atomic<bool> minimized_{false};
  std::atomic<bool> unfocused_{false};
  std::atomic<unsigned> pauses_{0};       // times the app went from running to paused
  std::atomic<unsigned> backPresses_{0};
  std::mutex recordLock_;                 // focus and background may come on different threads
  std::mutex saveLock_;
  std::function<void()> save_;
  // Main thread only.
  bool recorded_ = false;
  FrameEvents fed_, last_;
  bool applied_ = false;
  unsigned pausesSeen_ = 0;
  bool pauseRequest_ = false;
  bool backRequest_ = false;
  bool quitRequested_ = false;
};

}  // namespace engine
