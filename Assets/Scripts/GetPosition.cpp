#include "Assets/Scripts/GetPosition.h"

#include "Assets/Scripts/GameManager.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace game {

THRONE_COMPONENT(GetPosition)

void GetPosition::Reflect(engine::Reflector<GetPosition>& r) {
  r.Field("mainCam", &GetPosition::mainCam)
      .Field("gemType", &GetPosition::gemType)
      .Field("rectTransformToMatch", &GetPosition::rectTransformToMatch)
      .Method("GetPos", &GetPosition::GetPos);
}

void GetPosition::OnFirstFrame() {
  if (!mainCam) mainCam = engine::Camera::main();
}

void GetPosition::GetPos() {
  engine::ui::RectTransform* rt = rectTransformToMatch.get();
  if (!rt || !mainCam) return;
  engine::Vec3 p = GetRectTransformWorldPosition(*rt);
  GameManager* gm = GameManager::Instance.get();
  if (!gm) return;
  if (gemType == Gem::GemType::FireStone) gm->redGemPos = {p.x, p.y};
  else if (gemType == Gem::GemType::SoulStone) gm->SoulStonePos = {p.x, p.y};
}

engine::Vec3 GetPosition::GetRectTransformWorldPosition(engine::ui::RectTransform& rt) {
  // Laid out for the screen as it is now, hidden or not: a converter may run in the frame the
  // screen changed, before the UI's own layout of that frame, or while its counter is hidden.
  world().Get<engine::ui::UiSystem>().LayOutBranch(rt.gameObject());
  if (!mainCam) return rt.transform().position();
  return UiElementWorldPosition(rt, *mainCam, transform().position().z);
}

engine::Vec3 UiPointWorldPosition(engine::ui::RectTransform& rt, engine::Vec2 local, const engine::Camera& camera,
                                  float depth) {
  engine::ui::UiSystem& ui = rt.world().Get<engine::ui::UiSystem>();
  engine::Vec3 p = rt.transform().TransformPoint({local.x, local.y, 0});
  engine::ui::Canvas* canvas = engine::ui::Canvas::Of(rt.gameObject());
  if (!canvas || canvas->renderMode != engine::ui::RenderMode::ScreenSpaceOverlay) return p;
  // An overlay canvas' world space is screen pixels with y up; the camera's screen points are y down.
  return camera.ScreenToWorldPoint({p.x, static_cast<float>(ui.screen().height) - p.y, depth});
}

engine::Vec3 UiElementWorldPosition(engine::ui::RectTransform& rt, const engine::Camera& camera, float depth) {
  return UiPointWorldPosition(rt, {0, 0}, camera, depth);
}

}  // namespace game
