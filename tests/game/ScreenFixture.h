#pragma once
// Screen-fitting pieces for game tests: a screen of a given size, a camera, a background of a
// given width, an overlay canvas with elements, and the battle manager whose targets are written.
#include <string>
#include <vector>

#include "Assets/Scripts/GameManager.h"
#include "GameFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

class ScreenFixture : public GameFixture {
 protected:
  /// The screen the display reports (no window is opened).
  void Screen(int w, int h) { world().Get<engine::Display>().SetScreenSize(w, h); }

  engine::Camera& MainCamera(float size = 5, engine::Vec3 at = {0, 0, -10}) {
    engine::GameObject& o = world().CreateObject("Main Camera");
    o.tag = "MainCamera";
    o.transform().SetPosition(at);
    auto* c = o.AddComponent<engine::Camera>();
    c->orthographicSize = size;
    return *c;
  }

  /// A plain picture of `width` x `height` world units (1 pixel per unit).
  static const engine::Sprite* Picture(const std::string& name, int width, int height) {
    return engine::Art::AddGenerated(name, width, height,
                                     std::vector<uint32_t>(static_cast<size_t>(width) * height, 0x808080ffu), 1);
  }

  engine::SpriteRenderer& SpriteObject(const char* name, const engine::Sprite* s, engine::Vec3 at = {},
                                       const char* tag = "Untagged", engine::Transform* parent = nullptr) {
    engine::GameObject& o = world().CreateObject(name, parent);
    o.tag = tag;
    o.transform().SetPosition(at);
    auto* r = o.AddComponent<engine::SpriteRenderer>();
    r->sprite = s;
    return *r;
  }

  engine::GameObject& Canvas(engine::ui::RenderMode mode = engine::ui::RenderMode::ScreenSpaceOverlay) {
    engine::GameObject& o = world().CreateObject("Canvas");
    o.AddComponent<engine::ui::Canvas>()->renderMode = mode;
    o.AddComponent<engine::ui::RectTransform>();
    return o;
  }

  engine::ui::RectTransform& Element(engine::GameObject& parent, engine::Vec2 anchor, engine::Vec2 pos,
                                     engine::Vec2 size, const char* name = "Element") {
    engine::GameObject& o = world().CreateObject(name, &parent.transform());
    auto* rt = o.AddComponent<engine::ui::RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return *rt;
  }

  /// A battle manager with no layouts (it logs that), whose stone targets the tests read.
  game::GameManager& Battle() {
    return *world().CreateObject("Battle").AddComponent<game::GameManager>();
  }

  /// The pixel (y down) the main camera shows a world point at.
  static engine::Vec2 PixelOf(engine::Vec2 world) {
    engine::Vec3 p = engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
    return {p.x, p.y};
  }
};
