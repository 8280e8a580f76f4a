// Upgrades bought in the real menu, through its buttons, change what the real battle's shots deal.
#include "Assets/Scripts/Controller.h"
#include "Assets/Scripts/Enemy.h"
#include "Assets/Scripts/GameManager.h"
#include "Assets/Scripts/Projectile.h"
#include "tests/game/MenuFixture.h"
#include "platform/physics/Collider2D.h"

using namespace game;
using engine::Prefs;

namespace {

class UpgradesReachTheBattle : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    Prefs::SetInt("Tutorial", 1);
    Prefs::SetInt("MainTutorial", 3);
    Prefs::SetInt("levelNumber", 1);
  }
  /// Plays from the menu's Play button until the battle's first enemy walks on the field.
  Enemy& PlayUntilAnEnemy() {
    for (const char* panel : {"DeckPanel", "AbilityPanel", "SkillTreePanel"})
      if (UI(panel).activeSelf()) Tap(std::string(panel) + "/Panel/Close");
    Tap("Main/Play", 0);
    for (int f = 0; f < 600 && !FirstEnemy(); ++f) Frames(1, kFrame);
    EXPECT_EQ(scenes().currentIndex(), 2);
    Enemy* e = FirstEnemy();
    EXPECT_NE(e, nullptr);
    return *e;
  }
  Enemy* FirstEnemy() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return nullptr;
    for (auto& ref : gm->enemiesThisWave)
      if (engine::IsShown(ref))
        if (auto* e = ref->GetComponent<Enemy>(); e && !e->isDead && e->col && e->col->isActiveAndEnabled()) return e;
    return nullptr;
  }
  /// A shot of the bow's template, let go right on the enemy; the damage it dealt.
  float Strike(Enemy& enemy, const engine::ObjectRef& shotTemplate) {
    enemy.health = 1000;  // so that no shot kills it
    engine::Bounds b = enemy.col->bounds();
    world().Clone(*shotTemplate, {b.center.x, b.center.y, 0}, engine::Quat{});
    Frames(3, kFrame);
    return 1000 - enemy.health;
  }
};

TEST_F(UpgradesReachTheBattle, AnUpgradedCardsShotDealsItsNewStrength) {
  AllCharacterStats::Asset().Find(1)->cardsCollected = 10;
  Prefs::SetInt("coins", 100);
  const int attack = AllCharacterStats::Asset().Find(1)->attack;
  LoadMenu();
  Tap("Main/Features/Deck/Button");
  Tap(*Entry(1).activeButton);
  ASSERT_EQ(AllCharacterStats::Asset().Find(1)->currentLevel, 2);

  Enemy& enemy = PlayUntilAnEnemy();
  Controller& bow = *Controller::instance;
  // The bow's first card shot is the fire arrow of card 1.
  ASSERT_FALSE(bow.allProjectiles.empty());
  EXPECT_FLOAT_EQ(Strike(enemy, bow.allProjectiles[0]), static_cast<float>(attack + 1));
}

TEST_F(UpgradesReachTheBattle, TheSkillTreesAttackAddsToThePlainArrow) {
  Prefs::SetInt("coins", 250);
  LoadMenu();
  Tap("Main/Features/Skills/Button");
  for (int purchase = 0; purchase < 2; ++purchase) {  // Sharp Arrows twice: 100, then 150
    Tap("SkillTreePanel/Panel/Tree/Node1");
    Tap("SkillTreePanel/Panel/Popup/Upgrade");
  }
  ASSERT_EQ(Prefs::GetInt("SkillTree_Attack"), 2);
  ASSERT_EQ(Prefs::GetInt("coins"), 0);

  Enemy& enemy = PlayUntilAnEnemy();
  Controller& bow = *Controller::instance;
  auto* arrow = bow.projectileTemplate->GetComponent<Projectile>();
  ASSERT_NE(arrow, nullptr);
  EXPECT_FLOAT_EQ(Strike(enemy, bow.projectileTemplate), static_cast<float>(arrow->totalDamage + 2));
}

TEST_F(UpgradesReachTheBattle, HealthAndSpeedSkillsStrengthenTheBattle) {
  // Stone Walls once and Quick Hands twice: more health at the start, faster shots.
  Prefs::SetInt("coins", 1000);
  LoadMenu();
  Tap("Main/Features/Skills/Button");
  for (const char* node : {"Node3", "Node5", "Node5"}) {
    Tap(std::string("SkillTreePanel/Panel/Tree/") + node);
    Tap("SkillTreePanel/Panel/Popup/Upgrade");
  }
  ASSERT_EQ(Prefs::GetInt("SkillTree_HP"), 1);
  ASSERT_EQ(Prefs::GetInt("SkillTree_Speed"), 2);
  ASSERT_EQ(Prefs::GetInt("SkillTree_Attack"), 0);
  PlayUntilAnEnemy();
  GameManager& gm = *GameManager::Instance;
  ASSERT_GT(gm.healthPerUpgrade, 0);
  EXPECT_EQ(gm.playerHealth, gm.levels[gm.currentLevel]->playerHealth + gm.healthPerUpgrade);

  Controller& bow = *Controller::instance;
  ASSERT_GT(bow.speedPerUpgrade, 0);
  const engine::Vec2 drag{1.5f, 0.5f};
  engine::Vec2 upgraded = bow.LaunchVelocity(drag);
  Prefs::SetInt("SkillTree_Speed", 0);
  engine::Vec2 plain = bow.LaunchVelocity(drag);
  EXPECT_NEAR(upgraded.Length(), plain.Length() * (1 + 2 * bow.speedPerUpgrade), 1e-4f);
  EXPECT_NEAR(upgraded.x * plain.y - upgraded.y * plain.x, 0, 1e-4f) << "same direction";
}

}  // namespace
