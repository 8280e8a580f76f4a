/*
 * Forwards a scene component's LoadScene call to the world's SceneManager, which checks the index.
 */
#include "platform/data/SceneLoadAction.h"

#include "platform/core/World.h"
#include "platform/data/SceneManager.h"

namespace engine {

THRONE_COMPONENT(SceneLoadAction)

void SceneLoadAction::LoadScene(int buildIndex) { world().Get<SceneManager>().LoadScene(buildIndex); }

}  // namespace engine
