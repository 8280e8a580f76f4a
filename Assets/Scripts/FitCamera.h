#pragma once
// Fits the battle camera to the screen: the background fills the screen's width exactly, on
// every shape, and the red-gem counter's world position is handed to the battle manager as the
// fire stones' target.
#include "Assets/Scripts/GetPosition.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/core/Report.h"
#include "platform/render/DrawList.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

class FitCamera : public engine::Behaviour, public engine::Reporter {
 public:
  /// Tag of the background looked up when `targetSprite` is empty.
  static constexpr const char* spriteTag = "BG";

  /// The background to fit; looked up by `spriteTag` on the first frame when empty.
  engine::Ref<engine::SpriteRenderer> targetSprite;
  /// The converter whose target is the red-gem counter.
  engine::Ref<GetPosition> redPos;
  /// The converter whose target is the demon bar; refreshed with `redPos`, since the bar
  /// follows the screen's shape too.
  engine::Ref<GetPosition> soulPos;
  /// Also move the camera up or down so that the lower edge of the view stays on the lower edge
  /// of the background: the ground keeps its place at the bottom of every screen, and a taller
  /// screen shows more sky. false: the camera stays where it stands.
  bool keepBottomEdge = false;

  /// Fits on the first frame.
  void OnFirstFrame() override;
  /// Fits again, and refreshes the stone targets and the banners' resting point at once, when
  /// the screen's size changed.
  void OnFrame() override;

  /// Makes the camera on this object orthographic with half height (background width ÷ screen
  /// aspect) ÷ 2, so that it shows exactly the background's width; then calls GetPoss after
  /// 0.2 s of scaled time. Without a background it logs an error and leaves the camera.
  void FitCameraSize();
  /// Refreshes the stone targets: `redPos`, then `soulPos`.
  void GetPoss();

  /// "screen": the screen and camera, the view, both stone targets and the UI's elements.
  void Report(engine::Json& out) const override;

  static void Reflect(engine::Reflector<FitCamera>& r);

 private:
  void Fit();
  void RefreshBannerPoint();
  engine::ScreenInfo fittedFor_{0, 0};
};

}  // namespace game
