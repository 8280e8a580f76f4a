// What a player sees of the authored battle: the wave caption and its shadow, an enemy's health
// number and hit, and the throne and the aim after a defeat.
#include <string>
#include <vector>

#include "Assets/Scripts/Controller.h"
#include "Assets/Scripts/Enemy.h"
#include "Assets/Scripts/GameManager.h"
#include "GameFixture.h"
#include "platform/core/Layers.h"
#include "platform/data/Loader.h"
#include "platform/render/DrawList.h"
#include "platform/render/TextLabel.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

using namespace game;

namespace {

class BattleViewTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::Prefs::SetInt("Tutorial", 1);
  }

  GameManager& LoadBattle(int levelNumber = 0) {
    engine::Prefs::SetInt("levelNumber", levelNumber);
    std::vector<std::string> errors;
    EXPECT_TRUE(world().Get<engine::DataLoader>().LoadScene("scenes/battle.json", errors))
        << (errors.empty() ? "" : errors.front());
    Frames(2);
    EXPECT_TRUE(GameManager::Instance);
    return *GameManager::Instance;
  }

  /// The ground enemy of the authored template, shown and past its first frame.
  Enemy& GroundEnemy() {
    std::vector<std::string> errors;
    engine::GameObject* t = world().Get<engine::DataLoader>().LoadTemplate("templates/enemies/ground.json", errors);
    EXPECT_NE(t, nullptr);
    engine::GameObject& e = world().Clone(*t, engine::Vec3{3, -1, 0}, engine::Quat{});
    e.SetActive(true);
    Frames(1);
    return *e.GetComponent<Enemy>();
  }

  void DrawUi() {
    engine::DrawList list;
    world().Get<engine::ui::UiSystem>().SubmitOverlay(list, engine::ScreenInfo{1280, 720});
  }
};

TEST_F(BattleViewTest, TheWaveCaptionsShadowSaysWhatTheCaptionSays) {
  GameManager& gm = LoadBattle(4);
  ASSERT_TRUE(gm.waveNumberText && gm.textShadow);
  auto* shadow = gm.textShadow->GetComponent<engine::ui::Text>();
  ASSERT_NE(shadow, nullptr);
  DrawUi();
  EXPECT_EQ(gm.waveNumberText->text.rfind("Wave 1/", 0), 0u) << gm.waveNumberText->text;
  EXPECT_EQ(shadow->text, gm.waveNumberText->text);
  // Later waves rewrite only the caption; the shadow follows at the next draw.
  gm.waveNumberText->SetText("Wave 3/4");
  DrawUi();
  EXPECT_EQ(shadow->text, "Wave 3/4");
  ASSERT_EQ(shadow->lines().size(), 1u);
  EXPECT_EQ(shadow->lines()[0], "Wave 3/4");
}

TEST_F(BattleViewTest, AnEnemysHealthNumberShowsWhatIsLeftAndFadesWithItsBar) {
  LoadBattle();
  Enemy& e = GroundEnemy();
  engine::TextLabel* label = e.healthText.get();
  ASSERT_NE(label, nullptr);
  ASSERT_FLOAT_EQ(e.health, 6);
  EXPECT_EQ(label->text, "6");
  // Readable at phone size on grass and sky: a bold number with a dark rim.
  EXPECT_TRUE(label->bold);
  EXPECT_GT(label->outlineColor.a, 0.5f);
  EXPECT_GE(label->fontSize, 0.4f);

  e.GetHit(2, false);
  EXPECT_EQ(label->text, "4");
  const float fade = e.fadeDuration;
  Frames(static_cast<int>(fade * 60) + 2);  // faded in
  EXPECT_FLOAT_EQ(e.canvasGroup->alpha, 1);
  EXPECT_FLOAT_EQ(label->color.a, 1);
  e.GetHit(1.5f, false);
  EXPECT_EQ(label->text, "2.5");
  Frames(static_cast<int>((2 * fade + 2) * 60) + 10);  // the second hit's whole sequence
  EXPECT_FLOAT_EQ(e.canvasGroup->alpha, 0);
  EXPECT_FLOAT_EQ(label->color.a, 0) << "the number must not linger after its bar has faded";
  EXPECT_TRUE(e.healthData->activeSelf());
}

TEST_F(BattleViewTest, AHitMakesTheEnemyBlink) {
  LoadBattle();
  Enemy& e = GroundEnemy();
  ASSERT_FALSE(e.allSprites.empty());
  engine::SpriteRenderer* body = e.allSprites.front().get();
  ASSERT_NE(body, nullptr);
  const engine::Color normal = body->color;
  e.GetHit(1, false);
  EXPECT_NE(body->color, normal);
  Frames(3);
  e.GetHit(1, false);  // a second hit during the blink
  EXPECT_NE(body->color, normal);
  Frames(20);
  EXPECT_EQ(body->color, normal) << "the body comes back to its own colours";
}

TEST_F(BattleViewTest, AfterADefeatTheThroneIsItselfAndNoAimIsDrawn) {
  GameManager& gm = LoadBattle();
  Controller* bow = Controller::instance.get();
  ASSERT_NE(bow, nullptr);
  ASSERT_TRUE(gm.throne && gm.throneWhite && gm.throneImage);

  // The player is aiming when the last blow lands during a hit flash.
  world().QueuePointerEvent({engine::PointerEventKind::Down, {700, 300}});
  Frames(1);
  world().QueuePointerEvent({engine::PointerEventKind::Move, {520, 420}});
  Frames(2);
  ASSERT_TRUE(bow->trajectory && bow->trajectory->activeSelf()) << "the dots show while aiming";
  gm.getHit(1, 0);
  int frames = 0;
  while (gm.throne->sprite != gm.throneWhite && frames++ < 10) Frames(1);
  ASSERT_EQ(gm.throne->sprite, gm.throneWhite);
  gm.getHit(1000, 0);
  Frames(60);
  EXPECT_EQ(world().time().timeScale, 0.0f);
  EXPECT_TRUE(gm.levelFailedPanel->activeSelf());
  EXPECT_EQ(gm.throne->sprite, gm.throneImage) << "the hit flash stayed white behind the panel";
  EXPECT_FALSE(bow->trajectory->activeSelf()) << "the aiming dots stayed drawn behind the panel";
  EXPECT_FALSE(bow->arrowHead->activeSelf());
}

}  // namespace
