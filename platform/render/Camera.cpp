/*
 * Maps between world and screen from the camera's transform and orthographic size, and picks the
 * current world's cameras from a list of all living ones. Each conversion builds its View anew, so
 * a moved camera or resized screen counts at once.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/render/Display.h"

namespace engine {

THRONE_COMPONENT(Camera)

namespace {
std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> all;  // creation order
  return all;
}
}  // namespace

Camera::Camera() { Cameras().push_back(this); }

Camera::~Camera() {
  auto& all = Cameras();
  // The list holds plain pointers, so a camera must leave it before it dies.
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

float Camera::aspect() const {
  ScreenInfo s = Display::Screen();
  return s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 1.0f;
}

View Camera::ViewFor(const ScreenInfo& screen) const {
  View v;
  v.screen = screen;
  v.center = transform().position().xy();
  // The floor keeps the division below from meeting zero or a negative size.
  float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  // The size is half the visible height: 5 on a 1080-pixel-high screen gives 108 pixels per unit.
  v.pixelsPerUnit = screen.height / (2.0f * size);
  return v;
}

Bounds Camera::visibleBounds() const {
  View v = ViewFor(Display::Screen());
  Vec2 half{v.screen.width * 0.5f / v.pixelsPerUnit, v.screen.height * 0.5f / v.pixelsPerUnit};
  return {{v.center.x, v.center.y, transform().position().z}, {half.x, half.y, 0}};
}

bool Camera::Sees(Vec2 world) const {
  Bounds b = visibleBounds();
  return world.x >= b.min().x && world.x <= b.max().x && world.y >= b.min().y && world.y <= b.max().y;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  View v = ViewFor(Display::Screen());
  Vec2 s = v.WorldToScreen(world.xy());
  // z becomes the depth relative to the camera; ScreenToWorldPoint adds it back.
  return {s.x, s.y, world.z - transform().position().z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  View v = ViewFor(Display::Screen());
  Vec2 w = v.ScreenToWorld(screen.xy());
  return {w.x, w.y, transform().position().z + screen.z};
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  if (!World::HasCurrent()) return out;
  World* current = &World::Current();
  for (Camera* c : Cameras())
    if (c->isActiveAndEnabled() && &c->world() == current) out.push_back(c);
  return out;
}

Camera* Camera::main() {
  std::vector<Camera*> cams = allCameras();
  // The earliest created tagged camera wins; an untagged one counts only if it is alone.
  for (Camera* c : cams)
    if (c->gameObject().tag == "MainCamera") return c;
  return cams.size() == 1 ? cams.front() : nullptr;
}

}  // namespace engine
