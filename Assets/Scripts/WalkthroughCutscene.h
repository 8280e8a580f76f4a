#pragma once
// The intro cut-scene (scene 3): eight picture panels, each with its caption, shown one after the
// other on fixed timings (86.1 s in all), with a skip button from the second panel on. At its end,
// or when skipped, it marks itself seen and opens the battle (while the battle tutorial is due)
// or the main menu. Until it has been seen to its end or skipped, every start shows it again.
//
// While the panels are up it preloads the scene it opens, as the splash does for it.
#include <array>
#include <memory>

#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/core/Report.h"
#include "platform/core/Routine.h"
#include "platform/data/Preloader.h"

namespace game {

class WalkthroughCutscene : public engine::Behaviour, public engine::Reporter {
 public:
  /// Preference key: 1 once the cut-scene has been seen to its end or skipped.
  static constexpr const char* WALKTHROUGH_DONE = "WalkthroughDone";
  /// Preference key: 1 once the battle tutorial has been completed.
  static constexpr const char* TUTORIAL = "Tutorial";
  /// Seconds (scaled time) each panel stays up, in story order.
  static constexpr std::array<float, 8> kPanelSeconds = {10.0f, 7.9f, 10.0f, 10.5f, 8.5f, 10.4f, 16.0f, 12.3f};
  /// Seconds between marking the cut-scene seen and loading the next scene.
  static constexpr float kHandOverSeconds = 0.5f;

  /// The eight picture panels, in story order (authored hidden).
  engine::ObjectRef panel1, panel2, panel3, panel4, panel5, panel6, panel7, panel8;
  /// The caption of each panel (authored hidden).
  engine::ObjectRef text1, text2, text3, text4, text5, text6, text7, text8;
  /// The skip button, shown with the second panel (authored hidden).
  engine::ObjectRef skip;
  /// Real seconds of preloading per frame (default 0.01).
  float preloadSecondsPerFrame = 0.01f;

  /// The build index the cut-scene opens: the menu when "Tutorial" is not 0, else the battle.
  static int NextScene();

  /// Starts `Animation` and the preload of the next scene.
  void OnFirstFrame() override;
  /// One slice of preloading.
  void OnFrame() override;

  /// The cut-scene's routine: the panels on their timings, then "WalkthroughDone" and the next scene.
  engine::Routine Animation();
  /// Bound to the skip button: marks the cut-scene seen and loads the next scene (once).
  void SkipButton();

  /// The panel shown now, 1..8; 0 before the first.
  int panelShown() const { return panelShown_; }
  /// True once the next scene has been asked for.
  bool leaving() const { return leaving_; }

  /// "walkthroughPanel" (panelShown) and "walkthroughSkipShown".
  void Report(engine::Json& out) const override;

  static void Reflect(engine::Reflector<WalkthroughCutscene>& r);

 private:
  std::array<const engine::ObjectRef*, 8> Panels() const;
  std::array<const engine::ObjectRef*, 8> Texts() const;
  void LoadNext();
  int panelShown_ = 0;
  bool leaving_ = false;
  std::unique_ptr<engine::Preloader> preload_;
};

}  // namespace game
