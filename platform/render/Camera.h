#pragma once
// The orthographic 2D camera: it looks down -z at its transform's x and y; what it sees is
// `orthographicSize` world units above and below its centre and `aspect` times that to the sides.
// Screen points are pixels from the top-left, y down (as the pointer reports them).
#include <vector>

#include "platform/core/Bounds.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/render/DrawList.h"

namespace engine {

/// How the world maps to the screen for one frame: what drawers need from the camera.
struct View {
  Vec2 center{};                 ///< world point at the middle of the screen
  float pixelsPerUnit = 72;      ///< screen pixels per world unit
  ScreenInfo screen{};  ///< the drawing target

  /// Screen pixels (y down) of a world point.
  Vec2 WorldToScreen(Vec2 w) const {
    return {screen.width * 0.5f + (w.x - center.x) * pixelsPerUnit,
            screen.height * 0.5f - (w.y - center.y) * pixelsPerUnit};
  }
  /// World point at screen pixels (y down).
  Vec2 ScreenToWorld(Vec2 s) const {
    return {center.x + (s.x - screen.width * 0.5f) / pixelsPerUnit,
            center.y - (s.y - screen.height * 0.5f) / pixelsPerUnit};
  }
};

/// The orthographic 2D camera (see the top of this file).
class Camera : public Behaviour {
 public:
  Camera();
  ~Camera() override;

  bool orthographic = true;        ///< only orthographic projection is drawn; kept for game code
  float orthographicSize = 5;      ///< half the visible height, world units, above 0
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};  ///< the screen is cleared to this

  /// Width over height of the screen the camera draws to.
  float aspect() const;
  /// Screen pixels (y down) of a world point; z is the depth in front of the camera.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  /// World point at a screen pixel (y down); `screen.z` is the depth in front of the camera,
  /// so the result's z is the camera's z plus it.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  /// The view of this camera on a screen of that size.
  View ViewFor(const ScreenInfo& screen) const;
  /// The world box the camera shows on the current screen (x and y; z extent 0).
  Bounds visibleBounds() const;
  /// The world point lies in what the camera shows on the current screen (edges included).
  bool Sees(Vec2 world) const;

  /// The first enabled camera on a shown object tagged "MainCamera", else the only enabled
  /// camera there is; nullptr when neither exists.
  static Camera* main();
  /// Every enabled camera on a shown object of the current world.
  static std::vector<Camera*> allCameras();

  static void Reflect(Reflector<Camera>& r) {
    r.Field("orthographic", &Camera::orthographic, Rule().Doc("only orthographic projection is drawn"))
        .Field("orthographicSize", &Camera::orthographicSize, Rule().Above(0).Doc("half the visible height, world units"))
        .Field("backgroundColor", &Camera::backgroundColor, Rule().Doc("the screen is cleared to this, 0..1"));
  }
};

}  // namespace engine
