#pragma once
// Shared pieces of the bow and shot tests: a battle with its shared state, a camera that maps
// world points to pointer pixels, the sound cues, and an enemy stand-in that records its hits.
#include <vector>

#include "Assets/Scripts/AudioManager.h"
#include "Assets/Scripts/Enemy.h"
#include "Assets/Scripts/GameManager.h"
#include "TutorialDouble.h"
#include "GameFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"

/// Stands in for an enemy: same fields the shots use, but it only writes its hits down.
class RecordingEnemyFixture : public game::Enemy {
 public:
  struct Hit {
    float damage;
    bool yes;
  };
  std::vector<Hit> hits;
  void OnFirstFrame() override {}
  void OnFrame() override {}
  void GetHit(float damage, bool yes) override { hits.push_back({damage, yes}); }
};

class ShotFixture : public GameFixture {
 protected:
  static constexpr int kEnemyLayer = 8;

  void SetUp() override {
    GameFixture::SetUp();
    engine::Prefs::SetInt("Tutorial", 1);
    BuildBattle();
  }

  /// A fresh battle in the same world (table tests); preferences stay as they are.
  void Restart() {
    world().ClearScene();
    Frames(1);
    engine::Haptics::ClearPlayed();
    log_.clear();
    tutorial = nullptr;
    BuildBattle();
  }

  void BuildBattle() {
    auto& cam = world().CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<engine::Camera>();
    // The battle manager holds the shared state only: no layout, no first-frame set-up.
    auto& battle = world().CreateObject("Battle");
    gm = battle.AddComponent<game::GameManager>();
    gm->SetEnabled(false);
    audio = &MakeAudio();
  }

  /// Pointer pixels of a world point (the default 1280 × 720 screen, camera size 5 at the origin).
  static engine::Vec2 Pixels(engine::Vec2 w) { return {640 + 72 * w.x, 360 - 72 * w.y}; }

  RecordingTutorial& MakeTutorial() {
    auto& o = world().CreateObject("Tutorial");
    tutorial = o.AddComponent<RecordingTutorial>();
    gm->tutorialData = tutorial;
    return *tutorial;
  }

  game::AudioManager& MakeAudio() {
    auto& root = world().CreateObject("Audio");
    auto* m = root.AddComponent<game::AudioManager>();
    auto effects = m->EffectSources();
    for (size_t i = 0; i < effects.size(); ++i) {
      auto& o = world().CreateObject("Sound" + std::to_string(i), &root.transform());
      auto* s = o.AddComponent<engine::AudioSource>();
      s->clip = "shoot";
      *effects[i] = s;
    }
    return *m;
  }
  int Plays(game::AudioManager::Source game::AudioManager::*s) const { return (audio->*s)->playCount(); }
  int AllPlays() const {
    int n = 0;
    for (auto* s : audio->EffectSources()) n += (*s)->playCount();
    return n;
  }

  /// A still enemy with a 1 × 1 box around `at`, tagged and layered as the scenes author them.
  RecordingEnemyFixture& MakeEnemy(engine::Vec2 at, bool flying = false, int layer = kEnemyLayer) {
    auto& o = world().CreateObject("Enemy");
    o.tag = "Enemy";
    o.layer = layer;
    o.transform().SetPosition({at.x, at.y, 0});
    auto* body = o.AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    o.AddComponent<engine::BoxCollider2D>();
    auto* e = o.AddComponent<RecordingEnemyFixture>();
    e->rb = body;
    e->isFlyingEnemy = flying;
    e->hitParticles = &MakeParticles("HitParticles", &o.transform());
    return *e;
  }

  /// An effect that waits to be played (authored with play-on-awake off).
  engine::ParticleSystem& MakeParticles(const std::string& name, engine::Transform* parent = nullptr) {
    auto& fx = world().CreateObject(name, parent);
    fx.SetActive(false);
    auto* p = fx.AddComponent<engine::ParticleSystem>();
    p->playOnAwake = false;
    p->bursts = {engine::ParticleBurst{0, 20}};
    fx.SetActive(true);
    return *p;
  }

  engine::GameObject& MakeGround(float topY = -3) {
    auto& g = world().CreateObject("Ground");
    g.tag = "Base";
    g.transform().SetPosition({0, topY - 0.5f, 0});
    g.AddComponent<engine::BoxCollider2D>()->SetSize({40, 1});
    return g;
  }

  game::GameManager* gm = nullptr;
  game::AudioManager* audio = nullptr;
  RecordingTutorial* tutorial = nullptr;
};
