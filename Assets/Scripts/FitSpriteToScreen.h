#pragma once
// Stretches a sprite across the camera's visible width (the ground and sky of a battle), while
// its children keep their world size; refits when the screen width or that visible width changes.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

class FitSpriteToScreen : public engine::Behaviour {
 public:
  /// Its own sprite renderer, taken on the first frame.
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  /// Visible width of the main camera at the last fit, world units.
  float cameraWidth = 0;
  /// Visible height of the main camera at the last fit, world units.
  float cameraHeight = 0;
  /// Screen width at the last fit, pixels.
  float screenWidth = 0;
  /// World scale of each direct child, in child order, as the first frame found them.
  std::vector<engine::Vec3> originalChildWorldScales;

  /// Takes the renderer, records the children's world scales and fits.
  void OnFirstFrame() override;
  /// Fits again when the screen width, or the camera's visible width, changed since the last
  /// fit (a camera fitted after this sprite's first frame is so followed too).
  void OnFrame() override;

  /// Sets the local x scale so the sprite spans the camera's visible width (y scale kept, z 1)
  /// and gives each child back its recorded world scale.
  void FitToScreen();

  static void Reflect(engine::Reflector<FitSpriteToScreen>& r);
};

}  // namespace game
