#include "platform/device/Lifecycle.h"

#include <SDL.h>

#include "platform/audio/Mixer.h"
#include "platform/core/Log.h"
#include "platform/data/SceneManager.h"
#include "platform/device/Prefs.h"

namespace engine {
namespace {

int SDLCALL Watch(void* userdata, SDL_Event* e) {
  static_cast<Lifecycle*>(userdata)->Record(*e);
  return 1;
}

}  // namespace

Lifecycle::Lifecycle(World& world) : world_(world) {
  // Every change is written through as it is made; one a failed write (a full disk) left in
  // memory only is written again before the app may be stopped.
  save_ = [] { Prefs::SaveIfUnsaved(); };
  // Android's back key comes to the game as SDLK_AC_BACK instead of closing the activity: the
  // game decides (a battle pauses, the menu leaves).
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_AddEventWatch(Watch, this);
}

Lifecycle::~Lifecycle() {
  // Once this returns no watch call is in progress (SDL holds its watcher lock while calling).
  SDL_DelEventWatch(Watch, this);
}

void Lifecycle::SetSaveHook(std::function<void()> save) {
  std::lock_guard<std::mutex> guard(saveLock_);
  save_ = std::move(save);
}

void Lifecycle::Record(const SDL_Event& e) {
  bool save = false;
  {
    std::lock_guard<std::mutex> guard(recordLock_);
    const bool wasPaused = background_ || minimized_ || unfocused_;
    switch (e.type) {
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND:
        background_ = true;
        save = true;
        break;
      case SDL_APP_WILLENTERFOREGROUND:
      case SDL_APP_DIDENTERFOREGROUND:
        background_ = false;
        break;
      case SDL_APP_TERMINATING:
        save = true;
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST: unfocused_ = true; break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: unfocused_ = false; minimized_ = false; break;
          case SDL_WINDOWEVENT_MINIMIZED: minimized_ = true; break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED: minimized_ = false; break;
          default: break;
        }
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_AC_BACK && !e.key.repeat) ++backPresses_;
        break;
      default:
        break;
    }
    if (!wasPaused && (background_ || minimized_ || unfocused_)) ++pauses_;
  }
  if (save) {
    std::lock_guard<std::mutex> guard(saveLock_);
    if (save_) save_();
  }
}

bool Lifecycle::LoadPending() const {
  auto* scenes = world_.TryGet<SceneManager>();
  return scenes && scenes->loadPending();
}

bool Lifecycle::TakePauseRequest() {
  if (LoadPending()) return false;  // the scene on its way takes it, not the one leaving
  bool taken = pauseRequest_;
  pauseRequest_ = false;
  return taken;
}

bool Lifecycle::TakeBackRequest() {
  if (LoadPending()) return false;
  bool taken = backRequest_;
  backRequest_ = false;
  return taken;
}

void Lifecycle::FrameStart() {
  FrameEvents now;
  if (recorded_) {
    now = fed_;
    fed_ = {};
  } else {
    // Counted, not just looked at: a pause and a return both between two frames still pauses the scene.
    const unsigned pauses = pauses_.load();
    now.pauseRequest = pauses != pausesSeen_;
    pausesSeen_ = pauses;
    now.paused = background_ || minimized_ || unfocused_;
    now.backKey = backPresses_.exchange(0) > 0;
  }
  pauseRequest_ |= now.pauseRequest;
  backRequest_ |= now.backKey;
  if (now.paused != applied_) {
    applied_ = now.paused;
    world_.time().paused = now.paused;
    Mixer::PauseAll(now.paused);
    Log::Info("app", now.paused ? "paused (focus lost or in the background)" : "resumed");
  }
  last_ = now;
}

void Lifecycle::LateUpdate() {
  if (!pauseRequest_ && !backRequest_) return;
  // The scene that is about to come takes what this one did not.
  if (LoadPending()) return;
  pauseRequest_ = false;
  if (backRequest_) {
    backRequest_ = false;
    quitRequested_ = true;
    Log::Info("app", "back key: leaving");
  }
}

}  // namespace engine
