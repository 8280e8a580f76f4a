// The bot's hand and its skill levels, without a scene: the drag search against targets standing,
// walking and out of reach, the scatter of a shaky hand, and the skill file's checks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/BotAim.h"
#include "app/BotSkill.h"
#include "platform/data/Assets.h"

namespace {

using app::BowFeel;
using app::SeenEnemy;
using engine::Vec2;

// The battle's bow as authored: shots start left of the field, a full drag reaches across it.
BowFeel Bow() {
  // A full drag of 2.5 leaves at 2.6 × 2.5^1.8, about 13.5 units a second, which carries roughly
  // 19 units under this gravity. The field is therefore within reach, while a target at x = 60 is
  // not.
  BowFeel b;
  b.from = {-6.5f, 1.1f};
  b.gravity = {0, -9.81f};
  b.launchingForce = 2.6f;
  b.powerFactor = 1.8f;
  b.maxDrag = 2.5f;
  b.stopX = -5.5f;
  return b;
}

// Fields not set here keep SeenEnemy's defaults, so a test that needs a ranged enemy or a later
// first sight sets that itself.
SeenEnemy Enemy(Vec2 centre, Vec2 velocity) {
  SeenEnemy e;
  e.centre = centre;
  e.halfSize = {0.35f, 0.63f};
  e.velocity = velocity;
  e.hittable = true;
  return e;
}

// A drag points the way the shot flies, so a negative angle means shooting downward.
float Degrees(Vec2 v) { return std::atan2(v.y, v.x) * 180.0f / 3.14159265f; }

// Where the flight of `drag` is after `t` seconds.
Vec2 Flight(const BowFeel& b, Vec2 drag, float t) {
  // Dividing by the length leaves the direction, and the speed is launchingForce ×
  // length^powerFactor. A zero drag has no direction and would give NaN here.
  Vec2 v = drag * (std::pow(drag.Length(), b.powerFactor) * b.launchingForce / drag.Length());
  return b.from + v * t + b.gravity * (0.5f * t * t);
}

// The search's answer is checked against the closed-form flight above, not against its own
// arithmetic. In the third case the walker is at -5.35 when the 0.5 s delay ends and would pass
// -5.5 a sixth of a second later, so the drag has to aim at the stop line rather than beyond it.
TEST(BotAim, TheDragMeetsTheTargetWhereItWillBe) {
  struct Case {
    const char* name;
    Vec2 centre, velocity;
    float lead, lowest, delay;
    bool found;
    // The x is what gets compared; NAN skips the comparison where the meeting point depends on the
    // flight time the search picks.
    Vec2 meets;  // where the target is when the flight reaches it
  } cases[] = {
      {"standing far out", {6, -0.5f}, {0, 0}, 1, -10, 0, true, {6, -0.5f}},
      {"walking, fully led", {8, -0.56f}, {-0.9f, 0}, 1, -10, 0.15f, true, {NAN, -0.56f}},
      {"walking into the base meanwhile", {-4.9f, -0.5f}, {-0.9f, 0}, 1, -75, 0.5f, true, {-5.5f, -0.5f}},
      {"flying high, rising", {3, 3.5f}, {-1.1f, 0.4f}, 1, -10, 0.2f, true, {NAN, NAN}},
      {"out of every reach", {60, 0}, {0, 0}, 1, -75, 0, false, {}},
  };
  BowFeel bow = Bow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vec2 drag;
    // Starts negative so that a search reporting success without setting the time fails the check
    // below.
    float flight = -1;
    bool found = app::FindDrag(bow, Enemy(c.centre, c.velocity), c.lead, c.lowest, 80, c.delay, drag, flight);
    ASSERT_EQ(found, c.found);
    if (!found) continue;
    EXPECT_GT(flight, 0);
    EXPECT_LE(drag.Length(), bow.maxDrag + 1e-4f);
    // The target as it moves, stopping at the base; the arrow must be inside its body then.
    Vec2 target = c.centre + c.velocity * (c.delay + flight);
    // Walkers halt at the base, so the expected position is held there just as the search has to
    // hold it.
    if (c.velocity.x < 0 && target.x < bow.stopX) target.x = bow.stopX;
    if (!std::isnan(c.meets.x)) {
      EXPECT_NEAR(target.x, c.meets.x, 1e-3f);
    }
    Vec2 arrow = Flight(bow, drag, flight);
    EXPECT_NEAR(arrow.x, target.x, 0.05f);
    // The allowance is about 0.43, less than the half height of 0.63, so a passing arrow is inside
    // the body and not at its edge.
    EXPECT_NEAR(arrow.y, target.y, 0.6f * 0.63f + 0.05f);
  }
}

