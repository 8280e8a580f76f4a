#pragma once
// One level's layout: its starting health, the throne with its flash picture and the demon bar.
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"

namespace game {

/// On each level layout template; the battle manager takes these when it clones the layout.
class LevelManager : public engine::Behaviour {
 public:
  engine::Ref<engine::SpriteRenderer> demonBarFill;  ///< the demon bar (material parameter "_FillAmount")
  int playerHealth = 0;                              ///< the player's health at the start, whole points
  engine::Ref<engine::TextLabel> playerHealthText;   ///< shows the health
  engine::Ref<engine::SpriteRenderer> throne;        ///< the throne; the picture it shows is the normal one
  const engine::Sprite* whiteThrone = nullptr;       ///< the throne picture of the hit flash

  /// Authored fields.
  static void Reflect(engine::Reflector<LevelManager>& r) {
    r.Field("demonBarFill", &LevelManager::demonBarFill)
        .Field("playerHealth", &LevelManager::playerHealth)
        .Field("playerHealthText", &LevelManager::playerHealthText)
        .Field("throne", &LevelManager::throne)
        .Field("whiteThrone", &LevelManager::whiteThrone);
  }
};

}  // namespace game
