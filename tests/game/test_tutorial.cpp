// The battle tutorial on the authored battle scene: the eleven steps of the first three battles
// played through as a player does (what brings each up, what completes it, the speed and the
// bow while it waits), the tap permission, the bow held before and during the first messages,
// the card and merge lessons, the slow motion of the last one, the end of the tutorial, the
// first-demon message, a lost tutorial battle retried, and the panels' spotlights on every
// landscape screen shape.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "Assets/Scripts/Projectile.h"
#include "Assets/TutoralData/CutoutInverse.h"
#include "Assets/TutoralData/PinToWorld.h"
#include "TutorialFixture.h"
#include "platform/render/Display.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Text.h"

using namespace game;
using engine::GameObject;
using engine::ObjectRef;
using engine::Prefs;
using engine::Vec2;

namespace {

class TutorialTest : public TutorialFixture {
 protected:
  int Shots() { return game::Controller::instance->shotsFired; }
  int ShotsInFlight() {
    int n = 0;
    for (GameObject* o : world().roots()) {
      auto* p = o->GetComponent<Projectile>();
      n += p && !o->isDestroyed() && p->isMoving;
    }
    return n;
  }
  /// The first steps of battle 0 done as a player does them: tap, tap, aim and shoot.
  void PlayTheFirstLessons() {
    Seconds(2.05f);
    BowTap();  // step 1
    Seconds(2.05f);
    BowTap();  // step 4
    Shoot();   // steps 2 and 3
    ASSERT_TRUE(tutorial->step3Completed);
  }
  /// Battle 2 up to the last lesson: step 7 tapped away, the switch pressed.
  void PlayUpToTheLastLesson() {
    StartTutorialBattle(2);
    Seconds(3.05f);
    BowTap();  // step 7
    ASSERT_TRUE(Shown(8));
    Tap(*gm->switchButton);
    ASSERT_TRUE(Shown(10));
  }
  /// A fire-ability shot card clicked as a player does, once its row has turned in.
  void TapFireAbility() { Tap(gm->fireAbility->gameObject()); }
};

// ---- the scene ---------------------------------------------------------------------------------

TEST_F(TutorialTest, TheSceneBindsTheTutorialAndElevenSpotlitPanels) {
  StartTutorialBattle(0);
  EXPECT_TRUE(tutorial->gameObject().activeInHierarchy());  // a tutorial battle shows it
  EXPECT_EQ(tutorial->cardGenerator.get(), skills);
  EXPECT_TRUE(tutorial->carGeneratorImage);
  for (int n = 1; n <= TutorialData::kSteps; ++n) {
    SCOPED_TRACE("step " + std::to_string(n));
    ObjectRef panel = tutorial->Panel(n);
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->activeSelf());
    // A spotlight: the overlay is drawn everywhere but inside the mask above it.
    auto* mask = panel->GetComponentInChildren<engine::ui::Mask>(true);
    ASSERT_NE(mask, nullptr);
    EXPECT_NE(mask->gameObject().GetComponentInChildren<CutoutInverse>(true), nullptr);
    auto* words = panel->GetComponentInChildren<engine::ui::Text>(true);
    ASSERT_NE(words, nullptr);
    EXPECT_GT(words->text.size(), 20u);
  }
  // A normal battle keeps the tutorial hidden.
  world().ClearScene();
  Frames(1);
  LoadBattle(3, true);
  EXPECT_FALSE(gm->tutorialData->gameObject().activeInHierarchy());
}

// ---- the eleven steps --------------------------------------------------------------------------

