// The enemy's life: first-frame set-up, walking and bobbing, drawing order, hits with the
// fading health display, the death and its drops.
#include <cmath>

#include "EnemyFixture.h"

using namespace game;
using engine::Prefs;
using engine::Vec3;

namespace {

// Each test builds an enemy from JSON through the fixture, steps the world by frames or seconds
// and reads the enemy's public fields back. The enemy does its first-frame set-up in the first
// Frames(1), so tests that deal damage step that frame before GetHit. Battle() supplies the game
// manager with its list of the current wave, and Prefs set beforehand choose level, tutorial state
// and health bonus. Cases share one world, so loops that change it destroy their enemy or clear
// the scene before the next round. Objects that may go during a test are held as ObjectRef, which
// tests false once its object is destroyed.
class EnemyTest : public EnemyFixture {};

TEST_F(EnemyTest, EveryKindIsTheEnemyItsFlagsSay) {
  struct Case { const char* kind; bool flying, spider, worm, ranged; };
  const Case cases[] = {{"ground", false, false, false, false}, {"cudgel", false, false, false, false},
                        {"flying", true, false, false, false},  {"spider", false, true, false, false},
                        {"worm", false, false, true, false},    {"wizard", false, false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // No frame is stepped in this test, so the flags and references checked here have to be in
    // place as soon as the enemy is built.
    Enemy& e = MakeEnemy({.kind = c.kind});
    EXPECT_EQ(e.isFlyingEnemy, c.flying);
    EXPECT_EQ(e.spoiderMon, c.spider);
    EXPECT_EQ(e.isWorm, c.worm);
    EXPECT_EQ(e.isRanged, c.ranged);
    EXPECT_EQ(e.gameObject().tag, "Enemy");
    EXPECT_EQ(static_cast<bool>(e.rangedEnemy), c.ranged);
    EXPECT_TRUE(e.enemyCharacter && e.healthData && e.gem && e.soulStone && e.deathParticle && e.hitParticles);
    // The animated body is the first child: the enemy finds its animator there.
    EXPECT_NE(e.transform().GetChild(0).gameObject().GetComponent<engine::Animator>(), nullptr);
  }
}

TEST_F(EnemyTest, SoulStonesInTheFirstLevelAlwaysLaterAboutHalf) {
  struct Case { int level; bool authored; int minDrops, maxDrops; };
  // An even draw over 200 enemies gives about 100 drops with a standard deviation near 7, so 70 to
  // 130 leaves more than four deviations on each side. An authored giveSoul must survive the draw,
  // hence exactly 200 in the last case.
  const Case cases[] = {{0, false, 200, 200}, {4, false, 70, 130}, {4, true, 200, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " authored " << c.authored);
    Prefs::SetInt("levelNumber", c.level);
    engine::Json scene = {{"objects", engine::Json::array()}};
    for (int i = 0; i < 200; ++i) scene["objects"].push_back(EnemyJson({.giveSoul = c.authored}, {0, i * 2.0f, 0}));
    LoadSceneJson(scene);
    Frames(1);
    int drops = 0, enemies = 0;
    for (engine::GameObject* o : world().roots())
      if (auto* e = o->GetComponent<Enemy>()) {
        // The flag adds as 0 or 1, so the sum counts the enemies that will drop a soul.
        drops += e->giveSoul;
        ++enemies;
      }
    EXPECT_EQ(enemies, 200);
    EXPECT_GE(drops, c.minDrops);
    EXPECT_LE(drops, c.maxDrops);
    world().ClearScene();
  }
}

TEST_F(EnemyTest, DeathShowsTheSoulStoneOnTheEnemyAndRemovesItAfterTwoSeconds) {
  GameManager& gm = Battle();
  Enemy& e = MakeEnemy();  // level 0: it will drop its soul
  // Death takes the enemy out of this list. The entry still there after the kill came with
  // Battle(), since the test adds just its own enemy.
  gm.enemiesThisWave.emplace_back(e.gameObject());
  Frames(1);
  // These are taken before the kill because e dangles once the enemy is destroyed, and its fields
  // can no longer be read then.
  engine::ObjectRef self = e.gameObject();
  engine::ObjectRef soul = e.soulStone;
  engine::ObjectRef deathFx = e.deathParticle->gameObject();
  // A default enemy has 10 health, so this hit kills it exactly. All the checks that follow run
  // without a frame in between: the whole death happens inside the call.
  e.GetHit(10, false);
  EXPECT_TRUE(e.isDead);
  EXPECT_FALSE(e.isMoving);
  EXPECT_FLOAT_EQ(e.health, 0);
  EXPECT_TRUE(soul->activeSelf());
  EXPECT_EQ(soul->transform().parent(), &e.transform());  // not detached: it flies from the enemy
  EXPECT_EQ(deathFx->transform().parent(), nullptr);
  EXPECT_TRUE(e.deathParticle->isPlaying());
  EXPECT_FALSE(e.col->enabled());
  EXPECT_FALSE(e.animator->enabled());
  EXPECT_FALSE(e.animator->gameObject().activeSelf());
  EXPECT_FALSE(e.healthData->activeSelf());
  EXPECT_FALSE(e.gem->activeSelf());
  ASSERT_EQ(gm.enemiesThisWave.size(), 1u);  // only the rest of the wave is left
  EXPECT_NE(gm.enemiesThisWave.front().get(), self.get());

  // The steps of 1.9 s and 0.2 s bracket the removal at 2 s. The soul stone is still a child of
  // the enemy, so it goes at the same moment.
  Seconds(1.9f);
  EXPECT_TRUE(self);
  Seconds(0.2f);
  EXPECT_FALSE(self);
  EXPECT_FALSE(soul);
  EXPECT_TRUE(deathFx);  // the effect belongs to the scene now
}

TEST_F(EnemyTest, FireStoneOnlyForCardKillsAfterTheTutorial) {
  struct Case { bool cardShot; int tutorial; bool fireStone; };
  // The stone needs both a card shot and a Tutorial value of exactly 1; the last case shows that a
  // later value such as 2 gives an ordinary death again.
  const Case cases[] = {{false, 1, false}, {true, 0, false}, {true, 1, true}, {true, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "card " << c.cardShot << " tutorial " << c.tutorial);
    // Written before the battle and the enemy are built, so the case holds whichever of them reads
    // it.
    Prefs::SetInt("Tutorial", c.tutorial);
    Battle();
    AudioManager& audio = Audio();
    Enemy& e = MakeEnemy();
    Frames(1);
    engine::ObjectRef gem = e.gem;
    e.GetHit(50, c.cardShot);
    EXPECT_EQ(gem->activeSelf(), c.fireStone);
    // A dropped stone is detached from the enemy. One that is not dropped stays hidden as its
    // child and is destroyed with it after 2 s.
    EXPECT_EQ(gem->transform().parent() == nullptr, c.fireStone);
    EXPECT_EQ(audio.fireDeath->playCount(), c.fireStone ? 1 : 0);
    // The two death sounds exclude each other, while the hit sound plays for either kind of kill.
    EXPECT_EQ(audio.enemyDeath->playCount(), c.fireStone ? 0 : 1);
    EXPECT_EQ(audio.hitSound->playCount(), 1);
    Seconds(2.1f);
    EXPECT_EQ(static_cast<bool>(gem), c.fireStone);  // a dropped stone outlives its enemy
    world().ClearScene();
    Frames(1);
  }
}

TEST_F(EnemyTest, HealthBonusRaisesHealthAndLabel) {
  struct Case { const char* kind; int enemyId; const char* key; int bonus; float base; float health; const char* label; };
  const Case cases[] = {
      {"flying", 3, "Flying", 4, 10, 14, "14"},
      {"ground", 0, "MELEE_1", 2, 10.5f, 12.5f, "12.5"},
      {"worm", 4, "Worm", 3, 7, 10, "10"},
      {"ground", 7, "MELEE_1", 5, 9, 9, "9"},  // no key of its own: no bonus
  };
  Upgrades();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.key);
    // Clears the bonus of the case before. MELEE_1 is stored twice: for id 0 the 2 counts, 10.5 +
    // 2 = 12.5, while for id 7 the stored 5 must leave the health at 9.
    Prefs::ResetForTests();
    Prefs::SetInt(c.key, c.bonus);
    // The kinds' own ids choose their bonus; the last case gives a ground enemy an unknown one.
    Enemy& e = MakeEnemy({.kind = c.kind, .health = c.base, .enemyId = c.enemyId == 7 ? 7 : -1});
    EXPECT_EQ(e.enemyId, c.enemyId);
    Frames(1);
    EXPECT_FLOAT_EQ(e.health, c.health);
    EXPECT_FLOAT_EQ(e.actualHealth, c.health);
    EXPECT_EQ(e.healthText->text, c.label);
    EXPECT_FLOAT_EQ(e.healthBar->fillAmount, 1);
    // A hit lowers the number with the bar.
    e.GetHit(1, false);
    // The label changes inside GetHit, with no frame needed: 12.5 becomes "11.5" and 14 becomes
    // "13".
    EXPECT_EQ(e.healthText->text, engine::ShortestDecimal(c.health - 1));
    world().Destroy(e.gameObject());
    Frames(1);
  }
}

