#pragma once
// Keeps a world object on a UI element: the parts of the screen's furniture that are drawn in
// the world (the demon bar, a sprite whose fill is a material parameter) sit where the UI's
// anchoring puts the rest of it, on every screen shape, and follow a resize at once.
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"

namespace game {

class PinToUi : public engine::Behaviour {
 public:
  /// The element to sit on; found by `rectTag` on the first frame when empty.
  engine::Ref<engine::ui::RectTransform> rectTransformToMatch;
  /// Tag of the element's object, for objects (such as a level layout) that cannot refer to it.
  std::string rectTag;
  /// A sprite of this object centred on the element and made exactly as wide as it by scaling
  /// this object uniformly; empty: the object's origin is placed on the element's centre.
  engine::Ref<engine::SpriteRenderer> widthFrom;

  void OnFirstFrame() override;
  /// Pins again when the screen or the main camera changed since the last time.
  void OnFrame() override;

  /// Moves this object (x and y; z kept) so that it sits on the world point under the element's
  /// centre, and sizes it; nothing without an element or a main camera.
  void Pin();

  static void Reflect(engine::Reflector<PinToUi>& r);

 private:
  struct ViewKey {
    int width = 0, height = 0;
    float size = 0;
    engine::Vec3 camera{};
    bool operator==(const ViewKey&) const = default;
  };
  ViewKey CurrentView() const;
  ViewKey pinnedFor_{};
};

}  // namespace game
