// Enemies at the base zone (strikes, the wizard's standstill), the worm's patrol and its spit.
#include <cmath>

#include "Assets/Scripts/WormEnemy.h"
#include "EnemyFixture.h"

using namespace game;
using engine::Vec3;

namespace {

// Lets enemies walk into a base zone, or worms patrol without one, and derives timing from frame
// counts at 60 frames a second. For strikes, the player's health in the game manager is compared
// after each frame, so a drop marks a strike; for worms, the collider state tells standing from
// walking. The worm tests build on this class and control the shared random source where a chance
// stop would spoil the timing.
class EnemyMeleeTest : public EnemyFixture {
 protected:
  /// Runs frames until the enemy stops (at most `limit`); the frame count it took.
  int UntilStopped(Enemy& e, int limit = 600) {
    // The check comes before the step, so an enemy that already stands gives 0. The limit of 600
    // frames is 10 s.
    for (int i = 0; i < limit; ++i) {
      if (!e.isMoving) return i;
      Frames(1);
    }
    ADD_FAILURE() << "the enemy never reached the base";
    return limit;
  }
};

TEST_F(EnemyMeleeTest, StrikesTwiceAtContactThenEveryTwoSecondsUntilDeath) {
  GameManager& gm = Battle(100);
  AudioManager& audio = Audio();
  MakeBase({-2, 0, 0});
  Enemy& e = MakeEnemy({.health = 50, .speed = 2, .totalDamage = 3}, {1, 0, 0});
  UntilStopped(e);
  // Both contact strikes have landed by the time it has stopped: 100 - 2 * 3 = 94. They share a
  // single hit sound.
  EXPECT_EQ(gm.playerHealth, 94);
  EXPECT_EQ(audio.towerHit->playCount(), 1);
  EXPECT_TRUE(e.animator->IsInState("Attack"));  // its strike plays
  // Later strikes at 2 s and 4 s; killed at 5 s, it strikes no more.
  std::vector<int> strikeFrames;
  int health = gm.playerHealth;
  // 540 frames reach past 6 s and 8 s, when a living enemy would have struck again.
  for (int frame = 1; frame <= 540; ++frame) {
    if (frame == 300) e.GetHit(100, false);
    Frames(1);
    if (gm.playerHealth != health) {
      EXPECT_EQ(health - gm.playerHealth, 3) << frame;
      strikeFrames.push_back(frame);
      health = gm.playerHealth;
    }
  }
  ASSERT_EQ(strikeFrames.size(), 2u);
  EXPECT_NEAR(strikeFrames[0], 120, 1);
  EXPECT_NEAR(strikeFrames[1], 240, 1);
  EXPECT_EQ(audio.towerHit->playCount(), 3);
}

TEST_F(EnemyMeleeTest, WhatEntersTheZone) {
  struct Case { const char* what; const char* kind; bool ranged; const char* tag; bool stops; int healthAfter; };
  const Case cases[] = {
      {"melee", "ground", false, "Enemy", true, 92},
      {"wizard", "wizard", true, "Enemy", true, 100},
      {"untagged", "ground", false, "Untagged", false, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameManager& gm = Battle(100);
    MakeBase({-2, 0, 0});
    Enemy& e = MakeEnemy({.kind = c.kind, .speed = 2, .totalDamage = 4, .tag = c.tag}, {0, 0, 0});
    ASSERT_EQ(e.isRanged, c.ranged);
    // At speed 2 this is time for up to 3 units, enough to reach the zone, but less than the 2 s
    // between contact and the next strike. Melee health is therefore 100 - 2 * 4 = 92.
    Seconds(1.5f);
    EXPECT_EQ(e.isMoving, !c.stops);
    EXPECT_EQ(gm.playerHealth, c.healthAfter);
    Seconds(2);
    // At 3.5 s the strike due 2 s after contact has landed and the one due after 4 s cannot have:
    // 92 - 4 = 88.
    EXPECT_EQ(gm.playerHealth, c.ranged || !c.stops ? 100 : 88);
    world().ClearScene();
    Frames(1);
  }
}

class WormTest : public EnemyMeleeTest {
 protected:
  /// A seed whose first draw is far from a stop, so reseeding before each frame rules stops out.
  static uint64_t NoStopSeed() {
    for (uint64_t s = 1; s <= 1000; ++s) {
      engine::Random::Seed(s);
      // This draw uses up the first value, so a caller must seed again with the returned number to
      // get it back.
      if (engine::Random::Range(0.0f, 1.0f) > 0.5f) return s;
    }
    ADD_FAILURE() << "no seed of the first 1000 keeps the worm from stopping";
    return 1;
  }
  Enemy& MakeWorm(Vec3 pos) {
    Enemy& worm = MakeEnemy({.kind = "worm"}, pos);
    EXPECT_TRUE(worm.isWorm);
    return worm;
  }
};

TEST_F(WormTest, PatrolsToTheRightEndThenToTheLeftEndWithItsColliderOff) {
  Enemy& worm = MakeWorm({0, -0.81f, 0});
  uint64_t seed = NoStopSeed();
  // It turns once within 0.05 of an end, so the turning frames tell the timing.
  int atB = -1, atA = -1;
  float prevX = 0, maxX = -100, minX = 100;
  for (int frame = 1; frame <= 600 && atA < 0; ++frame) {
    engine::Random::Seed(seed);
    Frames(1);
    ASSERT_FALSE(worm.col->enabled()) << frame;
    Vec3 p = worm.transform().position();
    EXPECT_FLOAT_EQ(p.y, -0.81f);
    // A turn shows in the first frame that moves the other way, so the frame before it is the
    // turning one. The left end is looked for only after the right end was found.
    if (atB < 0 && p.x < prevX) atB = frame - 1;
    if (atB > 0 && atA < 0 && p.x > prevX) atA = frame - 1;
    maxX = std::max(maxX, p.x);
    minX = std::min(minX, p.x);
    prevX = p.x;
  }
  EXPECT_NEAR(maxX, 6.6f, 0.05f);
  EXPECT_NEAR(minX, -3.0f, 0.05f);
  // 6.6 / 2 = 3.3 s is 198 frames, and 9.6 / 2 = 4.8 s is 288.
  EXPECT_NEAR(atB, 198, 2);        // 6.6 units at 2 per second
  EXPECT_NEAR(atA - atB, 288, 3);  // then 9.6 units back
}

TEST_F(WormTest, StopsOnThePatrolLineForOneToThreeSecondsWithItsColliderOn) {
  Enemy& worm = MakeWorm({0, -0.81f, 0});
  Frames(1);
  int stops = 0, onFrames = 0;
  Vec3 last = worm.transform().position();
  for (int frame = 0; frame < 60 * 90; ++frame) {
    Frames(1);
    Vec3 p = worm.transform().position();
    bool on = worm.col->enabled();
    if (on) {
      EXPECT_EQ(p, last) << "a standing worm does not move";
      EXPECT_GE(p.x, -3 - 1e-4f);
      EXPECT_LE(p.x, 6.6f + 1e-4f);
      EXPECT_FLOAT_EQ(p.y, -0.81f);
      ++onFrames;
    } else if (onFrames > 0) {
      // A stop is measured when the collider goes off again, so one still running at the end of
      // the loop is not counted.
      ++stops;
      float seconds = onFrames / 60.0f;
      // The margin of 0.02 s is a little more than one frame.
      EXPECT_GE(seconds, worm.minStopTime - 0.02f);
      EXPECT_LE(seconds, worm.maxStopTime + 0.02f);
      onFrames = 0;
    }
    last = p;
  }
  EXPECT_GE(stops, 3);  // about one stop per 200 frames of walking
}

TEST_F(WormTest, SpitsOnceHoweverOftenTheAnimationCalls) {
  for (bool withPlayer : {true, false}) {
    SCOPED_TRACE(withPlayer);
    if (withPlayer) MakePlayerPoint({-6, 0, 0});
    Enemy& worm = MakeWorm({2, -0.81f, 0});
    auto* mouth = worm.transform().GetChild(0).gameObject().GetComponent<WormEnemy>();
    ASSERT_NE(mouth, nullptr);
    ASSERT_TRUE(worm.projectileTemplate && worm.firePoint);
    const std::string spit = worm.projectileTemplate->name;
    Frames(1);
    ASSERT_EQ(mouth->enemy.get(), &worm);
    Vec3 mouthAt = worm.firePoint->transform().position();
    mouth->Attack();
    // Counted with no frame in between: the spit is made inside the call.
    EXPECT_EQ(CountNamed(spit), withPlayer ? 1 : 0);
    for (engine::GameObject* o : world().roots()) {
      if (o->name != spit) continue;
      EXPECT_EQ(o->transform().position(), mouthAt);  // it leaves from the mouth
    }
    mouth->Attack();
    Frames(10);
    mouth->Attack();
    EXPECT_EQ(CountNamed(spit), withPlayer ? 1 : 0);
    // The flag is set only by a spit that was really made. Without a player the calls leave it
    // false.
    EXPECT_EQ(worm.hasShot, withPlayer);
    world().ClearScene();
    Frames(1);
  }
}

}  // namespace