// The target lies 1.3 right of and 1.6 below the bow, about 51 degrees down in a straight line. A
// hand that may not aim that low has to let a slow shot fall onto it. The limits come from the
// authored skill levels, so changing those can change this test.
TEST(BotAim, TheExpertShootsStraightDownAtTheBaseWhereOthersOnlyDropASoftShot) {
  std::string error;
  app::BotSkill casual, expert;
  ASSERT_TRUE(app::LoadBotSkill("casual", casual, error)) << error;
  ASSERT_TRUE(app::LoadBotSkill("expert", expert, error)) << error;
  BowFeel bow = Bow();
  SeenEnemy atBase = Enemy({-5.2f, -0.5f}, {0, 0});
  Vec2 down, soft;
  float downFlight = 0, softFlight = 0;
  ASSERT_TRUE(app::FindDrag(bow, atBase, 1, expert.lowestAngleDegrees, 80, 0, down, downFlight));
  EXPECT_LT(Degrees(down), -20);
  ASSERT_TRUE(app::FindDrag(bow, atBase, 1, casual.lowestAngleDegrees, 80, 0, soft, softFlight));
  EXPECT_GE(Degrees(soft), casual.lowestAngleDegrees - 1e-3f);
  EXPECT_GT(softFlight, downFlight) << "a slow drop takes longer (and forgives less)";
}

TEST(BotAim, AHandThatLeavesTheBaseAloneShootsTheNearestStillComing) {
  app::BotSkill skill;
  skill.reactionSeconds = 0;
  skill.shootsAtTheBase = false;
  std::vector<SeenEnemy> seen = {Enemy({-5.2f, -0.5f}, {0, 0}), Enemy({4, -0.5f}, {-0.9f, 0}),
                                 Enemy({-4.5f, -0.5f}, {-0.9f, 0})};  // at the base; coming; about to arrive
  auto order = app::TargetOrder(seen, skill, 10, -5.5f);
  ASSERT_EQ(order.size(), 2u);
  // The order holds pointers into `seen`, so the vector must not grow or be copied while an order
  // is in use.
  EXPECT_EQ(order[0], &seen[2]);
  skill.shootsAtTheBase = true;
  order = app::TargetOrder(seen, skill, 10, -5.5f);
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], &seen[0]);
}

TEST(BotAim, EnemiesComeIntoTheOrderOnlyAfterTheReactionTime) {
  app::BotSkill skill;
  skill.reactionSeconds = 0.5f;
  skill.wizardsFirst = true;
  std::vector<SeenEnemy> seen = {Enemy({5, -0.5f}, {-0.9f, 0}), Enemy({7, -0.5f}, {-0.6f, 0}),
                                 Enemy({2, -0.5f}, {-0.9f, 0})};
  seen[1].ranged = true;
  seen[2].firstSeen = 9.8;  // only just come into view
  // At time 10 the third enemy has been in view for 0.2 s, short of the 0.5 s reaction time, so
  // two remain.
  auto order = app::TargetOrder(seen, skill, 10, -5.5f);
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0], &seen[1]) << "the wizard first";
  EXPECT_EQ(order[1], &seen[0]);
  seen[1].hittable = false;
  // By 10.4 the late enemy has been seen for 0.6 s and joins, while the wizard drops out as not
  // hittable: still two, but a different pair.
  EXPECT_EQ(app::TargetOrder(seen, skill, 10.4, -5.5f).size(), 2u);
}

