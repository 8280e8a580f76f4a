// The player's shots in flight and on impact: damage, turning, first contact, the ground and
// enemies, card bursts with area damage, the heavy haptic and the tutorial's hook.
#include <cmath>

#include "Assets/Scripts/Projectile.h"
#include "Assets/Scripts/Shop.h"
#include "ShotFixture.h"
#include "platform/device/Haptics.h"
#include "platform/physics/FixedJoint2D.h"

using namespace game;
using engine::GameObject;
using engine::Prefs;
using engine::Vec2;
using engine::Vec3;

namespace {

struct ShotSetup {
  bool card = false;  // carries a hit burst
  int id = 0;
  int damage = 5;
  bool multipleDamage = false;
  bool ability = false;
  float radius = 1.5f;
};

class ProjectileTest : public ShotFixture {
 protected:
  /// A shot in flight, as the bow leaves it: a small trigger circle on a body without gravity,
  /// so that it flies straight at its target; a card shot carries its burst.
  Projectile& MakeShot(Vec2 at, Vec2 velocity, ShotSetup setup = {}) {
    const char* name = setup.card ? "CardShot" : "Arrow";
    engine::Json projectile = {{"type", "Projectile"},           {"id", setup.id},
                               {"totalDamage", setup.damage},    {"multipleDamage", setup.multipleDamage},
                               {"isAbility", setup.ability},     {"radius", setup.radius},
                               {"layerMask", {"Enemies"}}};
    engine::Json shot = {{"name", name},
                         {"components", engine::Json::parse(R"([{"type": "Rigidbody2D", "gravityScale": 0},
                             {"type": "CircleCollider2D", "radius": 0.1, "isTrigger": true}])")}};
    if (setup.card) {
      projectile["hiteffect"] = std::string("#") + name + "/Burst";
      shot["children"] = engine::Json::array({Effect("Burst")});
    }
    shot["components"].push_back(projectile);
    Projectile& p = *MakeJson(shot, Vec3{at.x, at.y, 0}).GetComponent<Projectile>();
    p.GetComponent<engine::Rigidbody2D>()->SetVelocity(velocity);
    return p;
  }

  /// Runs frames until the shot has made its contact; false if it never does.
  bool UntilContact(Projectile& p, int maxFrames = 120) {
    for (int i = 0; i < maxFrames; ++i) {
      Frames(1);
      if (!p.isMoving) return true;
    }
    return false;
  }

  static float Damage(const RecordingEnemy& e) {
    float sum = 0;
    for (auto& h : e.hits) sum += h.damage;
    return sum;
  }
};

TEST_F(ProjectileTest, DamageFromTheMatchingCardOrBasePlusSkillAttack) {
  Make(R"({"name": "Shop", "components": [{"type": "Shop"}]})");
  ASSERT_TRUE(Shop::Instance);
  CardData* fire = Shop::Instance->GetCardData(1);
  ASSERT_NE(fire, nullptr);
  fire->attack = 37;  // as after a few deck upgrades

  struct Case {
    int id;
    int base;
    int skillAttack;  // "SkillTree_Attack"; -1: never stored
    int expected;
  };
  const Case cases[] = {
      // The absent key first: a stored key stays stored.
      {1, 5, -1, 37},   // the card's attack replaces the base
      {999, 5, -1, 5},  // no such card: base + skill bonus
      {1, 5, 3, 37},    // the skill bonus does not add to a card's attack
      {999, 5, 3, 8},
      {0, 12, 4, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " " << c.skillAttack);
    if (c.skillAttack >= 0) Prefs::SetInt(Projectile::ATTACK, c.skillAttack);
    auto& enemy = MakeEnemy({0, 0});
    Projectile& p = MakeShot({-2, 0}, {10, 0}, {.id = c.id, .damage = c.base});
    EXPECT_EQ(p.totalDamage, c.base);  // settled on the first frame, not before
    ASSERT_TRUE(UntilContact(p));
    EXPECT_EQ(p.totalDamage, c.expected);
    EXPECT_TRUE(Logged("Total Damage = " + std::to_string(c.expected)));
    ASSERT_EQ(enemy.hits.size(), 1u);
    EXPECT_FLOAT_EQ(enemy.hits[0].damage, static_cast<float>(c.expected));
    Restart();
  }
}

TEST_F(ProjectileTest, PlainArrowOnTheGroundStaysASecondThenGoes) {
  MakeGround(-3);
  auto& bystander = MakeEnemy({0.9f, -2.4f});
  Projectile& p = MakeShot({0, 0}, {0, -10});
  engine::ObjectRef arrow = p.gameObject();
  ASSERT_TRUE(UntilContact(p));
  auto* body = arrow->GetComponent<engine::Rigidbody2D>();
  EXPECT_EQ(body->velocity(), Vec2(0, 0));
  EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints2D::FreezeAll);
  Vec3 at = arrow->transform().position();
  EXPECT_NEAR(at.y, -2.9f, 0.25f);

