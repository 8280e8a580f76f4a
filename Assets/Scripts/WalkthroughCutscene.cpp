/*
 * Plays the picture story as one routine started on the first frame, while the per-frame call
 * feeds the preloader small slices of time. The routine's end and the skip button both store the
 * seen mark and then meet in LoadNext, where leaving_ lets only the first of them load. The scene
 * to open is worked out from the tutorial preference twice, once for the preload and again for the
 * load itself.
 */
#include "Assets/Scripts/WalkthroughCutscene.h"

#include "Assets/Scripts/Scenes.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/data/SceneManager.h"
#include "platform/device/Prefs.h"

namespace game {

THRONE_COMPONENT(WalkthroughCutscene)

using engine::Prefs;

void WalkthroughCutscene::Reflect(engine::Reflector<WalkthroughCutscene>& r) {
  r.Field("panel1", &WalkthroughCutscene::panel1)
      .Field("panel2", &WalkthroughCutscene::panel2)
      .Field("panel3", &WalkthroughCutscene::panel3)
      .Field("panel4", &WalkthroughCutscene::panel4)
      .Field("panel5", &WalkthroughCutscene::panel5)
      .Field("panel6", &WalkthroughCutscene::panel6)
      .Field("panel7", &WalkthroughCutscene::panel7)
      .Field("panel8", &WalkthroughCutscene::panel8)
      .Field("text1", &WalkthroughCutscene::text1)
      .Field("text2", &WalkthroughCutscene::text2)
      .Field("text3", &WalkthroughCutscene::text3)
      .Field("text4", &WalkthroughCutscene::text4)
      .Field("text5", &WalkthroughCutscene::text5)
      .Field("text6", &WalkthroughCutscene::text6)
      .Field("text7", &WalkthroughCutscene::text7)
      .Field("text8", &WalkthroughCutscene::text8)
      .Field("skip", &WalkthroughCutscene::skip)
      .Field("preloadSecondsPerFrame", &WalkthroughCutscene::preloadSecondsPerFrame)
      .Method("SkipButton", &WalkthroughCutscene::SkipButton);
}

int WalkthroughCutscene::NextScene() {
  return Prefs::GetInt(TUTORIAL) != 0 ? scenes::kMenu : scenes::kBattle;
}

// The position in this array is also the index Animation uses for the caption and the duration, so
// all three lists must keep the same order.
std::array<const engine::ObjectRef*, 8> WalkthroughCutscene::Panels() const {
  return {&panel1, &panel2, &panel3, &panel4, &panel5, &panel6, &panel7, &panel8};
}

std::array<const engine::ObjectRef*, 8> WalkthroughCutscene::Texts() const {
  return {&text1, &text2, &text3, &text4, &text5, &text6, &text7, &text8};
}

void WalkthroughCutscene::OnFirstFrame() {
  preload_ = scenes::Preload(world(), {NextScene()});
  StartRoutine(Animation());
}

void WalkthroughCutscene::OnFrame() {
  // preload_ is empty until OnFirstFrame has run.
  if (preload_ && !preload_->done()) preload_->Step(preloadSecondsPerFrame);
}

engine::Routine WalkthroughCutscene::Animation() {
  const auto panels = Panels();
  const auto texts = Texts();
  for (size_t i = 0; i < panels.size(); ++i) {
    if (i > 0) {
      engine::SetShown(*panels[i - 1], false);
      engine::SetShown(*texts[i - 1], false);
    }
    // The skip button comes with the second panel, never during the first.
    if (i == 1) engine::SetShown(skip, true);
    engine::SetShown(*panels[i], true);
    engine::SetShown(*texts[i], true);
    panelShown_ = static_cast<int>(i) + 1;
    // The waits add up: panel 2 comes at 10 s, panel 3 at 17.9 s, and the loop ends at 85.6 s.
    co_await engine::WaitSeconds{kPanelSeconds[i]};
  }
  // The last panel stays up until the next scene replaces this one.
  Prefs::SetInt(WALKTHROUGH_DONE, 1);
  // A skip can still come during this wait and load first.
  co_await engine::WaitSeconds{kHandOverSeconds};
  LoadNext();
}

void WalkthroughCutscene::SkipButton() {
  if (leaving_) return;
  // Animation is not stopped here; if it still reaches its end, its own LoadNext call finds
  // leaving_ set and returns.
  Prefs::SetInt(WALKTHROUGH_DONE, 1);
  LoadNext();
}

void WalkthroughCutscene::LoadNext() {
  // A skip pressed twice, or at the very end, asks for one load only.
  if (leaving_) return;
  leaving_ = true;
  world().Get<engine::SceneManager>().LoadSceneAsync(NextScene());
}

void WalkthroughCutscene::Report(engine::Json& out) const {
  out["walkthroughPanel"] = panelShown_;
  out["walkthroughSkipShown"] = engine::IsShown(skip);
}

}  // namespace game
