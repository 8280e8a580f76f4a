/*
 * Places a world object over a UI element by turning the element's rectangle into world points
 * through the main camera. The first frame finds the element and pins once. After that each frame
 * compares the screen size and camera state with those stored at the last pin, and pins again only
 * when they differ.
 */
#include "Assets/Scripts/PinToUi.h"

#include <cmath>

#include "Assets/Scripts/GetPosition.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/ui/UiSystem.h"

namespace game {

THRONE_COMPONENT(PinToUi)

void PinToUi::Reflect(engine::Reflector<PinToUi>& r) {
  r.Field("rectTransformToMatch", &PinToUi::rectTransformToMatch)
      .Field("rectTag", &PinToUi::rectTag)
      .Field("widthFrom", &PinToUi::widthFrom)
      .Method("Pin", &PinToUi::Pin);
}

void PinToUi::OnFirstFrame() {
  // A reference that is already set wins; the tag is searched once, here.
  if (!rectTransformToMatch && !rectTag.empty()) {
    engine::GameObject* o = world().FindWithTag(rectTag);
    if (auto* rt = o ? o->GetComponent<engine::ui::RectTransform>() : nullptr) rectTransformToMatch = rt;
    else engine::Log::Warning("screen", "{0}: no UI element tagged \"{1}\" to sit on", gameObject().name, rectTag);
  }
  Pin();
}

void PinToUi::OnFrame() {
  if (!(CurrentView() == pinnedFor_)) Pin();
}

PinToUi::ViewKey PinToUi::CurrentView() const {
  engine::ScreenInfo s = engine::Display::Screen();
  engine::Camera* cam = engine::Camera::main();
  return {s.width, s.height, cam ? cam->orthographicSize : 0, cam ? cam->transform().position() : engine::Vec3{}};
}

void PinToUi::Pin() {
  // Stored before the early return, so a missing element is not retried every frame while the view
  // stays the same.
  pinnedFor_ = CurrentView();
  engine::ui::RectTransform* rt = rectTransformToMatch.get();
  engine::Camera* cam = engine::Camera::main();
  if (!rt || !cam) return;
  world().Get<engine::ui::UiSystem>().LayOutBranch(rt->gameObject());  // the screen may have changed this frame
  engine::ui::Rect r = rt->rect();
  // The distance along z from camera to object, so the converted points lie at the object's own
  // depth.
  float depth = transform().position().z - cam->transform().position().z;
  engine::Vec3 centre = UiPointWorldPosition(*rt, r.center(), *cam, depth);
  if (engine::SpriteRenderer* sprite = widthFrom.get()) {
    engine::Vec3 left = UiPointWorldPosition(*rt, {r.x, r.center().y}, *cam, depth);
    engine::Vec3 right = UiPointWorldPosition(*rt, {r.x + r.width, r.center().y}, *cam, depth);
    float want = std::abs(right.x - left.x), now = sprite->bounds().size().x;
    if (want > 0 && now > 0) {
      engine::Vec3 s = transform().localScale();
      // Corrects the current scale instead of replacing it: want 6 and now 4 give 1.5, so a scale
      // of 2 becomes 3, and pinning again gives 1.
      float k = want / now;
      transform().SetLocalScale({s.x * k, s.y * k, s.z});
    }
  }
  // The sprite's middle goes on the element's middle, wherever it lies from the object's origin.
  engine::Vec3 at = transform().position();
  engine::Vec3 offset{};
  // Read after the scaling above, which can shift the sprite's centre relative to the origin.
  if (engine::SpriteRenderer* sprite = widthFrom.get()) offset = sprite->bounds().center - at;
  transform().SetPosition({centre.x - offset.x, centre.y - offset.y, at.z});
}

}  // namespace game
