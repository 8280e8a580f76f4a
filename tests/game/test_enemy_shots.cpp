// Ranged enemies: the wizard's cadence, the aim of both shooters, and the enemy shot itself.
#include <cmath>

#include "Assets/Scripts/EnemyProjectile.h"
#include "Assets/Scripts/EnemyShooter.h"
#include "Assets/Scripts/RangeEnemy.h"
#include "EnemyFixture.h"

using namespace game;
using engine::Vec2;
using engine::Vec3;

namespace {

class EnemyShotsTest : public EnemyFixture {
 protected:
  static constexpr const char* kOrb = "templates/shots/enemy_orb.json";

  /// The battle's wizard as the spawner brings it, with the test's timing over its template:
  /// cloned (shown for a moment), hidden, then shown at time 0. `withShot` false leaves its
  /// shot template empty.
  Enemy& Wizard(float waitTime, float interval, bool withShot = true) {
    engine::Json ranged = {{"type", "RangeEnemy"}, {"waitTime", waitTime}, {"shootInterval", interval}};
    if (!withShot) ranged["projectileTemplate"] = nullptr;
    engine::Json j = EnemyJson({.kind = "wizard", .health = 5});
    j.erase("position");
    j["overrides"].push_back(ranged);
    engine::GameObject& clone = world().Clone(MakeTemplateJson(j));
    clone.SetActive(false);
    Frames(30);
    clone.SetActive(true);
    return *clone.GetComponent<Enemy>();
  }
  /// The enemy shot template, with `fields` of its EnemyProjectile laid over it.
  engine::GameObject& Orb(engine::Json fields = engine::Json::object()) {
    fields["type"] = "EnemyProjectile";
    return MakeTemplateJson({{"template", kOrb}, {"overrides", engine::Json::array({fields})}});
  }
  static std::string OrbName() { return ReadData(kOrb)["name"]; }
};

TEST_F(EnemyShotsTest, WizardFiresAfterItsWaitThenEveryIntervalUntilItDies) {
  Battle();
  MakePlayerPoint({-6, 0, 0});
  Enemy& wizard = Wizard(1, 3);
  RangeEnemy& ranged = *wizard.rangedEnemy;
  engine::Ref<engine::Animator> body = ranged.animator;  // goes with the wizard 2 s after its death
  const std::string orb = ranged.projectileTemplate->name;
  std::vector<int> shotFrames;
  int shots = 0;
  for (int frame = 1; frame <= 600; ++frame) {
    if (frame == 300) {  // killed at 5 s
      wizard.GetHit(10, false);
      EXPECT_TRUE(ranged.dead);
    }
    Frames(1);
    int now = CountNamed(orb);  // shots go after their life time of 5 s
    if (now > shots) {
      EXPECT_EQ(now, shots + 1) << frame;
      ASSERT_TRUE(body) << frame;
      // Every shot plays the attack from its start.
      EXPECT_TRUE(body->IsInState("Attack")) << frame;
      EXPECT_LT(body->normalizedTime(), 0.1f) << frame;
      shotFrames.push_back(frame);
    }
    shots = now;
  }
  ASSERT_EQ(shotFrames.size(), 2u);  // at 1 s and 4 s; the one due at 7 s never comes
  EXPECT_NEAR(shotFrames[0], 60, 1);
  EXPECT_NEAR(shotFrames[1], 240, 1);
}

TEST_F(EnemyShotsTest, MissingSetUpWarnsOnceAndNeverShoots) {
  Battle();
  Enemy& wizard = Wizard(0.5f, 1);  // no "Player" in the scene
  Seconds(0.6f);
  EXPECT_TRUE(wizard.rangedEnemy->animator->IsInState("Attack"));  // the attack still plays once
  Seconds(4.4f);
  int warnings = 0;
  for (auto& l : log_)
    if (l.text == "Missing setup for shooting!") ++warnings;
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(CountNamed(OrbName()), 0);
  EXPECT_FALSE(wizard.rangedEnemy->animator->IsInState("Attack"));
}

TEST_F(EnemyShotsTest, ShotTemplateWithoutABodyIsLoggedAndStaysWhereItWasMade) {
  Battle();
  MakePlayerPoint({-6, 0, 0});
  Enemy& wizard = Wizard(0.5f, 1, false);
  // No data file holds a shot without a body: the test makes one and hands it to the wizard.
  wizard.rangedEnemy->projectileTemplate = MakeTemplate(R"({"name": "Shot",
      "components": [{"type": "CircleCollider2D", "radius": 0.1, "isTrigger": true},
                     {"type": "EnemyProjectile", "hiteffect": "#Burst"}],
      "children": [{"name": "Burst", "active": false}]})");
  Seconds(1.6f);
  EXPECT_EQ(CountNamed("Shot"), 2);
  int errors = 0;
  for (auto& l : log_)
    if (l.level == engine::LogLevel::Error && l.text.find("Rigidbody2D") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 2);
  const engine::Vec3 firePoint = wizard.rangedEnemy->firePoint->transform().position();
  for (engine::GameObject* o : world().roots()) {
    if (o->name != "Shot") continue;
    EXPECT_EQ(o->transform().position(), firePoint);
  }
}

