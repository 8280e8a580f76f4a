#pragma once
// Shared pieces of the shot tests, all built from small JSON scenes: a battle manager holding
// the shared state (with the tutorial bound), the battle's own sound cues, an enemy stand-in
// that records its hits, the ground, and effects that wait to be played.
#include <string>
#include <vector>

#include "Assets/Scripts/AudioManager.h"
#include "Assets/Scripts/Enemy.h"
#include "Assets/Scripts/GameManager.h"
#include "TutorialDouble.h"
#include "GameFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"

/// Stands in for an enemy: the same fields the shots use, but it only writes its hits down.
/// Known to scene data as "RecordingEnemy" (tests only).
class RecordingEnemy : public game::Enemy {
 public:
  struct Hit {
    float damage;
    bool yes;
  };
  std::vector<Hit> hits;
  void OnFirstFrame() override { rb = GetComponent<engine::Rigidbody2D>(); }
  void OnFrame() override {}
  void GetHit(float damage, bool yes) override { hits.push_back({damage, yes}); }
  static void Reflect(engine::Reflector<RecordingEnemy>& r) { r.Base<game::Enemy>(); }
};

class ShotFixture : public GameFixture {
 protected:
  static constexpr int kEnemyLayer = 8;  // "Enemies" in data/layers.json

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
    BuildBattle();
  }

  // The battle manager holds the shared state only: no layout, no first-frame set-up. Its
  // tutorial has one lesson panel, the card-merge lesson's (step 6), hidden.
  void BuildBattle() {
    LoadScene(R"({"objects": [
        {"name": "Step6", "active": false},
        {"name": "Tutorial", "active": false, "components": [{"type": "RecordingTutorial", "step6": "#Step6"}]},
        {"name": "Battle", "components": [{"type": "GameManager", "enabled": false, "tutorialData": "#Tutorial"}]}]})");
    gm = game::GameManager::Instance.get();
    tutorial = dynamic_cast<RecordingTutorial*>(gm->tutorialData.get());
    audio = &BattleAudio();
  }

  int Plays(game::AudioManager::Source game::AudioManager::*s) const { return (audio->*s)->playCount(); }
  int AllPlays() const {
    int n = 0;
    for (auto* s : audio->EffectSources()) n += (*s)->playCount();
    return n;
  }

  /// An effect that waits to be played (authored with play-on-awake off): a child entry.
  static engine::Json Effect(const std::string& name) {
    return {{"name", name},
            {"components", engine::Json::parse(R"([{"type": "ParticleSystem", "playOnAwake": false,
                                                    "bursts": [{"time": 0, "count": 20}]}])")}};
  }

  /// A still enemy with a 1 × 1 box around `at`, tagged and layered as the scenes author them,
  /// with its hit effect.
  RecordingEnemy& MakeEnemy(engine::Vec2 at, bool flying = false, int layer = kEnemyLayer) {
    engine::Json enemy = {
        {"name", "Enemy"}, {"tag", "Enemy"}, {"layer", engine::Layers::NameOf(layer)},
        {"components", engine::Json::parse(R"([{"type": "Rigidbody2D", "bodyType": "Kinematic"},
                                                {"type": "BoxCollider2D"},
                                                {"type": "RecordingEnemy", "hitParticles": "#Enemy/HitParticles"}])")},
        {"children", engine::Json::array({Effect("HitParticles")})}};
    enemy["components"][2]["isFlyingEnemy"] = flying;
    return *MakeJson(enemy, engine::Vec3{at.x, at.y, 0}).GetComponent<RecordingEnemy>();
  }

  /// The ground: a solid box 40 wide whose top is at `topY`, tagged as the battle's ground.
  engine::GameObject& MakeGround(float topY = -3) {
    return Make(R"({"name": "Ground", "tag": "Base", "components": [{"type": "BoxCollider2D", "size": [40, 1]}]})",
                engine::Vec3{0, topY - 0.5f, 0});
  }

  game::GameManager* gm = nullptr;
  game::AudioManager* audio = nullptr;
  RecordingTutorial* tutorial = nullptr;
};