// The spider needs 3 / 1.4, about 2.1 s, which is inside the 4 s of urgency. The plain walker
// needs about 12.8 s and the wizard about 20.8 s, so those two are not urgent and wizardsFirst
// puts the wizard ahead although it would arrive later.
TEST(BotAim, AnEnemyAboutToStrikeTheBaseComesBeforeTheWizards) {
  app::BotSkill skill;
  skill.reactionSeconds = 0;
  skill.wizardsFirst = true;
  skill.urgentSeconds = 4;
  std::vector<SeenEnemy> seen = {Enemy({6, -0.5f}, {-0.9f, 0}), Enemy({7, -0.5f}, {-0.6f, 0}),
                                 Enemy({-2.5f, -0.5f}, {-1.4f, 0}), Enemy({-5.3f, -0.5f}, {0, 0})};
  seen[1].ranged = true;  // a wizard far out; a spider 2 s from the base; one striking it
  auto order = app::TargetOrder(seen, skill, 10, -5.5f);
  ASSERT_EQ(order.size(), 4u);
  EXPECT_EQ(order[0], &seen[3]);
  EXPECT_EQ(order[1], &seen[2]);
  EXPECT_EQ(order[2], &seen[1]);
  EXPECT_EQ(order[3], &seen[0]);
}

TEST(BotAim, LeadingAWalkerAimsAheadOfWhereItIsSeen) {
  BowFeel bow = Bow();
  SeenEnemy walker = Enemy({8, -0.56f}, {-0.9f, 0});
  Vec2 led, notLed;
  float a = 0, b = 0;
  ASSERT_TRUE(app::FindDrag(bow, walker, 1, -10, 80, 0.3f, led, a));
  ASSERT_TRUE(app::FindDrag(bow, walker, 0, -10, 80, 0.3f, notLed, b));
  // Aiming at a nearer point takes less flight.
  EXPECT_LT(a, b);
  // Covering some 14 units takes about a second even at full drag. With the 0.3 s delay the walker
  // moves more than one unit meanwhile, so a gap of 0.5 leaves room.
  EXPECT_LT(Flight(bow, led, a).x, Flight(bow, notLed, b).x - 0.5f);
}

// The errors are made far larger than the bow allows, so the limits are really tested. This drag
// points about 22 degrees up, and a turn of more than 68 degrees upward would send it backward if
// nothing held it.
TEST(BotAim, AShakyHandScattersTheDragButNeverOutOfTheBow) {
  app::BotSkill shaky;
  shaky.angleErrorDegrees = 30;
  shaky.pullError = 0.9f;
  app::BotRandom random(5);
  Vec2 drag{2.0f, 0.8f};
  // A default AimError stands for a steady hand and must leave the drag as it was.
  EXPECT_NEAR(app::Scatter(drag, app::AimError{}, 2.5f).x, drag.x, 1e-5f);
  EXPECT_NEAR(app::Scatter(drag, app::AimError{}, 2.5f).y, drag.y, 1e-5f);
  // Without this, a Scatter that ignored the error would pass every limit in the loop.
  bool changed = false;
  for (int i = 0; i < 500; ++i) {
    Vec2 d = app::Scatter(drag, app::AimError::Draw(shaky, random), 2.5f);
    EXPECT_GE(d.Length(), 0.3f - 1e-4f);
    EXPECT_LE(d.Length(), 2.5f + 1e-4f);
    EXPECT_GT(d.x, 0);  // a drag forward of the bow would keep the last aim
    changed = changed || std::fabs(d.y - drag.y) > 0.05f;
  }
  EXPECT_TRUE(changed);
  // The same seed, the same hand.
  app::BotRandom a(42), b(42), c(43);
  double first = a.Gaussian();
  EXPECT_EQ(first, b.Gaussian());
  EXPECT_NE(first, c.Gaussian());
}

