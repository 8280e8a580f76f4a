#pragma once
// Lets scene data load a scene: a button's click bound to LoadScene(index).
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"

namespace engine {

/// Lets scene data load a scene (a button's binding).
class SceneLoadAction : public Behaviour {
 public:
  /// Loads the scene of that build index at the start of the next frame.
  void LoadScene(int buildIndex);

  static void Reflect(Reflector<SceneLoadAction>& r) { r.Method("LoadScene", &SceneLoadAction::LoadScene); }
};

}  // namespace engine