TEST_F(TutorialTest, TheElevenStepsComeUpWaitAndCompleteAsThePlayerActs) {
  int shotsBefore = 0;
  int cardsBefore = 0;
  struct Row {
    int level;            // the battle (currentLevel) it belongs to
    int step;
    const char* shownBy;
    std::function<void()> bringUp;
    float timeScale;      // while the message waits
    bool bowStopped;      // stopController
    bool countdownHeld;   // FirstCardUsed
    const char* completedBy;
    std::function<void()> complete;
    std::function<void()> after;  // what the completion leaves
  };
  auto none = [] {};
  const Row rows[] = {
      {0, 1, "the battle's start, 1 s later", [&] { Seconds(1.05f); }, 0, false, true, "a tap",
       [&] { Seconds(1.0f); BowTap(); },
       [&] { EXPECT_FALSE(engine::IsShown(tutorial->carGeneratorImage)); }},
      {0, 4, "step 1's completion", [&] { EXPECT_FLOAT_EQ(gm->fill(), 1); }, 0, true, true, "a tap",
       [&] { Seconds(2.05f); BowTap(); },
       [&] { EXPECT_FLOAT_EQ(gm->fill(), 0); }},
      {0, 2, "step 4's completion", none, 1, false, false, "an aim", [&] {
         shotsBefore = Shots();
         Pull({1.4f, 0.5f});
       }, none},
      {0, 3, "step 2's completion", none, 1, false, false, "letting go", [&] { LetGo(); },
       [&] {
         EXPECT_EQ(Shots(), shotsBefore + 1);
         EXPECT_TRUE(engine::IsShown(gm->skillCardGenerator));
       }},
      {0, 11, "the first demon form, 1.5 s later", [&] {
         for (int i = 0; i < 5; ++i) gm->ProgressBarUpdate();  // five souls
         Seconds(1.55f);
       }, 0, false, true, "a tap", [&] { Seconds(0.5f); BowTap(); }, none},
      {1, 9, "the battle's start, 1 s later", [&] { Seconds(1.05f); }, 0, false, true, "a tap",
       [&] {
         Seconds(1.0f);
         EXPECT_EQ(CountdownText(), "6");  // held while the message waits
         BowTap();
       }, none},
      {1, 5, "the first dealt card, 0.2 s later", [&] {
         Seconds(6.3f);
         EXPECT_EQ(skills->cardsDealt, 1);
       }, 0.25f, true, true, "clicking the card", [&] { Tap(RowCards().front()->gameObject()); },
       [&] {
         EXPECT_TRUE(Bow().useCard);
         EXPECT_FALSE(engine::IsShown(gm->skillCardGenerator));
       }},
      {1, 6, "the card shot's landing, 1.2 s later", [&] {
         cardsBefore = skills->cardsDealt;
         Shoot();
         EXPECT_TRUE(RunUntil([&] { return Shown(6); }, 600));
         EXPECT_EQ(skills->cardsDealt, cardsBefore + 3);
       }, 0, true, true, "a tap", [&] { Seconds(1.5f); BowTap(); },
       [&] {
         Seconds(0.6f);  // the merge goes on once the pause has ended
         EXPECT_EQ(skills->merges, 1);
         Seconds(6.1f);
         EXPECT_EQ(skills->cardsDealt, cardsBefore + 4);  // dealing as in any battle
       }},
      {2, 7, "the battle's start, 1 s later", [&] { Seconds(1.05f); }, 0, true, true, "a tap",
       [&] { Seconds(1.0f); BowTap(); }, none},
      {2, 8, "step 7's completion", [&] { EXPECT_TRUE(engine::IsShown(gm->switchButton)); }, 0, true, true,
       "pressing the switch", [&] { Tap(*gm->switchButton); },
       [&] { EXPECT_FALSE(engine::IsShown(gm->switchButton)); }},
      {2, 10, "step 8's completion; slow motion 0.5 s later", [&] { Seconds(0.6f); }, 0.15f, true, false,
       "clicking a card", [&] { TapFireAbility(); },
       [&] {
         EXPECT_EQ(Prefs::GetInt("Tutorial"), 1);
         EXPECT_TRUE(engine::IsShown(gm->switchButton));
         EXPECT_TRUE(Bow().useCard);  // the fire ability is armed
       }},
  };

  int level = -1;
  for (const Row& r : rows) {
    SCOPED_TRACE("step " + std::to_string(r.step) + ", shown by " + r.shownBy + ", completed by " + r.completedBy);
    if (r.level != level) {
      if (level >= 0) {
        world().ClearScene();
        Frames(1);
      }
      level = r.level;
      StartTutorialBattle(level);
    }
    r.bringUp();
    ASSERT_TRUE(Shown(r.step));
    EXPECT_EQ(tutorial->currentStep, tutorial->Panel(r.step));
    EXPECT_EQ(Waiting(), r.step);
    EXPECT_FLOAT_EQ(TimeScale(), r.timeScale);
    EXPECT_EQ(tutorial->stopController, r.bowStopped);
    EXPECT_EQ(tutorial->FirstCardUsed, r.countdownHeld);
    r.complete();
    EXPECT_TRUE(tutorial->Completed(r.step));
    EXPECT_FALSE(Shown(r.step));
    // The game runs at full speed again, unless the next step has come up at once.
    if (!Waiting()) {
      EXPECT_FLOAT_EQ(TimeScale(), 1);
    }
    r.after();
  }
  EXPECT_EQ(Waiting(), 0);
  // Every call by name, every bound event (step 7's panel calls Step7Load as it shows) and every
  // spotlight's target was found.
  for (const auto& line : log_) EXPECT_EQ(line.level, engine::LogLevel::Info) << line.tag << ": " << line.text;
}

