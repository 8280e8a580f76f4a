/*
 * Turns a world position into a canvas position on every call: the main camera gives screen
 * pixels, and the parent's inverse transform turns those into the local point used as
 * anchoredPosition. A size in world units goes through pixels in the same way. The target is
 * looked up by tag only while the reference is empty.
 */
#include "Assets/TutoralData/PinToWorld.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace game {

THRONE_COMPONENT(PinToWorld)

void PinToWorld::Reflect(engine::Reflector<PinToWorld>& r) {
  r.Field("target", &PinToWorld::target)
      .Field("targetTag", &PinToWorld::targetTag)
      .Field("offset", &PinToWorld::offset)
      .Field("worldSize", &PinToWorld::worldSize)
      .Method("Place", &PinToWorld::Place);
}

void PinToWorld::OnEnabled() { Place(); }
void PinToWorld::OnFrame() { Place(); }

void PinToWorld::Place() {
  if (!target && !targetTag.empty()) target = world().FindWithTag(targetTag);
  engine::GameObject* t = target.get();
  if (!t) {
    if (!warned_) engine::Log::Warning("tutorial", "{0}: nothing to sit over", gameObject().Path());
    // Place runs every frame, so this flag, which is not reset here, keeps the log to one warning
    // per component.
    warned_ = true;
    return;
  }
  auto* rt = GetComponent<engine::ui::RectTransform>();
  engine::Transform* parent = transform().parent();
  engine::ui::Canvas* canvas = engine::ui::Canvas::Of(gameObject());
  engine::Camera* cam = engine::Camera::main();
  if (!rt || !parent || !canvas || !cam) return;

  engine::ScreenInfo screen = engine::Display::Screen();
  engine::Vec3 w = t->transform().position();
  engine::Vec3 px = cam->WorldToScreenPoint({w.x + offset.x, w.y + offset.y, w.z});
  // An overlay canvas' world space is the screen in pixels, y up.
  engine::Vec3 local = parent->InverseTransformPoint({px.x, static_cast<float>(screen.height) - px.y, 0});
  rt->anchoredPosition = {local.x, local.y};
  if (worldSize.x > 0 && worldSize.y > 0) {
    float pixelsPerCanvasUnit = canvas->ScaleFor(screen.width, screen.height);
    float pixelsPerWorldUnit = cam->ViewFor(screen).pixelsPerUnit;
    // With 100 pixels per world unit and 2 pixels per canvas unit, a worldSize of 3 becomes 150
    // canvas units.
    if (pixelsPerCanvasUnit > 0) rt->sizeDelta = worldSize * (pixelsPerWorldUnit / pixelsPerCanvasUnit);
  }
}

}  // namespace game
