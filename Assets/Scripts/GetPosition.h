#pragma once
// Turns where a UI element sits into a world point and stores it as one of the battle manager's
// two stone targets: fire stones fly to the red-gem counter, soul stones to the demon bar.
#include "Assets/Scripts/Gem.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace game {

class GetPosition : public engine::Behaviour {
 public:
  /// The main camera; taken on the first frame when empty.
  engine::Ref<engine::Camera> mainCam;
  /// Which target this converter writes: FireStone the red gems' `redGemPos`, SoulStone the
  /// demon bar's `SoulStonePos`; any other value writes nothing. Default SoulStone.
  Gem::GemType gemType = Gem::GemType::SoulStone;
  /// The UI element whose position becomes the target.
  engine::Ref<engine::ui::RectTransform> rectTransformToMatch;

  void OnFirstFrame() override;

  /// Converts the element's position and stores it in GameManager::Instance; without an element
  /// or a camera the target keeps its value.
  void GetPos();
  /// World position of the UI element `rt`: on a screen-space overlay canvas, the world point the
  /// main camera shows at the element's pixel (z: the camera's z plus this converter's own world
  /// z); on any other canvas its own world position. The element is laid out first, shown or
  /// hidden, so the answer is right for the screen as it is now.
  engine::Vec3 GetRectTransformWorldPosition(engine::ui::RectTransform& rt);

  static void Reflect(engine::Reflector<GetPosition>& r);
};

/// World point of a UI element's pivot seen through `camera` (see GetRectTransformWorldPosition);
/// `depth` is the distance in front of the camera given to the conversion. Uses the element's
/// last layout: call UiSystem::LayOutBranch first when the screen may have changed this frame.
engine::Vec3 UiElementWorldPosition(engine::ui::RectTransform& rt, const engine::Camera& camera, float depth);
/// The same for any point of the element's local space (a corner, an edge).
engine::Vec3 UiPointWorldPosition(engine::ui::RectTransform& rt, engine::Vec2 local, const engine::Camera& camera,
                                  float depth);

}  // namespace game
