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
#include "TutorialDouble.h"
#include "platform/core/Random.h"

class BattleFixture : public GameFixture {
 protected:
  static constexpr const char* kBattleScene = "scenes/battle.json";

  /// Loads the battle scene with the random source seeded by `seed`; `edit` may change the
  /// scene's JSON first (a test of one variation of the real scene).
  void LoadBattle(const std::function<void(engine::Json&)>& edit = {}) {
    engine::Json scene = ReadData(kBattleScene);
    RecordTheTutorial(scene);
    if (edit) edit(scene);
    engine::Random::Seed(seed);
    LoadSceneJson(scene, kBattleScene);
    gm = game::GameManager::Instance.get();
    if (!gm) throw std::runtime_error("the battle scene has no battle manager");
    spawner = game::EnemySpawner::Instance.get();
    audio = game::AudioManager::instance.get();
    human = game::Controller::instance.get();
    demon = human && human->otherForm ? human->otherForm->GetComponent<game::Controller>() : nullptr;
    tutorial = dynamic_cast<RecordingTutorial*>(gm->tutorialData.get());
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

  /// The first component of `type` anywhere in a scene's JSON (objects and their children, in
  /// file order); nullptr if none. The tutorial's is "RecordingTutorial" once loaded here.
  static engine::Json* AnyComponent(engine::Json& node, std::string_view type) {
    if (node.is_object() && node.contains("components"))
      for (engine::Json& c : node["components"])
        if (c.value("type", "") == type) return &c;
    for (const char* list : {"objects", "children"})
      if (node.is_object() && node.contains(list))
        for (engine::Json& child : node[list])
          if (engine::Json* found = AnyComponent(child, type)) return found;
    return nullptr;
  }

  uint64_t seed = 7;                      ///< of the random source, set before each load
  // The loaded battle's parts (empty before the first load).
  game::GameManager* gm = nullptr;        ///< the battle manager
  game::EnemySpawner* spawner = nullptr;  ///< the spawner of the layout in play
  game::AudioManager* audio = nullptr;    ///< the sound cues
  game::Controller* human = nullptr;      ///< the bow of the human form (shown at the start)
  game::Controller* demon = nullptr;      ///< the human form's other form
  RecordingTutorial* tutorial = nullptr;  ///< the scene's tutorial, recording what the battle asks
  game::Skills* skills = nullptr;         ///< the card generator

 private:
  // The battle's part in the tutorial is what these tests look at: the scene's tutorial object
  // keeps its data but records what it is asked instead of giving its lessons (test_tutorial.cpp
  // plays the real lessons).
  static void RecordTheTutorial(engine::Json& node) {
    static const std::string kReal = "TutorialData", kDouble = "RecordingTutorial";
    if (node.is_string()) {
      // A component of that type ("type", a binding's "component") or a reference ("#Path:Type").
      const std::string& s = node.get_ref<const std::string&>();
      if (s == kReal) node = kDouble;
      else if (s.size() > kReal.size() && s.compare(s.size() - kReal.size() - 1, std::string::npos, ":" + kReal) == 0)
        node = s.substr(0, s.size() - kReal.size()) + kDouble;
    } else if (node.is_object() || node.is_array()) {
      for (engine::Json& child : node) RecordTheTutorial(child);
    }
  }
};