  Seconds(0.95f);  // after the contact
  ASSERT_TRUE(arrow);
  EXPECT_TRUE(arrow->activeInHierarchy());
  EXPECT_TRUE(arrow->transform().position() == at);  // frozen where it landed
  Seconds(0.1f);
  EXPECT_FALSE(arrow);
  EXPECT_EQ(AllPlays(), 0);
  EXPECT_TRUE(bystander.hits.empty());
  EXPECT_TRUE(engine::Haptics::Played().empty());
}

TEST_F(ProjectileTest, PlainArrowInAnEnemyIsHiddenParentedAndHurts) {
  auto& enemy = MakeEnemy({0, 0.5f});
  Projectile& p = MakeShot({-2, 0.5f}, {10, 0}, {.damage = 6});
  engine::ObjectRef arrow = p.gameObject();
  ASSERT_TRUE(UntilContact(p));
  EXPECT_FALSE(arrow->activeSelf());
  EXPECT_EQ(arrow->transform().parent(), &enemy.transform());
  ASSERT_EQ(enemy.hits.size(), 1u);
  EXPECT_FLOAT_EQ(enemy.hits[0].damage, 6.0f);
  EXPECT_FALSE(enemy.hits[0].yes);
  ASSERT_TRUE(p.joint);
  EXPECT_EQ(p.joint->connectedBody(), enemy.rb.get());

  // The enemy's own hit effect moves to where the arrow's tip met it: along the line of
  // centres, 0.9 of the arrow's bounds half-diagonal ahead of its centre.
  float tipX = arrow->transform().position().x + 0.9f * std::sqrt(0.02f);
  Vec3 fx = enemy.hitParticles->transform().localPosition();
  EXPECT_NEAR(fx.x, tipX, 1e-4f);
  EXPECT_NEAR(fx.y, 0.0f, 1e-5f);

  // The enemy walks on with the arrow in it; the arrow goes a second after the hit.
  Seconds(0.95f);  // after the hit
  EXPECT_TRUE(arrow);
  EXPECT_EQ(enemy.hits.size(), 1u);
  Seconds(0.1f);
  EXPECT_FALSE(arrow);
  EXPECT_EQ(AllPlays(), 0);
}

TEST_F(ProjectileTest, OnlyTheFirstContactCounts) {
  // Both targets touch the shot in its first step; contacts arrive in creation order.
  {
    auto& first = MakeEnemy({0, 0});
    auto& second = MakeEnemy({0.3f, 0});
    Projectile& p = MakeShot({0.1f, 0}, {1, 0}, {.card = true, .damage = 4});
    Frames(5);
    EXPECT_EQ(first.hits.size(), 1u);
    EXPECT_TRUE(second.hits.empty());
    EXPECT_FALSE(p.isMoving);
    EXPECT_EQ(Plays(&AudioManager::fireDeath), 0);  // it struck an enemy, not the ground
  }
  Restart();
  {
    MakeGround(0);
    auto& enemy = MakeEnemy({0, -0.2f});
    Projectile& p = MakeShot({0, 0}, {0, -1}, {.damage = 4});
    engine::ObjectRef arrow = p.gameObject();
    Frames(5);
    EXPECT_TRUE(enemy.hits.empty());
    EXPECT_TRUE(arrow->activeSelf());  // it stopped on the ground: not hidden in the enemy
    EXPECT_EQ(arrow->transform().parent(), nullptr);
  }
}

TEST_F(ProjectileTest, CardShotOnTheGroundBurstsAndDamagesAroundOnce) {
  MakeGround(-3);
  auto& near = MakeEnemy({1, -2.5f});
  auto& far = MakeEnemy({3.5f, -2.5f});
  auto& otherLayer = MakeEnemy({-0.8f, -2.5f}, false, 3);
  Projectile& p = MakeShot({0, 0}, {0, -10}, {.card = true, .damage = 9, .multipleDamage = true});
  engine::ObjectRef shot = p.gameObject();
  engine::Ref<engine::ParticleSystem> burst = p.hiteffect;
  ASSERT_TRUE(UntilContact(p));
  // The area pass ran in the frame handling right after the contact.
  ASSERT_EQ(near.hits.size(), 1u);
  EXPECT_FLOAT_EQ(near.hits[0].damage, 9.0f);
  EXPECT_TRUE(near.hits[0].yes);
  EXPECT_TRUE(far.hits.empty());
  EXPECT_TRUE(otherLayer.hits.empty());
  EXPECT_FALSE(p.isGrounded);
  EXPECT_TRUE(burst->isPlaying());
  EXPECT_EQ(burst->transform().parent(), nullptr);
  EXPECT_TRUE(burst->transform().rotation() == engine::Quat{});
  EXPECT_EQ(Plays(&AudioManager::fireDeath), 1);
  EXPECT_TRUE(engine::Haptics::Played().empty());

  Frames(5);
  EXPECT_EQ(near.hits.size(), 1u);
  Frames(7);  // 0.2 s after the contact
  EXPECT_TRUE(shot);
  Seconds(0.1f);
  EXPECT_FALSE(shot);
  EXPECT_TRUE(burst);  // the detached burst outlives its shot
}

TEST_F(ProjectileTest, CardShotInAnEnemyHitsDirectlyAndByTheArea) {
  struct Case {
    bool multiple;
    size_t directHits;     // on the enemy struck
    size_t neighbourHits;  // on the one next to it
  };
  for (const Case& c : {Case{true, 2, 1}, Case{false, 1, 0}}) {
    SCOPED_TRACE(c.multiple);
    auto& struck = MakeEnemy({0, 0});
    auto& neighbour = MakeEnemy({1.2f, 0});
    auto& far = MakeEnemy({3, 0});
    Projectile& p = MakeShot({-2, 0}, {10, 0}, {.card = true, .damage = 7, .multipleDamage = c.multiple});
    engine::ObjectRef shot = p.gameObject();
    engine::Ref<engine::ParticleSystem> burst = p.hiteffect;
    ASSERT_TRUE(UntilContact(p));
    Frames(3);
    ASSERT_EQ(struck.hits.size(), c.directHits);
    for (auto& h : struck.hits) {
      EXPECT_FLOAT_EQ(h.damage, 7.0f);
      EXPECT_TRUE(h.yes);
    }
    EXPECT_EQ(neighbour.hits.size(), c.neighbourHits);
    EXPECT_TRUE(far.hits.empty());
    // A card shot is not hidden or parented; its burst plays where it struck.
    EXPECT_TRUE(shot->activeSelf());
    EXPECT_EQ(shot->transform().parent(), nullptr);
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_EQ(burst->transform().parent(), nullptr);
    EXPECT_EQ(Plays(&AudioManager::fireDeath), 0);
    Frames(12);  // 0.25 s after the contact
    EXPECT_TRUE(shot);
    Seconds(0.1f);
    EXPECT_FALSE(shot);
    Restart();
  }
}

TEST_F(ProjectileTest, AirShotAgainstAFlyingEnemyPlaysNoBurst) {
  struct Case {
    int id;
    bool flying;
    bool burst;
  };
  for (const Case& c : {Case{3, true, false}, Case{3, false, true}, Case{2, true, true}}) {
    SCOPED_TRACE(testing::Message() << "id " << c.id << " flying " << c.flying);
    auto& enemy = MakeEnemy({0, 2}, c.flying);
    Projectile& p = MakeShot({-2, 2}, {10, 0}, {.card = true, .id = c.id});
    engine::Ref<engine::ParticleSystem> burst = p.hiteffect;
    ASSERT_TRUE(UntilContact(p));
    EXPECT_EQ(enemy.hits.size(), 1u);  // damage in every case
    EXPECT_EQ(burst->isPlaying(), c.burst);
    EXPECT_EQ(burst->transform().parent() == nullptr, c.burst);
    EXPECT_TRUE(burst->transform().rotation() == engine::Quat{});
    Restart();
  }
}

TEST_F(ProjectileTest, AbilityShotsPlayTheHeavyHaptic) {
  struct Case {
    const char* name;
    bool card, ability, ground;
    bool haptic;
  };
  const Case cases[] = {
      {"ability on the ground", true, true, true, true},
      {"ability in an enemy", true, true, false, true},
      {"card on the ground", true, false, true, false},
      {"card in an enemy", true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.ground) MakeGround(-1);
    else MakeEnemy({0, 0});
    Projectile& p = c.ground ? MakeShot({0, 1}, {0, -10}, {.card = c.card, .ability = c.ability})
                             : MakeShot({-2, 0}, {10, 0}, {.card = c.card, .ability = c.ability});
    ASSERT_TRUE(UntilContact(p));
    Frames(2);
    std::vector<engine::HapticPattern> expected;
    if (c.haptic) expected.push_back(engine::HapticPattern::HeavyImpact);
    EXPECT_EQ(engine::Haptics::Played(), expected);
    Restart();
  }
}

TEST_F(ProjectileTest, ShotTurnsAlongItsFlight) {
  struct Case {
    int speed;
    bool enemyProjectile;
    float sign;  // of the turn against the flight angle; 0: no turn
  };
  for (const Case& c : {Case{1, false, 1}, Case{3, false, 1}, Case{-1, false, -1}, Case{1, true, 0}}) {
    SCOPED_TRACE(testing::Message() << c.speed << " " << c.enemyProjectile);
    Projectile& p = MakeShot({-5, 0}, {6, 6});
    p.GetComponent<engine::Rigidbody2D>()->SetGravityScale(1);
    p.speed = c.speed;
    p.enemyProjectile = c.enemyProjectile;
    Vec3 before = p.transform().position();
    for (int frame = 0; frame < 70; frame += 10) {
      Frames(10);
      Vec2 v = p.GetComponent<engine::Rigidbody2D>()->velocity();
      float expected = c.sign * std::atan2(v.y, v.x);
      float actual = p.transform().rotation().EulerAngles().z * 3.14159265f / 180;
      EXPECT_NEAR(std::cos(actual), std::cos(expected), 1e-3f) << frame;
      EXPECT_NEAR(std::sin(actual), std::sin(expected), 1e-3f) << frame;
    }
    // The flight itself is the physics' alone.
    EXPECT_GT(p.transform().position().x, before.x + 5);
    Restart();
  }
}

TEST_F(ProjectileTest, TutorialHookAfterACardShotLands) {
  struct Case {
    const char* name;
    int tutorialKey;
    bool card;
    bool step5Completed, step6Shown, step6Completed;
    bool onEnemy;
    int loads;
  };
  const Case cases[] = {
      {"card shot on the ground", 0, true, true, false, false, false, 1},
      {"card shot in an enemy", 0, true, true, false, false, true, 1},
      {"plain arrow", 0, false, true, false, false, false, 0},
      {"tutorial over", 1, true, true, false, false, false, 0},
      {"merge lesson showing", 0, true, true, true, false, false, 0},
      {"merge lesson done", 0, true, true, false, true, false, 0},
      {"before the card lesson", 0, true, false, false, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::SetInt("Tutorial", c.tutorialKey);
    RecordingTutorial& t = *tutorial;
    t.step5Completed = c.step5Completed;
    t.step6Completed = c.step6Completed;
    t.step6->SetActive(c.step6Shown);
    if (c.onEnemy) MakeEnemy({0, 0});
    else MakeGround(-1);
    Projectile& p = c.onEnemy ? MakeShot({-2, 0}, {10, 0}, {.card = c.card})
                              : MakeShot({0, 1}, {0, -10}, {.card = c.card});
    ASSERT_TRUE(UntilContact(p));
    Frames(2);
    EXPECT_EQ(t.step6Loads, c.loads);
    EXPECT_EQ(Logged("HEre"), c.loads > 0);
    Restart();
  }
}

}  // namespace