TEST_F(EnemyShotsTest, BothShootersAimAtThePlayerAndTheShotTurnsAlongItsFlight) {
  struct Case { Vec3 firePoint; Vec3 player; float speed; Vec2 velocity; float degrees; };
  const Case cases[] = {
      {{0, 0, 0}, {-3, 4, 0}, 10, {-6, 8}, 126.8699f},
      {{2, 1, 0}, {2, -4, 0}, 3, {0, -3}, -90},
      {{1, 1, 0}, {1, 1, 0}, 10, {0, 0}, 0},  // on the player: no direction
  };
  for (bool wizard : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << (wizard ? "wizard " : "shooter ") << c.velocity.x << "," << c.velocity.y);
      MakePlayerPoint(c.player);
      engine::Json shooter = {{"type", wizard ? "RangeEnemy" : "EnemyShooter"},
                              {"projectileTemplate", std::string("@") + kOrb},
                              {"firePoint", "#Gun"},
                              {"projectileSpeed", c.speed}};
      if (wizard) shooter["shootInterval"] = 100;
      engine::GameObject& gun = MakeJson({{"name", "Gun"}, {"components", {shooter}}}, c.firePoint);
      if (!wizard) {
        Frames(1);
        gun.GetComponent<EnemyShooter>()->Invoke("Shoot", 0);  // as its animation would
      }
      Frames(2);
      engine::GameObject* shot = nullptr;
      for (engine::GameObject* o : world().roots())
        if (o->name == OrbName()) shot = o;
      ASSERT_NE(shot, nullptr);
      Vec2 v = shot->GetComponent<engine::Rigidbody2D>()->velocity();
      EXPECT_NEAR(v.x, c.velocity.x, 1e-4f);
      EXPECT_NEAR(v.y, c.velocity.y, 1e-4f);
      EXPECT_NEAR(shot->transform().rotation().ZAngle(), c.degrees, 0.01f);
      world().ClearScene();
      Frames(1);
    }
  }
}

TEST_F(EnemyShotsTest, ShooterWithoutAPlayerDoesNothing) {
  auto& s = MakeWith<EnemyShooter>(R"({"name": "Gun", "components": [{"type": "EnemyShooter",
      "projectileTemplate": "@templates/shots/enemy_orb.json", "firePoint": "#Gun"}]})");
  Frames(1);
  s.Invoke("Shoot", 0);
  Frames(2);
  EXPECT_EQ(CountNamed(OrbName()), 0);
}

TEST_F(EnemyShotsTest, WhatAShotTouches) {
  struct Case { const char* tag; int cost; bool burst; };
  const Case cases[] = {{"Throne", 2, true}, {"Base", 0, true}, {"Enemy", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    GameManager& gm = Battle(50);
    AudioManager& audio = Audio();
    MakeJson({{"name", "Target"}, {"tag", c.tag},
              {"components", engine::Json::parse(R"([{"type": "BoxCollider2D", "size": [1, 3]}])")}},
             Vec3{-4, 0, 0});
    engine::GameObject& shot = world().Clone(Orb({{"damage", 2}}), {0, 0, 0}, engine::Quat{});
    shot.GetComponent<engine::Rigidbody2D>()->SetVelocity({-10, 0});
    engine::ObjectRef shotRef = shot;
    engine::ObjectRef burst = shot.GetComponent<EnemyProjectile>()->hiteffect;
    Seconds(0.5f);  // it has reached the target (x = -3.5) by 0.35 s
    EXPECT_EQ(gm.playerHealth, 50 - c.cost);
    EXPECT_EQ(Logged("Player hit!"), c.cost > 0);
    EXPECT_EQ(audio.flyingHit->playCount(), c.cost > 0 ? 1 : 0);
    EXPECT_EQ(static_cast<bool>(shotRef), !c.burst);
    if (c.burst) {
      ASSERT_TRUE(burst);
      EXPECT_TRUE(burst->activeInHierarchy());
      EXPECT_NEAR(burst->transform().position().x, -3.5f, 0.25f);
      Seconds(0.3f);
      EXPECT_FALSE(burst);
    } else {
      EXPECT_LT(shotRef->transform().position().x, -4.5f);  // flew on through
      EXPECT_FALSE(burst->activeSelf());
    }
    world().ClearScene();
    log_.clear();
    Frames(1);
  }
}

TEST_F(EnemyShotsTest, AShotThatTouchesNothingGoesAfterItsLifeTime) {
  engine::GameObject& templ = Orb({{"lifeTime", 5}});
  engine::GameObject& shot = world().Clone(templ, {0, 0, 0}, engine::Quat{});
  shot.GetComponent<engine::Rigidbody2D>()->SetVelocity({1, 0});
  engine::ObjectRef ref = shot;
  Seconds(4.9f);
  EXPECT_TRUE(ref);
  Seconds(0.2f);
  EXPECT_FALSE(ref);
}

}  // namespace
