#pragma once
// Lets scene data show or hide an object, e.g. a button that opens a panel.
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"

namespace engine {

/// Operations scene data may bind to show or hide the object.
class ShowHide : public Behaviour {
 public:
  /// Shows the object.
  void Show() { gameObject().SetActive(true); }
  /// Hides the object.
  void Hide() { gameObject().SetActive(false); }
  /// Shows it when hidden, hides it when shown.
  void Toggle() { gameObject().SetActive(!gameObject().activeSelf()); }

  static void Reflect(Reflector<ShowHide>& r) {
    r.Method("Show", &ShowHide::Show).Method("Hide", &ShowHide::Hide).Method("Toggle", &ShowHide::Toggle);
  }
};

}  // namespace engine