TEST_F(EnemyTest, DamageDownToZeroKillsAndOverkillClampsToZero) {
  struct Case { float damage; bool dies; float left; };
  // 9.5 damage leaves 0.5 and the enemy lives; 30 stops at 0 instead of -20. A hit of 0 costs
  // nothing but still brings up the health display.
  const Case cases[] = {{10, true, 0}, {9.5f, false, 0.5f}, {30, true, 0}, {0, false, 10}};
  Battle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    Enemy& e = MakeEnemy();
    Frames(1);
    e.GetHit(c.damage, false);
    EXPECT_EQ(e.isDead, c.dies);
    EXPECT_EQ(e.isMoving, !c.dies);
    EXPECT_FLOAT_EQ(e.health, c.left);
    EXPECT_EQ(e.healthData->activeSelf(), !c.dies);
    // A killed enemy would otherwise stay for 2 s, into the next case.
    world().Destroy(e.gameObject());
    Frames(1);
  }
}

// With a fade of 1 s, alpha rises from 0 to 1 in the first second, holds for 2 s and falls back to
// 0 between 3 s and 4 s. The checks fall at 0.5, 1.25, 2.9, 3.5 and 4.1 s after the hit.
TEST_F(EnemyTest, OneHitFadesTheDisplayInHoldsAndOutAndLeavesItShownButTransparent) {
  Battle();
  Enemy& e = MakeEnemy({.fadeDuration = 1});  // a slow fade, so that its steps are seen
  ASSERT_FALSE(e.healthData->activeSelf());   // hidden until the first hit
  Frames(1);
  e.GetHit(2.5f, false);
  EXPECT_TRUE(e.healthData->activeSelf());
  EXPECT_TRUE(e.canvasGroup->interactable);
  EXPECT_TRUE(e.canvasGroup->blocksRaycasts);
  Seconds(0.5f);
  EXPECT_NEAR(e.canvasGroup->alpha, 0.5f, 0.04f);
  Seconds(0.75f);  // 1.25 s: faded in, bar moving to 7.5 / 10
  EXPECT_FLOAT_EQ(e.canvasGroup->alpha, 1);
  EXPECT_NEAR(e.healthBar->fillAmount, 0.75f, 1e-4f);
  Seconds(1.65f);  // 2.9 s: still held
  EXPECT_FLOAT_EQ(e.canvasGroup->alpha, 1);
  Seconds(0.6f);  // 3.5 s: halfway out
  EXPECT_NEAR(e.canvasGroup->alpha, 0.5f, 0.06f);
  // The group stays interactable during the fade out and is switched off only when the fade has
  // ended.
  EXPECT_TRUE(e.canvasGroup->interactable);
  Seconds(0.6f);  // 4.1 s: done
  EXPECT_FLOAT_EQ(e.canvasGroup->alpha, 0);
  EXPECT_FALSE(e.canvasGroup->interactable);
  EXPECT_FALSE(e.canvasGroup->blocksRaycasts);
  EXPECT_TRUE(e.healthData->activeSelf());
}

