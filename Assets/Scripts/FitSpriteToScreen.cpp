/*
 * Scales a sprite to the width the main camera sees and cancels that scaling for its direct
 * children. The first frame records the children's world scales before the first fit can alter
 * them. Later frames compare the screen and camera widths with those the last fit stored, and
 * refit on a difference.
 */
#include "Assets/Scripts/FitSpriteToScreen.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"

namespace game {

THRONE_COMPONENT(FitSpriteToScreen)

namespace {
float VisibleWidth(const engine::Camera& cam) { return 2 * cam.orthographicSize * cam.aspect(); }
}  // namespace

void FitSpriteToScreen::Reflect(engine::Reflector<FitSpriteToScreen>& r) {
  r.Field("cameraWidth", &FitSpriteToScreen::cameraWidth)
      .Field("cameraHeight", &FitSpriteToScreen::cameraHeight)
      .Field("screenWidth", &FitSpriteToScreen::screenWidth)
      .Method("FitToScreen", &FitSpriteToScreen::FitToScreen);
}

void FitSpriteToScreen::OnFirstFrame() {
  spriteRenderer = GetComponent<engine::SpriteRenderer>();
  originalChildWorldScales.clear();
  for (engine::GameObject* child : transform().children())
    originalChildWorldScales.push_back(child->transform().lossyScale());
  FitToScreen();
}

void FitSpriteToScreen::OnFrame() {
  if (static_cast<float>(engine::Display::Screen().width) != screenWidth) return FitToScreen();
  engine::Camera* cam = engine::Camera::main();
  // The tolerance grows with the width above 1: at 20 units a change must exceed 0.002, so
  // rounding noise does not cause a refit.
  if (cam && std::abs(VisibleWidth(*cam) - cameraWidth) > 1e-4f * std::max(1.0f, cameraWidth)) FitToScreen();
}

void FitSpriteToScreen::FitToScreen() {
  screenWidth = static_cast<float>(engine::Display::Screen().width);
  engine::Camera* cam = engine::Camera::main();
  engine::SpriteRenderer* r = spriteRenderer.get();
  if (!cam || !r || !r->sprite) return;
  float h = r->localBounds().extents.x;
  if (h <= 0) return;
  cameraHeight = 2 * cam->orthographicSize;
  cameraWidth = cameraHeight * cam->aspect();
  engine::Vec3 s = transform().localScale();
  // The extent is half the sprite's width: with 2.5 and a view 20 wide the scale becomes 20 / 5 =
  // 4.
  transform().SetLocalScale({cameraWidth / (2 * h), s.y, 1});
  // Read after the new scale is set, since the children must be corrected against that one.
  engine::Vec3 parentScale = transform().lossyScale();
  const auto& children = transform().children();
  for (size_t i = 0; i < children.size() && i < originalChildWorldScales.size(); ++i) {
    engine::Vec3 w = originalChildWorldScales[i];
    // A child recorded at world scale 1 under a parent now at 4 gets 0.25; a parent scale of 0 is
    // not divided by.
    auto keep = [](float world, float parent) { return parent != 0 ? world / parent : world; };
    children[i]->transform().SetLocalScale(
        {keep(w.x, parentScale.x), keep(w.y, parentScale.y), keep(w.z, parentScale.z)});
  }
}

}  // namespace game
