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
  /// A shot template: a body without gravity, a small trigger circle, the hidden hit effect.
  engine::GameObject& ShotTemplate(bool withBody = true) {
    engine::GameObject& shot = world().CreateTemplateObject("Shot");
    if (withBody) {
      auto* rb = shot.AddComponent<engine::Rigidbody2D>();
      rb->SetGravityScale(0);
    }
    auto* circle = shot.AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(0.1f);
    circle->SetTrigger(true);
    auto* p = shot.AddComponent<EnemyProjectile>();
    engine::GameObject& fx = world().CreateTemplateObject("ShotBurst", &shot.transform());
    fx.SetActive(false);
    p->hiteffect = fx;
    return shot;
  }

  /// A wizard template whose fire point sits at its root, cloned and shown the way the
  /// spawner does it: cloned (shown for a moment), hidden, then shown at time 0.
  Enemy& Wizard(float waitTime, float interval, bool withShot = true) {
    EnemyOptions o;
    o.ranged = true;
    o.collider = false;
    o.health = 5;
    Enemy& templ = MakeEnemy(o, {}, true, "Wizard");
    auto* r = templ.gameObject().AddComponent<RangeEnemy>();
    r->waitTime = waitTime;
    r->shootInterval = interval;
    r->animator = templ.transform().GetChild(0).gameObject().GetComponent<engine::Animator>();
    r->firePoint = templ.gameObject();
    if (withShot) r->projectileTemplate = ShotTemplate();
    templ.rangedEnemy = r;
    engine::GameObject& clone = world().Clone(templ.gameObject());
    clone.SetActive(false);
    Frames(30);
    clone.SetActive(true);
    return *clone.GetComponent<Enemy>();
  }
};

TEST_F(EnemyShotsTest, WizardFiresAfterItsWaitThenEveryIntervalUntilItDies) {
  Battle();
  MakePlayerPoint({-6, 0, 0});
  Enemy& wizard = Wizard(1, 3);
  RangeEnemy& ranged = *wizard.rangedEnemy;
  engine::Ref<engine::Animator> body = ranged.animator;  // goes with the wizard 2 s after its death
  std::vector<int> shotFrames;
  int shots = 0;
  for (int frame = 1; frame <= 600; ++frame) {
    if (frame == 300) {  // killed at 5 s
      wizard.GetHit(10, false);
      EXPECT_TRUE(ranged.dead);
    }
    Frames(1);
    int now = CountNamed("Shot");  // shots go after their life time of 5 s
    if (now > shots) {
      EXPECT_EQ(now, shots + 1) << frame;
      ASSERT_TRUE(body) << frame;
      EXPECT_TRUE(body->GetTrigger("Hit")) << frame;
      body->ResetTrigger("Hit");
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
  Seconds(5);
  int warnings = 0;
  for (auto& l : log_)
    if (l.text == "Missing setup for shooting!") ++warnings;
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(CountNamed("Shot"), 0);
  EXPECT_TRUE(wizard.rangedEnemy->animator->GetTrigger("Hit"));  // the attack still played once
}

TEST_F(EnemyShotsTest, ShotTemplateWithoutABodyIsLoggedAndStaysWhereItWasMade) {
  Battle();
  MakePlayerPoint({-6, 0, 0});
  Enemy& wizard = Wizard(0.5f, 1, false);
  wizard.rangedEnemy->projectileTemplate = ShotTemplate(false);
  Seconds(1.6f);
  EXPECT_EQ(CountNamed("Shot"), 2);
  int errors = 0;
  for (auto& l : log_)
    if (l.level == engine::LogLevel::Error && l.text.find("Rigidbody2D") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 2);
  for (engine::GameObject* o : world().roots())
    if (o->name == "Shot") EXPECT_EQ(o->transform().position(), wizard.transform().position());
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
      engine::GameObject& shotTemplate = ShotTemplate();
      engine::GameObject& gun = world().CreateObject("Gun");
      gun.transform().SetPosition(c.firePoint);
      if (wizard) {
        auto* r = gun.AddComponent<RangeEnemy>();
        r->projectileTemplate = shotTemplate;
        r->firePoint = gun;
        r->projectileSpeed = c.speed;
        r->shootInterval = 100;
      } else {
        auto* s = gun.AddComponent<EnemyShooter>();
        s->projectileTemplate = shotTemplate;
        s->firePoint = gun;
        s->projectileSpeed = c.speed;
        Frames(1);
        s->Invoke("Shoot", 0);  // as its animation would
      }
      Frames(2);
      engine::GameObject* shot = nullptr;
      for (engine::GameObject* o : world().roots())
        if (o->name == "Shot") shot = o;
      ASSERT_NE(shot, nullptr);
      Vec2 v = shot->GetComponent<engine::Rigidbody2D>()->velocity();
      EXPECT_NEAR(v.x, c.velocity.x, 1e-4f);
      EXPECT_NEAR(v.y, c.velocity.y, 1e-4f);
      EXPECT_NEAR(shot->transform().rotation().ZAngle(), c.degrees, 0.01f);
      world().ClearScene();
      world().DestroyAll();
      Frames(1);
    }
  }
}

TEST_F(EnemyShotsTest, ShooterWithoutAPlayerDoesNothing) {
  engine::GameObject& gun = world().CreateObject("Gun");
  auto* s = gun.AddComponent<EnemyShooter>();
  s->projectileTemplate = ShotTemplate();
  s->firePoint = gun;
  Frames(1);
  s->Invoke("Shoot", 0);
  Frames(2);
  EXPECT_EQ(CountNamed("Shot"), 0);
}

TEST_F(EnemyShotsTest, WhatAShotTouches) {
  struct Case { const char* tag; int cost; bool burst; };
  const Case cases[] = {{"Throne", 2, true}, {"Base", 0, true}, {"Enemy", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    GameManager& gm = Battle(50);
    AudioManager& audio = Audio();
    engine::GameObject& target = world().CreateObject("Target");
    target.tag = c.tag;
    target.transform().SetPosition({-4, 0, 0});
    target.AddComponent<engine::BoxCollider2D>()->SetSize({1, 3});
    engine::GameObject& templ = ShotTemplate();
    templ.GetComponent<EnemyProjectile>()->damage = 2;
    engine::GameObject& shot = world().Clone(templ, {0, 0, 0}, engine::Quat{});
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
    world().DestroyAll();
    log_.clear();
    Frames(1);
  }
}

TEST_F(EnemyShotsTest, AShotThatTouchesNothingGoesAfterItsLifeTime) {
  engine::GameObject& templ = ShotTemplate();  // lifeTime 5
  engine::GameObject& shot = world().Clone(templ, {0, 0, 0}, engine::Quat{});
  shot.GetComponent<engine::Rigidbody2D>()->SetVelocity({1, 0});
  engine::ObjectRef ref = shot;
  Seconds(4.9f);
  EXPECT_TRUE(ref);
  Seconds(0.2f);
  EXPECT_FALSE(ref);
}

}  // namespace
