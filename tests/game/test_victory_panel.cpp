// The authored battle's victory panel shows exactly what a win pays, and the speed button the
// speed the battle runs at.
#include "Assets/Scripts/GameManager.h"
#include "GameFixture.h"
#include "platform/core/Layers.h"
#include "platform/data/SceneManager.h"
#include "platform/ui/Button.h"

using namespace game;
using engine::Prefs;

namespace {

// Runs the authored battle scene and compares what the player sees with what the game state holds.
// A test sets its Prefs first, loads the battle through LoadBattle, then drives the GameManager it
// gets back and reads panel texts, sprites and the time scale.
class VictoryPanelTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Prefs::SetInt("Tutorial", 1);
  }
  GameManager& LoadBattle() {
    std::vector<std::string> errors;
    EXPECT_TRUE(world().Get<engine::SceneManager>().LoadNow("scenes/battle.json", errors));
    Frames(1);
    return *GameManager::Instance;
  }
  static std::string Text(const engine::Ref<engine::ui::Text>& t) { return t ? t->text : "<none>"; }
  static std::string NameOn(const engine::ObjectRef& picture) {
    engine::Transform* name = picture->transform().Find("Name");
    auto* t = name ? name->gameObject().GetComponent<engine::ui::Text>() : nullptr;
    return t ? t->text : "<none>";
  }
  int Collected(int id) { return AllCharacterStats::Asset().Find(id)->cardsCollected; }
};

TEST_F(VictoryPanelTest, ThePanelShowsWhatTheWinPays) {
  struct Case {
    int levelNumber;
    const char* coins;
    bool shown[4];          // common, rare, epic, legend
    const char* counts[4];  // as paid into cards 1, 2, 3 and 4
  };
  const Case cases[] = {
      {0, "+500", {true, false, false, true}, {"x10", "x0", "x0", "x10"}},
      {1, "+100", {true, true, true, false}, {"x4", "x4", "x2", "x0"}},
      {7, "+100", {true, true, true, false}, {"x4", "x4", "x2", "x0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.levelNumber);
    // Set before the scene loads, so the battle starts with this level number already in Prefs.
    Prefs::SetInt("levelNumber", c.levelNumber);
    // A known start makes the payout a difference: for level 0 the coins must end at 540, and 540
    // - 40 gives the "+500" of the label.
    Prefs::SetInt("coins", 40);
    GameManager& gm = LoadBattle();
    int before[4];
    // Only the gain counts, so the totals are noted before the win. Card id 1 goes to index 0, in
    // the order common, rare, epic, legend.
    for (int id = 1; id <= 4; ++id) before[id - 1] = Collected(id);
    gm.LevelComplete();
    Frames(80);
    ASSERT_TRUE(engine::IsShown(gm.levelCompletePanel));
    EXPECT_EQ(Text(gm.rewardCoins), c.coins);
    EXPECT_EQ("+" + std::to_string(Prefs::GetInt("coins") - 40), c.coins);
    const engine::ObjectRef pictures[] = {gm.commonCard, gm.rareCard, gm.epicCard, gm.legendCard};
    const engine::Ref<engine::ui::Text> counts[] = {gm.common, gm.rare, gm.epic, gm.legend};
    const char* names[] = {"Fire Arrow", "Wind Arrow", "Boulder Shot", "Fireball"};
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(names[i]);
      EXPECT_EQ(engine::IsShown(pictures[i]), c.shown[i]);
      // The count text is compared for hidden pictures too: on level 1 the legend card is not
      // shown, yet its text must read "x0".
      EXPECT_EQ(Text(counts[i]), c.counts[i]);
      // Each picture's count is what its card was paid.
      EXPECT_EQ("x" + std::to_string(Collected(i + 1) - before[i]), c.counts[i]);
      EXPECT_EQ(NameOn(pictures[i]), names[i]);
    }
  }
}

TEST_F(VictoryPanelTest, TheSpeedButtonShowsTheSpeedTheBattleRunsAt) {
  GameManager& gm = LoadBattle();
  const engine::Sprite* normal = gm.oneXspeed;
  const engine::Sprite* raised = gm.onePointTwoXspeed;
  // With one and the same sprite for both speeds, the sprite checks below could not tell them
  // apart.
  ASSERT_NE(normal, raised);
  EXPECT_EQ(gm.speedButton->sprite, normal);
  gm.ChangeSpeed();
  EXPECT_FLOAT_EQ(world().time().timeScale, 1.25f);
  EXPECT_EQ(gm.speedButton->sprite, raised);
  for (int round = 0; round < 2; ++round) {  // twice: a second pause and resume changes nothing more
    gm.PauseButton(0);
    EXPECT_FLOAT_EQ(world().time().timeScale, 0.0f);
    gm.PauseButton(1);
    // Resuming returns to 1.0 and not to the raised 1.25 in force before the first pause, so the
    // button has to fall back to the normal sprite as well.
    EXPECT_FLOAT_EQ(world().time().timeScale, 1.0f);
    EXPECT_EQ(gm.speedButton->sprite, normal);
  }
  // One press raises the speed again, which shows that the resume also reset what the button
  // toggles from.
  gm.ChangeSpeed();
  EXPECT_FLOAT_EQ(world().time().timeScale, 1.25f);
  EXPECT_EQ(gm.speedButton->sprite, raised);
}

}  // namespace
