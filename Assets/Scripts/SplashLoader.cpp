/*
 * Decides where the player goes after the splash and uses the waiting time to preload data. The
 * first frame builds the preload list and starts the timed routine; later frames each run one
 * slice of preloading. The two run side by side without waiting for each other: the routine asks
 * for the next scene when its time is up, even with preload work left. The destination is worked
 * out twice from the preferences, first to choose what to preload and then to load.
 */
#include "Assets/Scripts/SplashLoader.h"

#include "Assets/Scripts/Scenes.h"
#include "Assets/Scripts/WalkthroughCutscene.h"
#include "platform/anim/Tween.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/SceneManager.h"
#include "platform/device/Prefs.h"

namespace game {

THRONE_COMPONENT(SplashLoader)

using engine::Prefs;

int SplashLoader::NextScene() {
  if (Prefs::GetInt(WalkthroughCutscene::WALKTHROUGH_DONE) == 0) return scenes::kWalkthrough;
  if (Prefs::GetInt(FIRST_DEMON) != 0) return scenes::kMenu;
  return scenes::kBattle;
}

void SplashLoader::OnCreate() {
  auto& time = world().time();
  time.targetFrameRate = 60;
  time.vSyncCount = 0;
}

void SplashLoader::OnFirstFrame() {
  // The scene that comes next first, then the battle that every path leads to.
  preload_ = scenes::Preload(world(), {NextScene(), scenes::kBattle});
  StartRoutine(Load());
}

void SplashLoader::OnFrame() {
  // The pointer is empty until the first frame has run. Once done() holds, no further Step is
  // made, so "done" is logged a single time.
  if (!preload_ || preload_->done()) return;
  if (preload_->Step(preloadSecondsPerFrame)) LogPreload("done");
}

void SplashLoader::OnDestroyed() {
  if (preload_ && !preload_->done()) LogPreload("handed over before the end");
}

void SplashLoader::LogPreload(const char* when) const {
  const engine::Preloader::Counts& c = preload_->counts();
  engine::Log::Info("splash", "preload {0}: {1} files, {2} templates, {3} pictures, {4} sounds in {5} s; {6} left",
                    when, c.files, c.templates, c.sprites, c.sounds, preload_->seconds(), preload_->pending());
}

engine::Routine SplashLoader::Load() {
  PlaySound();
  // A bar that already starts full gets no tween. The wait below keeps its own time and does not
  // depend on the bar.
  if (engine::ui::Image* bar = loadingBar.get(); bar && bar->fillAmount < 1)
    engine::Tween::Fill(*bar, 1.0f, kShowSeconds);
  co_await engine::WaitSeconds{kShowSeconds};
  world().Get<engine::SceneManager>().LoadSceneAsync(NextScene());
}

void SplashLoader::PlaySound() {
  if (Prefs::GetInt(SFX) != 0) return;
  if (engine::AudioSource* jingle = logoSound.get()) jingle->Play();
}

void SplashLoader::LoadScene(bool /*adConsent*/, bool /*trackingConsent*/) { StartRoutine(Load()); }

void ReportOnboarding(engine::Json& out) {
  out[WalkthroughCutscene::WALKTHROUGH_DONE] = Prefs::GetInt(WalkthroughCutscene::WALKTHROUGH_DONE);
  out[WalkthroughCutscene::TUTORIAL] = Prefs::GetInt(WalkthroughCutscene::TUTORIAL);
  out[SplashLoader::FIRST_DEMON] = Prefs::GetInt(SplashLoader::FIRST_DEMON);
  // An unconditional 0 would wipe out a step number that a tutorial's Report had already written.
  if (!out.contains("tutorialStep")) out["tutorialStep"] = 0;
}

}  // namespace game
