// Enemy scaling over randomized wins.
#include "Assets/Scripts/EnemyUpgrades.h"
#include "GameFixture.h"

using namespace game;
using engine::Prefs;

namespace {

// Calls UpdateHealth once per win and reads back what it leaves in Prefs: a counter per enemy
// kind, the turn in "itratorForUpgrade" and "WaveMultiplier". GetHealth is then checked against
// those counters by numeric id. All of this state is shared through Prefs, so the tests set keys
// directly to start from any point of the cycle.
class EnemyUpgradesTest : public GameFixture {
 protected:
  EnemyUpgrades& Make() {
    return MakeWith<EnemyUpgrades>(R"({"name": "EnemyUpgrades", "components": [{"type": "EnemyUpgrades"}]})");
  }
};

TEST_F(EnemyUpgradesTest, TwentyWinsFromAFreshInstall) {
  struct Row { int win; const char* key; int value; int itrator; float multiplier; };
  // Each kind takes two wins, and the turn moves on when its counter becomes even: win 1 leaves
  // MELEE_1 at 1 and turn 0, win 2 makes it 2 and the turn 1. Worm's second win (10) wraps the
  // turn to 0 and adds 1.5 to the multiplier, so win 20 gives 3.0.
  const Row rows[] = {
      {1, "MELEE_1", 1, 0, 0},   {2, "MELEE_1", 2, 1, 0},  {3, "MELEE_2", 1, 1, 0},  {4, "MELEE_2", 2, 2, 0},
      {5, "Wizard", 1, 2, 0},    {6, "Wizard", 2, 3, 0},   {7, "Flying", 1, 3, 0},   {8, "Flying", 2, 4, 0},
      {9, "Worm", 1, 4, 0},      {10, "Worm", 2, 0, 1.5f}, {11, "MELEE_1", 3, 0, 1.5f}, {12, "MELEE_1", 4, 1, 1.5f},
      {13, "MELEE_2", 3, 1, 1.5f}, {14, "MELEE_2", 4, 2, 1.5f}, {15, "Wizard", 3, 2, 1.5f}, {16, "Wizard", 4, 3, 1.5f},
      {17, "Flying", 3, 3, 1.5f}, {18, "Flying", 4, 4, 1.5f}, {19, "Worm", 3, 4, 1.5f}, {20, "Worm", 4, 0, 3.0f},
  };
  EnemyUpgrades& up = Make();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.win);
    up.UpdateHealth();
    EXPECT_EQ(Prefs::GetInt(r.key), r.value);
    EXPECT_EQ(Prefs::GetInt("itratorForUpgrade"), r.itrator);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("WaveMultiplier"), r.multiplier);
  }
  for (int id = 0; id < 5; ++id) EXPECT_EQ(up.GetHealth(id), 4) << id;
}

TEST_F(EnemyUpgradesTest, HealthBonusByKind) {
  EnemyUpgrades& up = Make();
  Prefs::SetInt("Flying", 4);
  Prefs::SetInt("MELEE_2", 2);
  EXPECT_EQ(up.GetHealth(3), 4);
  EXPECT_EQ(up.GetHealth(1), 2);
  EXPECT_EQ(up.GetHealth(0), 0);
  // Ids outside 0 to 4 give no bonus.
  EXPECT_EQ(up.GetHealth(7), 0);
  EXPECT_EQ(up.GetHealth(-1), 0);
}

TEST_F(EnemyUpgradesTest, StoredTurnsOutsideTheCycle) {
  EnemyUpgrades& up = Make();
  Prefs::SetInt("itratorForUpgrade", -3);  // stops scaling for good
  up.UpdateHealth();
  for (const char* k : {"MELEE_1", "MELEE_2", "Wizard", "Flying", "Worm"}) EXPECT_EQ(Prefs::GetInt(k), 0) << k;
  EXPECT_EQ(Prefs::GetInt("itratorForUpgrade"), -3);

  Prefs::SetInt("itratorForUpgrade", 7);  // acts as 2
  Prefs::SetInt("Wizard", 1);
  up.UpdateHealth();
  EXPECT_EQ(Prefs::GetInt("Wizard"), 2);
  // The turn is stored unwrapped: 7 % 5 picks Wizard, whose even count then moves 7 on to 8, not
  // to 3.
  EXPECT_EQ(Prefs::GetInt("itratorForUpgrade"), 8);
}

TEST_F(EnemyUpgradesTest, FirstLiveInstanceStays) {
  EnemyUpgrades& a = Make();
  Make();
  EXPECT_EQ(EnemyUpgrades::Instance.get(), &a);
}

}  // namespace
