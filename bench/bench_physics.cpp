// One fixed physics step of a busy battle: 200 flying shots (dynamic) and 200 walking enemies
// (kinematic, moved by their transforms), all with trigger colliders. BM_PhysicsLayer runs it
// through Physics (sync, step, write-back, trigger pairs, delivery); BM_RawBox2D does the same
// motion with Box2D alone (its own sensor contacts, a listener counting begins). The layer is
// meant to cost at most 1.5 times the raw step.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <vector>

#include "platform/core/World.h"
#include "platform/physics/Physics.h"

using namespace engine;

namespace {

constexpr int kEach = 200;
constexpr float kStep = 0.02f;
constexpr float kHalfWidth = 20.0f;
constexpr float kWalk = -0.05f;  // enemy step per fixed step
constexpr float kHeight = 8.0f;

/// The same start for both variants, from a small fixed generator.
struct Layout {
  std::vector<Vec2> shots, shotVelocities, enemies;
  Layout() {
    uint32_t s = 12345;
    auto next = [&] { s = s * 1664525u + 1013904223u; return (s >> 8) / float(1 << 24); };
    for (int i = 0; i < kEach; ++i) {
      shots.push_back({(next() * 2 - 1) * kHalfWidth, next() * kHeight});
      shotVelocities.push_back({(next() * 2 - 1) * 4, (next() * 2 - 1) * 2});
      enemies.push_back({(next() * 2 - 1) * kHalfWidth, next() * kHeight});
    }
  }
};

float Wrap(float x) { return x < -kHalfWidth ? x + 2 * kHalfWidth : x > kHalfWidth ? x - 2 * kHalfWidth : x; }
// Shots leave the band at the top or the bottom and come back at the other side.
float WrapY(float y) { return y < 0 ? y + kHeight : y > kHeight ? y - kHeight : y; }

struct BeginCounter : Component {
  int begins = 0;
  void OnTriggerBegin(Collider2D&) override { ++begins; }
};

struct Listener : b2ContactListener {
  int begins = 0;
  void BeginContact(b2Contact*) override { ++begins; }
};

}  // namespace

static void BM_PhysicsLayer(benchmark::State& state) {
  Layout layout;
  World world;
  Physics& physics = world.Get<Physics>();
  physics.SetGravity({0, 0});
  std::vector<Transform*> shots, enemies;
  std::vector<BeginCounter*> counters;
  for (int i = 0; i < kEach; ++i) {
    GameObject& shot = world.CreateObject("Shot");
    shot.transform().SetPosition(Vec3(layout.shots[i]));
    auto* rb = shot.AddComponent<Rigidbody2D>();
    rb->SetVelocity(layout.shotVelocities[i]);
    auto* col = shot.AddComponent<BoxCollider2D>();
    col->SetSize({0.6f, 0.1f});
    col->SetTrigger(true);
    counters.push_back(shot.AddComponent<BeginCounter>());
    shots.push_back(&shot.transform());

    GameObject& enemy = world.CreateObject("Enemy");
    enemy.transform().SetPosition(Vec3(layout.enemies[i]));
    enemy.AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* box = enemy.AddComponent<BoxCollider2D>();
    box->SetSize({0.8f, 1.4f});
    box->SetTrigger(true);
    enemy.AddComponent<BeginCounter>();
    enemies.push_back(&enemy.transform());
  }
  physics.FixedStep(kStep);
  for (auto _ : state) {
    for (Transform* t : enemies) {
      Vec3 p = t->position();
      t->SetPosition({Wrap(p.x + kWalk), p.y, p.z});
    }
    for (Transform* t : shots) {
      Vec3 p = t->position();
      float x = Wrap(p.x), y = WrapY(p.y);
      if (x != p.x || y != p.y) t->SetPosition({x, y, p.z});
    }
    physics.FixedStep(kStep);
  }
  int begins = 0;
  for (auto* c : counters) begins += c->begins;
  state.counters["shotBeginCallsPerStep"] = benchmark::Counter(begins, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsLayer);

static void BM_RawBox2D(benchmark::State& state) {
  Layout layout;
  b2World sim({0, 0});
  sim.SetAllowSleeping(false);
  Listener listener;
  sim.SetContactListener(&listener);
  std::vector<b2Body*> shots, enemies;
  for (int i = 0; i < kEach; ++i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = {layout.shots[i].x, layout.shots[i].y};
    def.linearVelocity = {layout.shotVelocities[i].x, layout.shotVelocities[i].y};
    b2Body* shot = sim.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(0.3f, 0.05f);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.density = 1;
    fd.isSensor = true;
    shot->CreateFixture(&fd);
    shots.push_back(shot);

    b2BodyDef edef;
    edef.type = b2_kinematicBody;
    edef.position = {layout.enemies[i].x, layout.enemies[i].y};
    b2Body* enemy = sim.CreateBody(&edef);
    b2PolygonShape ebox;
    ebox.SetAsBox(0.4f, 0.7f);
    fd.shape = &ebox;
    enemy->CreateFixture(&fd);
    enemies.push_back(enemy);
  }
  sim.Step(kStep, 8, 3);
  for (auto _ : state) {
    for (b2Body* b : enemies) {
      b2Vec2 p = b->GetPosition();
      b->SetTransform({Wrap(p.x + kWalk), p.y}, b->GetAngle());
    }
    for (b2Body* b : shots) {
      b2Vec2 p = b->GetPosition();
      float x = Wrap(p.x), y = WrapY(p.y);
      if (x != p.x || y != p.y) b->SetTransform({x, y}, b->GetAngle());
    }
    sim.Step(kStep, 8, 3);
  }
  state.counters["box2dBeginsPerStep"] = benchmark::Counter(listener.begins, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RawBox2D);