TEST_F(EnemyTest, ASecondHitRestartsTheFadeAndTheLastSequenceEndsTransparent) {
  Battle();
  Enemy& e = MakeEnemy({.health = 100, .fadeDuration = 1});
  Frames(1);
  e.GetHit(10, false);
  Seconds(1.5f);
  ASSERT_FLOAT_EQ(e.canvasGroup->alpha, 1);
  e.GetHit(10, false);  // 1.5 s after the first
  Frames(1);
  EXPECT_LT(e.canvasGroup->alpha, 0.1f);  // dips to transparent and fades in again
  Seconds(0.5f);
  EXPECT_NEAR(e.canvasGroup->alpha, 0.5f, 0.06f);
  // Left to itself, the first sequence would have been transparent by 4 s. The second began at 1.5
  // s, so alpha is still a little over one half here.
  Seconds(2.9f);  // 5 s: the second sequence fades out from 4.5 s to 5.5 s
  EXPECT_GT(e.canvasGroup->alpha, 0.3f);
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(e.canvasGroup->alpha, 0);
  EXPECT_FALSE(e.canvasGroup->interactable);
  EXPECT_NEAR(e.healthBar->fillAmount, 0.8f, 1e-4f);
}

TEST_F(EnemyTest, SetOrderByLane) {
  // A ground enemy drawn in three parts, front first: its body and two more pictures.
  auto threeParts = [this](bool character) -> Enemy& {
    engine::Json j = EnemyJson({.character = character});
    j["name"] = "Striped";
    j["children"] = engine::Json::parse(R"([
        {"name": "Stripe", "components": [{"type": "SpriteRenderer", "sortingOrder": 19}]},
        {"name": "Shadow", "components": [{"type": "SpriteRenderer", "sortingOrder": 18}]}])");
    // The paths begin with the name set above, so the two must change together. SetOrder counts
    // down along this list, which makes its sequence the drawing order.
    j["overrides"][0]["allSprites"] = {"#Striped/Body:SpriteRenderer", "#Striped/Stripe:SpriteRenderer",
                                       "#Striped/Shadow:SpriteRenderer"};
    return *MakeJson(j).GetComponent<Enemy>();
  };
  struct Case { int layer; int orders[3]; };
  // Lanes 0, 1 and 2 start at 27, 52 and 81. The numbers outside the lanes, 7 and -4, serve as the
  // first order themselves. Each further picture gets one less.
  const Case cases[] = {{0, {27, 26, 25}}, {1, {52, 51, 50}}, {2, {81, 80, 79}}, {7, {7, 6, 5}}, {-4, {-4, -5, -6}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layer);
    Enemy& e = threeParts(true);
    ASSERT_EQ(e.allSprites.size(), 3u);
    e.SetOrder(c.layer);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(e.allSprites[i]->sortingOrder, c.orders[i]) << i;
  }
  // Without the character flag SetOrder must change nothing; lane 2 would otherwise give 81, 80,
  // 79.
  Enemy& e = threeParts(false);
  int authored[3];
  for (int i = 0; i < 3; ++i) authored[i] = e.allSprites[i]->sortingOrder;
  e.SetOrder(2);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(e.allSprites[i]->sortingOrder, authored[i]) << i;
}

