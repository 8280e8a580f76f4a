#pragma once
// Buttons and their click event.
//
// A click is a press and a release of pointer 0 over the same button: the press goes to the
// topmost raycast target under the pointer (see UiSystem) and from there to the nearest enabled
// Button on it or its parents; the release must find the same button again. A button that is not
// interactable (itself, or through a CanvasGroup) still catches the press but never clicks, and
// its target graphic is tinted with disabledColor.
#include <functional>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Graphic.h"

namespace engine::ui {

/// Operations called when something happens (a click): bindings from scene data, then
/// listeners added in code, in the order they were added.
class UiEvent {
 public:
  /// Bindings from scene data ({target, component, method, arg}); RemoveAllListeners keeps them.
  std::vector<Binding> persistent;

  /// Adds an operation called on every Invoke, after the bindings.
  void AddListener(std::function<void()> fn);
  /// Removes the listeners added in code.
  void RemoveAllListeners() { listeners_.clear(); }
  /// Listeners added in code.
  int listenerCount() const { return static_cast<int>(listeners_.size()); }
  /// Calls the bindings, then the listeners. A listener may add or remove listeners meanwhile;
  /// the call in progress goes on with the list it started with.
  void Invoke();

 private:
  std::vector<std::function<void()>> listeners_;
};

/// Clicks on a press and release of the pointer over it (see the top of this file).
class Button : public Behaviour {
 public:
  /// Accepts clicks and looks active.
  bool interactable = true;
  /// The graphic tinted by the button's state; the Graphic on the button's object when empty.
  Ref<Graphic> targetGraphic;
  Color normalColor{1, 1, 1, 1};                   ///< tint at rest
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};      ///< tint while pressed
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};  ///< tint when not interactable
  UiEvent onClick;                                 ///< called on a click

  /// Interactable itself and through every canvas group above it.
  bool IsInteractable() const;
  /// The graphic this button tints (targetGraphic, or the Graphic on its object).
  Graphic* graphic() const;
  /// Called by UiSystem: the tint for the current state.
  void ApplyTint(bool pressed);
  /// Clicks now, as a completed press and release would (if interactable and enabled).
  void Click();

  void OnEnabled() override;
  void OnDisabled() override;

  static void Reflect(Reflector<Button>& r) {
    r.Field("interactable", &Button::interactable, Rule().Doc("accepts clicks"))
        .Field("targetGraphic", &Button::targetGraphic, Rule().Doc("the graphic tinted; empty: the one on the button"))
        .Field("normalColor", &Button::normalColor, Rule().Doc("tint at rest, 0..1"))
        .Field("pressedColor", &Button::pressedColor, Rule().Doc("tint while pressed, 0..1"))
        .Field("disabledColor", &Button::disabledColor, Rule().Doc("tint when not interactable, 0..1"))
        .Field("onClick", &Button::onClick, Rule().Doc("operations called on a click"))
        .Method("Click", &Button::Click);
  }
};

}  // namespace engine::ui

namespace engine {
/// Click events in scene data: their bindings.
template <> struct FieldCodec<ui::UiEvent> {
  /// A list of bindings: [{"target": "#Obj", "component": "Type", "method": "Name", "arg": 1}, ...]
  static void Read(const Json& j, ui::UiEvent& out, LoadContext& ctx) {
    FieldCodec<std::vector<Binding>>::Read(j, out.persistent, ctx);
  }
  /// Clones get the bindings (pointing into the clone where they pointed into the original),
  /// not the listeners added in code.
  static void Copy(const ui::UiEvent& s, ui::UiEvent& d, const CloneMap& map) {
    FieldCodec<std::vector<Binding>>::Copy(s.persistent, d.persistent, map);
  }
  static Json Write(const ui::UiEvent& v) { return FieldCodec<std::vector<Binding>>::Write(v.persistent); }
};
}  // namespace engine
