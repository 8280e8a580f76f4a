/*
 * Sizes the camera from the background's width, then refreshes the points that depend on the view.
 * The first frame fits at once and asks for the stone targets a moment later, while a changed
 * screen size noticed in OnFrame is handled completely within that frame. Fit notes the screen it
 * worked for in fittedFor_, and OnFrame compares against that note. Report reads the results
 * without changing them.
 */
#include "Assets/Scripts/FitCamera.h"

#include <algorithm>
#include "Assets/Scripts/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/ui/UiSystem.h"

namespace game {

THRONE_COMPONENT(FitCamera)

namespace {
constexpr float kTargetsDelay = 0.2f;  // seconds after the first fit, when the UI has settled
}

void FitCamera::Reflect(engine::Reflector<FitCamera>& r) {
  r.Field("targetSprite", &FitCamera::targetSprite)
      .Field("redPos", &FitCamera::redPos)
      .Field("soulPos", &FitCamera::soulPos)
      .Field("keepBottomEdge", &FitCamera::keepBottomEdge)
      .Method("FitCameraSize", &FitCamera::FitCameraSize)
      .Method("GetPoss", &FitCamera::GetPoss);
}

void FitCamera::OnFirstFrame() { FitCameraSize(); }

void FitCamera::OnFrame() {
  engine::ScreenInfo now = engine::Display::Screen();
  if (now.width == fittedFor_.width && now.height == fittedFor_.height) return;
  // A window resized or a phone turned mid-battle: refit at once, targets included.
  Fit();
  GetPoss();
  RefreshBannerPoint();
}

void FitCamera::RefreshBannerPoint() {
  // The banners fly to where the wave banner rests: a point of the screen, which moved. A banner
  // on its way keeps its flight; the next one takes the new point.
  GameManager* gm = GameManager::Instance.get();
  engine::GameObject* banner = gm ? gm->waveCompleted.get() : nullptr;
  if (!banner || banner->activeInHierarchy()) return;
  // The hidden banner may still hold its place from the old screen shape, so its branch is laid
  // out before the position is read.
  world().Get<engine::ui::UiSystem>().LayOutBranch(*banner);
  gm->waveCompletedPosForAnimation = banner->transform().position();
}

void FitCamera::FitCameraSize() {
  Fit();
  Invoke("GetPoss", kTargetsDelay);
}

void FitCamera::Fit() {
  // Recorded before the checks below, so a fit that fails is not repeated, nor its error logged,
  // on every frame; OnFrame tries again when the size next changes.
  fittedFor_ = engine::Display::Screen();
  if (!targetSprite) {
    if (engine::GameObject* bg = world().FindWithTag(spriteTag)) targetSprite = bg->GetComponent<engine::SpriteRenderer>();
  }
  engine::Camera* cam = GetComponent<engine::Camera>();
  engine::SpriteRenderer* bg = targetSprite.get();
  if (!cam || !bg || !bg->sprite) {
    engine::Log::Error("screen", "{0}: no camera here or no background sprite tagged \"{1}\": the camera is not fitted",
                       gameObject().name, spriteTag);
    return;
  }
  engine::Bounds b = bg->bounds();
  float w = b.size().x;
  float aspect = static_cast<float>(fittedFor_.width) / static_cast<float>(std::max(1, fittedFor_.height));
  cam->orthographic = true;
  // For a background 20 wide on a 1000 by 2000 screen the aspect is 0.5 and the half height 20 /
  // 0.5 * 0.5 = 20, which makes the view 2 * 20 * 0.5 = 20 wide.
  cam->orthographicSize = (w / aspect) * 0.5f;
  if (keepBottomEdge) {
    engine::Vec3 p = cam->transform().position();
    // Needs the half height set just above: with the background's lower edge at -12 and a half
    // height of 20 the camera goes to 8, and the view's lower edge is 8 - 20 = -12.
    cam->transform().SetPosition({p.x, b.min().y + cam->orthographicSize, p.z});
  }
}

void FitCamera::GetPoss() {
  if (auto* p = redPos.get()) p->GetPos();
  if (auto* p = soulPos.get()) p->GetPos();
}

void FitCamera::Report(engine::Json& out) const {
  engine::Json s = engine::Json::object();
  engine::ScreenInfo screen = engine::Display::Screen();
  s["width"] = screen.width;
  s["height"] = screen.height;
  if (engine::Camera* cam = GetComponent<engine::Camera>()) {
    engine::Bounds v = cam->visibleBounds();
    s["orthographicSize"] = cam->orthographicSize;
    s["view"] = {v.min().x, v.min().y, v.max().x, v.max().y};
    if (GameManager* gm = GameManager::Instance.get()) {
      auto onScreen = [&](engine::Vec2 p) {
        engine::Vec3 px = cam->WorldToScreenPoint({p.x, p.y, 0});
        return engine::Json{px.x, px.y};
      };
      s["redGemPos"] = {gm->redGemPos.x, gm->redGemPos.y};
      s["redGemPixel"] = onScreen(gm->redGemPos);
      s["SoulStonePos"] = {gm->SoulStonePos.x, gm->SoulStonePos.y};
      s["soulStonePixel"] = onScreen(gm->SoulStonePos);
    }
  }
  engine::Json elements = engine::Json::array();
  for (const engine::ui::ElementOnScreen& e : world().Get<engine::ui::UiSystem>().ShownElements()) {
    engine::Json j = {{"path", e.path}, {"rect", {e.x, e.y, e.width, e.height}}};
    // The optional keys are written only when they differ from the plain case, so a reader takes a
    // missing flag as false and a missing alpha as opaque.
    if (e.button) j["button"] = true;
    if (e.topLevel) j["topLevel"] = true;
    if (e.stretched) j["stretched"] = true;
    if (e.fontPixels > 0) j["fontPixels"] = e.fontPixels;
    if (e.alpha < 1) j["alpha"] = e.alpha;
    elements.push_back(std::move(j));
  }
  s["ui"] = std::move(elements);
  out["screen"] = std::move(s);
}

}  // namespace game
