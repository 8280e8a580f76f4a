#pragma once
// The splash (scene 0): the logo, its jingle and a loading bar that fills over five seconds,
// then the routing of the player: to the intro cut-scene on the very first start, to the battle
// while no level has been won and the demon form has never been left, else to the main menu.
//
// The five seconds do real work: a Preloader goes through the data of the scene that comes next
// and of the battle, a slice of each frame, so that their first frames find their templates
// built, their sounds synthesised and (with a window) their pictures rasterised.
#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"
#include "platform/data/Preloader.h"
#include "platform/ui/Image.h"

namespace game {

class SplashLoader : public engine::Behaviour {
 public:
  /// Preference key: 1 once the player has turned from demon back to human or won a level.
  static constexpr const char* FIRST_DEMON = "FirstDemon";
  /// Preference key of the sound-effects switch (0 = on).
  static constexpr const char* SFX = "SFX";
  /// Seconds the splash stays; the bar fills over the same time.
  static constexpr float kShowSeconds = 5;

  /// The loading bar; its fill amount is tweened to 1.
  engine::Ref<engine::ui::Image> loadingBar;
  /// The logo jingle, played when sound effects are on.
  engine::Ref<engine::AudioSource> logoSound;
  /// Real seconds of preloading per frame (default 0.01: a 60 Hz frame keeps room to draw).
  float preloadSecondsPerFrame = 0.01f;

  /// The build index the splash opens now: the cut-scene while "WalkthroughDone" reads 0, else the
  /// menu when "FirstDemon" is not 0, else the battle.
  static int NextScene();

  /// 60 frames per second, vertical sync off.
  void OnCreate() override;
  /// Starts `Load` and the preload of the coming scenes.
  void OnFirstFrame() override;
  /// One slice of preloading.
  void OnFrame() override;
  /// Logs what the preload did not reach, if anything.
  void OnDestroyed() override;

  /// The splash's routine: jingle, bar, five seconds, then the next scene in the background.
  engine::Routine Load();
  /// Plays `logoSound` when "SFX" reads 0.
  void PlaySound();
  /// Starts another `Load`; both flags are ignored (kept for a consent dialog that may call it).
  void LoadScene(bool adConsent, bool trackingConsent);

  /// The preload under way (nullptr before the first frame).
  const engine::Preloader* preload() const { return preload_.get(); }

  static void Reflect(engine::Reflector<SplashLoader>& r) {
    r.Field("loadingBar", &SplashLoader::loadingBar)
        .Field("logoSound", &SplashLoader::logoSound)
        .Field("preloadSecondsPerFrame", &SplashLoader::preloadSecondsPerFrame)
        .Method("PlaySound", &SplashLoader::PlaySound);
  }

 private:
  void LogPreload(const char* when) const;
  std::unique_ptr<engine::Preloader> preload_;
  bool preloadLogged_ = false;
};

/// Adds the onboarding flags "WalkthroughDone", "Tutorial" and "FirstDemon" to a --report object,
/// and "tutorialStep" 0 where no battle tutorial reported its waiting step.
void ReportOnboarding(engine::Json& out);

}  // namespace game
