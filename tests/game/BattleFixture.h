#pragma once
// The real battle: data/scenes/battle.json with its level layouts and templates, loaded the way
// the game loads it, and the parts a test talks to, found through the battle's own references.
#include <functional>
#include <string>

#include "Assets/Scripts/AudioManager.h"
#include "Assets/Scripts/Controller.h"
#include "Assets/Scripts/EnemySpawner.h"
#include "Assets/Scripts/GameManager.h"
#include "Assets/Scripts/LevelManager.h"
#include "Assets/Scripts/Shop.h"
#include "Assets/Scripts/Skills.h"
#include "Assets/Scripts/TutorialData.h"
#include "GameFixture.h"
#include "platform/core/Random.h"

class BattleFixture : public GameFixture {
 protected:
  static constexpr const char* kBattleScene = "scenes/battle.json";

  /// Loads the battle scene with the random source seeded by `seed`; `edit` may change the
  /// scene's JSON first (a test of one variation of the real scene).
  void LoadBattle(const std::function<void(engine::Json&)>& edit = {}) {
    engine::Json scene = ReadData(kBattleScene);
    BindTutorial(scene);
    if (edit) edit(scene);
    engine::Random::Seed(seed);
    LoadSceneJson(scene, kBattleScene);
    gm = game::GameManager::Instance.get();
    if (!gm) throw std::runtime_error("the battle scene has no battle manager");
    spawner = game::EnemySpawner::Instance.get();
    audio = game::AudioManager::instance.get();
    human = game::Controller::instance.get();
    demon = human && human->otherForm ? human->otherForm->GetComponent<game::Controller>() : nullptr;
    tutorial = gm->tutorialData.get();
    skills = gm->skillCardGenerator ? gm->skillCardGenerator->GetComponent<game::Skills>() : nullptr;
  }

  /// The layout template of a level, as the battle manager holds it.
  game::LevelManager& Layout(int level) const { return *gm->levels.at(static_cast<size_t>(level)); }
  /// The spawner inside a level's layout template.
  game::EnemySpawner& LayoutSpawner(int level) const {
    for (engine::GameObject* child : Layout(level).transform().children())
      if (auto* s = child->GetComponent<game::EnemySpawner>()) return *s;
    throw std::runtime_error("level " + std::to_string(level) + " has no spawner in its layout");
  }

  /// A shop kept from an earlier scene, as when the battle is entered from the menu.
  game::Shop& KeptShop() {
    if (!game::Shop::Instance) Make(R"({"name": "Shop", "components": [{"type": "Shop"}]})");
    return *game::Shop::Instance;
  }

  /// The first top-level object of a scene's JSON with a component of `type`; nullptr if none.
  static engine::Json* FirstTopWith(engine::Json& scene, std::string_view type) {
    for (engine::Json& o : scene["objects"])
      if (o.contains("components"))
        for (engine::Json& c : o["components"])
          if (c["type"] == type) return &o;
    return nullptr;
  }
  /// That object's component of `type`, for a test that edits the scene before loading it.
  static engine::Json* FirstComponent(engine::Json& scene, std::string_view type) {
    engine::Json* o = FirstTopWith(scene, type);
    if (o)
      for (engine::Json& c : (*o)["components"])
        if (c["type"] == type) return &c;
    return nullptr;
  }

  uint64_t seed = 7;                      ///< of the random source, set before each load
  // The loaded battle's parts (empty before the first load).
  game::GameManager* gm = nullptr;        ///< the battle manager
  game::EnemySpawner* spawner = nullptr;  ///< the spawner of the layout in play
  game::AudioManager* audio = nullptr;    ///< the sound cues
  game::Controller* human = nullptr;      ///< the bow of the human form (shown at the start)
  game::Controller* demon = nullptr;      ///< the human form's other form
  game::TutorialData* tutorial = nullptr;
  game::Skills* skills = nullptr;         ///< the card generator

 private:
  // The battle manager's tutorial reference is not in the scene yet: its binding comes with the
  // tutorial's own work. Until then the tests bind it to the scene's tutorial object, so that
  // the battle's part in the tutorial is tested on the real scene all the same.
  static void BindTutorial(engine::Json& scene) {
    engine::Json* manager = FirstComponent(scene, "GameManager");
    engine::Json* lessons = FirstTopWith(scene, "TutorialData");
    if (manager && lessons && !manager->contains("tutorialData"))
      (*manager)["tutorialData"] = "#" + (*lessons)["name"].get<std::string>();
  }
};