TEST_F(EnemyTest, GroundEnemyWalksLeftAtItsSpeed) {
  Enemy& e = MakeEnemy({.speed = 0.5f}, {4, -1, 0});
  Frames(1);
  // Read after the set-up frame, so that exactly 2 s of walking are measured: 2 * 0.5 = 1 unit.
  Vec3 start = e.transform().position();
  Seconds(2);
  EXPECT_NEAR(e.transform().position().x, start.x - 1.0f, 1e-3f);
  EXPECT_FLOAT_EQ(e.transform().position().y, -1);
  e.isMoving = false;
  Vec3 stopped = e.transform().position();
  Seconds(1);
  EXPECT_EQ(e.transform().position(), stopped);
}

TEST_F(EnemyTest, FlyingEnemyBobsAroundItsSpawnHeightAndStopsAtTheBase) {
  Battle();
  engine::GameObject& base = MakeBase({-2, 2, 0});
  Enemy& e = MakeEnemy({.kind = "flying", .speed = 1}, {3, 2, 0});
  ASSERT_TRUE(e.isFlyingEnemy);
  Frames(1);
  EXPECT_FLOAT_EQ(e.startY, 2);
  EXPECT_GE(e.flappingValue, 0.4f);
  EXPECT_LE(e.flappingValue, 0.9f);
  EXPECT_GE(e.noiseOffset, -5);
  EXPECT_LE(e.noiseOffset, 5);
  float lo = 1e9f, hi = -1e9f;
  // 190 frames are 3.17 s, just over pi. At speed 1 the enemy has then come from x = 3 to about
  // -0.2, still short of the base at -2.
  for (int i = 0; i < 190; ++i) {  // a bob period (pi s) before it reaches the zone
    Frames(1);
    ASSERT_TRUE(e.isMoving) << i;
    float y = e.transform().position().y;
    lo = std::min(lo, y);
    hi = std::max(hi, y);
  }
  // Both extremes are measured from the spawn height of 2. For a flappingValue of 0.4 the highest
  // point must lie between 2.34 and 2.451.
  EXPECT_LE(hi - 2, e.flappingValue + 0.051f);
  EXPECT_GE(hi - 2, e.flappingValue - 0.06f);
  EXPECT_GE(2 - lo, e.flappingValue - 0.06f);
  EXPECT_LE(2 - lo, e.flappingValue + 0.051f);

  Seconds(3);  // at the zone by now
  ASSERT_FALSE(e.isMoving);
  Vec3 stopped = e.transform().position();
  EXPECT_NEAR(stopped.x, StopX(e, base), 0.05f);  // its box meets the zone's edge
  Seconds(1);
  // Exact equality covers y too: the bobbing ends together with the flight.
  EXPECT_EQ(e.transform().position(), stopped);
}

}  // namespace
