#pragma once
// Battle pieces for enemy and wave tests: a battle manager without layouts, the sound cues,
// the scaling store, and enemies built the way their templates are laid out.
#include <memory>
#include <string>
#include <vector>

#include "Assets/Scripts/AudioManager.h"
#include "Assets/Scripts/Base.h"
#include "Assets/Scripts/Enemy.h"
#include "Assets/Scripts/EnemyUpgrades.h"
#include "Assets/Scripts/GameManager.h"
#include "Assets/Scripts/Shop.h"
#include "GameFixture.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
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

  /// The battle manager with no layouts authored (it logs that and keeps its own fields). Its
  /// wave list holds one more enemy that never dies, so that deaths without a spawner never end
  /// the wave.
  game::GameManager& Battle(int health = 1000) {
    auto* gm = world().CreateObject("Battle").AddComponent<game::GameManager>();
    gm->playerHealth = health;
    gm->enemiesThisWave.emplace_back(world().CreateObject("RestOfTheWave"));
    return *gm;
  }

  game::Shop& MakeShop() { return *world().CreateObject("Shop").AddComponent<game::Shop>(); }
  game::EnemyUpgrades& Upgrades() { return *world().CreateObject("Upgrades").AddComponent<game::EnemyUpgrades>(); }

  /// A scene's sound cues, one source per cue.
  game::AudioManager& Audio() {
    auto& root = world().CreateObject("Audio");
    auto* m = root.AddComponent<game::AudioManager>();
    int i = 0;
    for (auto* slot : m->EffectSources()) {
      auto& o = world().CreateObject("cue" + std::to_string(i++), &root.transform());
      auto* s = o.AddComponent<engine::AudioSource>();
      s->clip = "hit";
      *slot = game::AudioManager::Source(s);
    }
    return *m;
  }

  /// A controller with only the "Hit" trigger and nothing that consumes it, so a test sees every set.
  static std::shared_ptr<const engine::AnimatorController> HitOnlyController() {
    std::vector<std::string> errors;
    auto c = engine::AnimatorController::Parse(
        engine::Json::parse(R"({"parameters": [{"name": "Hit", "type": "trigger"}],
                                "states": [{"name": "Idle", "clip": {"length": 1, "loop": true}}]})"),
        "hit_only.json", errors);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    return c;
  }

  struct EnemyOptions {
    float health = 10;
    float speed = 0;
    int enemyId = 0;
    bool flying = false, spider = false, worm = false, ranged = false, giveSoul = false;
    int totalDamage = 0;
    int sprites = 3;          // body parts in allSprites, front first
    bool character = true;    // enemyCharacter set
    bool collider = true;
  };

  /// An enemy laid out as its templates are: the root with the component, a kinematic body and
  /// a trigger box tagged "Enemy"; the animated body first; the health display; the two hidden
  /// stones; the two effects. Built as a template when `asTemplate`, else shown at `pos`.
  game::Enemy& MakeEnemy() { return MakeEnemy(EnemyOptions{}); }
  game::Enemy& MakeEnemy(const EnemyOptions& o, engine::Vec3 pos = {}, bool asTemplate = false,
                         const std::string& name = "Enemy") {
    auto make = [&](const std::string& n, engine::Transform* parent) -> engine::GameObject& {
      return asTemplate ? world().CreateTemplateObject(n, parent) : world().CreateObject(n, parent);
    };
    engine::GameObject& root = make(name, nullptr);
    root.tag = "Enemy";
    root.transform().SetPosition(pos);
    auto* e = root.AddComponent<game::Enemy>();
    if (o.collider) {
      auto* rb = root.AddComponent<engine::Rigidbody2D>();
      rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
      auto* box = root.AddComponent<engine::BoxCollider2D>();
      box->SetTrigger(true);
    }
    engine::GameObject& body = make("Body", &root.transform());
    body.AddComponent<engine::Animator>()->SetController(HitOnlyController());
    for (int i = 0; i < o.sprites; ++i) {
      auto* s = make("Part" + std::to_string(i), &body.transform()).AddComponent<engine::SpriteRenderer>();
      s->sortingOrder = 5 - i;
      e->allSprites.emplace_back(s);
    }
    if (o.character) e->enemyCharacter = body;

    engine::GameObject& healthData = make("Health", &root.transform());
    e->healthData = healthData;
    e->canvasGroup = healthData.AddComponent<engine::ui::CanvasGroup>();
    e->healthBar = make("Bar", &healthData.transform()).AddComponent<engine::ui::Image>();
    e->healthText = make("Label", &healthData.transform()).AddComponent<engine::TextLabel>();

    engine::GameObject& gem = make("FireStone", &root.transform());
    gem.SetActive(false);
    e->gem = gem;
    engine::GameObject& soul = make("SoulStone", &root.transform());
    soul.SetActive(false);
    e->soulStone = soul;
    auto effect = [&](const char* n) {
      auto* p = make(n, &root.transform()).AddComponent<engine::ParticleSystem>();
      p->playOnAwake = false;
      return engine::Ref<engine::ParticleSystem>(p);
    };
    e->deathParticle = effect("Death");
    e->hitParticles = effect("Hits");

    e->health = o.health;
    e->speed = o.speed;
    e->enemyId = o.enemyId;
    e->isFlyingEnemy = o.flying;
    e->spoiderMon = o.spider;
    e->isWorm = o.worm;
    e->isRanged = o.ranged;
    e->giveSoul = o.giveSoul;
    e->totalDamage = o.totalDamage;
    return *e;
  }

  /// The base zone: a static trigger box.
  engine::GameObject& MakeBase(engine::Vec3 pos, engine::Vec2 size = {1, 4}) {
    auto& o = world().CreateObject("BaseZone");
    o.tag = "Base";
    o.transform().SetPosition(pos);
    auto* box = o.AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetTrigger(true);
    o.AddComponent<game::Base>();
    return o;
  }

  engine::GameObject& MakePlayerPoint(engine::Vec3 pos) {
    auto& o = world().CreateObject("Aim");
    o.tag = "Player";
    o.transform().SetPosition(pos);
    return o;
  }

};
