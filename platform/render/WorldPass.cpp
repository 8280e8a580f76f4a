// The world pass: every shown renderer of the scene, in depth-first scene order, seen through
// the main camera. Sorting by order happens in the display; submission order is the tie rule.
#include <typeinfo>
#include <unordered_map>

#include "platform/core/World.h"
#include "platform/render/Display.h"
#include "platform/render/Renderer.h"

namespace engine {

namespace {

class WorldPass : public DrawPass {
 public:
  explicit WorldPass(World& world) : world_(world) {}
  int PassOrder() const override { return 0; }

  void Submit(DrawList& out, const ScreenInfo& screen) override {
    View view;
    if (Camera* cam = Camera::main()) {
      view = cam->ViewFor(screen);
    } else {
      // No camera: the world's origin at the middle, ten units high, so a bare scene still shows.
      view.screen = screen;
      view.pixelsPerUnit = screen.height / 10.0f;
    }
    for (GameObject* root : world_.roots()) Visit(*root, out, view);
  }

 private:
  void Visit(GameObject& o, DrawList& out, const View& view) {
    if (!o.activeInHierarchy()) return;
    for (auto& c : o.components()) {
      if (!IsRenderer(*c)) continue;
      auto* r = static_cast<Renderer2D*>(c.get());
      if (r->enabled()) r->Draw(out, view);
    }
    for (GameObject* child : o.transform().children()) Visit(*child, out, view);
  }

  /// Whether a component draws in the world, decided once per class: every object's every
  /// component is asked each frame, and a failing dynamic_cast is slow.
  bool IsRenderer(Component& c) {
    auto [it, added] = isRenderer_.try_emplace(&typeid(c), false);
    if (added) it->second = dynamic_cast<Renderer2D*>(&c) != nullptr;
    return it->second;
  }

  World& world_;
  std::unordered_map<const std::type_info*, bool> isRenderer_;  // one entry per class seen
};

}  // namespace

std::unique_ptr<DrawPass> MakeWorldPass(World& world) { return std::make_unique<WorldPass>(world); }

Placement PlaceOnScreen(const Transform& t, const View& view) {
  Placement p;
  p.position = view.WorldToScreen(t.position().xy());
  Vec3 s = t.lossyScale();
  p.scale = {s.x, s.y};
  p.angle = t.rotation().ZAngle();
  return p;
}

}  // namespace engine
