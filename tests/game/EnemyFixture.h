#pragma once
// Battle pieces for enemy and wave tests, from data: the enemies are the real enemy templates
// (with the values a test asks for laid over them), the sound cues are the battle scene's own,
// and the battle manager, the shop, the scaling store and the base zone are small scenes.
#include <string>

#include "Assets/Scripts/AudioManager.h"
#include "Assets/Scripts/Base.h"
#include "Assets/Scripts/Enemy.h"
#include "Assets/Scripts/EnemyUpgrades.h"
#include "Assets/Scripts/GameManager.h"
#include "Assets/Scripts/Shop.h"
#include "GameFixture.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

class EnemyFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::Random::Seed(20240611);
    world().Get<engine::Physics>().SetGravity({0, 0});
  }

  /// The battle manager with no layouts authored (it logs that and keeps its own fields), with
  /// `fields` laid over it and `objects` loaded with it (what the fields refer to). Its wave list
  /// holds one more enemy that never dies, so that deaths without a spawner never end the wave.
  game::GameManager& Battle(int health = 1000, engine::Json fields = engine::Json::object(),
                            engine::Json objects = engine::Json::array()) {
    fields["type"] = "GameManager";
    objects.push_back({{"name", "Battle"}, {"components", {fields}}});
    objects.push_back({{"name", "RestOfTheWave"}});
    LoadSceneJson(engine::Json{{"objects", objects}});
    game::GameManager& gm = *game::GameManager::Instance;
    gm.playerHealth = health;
    gm.enemiesThisWave.emplace_back(world().FindByName("RestOfTheWave"));
    return gm;
  }

  game::Shop& MakeShop() { return MakeWith<game::Shop>(R"({"name": "Shop", "components": [{"type": "Shop"}]})"); }
  game::EnemyUpgrades& Upgrades() {
    return MakeWith<game::EnemyUpgrades>(R"({"name": "Upgrades", "components": [{"type": "EnemyUpgrades"}]})");
  }
  /// The battle's sound cues.
  game::AudioManager& Audio() { return BattleAudio(); }

  /// What a test lays over an enemy template: a still enemy of 10 health that strikes for
  /// nothing, unless the test says otherwise.
  struct EnemyOptions {
    const char* kind = "ground";  // templates/enemies/<kind>.json
    float health = 10;
    float speed = 0;
    int totalDamage = 0;
    int enemyId = -1;        // -1: the template's
    float fadeDuration = 0;  // 0: the template's
    bool giveSoul = false;
    bool character = true;   // false: enemyCharacter left empty
    const char* tag = nullptr;  // nullptr: the template's
  };

  /// The scene entry of a real enemy template with the options over it.
  static engine::Json EnemyJson(const EnemyOptions& o, engine::Vec3 pos = {}) {
    engine::Json enemy = {{"type", "Enemy"}, {"health", o.health}, {"speed", o.speed},
                          {"totalDamage", o.totalDamage}, {"giveSoul", o.giveSoul}};
    if (o.enemyId >= 0) enemy["enemyId"] = o.enemyId;
    if (o.fadeDuration > 0) enemy["fadeDuration"] = o.fadeDuration;
    if (!o.character) enemy["enemyCharacter"] = nullptr;
    engine::Json j = {{"template", std::string("templates/enemies/") + o.kind + ".json"},
                      {"position", {pos.x, pos.y, pos.z}},
                      {"overrides", engine::Json::array({enemy})}};
    if (o.tag) j["tag"] = o.tag;
    return j;
  }
  game::Enemy& MakeEnemy() { return MakeEnemy(EnemyOptions{}); }
  game::Enemy& MakeEnemy(const EnemyOptions& o, engine::Vec3 pos = {}) {
    return *MakeJson(EnemyJson(o, pos)).GetComponent<game::Enemy>();
  }
  /// An enemy template as the spawner holds one, with the options over the real one.
  engine::GameObject& EnemyTemplate(const EnemyOptions& o) {
    engine::Json j = EnemyJson(o);
    j.erase("position");
    return MakeTemplateJson(j);
  }

  /// The base zone: a static trigger box (1 × 4 by default) at `pos`.
  engine::GameObject& MakeBase(engine::Vec3 pos) {
    return Make(R"({"name": "BaseZone", "tag": "Base",
                    "components": [{"type": "BoxCollider2D", "size": [1, 4], "isTrigger": true}, {"type": "Base"}]})",
                pos);
  }
  /// Where the enemies aim: the object tagged "Player".
  engine::GameObject& MakePlayerPoint(engine::Vec3 pos) { return Make(R"({"name": "Aim", "tag": "Player"})", pos); }

  /// The right edge of the base zone's box, in world x.
  static float RightEdge(const engine::GameObject& base) {
    auto* box = base.GetComponent<engine::BoxCollider2D>();
    return base.transform().position().x + box->offset().x + box->size().x / 2;
  }
  /// Where an enemy stops at the base zone: its box meets the zone's edge.
  static float StopX(const game::Enemy& e, const engine::GameObject& base) {
    auto* box = e.GetComponent<engine::BoxCollider2D>();
    return RightEdge(base) + box->size().x / 2 - box->offset().x;
  }
};
