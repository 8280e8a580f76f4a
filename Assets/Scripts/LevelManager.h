#pragma once
// One level's layout: its starting health, the throne with its flash picture and the demon bar.
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"

namespace game {

class LevelManager : public engine::Behaviour {
 public:
  engine::Ref<engine::SpriteRenderer> demonBarFill;
  int playerHealth = 0;
  engine::Ref<engine::TextLabel> playerHealthText;
  engine::Ref<engine::SpriteRenderer> throne;
  const engine::Sprite* whiteThrone = nullptr;

  static void Reflect(engine::Reflector<LevelManager>& r) {
    r.Field("demonBarFill", &LevelManager::demonBarFill)
        .Field("playerHealth", &LevelManager::playerHealth)
        .Field("playerHealthText", &LevelManager::playerHealthText)
        .Field("throne", &LevelManager::throne)
        .Field("whiteThrone", &LevelManager::whiteThrone);
  }
};

}  // namespace game