TEST(BotSkillFile, TheAuthoredLevelsLoadAndGrowInSkill) {
  std::string error;
  std::vector<std::string> names = app::BotSkillNames(error);
  ASSERT_EQ(names, (std::vector<std::string>{"novice", "casual", "expert"})) << error;
  app::BotSkill novice, casual, expert;
  ASSERT_TRUE(app::LoadBotSkill("novice", novice, error)) << error;
  ASSERT_TRUE(app::LoadBotSkill("casual", casual, error)) << error;
  ASSERT_TRUE(app::LoadBotSkill("expert", expert, error)) << error;
  // Neighbouring levels are compared, so the order novice, casual, expert follows from the two
  // pairs.
  for (auto [worse, better] : {std::pair{&novice, &casual}, std::pair{&casual, &expert}}) {
    EXPECT_GT(worse->reactionSeconds, better->reactionSeconds);
    // The two times are compared as a sum, so one of them alone may be longer for the better
    // level.
    EXPECT_GT(worse->shotSeconds + worse->drawSeconds, better->shotSeconds + better->drawSeconds);
    EXPECT_GT(worse->angleErrorDegrees, better->angleErrorDegrees);
    EXPECT_GT(worse->pullError, better->pullError);
    // Equal lead is accepted, unlike the strict comparisons above.
    EXPECT_LE(worse->leadFraction, better->leadFraction);
  }
  EXPECT_TRUE(expert.wizardsFirst);
  EXPECT_LT(expert.lowestAngleDegrees, -30);
  EXPECT_GE(novice.lowestAngleDegrees, -10);
}

TEST(BotSkillFile, AMistakeInTheFileIsNamedWithItsPlace) {
  // The process id keeps test processes running at the same time out of each other's folder.
  std::filesystem::path root = std::filesystem::temp_directory_path() / ("throne-botskill-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "bot");
  // The asset root is shared by the whole process and is put back at the end. Use EXPECT rather
  // than ASSERT in between: an early return would leave later tests loading from the temporary
  // folder.
  std::string saved = engine::Assets::Root();
  engine::Assets::SetRoot(root.string());
  // The fields stand without their braces so that cases can add to them or cut them at a named
  // key. The cuts rely on this order: reactionSeconds before drawSeconds, and everything from
  // leadFraction on kept together.
  const std::string good = R"("reactionSeconds": 1, "drawSeconds": 0.3, "shotSeconds": 1, "angleErrorDegrees": 2,
      "pullError": 0.05, "leadFraction": 0.5, "lowestAngleDegrees": -10, "wizardsFirst": false, "usesCards": true,
      "inFlightPerTarget": 0, "shootsAtTheBase": false, "urgentSeconds": 0)";
  struct Case {
    std::string file;
    // Text the error must contain; empty means the file must load.
    const char* says;
  } cases[] = {
      {"{\"skills\": {\"a\": {" + good + "}}}", ""},
      {"not json", "expected an object with \"skills\""},
      {"{\"skills\": {\"a\": {" + good + ", \"aim\": 1}}}", "/skills/a/aim: unknown field"},
      {"{\"skills\": {\"a\": {" + good.substr(0, good.find("\"drawSeconds\"")) + "\"shotSeconds\": 1}}}",
       "/skills/a/drawSeconds: missing or not a number"},
      {"{\"skills\": {\"a\": {" + std::string(R"("pullError": 2, )") + good.substr(good.find("\"leadFraction\"")) +
           ", \"reactionSeconds\": 1, \"drawSeconds\": 0.3, \"shotSeconds\": 1, \"angleErrorDegrees\": 2}}}",
       "/skills/a/pullError: 2.000000 is outside 0.000000..1.000000"},
      {"{\"skills\": {\"b\": {" + good + "}}}", "no skill level 'a' (there are b)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The unnamed stream closes at the end of the statement, so the whole file is on disk before
    // it is loaded. Each round overwrites the same path.
    std::ofstream(root / "bot/skills.json") << c.file;
    app::BotSkill s;
    std::string error;
    bool ok = app::LoadBotSkill("a", s, error);
    EXPECT_EQ(ok, std::string(c.says).empty());
    if (!ok) {
      EXPECT_NE(error.find(c.says), std::string::npos) << error;
      EXPECT_NE(error.find("bot/skills.json"), std::string::npos) << error;
    }
  }
  engine::Assets::SetRoot(saved);
  std::filesystem::remove_all(root);
}

}  // namespace