// ---- edge cases --------------------------------------------------------------------------------

TEST_F(TutorialTest, AMessageTakesNoTapSoonerThanTwoSecondsAfterItsPermissionStarted) {
  struct Case {
    int level;
    int step;
    std::function<void()> bringUp;
    float tooSoon;  // real seconds from the permission's start to the first tap
  };
  const Case cases[] = {
      // Step 1's permission starts with the battle, a second before the message shows.
      {0, 1, [&] { Seconds(1.05f); }, 1.5f},
      {0, 4, [&] { Seconds(2.05f); BowTap(); }, 1.8f},
      {1, 9, [&] { Seconds(1.05f); }, 1.7f},
      {2, 7, [&] { Seconds(1.05f); }, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("step " + std::to_string(c.step));
    StartTutorialBattle(c.level);
    c.bringUp();
    ASSERT_TRUE(Shown(c.step));
    Seconds(c.step == 4 ? c.tooSoon : c.tooSoon - 1.05f);
    BowTap();
    EXPECT_TRUE(Shown(c.step)) << "a tap before the permission completed it";
    EXPECT_FALSE(tutorial->Completed(c.step));
    Seconds(0.5f);
    BowTap();
    EXPECT_FALSE(Shown(c.step));
    EXPECT_TRUE(tutorial->Completed(c.step));
    world().ClearScene();
    Frames(1);
  }
}

TEST_F(TutorialTest, TheBowIsHeldBeforeStepOneAndWhileTheDemonBarLessonShows) {
  StartTutorialBattle(0);
  // The first second, before any message: no aim is drawn and nothing is fired.
  Pull({1.6f, 0.6f});
  EXPECT_FALSE(engine::IsShown(Bow().trajectory));
  LetGo();
  EXPECT_EQ(Shots(), 0);
  EXPECT_EQ(ShotsInFlight(), 0);
  Seconds(2.05f);
  ASSERT_TRUE(Shown(1));
  BowTap();
  ASSERT_TRUE(Shown(4));
  // Step 4: the press is refused and, the game paused, the pull draws nothing.
  Pull({1.6f, 0.6f});
  EXPECT_FALSE(engine::IsShown(Bow().trajectory));
  LetGo();
  EXPECT_EQ(Shots(), 0);
  EXPECT_TRUE(Shown(4));  // a pull is no tap: too soon for the permission anyway
  Seconds(2.05f);
  BowTap();
  ASSERT_TRUE(Shown(2));
  // Step 2: the bow is free, the aim is drawn, and the release fires.
  Pull({1.6f, 0.6f});
  EXPECT_TRUE(engine::IsShown(Bow().trajectory));
  LetGo();
  EXPECT_EQ(Shots(), 1);
}

TEST_F(TutorialTest, TheCardLessonRestoresTheSpeedArmsTheCardAndTheGeneratorWaitsForTheShot) {
  StartTutorialBattle(1);
  Seconds(3.05f);
  BowTap();  // step 9
  ASSERT_FALSE(Shown(9));
  // A plain arrow sent high just before the card comes lands after the card lesson is done.
  Seconds(4.2f);
  Shoot({0.9f, 1.9f});
  ASSERT_EQ(ShotsInFlight(), 1);
  ASSERT_TRUE(RunUntil([&] { return Shown(5); }, 180));
  EXPECT_FLOAT_EQ(TimeScale(), 0.25f);
  Tap(RowCards().front()->gameObject());
  EXPECT_FLOAT_EQ(TimeScale(), 1);
  EXPECT_TRUE(tutorial->step5Completed);
  EXPECT_TRUE(Bow().useCard);
  EXPECT_EQ(Bow().selectedCard, ObjectRef(RowCards().front()->gameObject()));
  EXPECT_FALSE(engine::IsShown(gm->skillCardGenerator));
  ASSERT_EQ(ShotsInFlight(), 1);
  ASSERT_TRUE(RunUntil([&] { return ShotsInFlight() == 0; }, 300));
  // The plain arrow has landed: no merge lesson, and the generator stays away.
  Seconds(2);
  EXPECT_FALSE(Shown(6));
  EXPECT_FALSE(engine::IsShown(gm->skillCardGenerator));
  EXPECT_EQ(skills->cardsDealt, 1);
  // The card shot brings both back.
  Shoot();
  EXPECT_EQ(Bow().cardShotsFired, 1);
  ASSERT_TRUE(RunUntil([&] { return engine::IsShown(gm->skillCardGenerator); }, 300));
  ASSERT_TRUE(RunUntil([&] { return Shown(6); }, 120));
  EXPECT_EQ(RowCards().size(), 3u);
}

TEST_F(TutorialTest, TheLastLessonSlowsTheGameUntilACardIsClickedAndEndsTheTutorialAtOnce) {
  PlayUpToTheLastLesson();
  EXPECT_FLOAT_EQ(TimeScale(), 1);
  Seconds(0.45f);
  EXPECT_FLOAT_EQ(TimeScale(), 1);
  Seconds(0.1f);
  EXPECT_FLOAT_EQ(TimeScale(), 0.15f);
  Seconds(3);
  EXPECT_FLOAT_EQ(TimeScale(), 0.15f);  // no card clicked: still slow
  EXPECT_TRUE(Shown(10));
  // Tapping the field does not end it; the bow stays stopped.
  BowTap();
  Shoot();
  EXPECT_EQ(Shots(), 0);
  EXPECT_TRUE(Shown(10));

  TapFireAbility();
  EXPECT_EQ(Prefs::GetInt("Tutorial"), 1);
  EXPECT_FLOAT_EQ(TimeScale(), 1);
  EXPECT_FALSE(tutorial->stopController);
  // The rest of the battle runs without tutorial checks: the armed shot fires, the switch is a
  // plain switch, and cards come as in any battle.
  Shoot();
  EXPECT_EQ(Bow().cardShotsFired, 1);
  Tap(*gm->switchButton);
  Seconds(0.5f);
  EXPECT_TRUE(engine::IsShown(gm->switchButton));
  EXPECT_TRUE(engine::IsShown(gm->skillCardHolder));
  int dealt = skills->cardsDealt;
  Seconds(6.1f);
  EXPECT_GT(skills->cardsDealt, dealt);
  EXPECT_EQ(Waiting(), 0);
  EXPECT_FLOAT_EQ(TimeScale(), 1);
}

TEST_F(TutorialTest, ACardClickedBeforeTheSlowMotionLeavesTheGameAtFullSpeed) {
  PlayUpToTheLastLesson();
  // The rows turn in 0.4 s; the fire ability is clicked before the slow motion would begin.
  Seconds(0.4f);
  TapFireAbility();
  ASSERT_EQ(Prefs::GetInt("Tutorial"), 1);
  Seconds(1);
  EXPECT_FLOAT_EQ(TimeScale(), 1);
}

TEST_F(TutorialTest, TheFirstDemonFormBringsUpItsMessageAndATapResumesTheGame) {
  StartTutorialBattle(0);
  PlayTheFirstLessons();
  for (int i = 0; i < 5; ++i) gm->ProgressBarUpdate();
  Seconds(1.4f);
  EXPECT_FALSE(Shown(11));
  EXPECT_FLOAT_EQ(TimeScale(), 1);
  Seconds(0.15f);
  ASSERT_TRUE(Shown(11));
  EXPECT_FLOAT_EQ(TimeScale(), 0);
  EXPECT_TRUE(game::Controller::instance->isDemon);
  Seconds(0.5f);
  BowTap();
  EXPECT_TRUE(tutorial->step11Completed);
  EXPECT_FALSE(Shown(11));
  EXPECT_FLOAT_EQ(TimeScale(), 1);
  // Once is enough: after the demon time the human form is back and "FirstDemon" is set, so the
  // next demon form shows no message.
  EXPECT_EQ(Prefs::GetInt("FirstDemon"), 0);
  ASSERT_TRUE(RunUntil([] { return !game::Controller::instance->isDemon; }, 60 * (gm->totalDemonTime + 1)));
  EXPECT_EQ(Prefs::GetInt("FirstDemon"), 1);
  for (int i = 0; i < 5; ++i) gm->ProgressBarUpdate();
  EXPECT_TRUE(game::Controller::instance->isDemon);
  Seconds(2);
  EXPECT_FALSE(Shown(11));
  EXPECT_FLOAT_EQ(TimeScale(), 1);
}

TEST_F(TutorialTest, ALostTutorialBattleIsRetriedFromTheStartOfItsLesson) {
  struct Case {
    int level;
    std::function<void()> before;  // how far the lesson got before the battle was lost
    int firstStep;
  };
  const Case cases[] = {
      {1, [&] { Seconds(3.05f); BowTap(); }, 9},
      // Lost under the last lesson's message: the defeat panel still takes the tap.
      {2, [&] { PlayUpToTheLastLesson(); Seconds(1); }, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("battle " + std::to_string(c.level));
    if (c.level != 2) StartTutorialBattle(c.level);
    c.before();
    gm->getHit(1000, 0);
    ASSERT_TRUE(engine::IsShown(gm->levelFailedPanel));
    EXPECT_FLOAT_EQ(TimeScale(), 0);
    GameObject* retry = nullptr;
    for (auto* b : gm->levelFailedPanel->GetComponentsInChildren<engine::ui::Button>())
      for (auto& binding : b->onClick.persistent)
        if (binding.method == "Restart") retry = &b->gameObject();
    ASSERT_NE(retry, nullptr);
    engine::ObjectHandle before = gm->gameObject().handle();
    Tap(*retry);
    Frames(2);
    GameManager* again = GameManager::Instance.get();
    ASSERT_NE(again, nullptr);
    ASSERT_FALSE(again->gameObject().handle() == before) << "the battle was not loaded again";
    gm = again;
    tutorial = gm->tutorialData.get();
    EXPECT_EQ(gm->currentLevel, c.level);
    EXPECT_FLOAT_EQ(TimeScale(), 1);
    for (int n = 1; n <= TutorialData::kSteps; ++n) EXPECT_FALSE(tutorial->Completed(n)) << n;
    Seconds(1.05f);
    EXPECT_TRUE(Shown(c.firstStep));
    Seconds(1.0f);
    BowTap();
    EXPECT_TRUE(tutorial->Completed(c.firstStep));
    EXPECT_EQ(Prefs::GetInt("Tutorial"), 0);
    world().ClearScene();
    Frames(1);
  }
}

// ---- the panels on every screen shape ----------------------------------------------------------

// A rectangle on the screen, pixels with y down.
struct ScreenBox {
  float x0, y0, x1, y1;
  Vec2 Centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
  bool Contains(Vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
  bool Overlaps(const ScreenBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

ScreenBox BoxOf(const GameObject& o, float screenHeight) {
  engine::Vec3 c[4];
  o.GetComponent<engine::ui::RectTransform>()->GetWorldCorners(c);
  return {c[0].x, screenHeight - c[2].y, c[2].x, screenHeight - c[0].y};
}

ScreenBox WorldBoxOf(const engine::Bounds& b) {
  engine::Camera* cam = engine::Camera::main();
  engine::Vec3 lo = cam->WorldToScreenPoint({b.min().x, b.max().y, 0});
  engine::Vec3 hi = cam->WorldToScreenPoint({b.max().x, b.min().y, 0});
  return {lo.x, lo.y, hi.x, hi.y};
}

TEST_F(TutorialTest, EverySpotlightSitsOnItsTargetAndEveryMessageOnTheScreenAtEveryShape) {
  struct Shape {
    const char* name;
    int w, h;
  };
  const Shape shapes[] = {{"16:9", 1920, 1080}, {"20:9", 1600, 720}, {"21:9", 2520, 1080},
                          {"4:3", 1440, 1080}, {"16:10", 1920, 1200}};
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.name);
    world().Get<engine::Display>().SetScreenSize(s.w, s.h);
    StartTutorialBattle(2);  // the battle that shows the red gems
    gm->abilityCardHolder->SetActive(true);  // as the lessons show them
    gm->switchButton->SetActive(true);
    Frames(1);
    float h = static_cast<float>(s.h);
    engine::Transform& canvas = world().FindByName("Canvas")->transform();
    auto ui = [&](const char* path) { return BoxOf(canvas.Find(path)->gameObject(), h); };
    ScreenBox firstThree = ui("Cards/Elements/Places/Place0");
    firstThree.x1 = ui("Cards/Elements/Places/Place2").x1;
    ScreenBox hero = WorldBoxOf(Bow().transform().Find("Body")->gameObject().GetComponent<engine::SpriteRenderer>()->bounds());
    // What each spotlight is for, as a box on the screen; true: a UI element wholly inside it.
    const std::vector<std::tuple<int, ScreenBox, bool>> targets = {
        {1, hero, false},
        {2, hero, false},
        {3, hero, false},
        {4, WorldBoxOf(gm->demonBar->bounds()), false},
        {5, ui("Cards/Elements/Places/Place0"), true},
        {6, firstThree, true},
        {7, BoxOf(*gm->redGemsHolder, h), true},
        {8, BoxOf(*gm->switchButton, h), true},
        {9, BoxOf(skills->gameObject(), h), true},
        {10, BoxOf(gm->fireAbility->gameObject(), h), true},
    };
    for (auto& [step, target, inside] : targets) {
      SCOPED_TRACE("step " + std::to_string(step));
      GameObject& panel = *tutorial->Panel(step);
      panel.SetActive(true);
      Frames(1);
      ScreenBox hole = BoxOf(panel.GetComponentInChildren<engine::ui::Mask>()->gameObject(), h);
      ScreenBox bubble = BoxOf(panel.transform().Find("Bubble")->gameObject(), h);
      EXPECT_TRUE(hole.Contains(target.Centre())) << "the hole misses its target";
      if (inside) {
        EXPECT_TRUE(hole.Contains({target.x0 + 1, target.y0 + 1}) && hole.Contains({target.x1 - 1, target.y1 - 1}));
      }
      EXPECT_GE(bubble.x0, 0);
      EXPECT_GE(bubble.y0, 0);
      EXPECT_LE(bubble.x1, s.w);
      EXPECT_LE(bubble.y1, s.h);
      EXPECT_FALSE(bubble.Overlaps(target)) << "the message covers what it is about";
      panel.SetActive(false);
    }
    world().ClearScene();
    Frames(1);
  }
}

}  // namespace
