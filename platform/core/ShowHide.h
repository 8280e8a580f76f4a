#pragma once
// Lets scene data show or hide an object, e.g. a button that opens a panel.
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"

namespace engine {

class ShowHide : public Behaviour {
 public:
  void Show() { gameObject().SetActive(true); }
  void Hide() { gameObject().SetActive(false); }
  void Toggle() { gameObject().SetActive(!gameObject().activeSelf()); }

  static void Reflect(Reflector<ShowHide>& r) {
    r.Method("Show", &ShowHide::Show).Method("Hide", &ShowHide::Hide).Method("Toggle", &ShowHide::Toggle);
  }
};

}  // namespace engine
