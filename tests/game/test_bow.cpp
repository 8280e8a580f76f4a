// The bow of the real battle: press-drag-release aiming, the predicted dots, firing plain arrows
// and card shots, the two player forms and the tutorial's say on a gesture.
#include <cmath>

#include "Assets/Scripts/Controller.h"
#include "Assets/Scripts/Projectile.h"
#include "Assets/Scripts/SkillCard.h"
#include "BattleFixture.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"

using namespace game;
using engine::GameObject;
using engine::Prefs;
using engine::Vec2;
using engine::Vec3;

namespace {

/// Rides on a shot in flight: where its body was at the start of every physics step.
class FlightProbe : public engine::Behaviour {
 public:
  std::vector<Vec2> path;
  void OnPhysicsStep() override { path.push_back(transform().position().xy()); }
};

constexpr float kStep = 0.02f;  // one fixed physics step
const Vec2 kStart{1, 0};        // where gestures press

class BowTest : public BattleFixture {
 protected:
  struct Form {
    Controller* bow;
    GameObject* root;
    GameObject* arrow;        // plain arrow template
    GameObject* cardShot[2];  // card shot templates, ids 0 and 1
    engine::Animator* animator;
  };

  void SetUp() override {
    BattleFixture::SetUp();
    Prefs::SetInt("Tutorial", 1);
  }

  static Form FormOf(Controller& c) {
    return {&c, &c.gameObject(), c.projectileTemplate.get(),
            {c.allProjectiles.at(0).get(), c.allProjectiles.at(1).get()}, c.animator.get()};
  }
  /// The battle's human form after the battle's first frame (dots made, bow position taken);
  /// `edit` may change the battle scene first.
  Form MakeBow(const std::function<void(engine::Json&)>& edit = {}) {
    LoadBattle(edit);
    Frames(1);
    return FormOf(*human);
  }
  /// A new battle in the same run, for table tests; preferences stay as they are.
  void Restart() {
    world().ClearScene();
    Frames(1);
    engine::Haptics::ClearPlayed();
    log_.clear();
  }

  /// Pointer pixels of a world point, through the battle's camera.
  static Vec2 Pixels(Vec2 w) { return engine::Camera::main()->WorldToScreenPoint({w.x, w.y, 0}).xy(); }
  void Press(Vec2 w) { Send(engine::PointerEventKind::Down, w); }
  void MoveTo(Vec2 w) { Send(engine::PointerEventKind::Move, w); }
  void Release(Vec2 w) { Send(engine::PointerEventKind::Up, w); }
  void Send(engine::PointerEventKind k, Vec2 w) {
    world().QueuePointerEvent({k, Pixels(w)});
    Frames(1);
  }
  /// Press at kStart, pull to each point in turn (one frame each), release there.
  void Gesture(std::initializer_list<Vec2> pulls) {
    Press(kStart);
    Vec2 last = kStart;
    for (Vec2 p : pulls) MoveTo(last = p);
    Release(last);
  }

  /// Scene shots made from a template (clones keep the template's name).
  std::vector<GameObject*> Fired(const GameObject& templ) {
    std::vector<GameObject*> out;
    for (GameObject* o : world().roots())
      if (o->name == templ.name && o->activeInHierarchy()) out.push_back(o);
    return out;
  }
  int Plays(AudioManager::Source AudioManager::*s) const { return (audio->*s)->playCount(); }
  static float Speed(Vec2 v) { return v.Length(); }
};

TEST_F(BowTest, GesturesBelowSpeedOneFireNothing) {
  struct Case {
    const char* name;
    std::vector<Vec2> pulls;
  };
  // The battle's force × 0.5^1.8 stays below 1: still no shot.
  const Case cases[] = {{"tap", {}}, {"short pull", {{kStart.x - 0.5f, kStart.y}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Form f = MakeBow();
    ASSERT_LT(f.bow->LaunchingForce * std::pow(0.5f, f.bow->powerFactor), 1.0f);
    Press(kStart);
    for (Vec2 p : c.pulls) MoveTo(p);
    EXPECT_FALSE(f.bow->trajectory->activeSelf());
    Release(c.pulls.empty() ? kStart : c.pulls.back());
    EXPECT_LE(Speed(f.bow->velocity), 1.0f);
    EXPECT_TRUE(Fired(*f.arrow).empty());
    EXPECT_EQ(Plays(&AudioManager::shoot), 0);
    EXPECT_EQ(Plays(&AudioManager::strechSound), 0);
    Restart();
  }
}

TEST_F(BowTest, PullLengthSetsSpeedUpToTheLongestDrag) {
  struct Case {
    Vec2 pull;          // pointer offset from the press
    float dragLength;   // what counts of it
  };
  const Case cases[] = {
      {{-1.5f, 0}, 1.5f},     {{-2.5f, 0}, 2.5f},  {{-4, 0}, 2.5f},
      {{-3, -3}, 2.5f},       {{-1, 2}, std::sqrt(5.0f)}, {{-7, 1}, 2.5f},
  };
  Form f = MakeBow();
  ASSERT_FLOAT_EQ(f.bow->maxDrag, 2.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pull.x << "," << c.pull.y);
    Gesture({kStart + c.pull});
    auto shots = Fired(*f.arrow);
    ASSERT_EQ(shots.size(), 1u);
    float speed = f.bow->LaunchingForce * std::pow(c.dragLength, f.bow->powerFactor);
    Vec2 dir = (-c.pull).Normalized();
    EXPECT_NEAR(f.bow->velocity.x, dir.x * speed, 1e-3f);
    EXPECT_NEAR(f.bow->velocity.y, dir.y * speed, 1e-3f);
    // The shot leaves with that velocity (it has had no physics step yet).
    Vec2 v = shots[0]->GetComponent<engine::Rigidbody2D>()->velocity();
    EXPECT_NEAR(v.x, dir.x * speed, 1e-3f);
    EXPECT_NEAR(v.y, dir.y * speed, 1e-3f);
    world().Destroy(*shots[0]);
    Frames(1);
  }
  EXPECT_EQ(Plays(&AudioManager::shoot), 6);
}

TEST_F(BowTest, ForwardPullKeepsTheLastBackwardAimOfTheGesture) {
  Form f = MakeBow();
  // Back, then forward past the press: the shot keeps the backward aim.
  Gesture({kStart + Vec2{-1.5f, -0.5f}, kStart + Vec2{-2, -1}, kStart + Vec2{0.5f, 0}});
  Vec2 drag{2, 1};
  Vec2 expected = drag.Normalized() * (f.bow->LaunchingForce * std::pow(drag.Length(), f.bow->powerFactor));
  ASSERT_EQ(Fired(*f.arrow).size(), 1u);
  Vec2 v = Fired(*f.arrow)[0]->GetComponent<engine::Rigidbody2D>()->velocity();
  EXPECT_NEAR(v.x, expected.x, 1e-3f);
  EXPECT_NEAR(v.y, expected.y, 1e-3f);

  // Only forward after the press: the press itself aimed at nothing, so the old aim is gone.
  Gesture({kStart + Vec2{1, 0}, kStart + Vec2{2, 1}});
  EXPECT_EQ(Fired(*f.arrow).size(), 1u);
  EXPECT_EQ(Plays(&AudioManager::shoot), 1);
}

TEST_F(BowTest, DotsLieOnTheFlightTheArrowTakes) {
  // The battle's own dots, force and arrow: what the player is shown is where the arrow flies.
  Form f = MakeBow();
  const int dots = f.bow->numberOfPoints;
  const float spacing = f.bow->spaceBtwPoints;
  ASSERT_GE(dots, 4);
  ASSERT_GT(spacing, 0.0f);
  ASSERT_EQ(f.bow->points.size(), static_cast<size_t>(dots));
  EXPECT_EQ(f.bow->trajectory->transform().childCount(), dots);

  Press(kStart);
  MoveTo(kStart + Vec2{-1.2f, -0.9f});
  MoveTo(kStart + Vec2{-2.2f, -1.1f});
  // Held still until the bow has turned and pulled back: the arrow leaves from the spawn point
  // on the bow, which moves with it.
  Frames(20);
  EXPECT_TRUE(f.bow->trajectory->activeSelf());
  std::vector<Vec3> shown;
  for (auto& p : f.bow->points) shown.push_back(p->transform().position());
  Vec3 spawn = f.bow->spawnPos->transform().position();
  Release(kStart + Vec2{-2.2f, -1.1f});
  ASSERT_EQ(Fired(*f.arrow).size(), 1u);
  GameObject& arrow = *Fired(*f.arrow)[0];
  auto* probe = arrow.AddComponent<FlightProbe>();
  auto* shot = arrow.GetComponent<Projectile>();
  int flying = 0;  // steps flown before the arrow lands
  for (int frame = 0; frame < 120 && shot->isMoving; ++frame) Frames(1);
  flying = static_cast<int>(probe->path.size()) - (shot->isMoving ? 0 : 1);
  ASSERT_GE(flying, 10) << "the arrow landed at once";

  EXPECT_NEAR(shown[0].x, spawn.x, 1e-4f);
  EXPECT_NEAR(shown[0].y, spawn.y, 1e-4f);
  int compared = 0;
  for (int i = 0; i < dots; ++i) {
    SCOPED_TRACE(i);
    // The flight between the two steps around the dot's time.
    float steps = i * spacing / kStep;
    int k = static_cast<int>(steps);
    if (k + 1 >= flying) break;
    float t = steps - static_cast<float>(k);
    Vec2 flown = probe->path[k] * (1 - t) + probe->path[k + 1] * t;
    EXPECT_NEAR(shown[i].x, flown.x, 2e-3f);
    EXPECT_NEAR(shown[i].y, flown.y, 2e-3f);
    ++compared;
  }
  EXPECT_GE(compared, dots / 2);
  // The dots bend: the flight is not a straight line.
  EXPECT_LT(shown[dots - 1].y - shown[dots - 2].y, shown[1].y - shown[0].y);
}

TEST_F(BowTest, AimingTurnsAndPullsTheBowAndReleaseLetsGo) {
  Form f = MakeBow();
  GameObject& bow = *f.bow->bow;
  GameObject& mover = *f.bow->bowMover;
  Vec3 rest = bow.transform().position();
  ASSERT_NE(f.animator, nullptr);

  Press(kStart);
  MoveTo(kStart + Vec2{-2, -2});  // aims up at 45 degrees
  // Held still: the pull is sent again every frame and closes in on its end.
  Frames(60);
  EXPECT_TRUE(f.bow->trajectory->activeSelf());
  EXPECT_TRUE(f.bow->arrowHead->activeSelf());
  EXPECT_TRUE(f.animator->GetBool("Attack"));
  EXPECT_NEAR(mover.transform().localPosition().x, -0.3f, 1e-3f);
  EXPECT_NEAR(bow.transform().rotation().EulerAngles().z, 45.0f, 1e-3f);

  // Someone moved the bow while aiming; firing puts it back where the first frame found it.
  bow.transform().SetPosition(rest + Vec3{0.5f, 0.5f, 0});
  Release(kStart + Vec2{-2, -2});
  EXPECT_FALSE(f.bow->trajectory->activeSelf());
  EXPECT_FALSE(f.bow->arrowHead->activeSelf());
  EXPECT_FALSE(f.animator->GetBool("Attack"));
  EXPECT_TRUE(bow.transform().position() == rest);
  EXPECT_NEAR(bow.transform().rotation().EulerAngles().z, 45.0f, 1e-3f);
  Frames(20);
  EXPECT_NEAR(mover.transform().localPosition().x, 0.0f, 1e-4f);
  EXPECT_EQ(Fired(*f.arrow).size(), 1u);
}

TEST_F(BowTest, SlowedOrStoppedTimeNeitherPullsNorFires) {
  for (float scale : {0.0f, 0.25f, 0.5f}) {
    SCOPED_TRACE(scale);
    Form f = MakeBow();
    world().time().timeScale = scale;
    Gesture({kStart + Vec2{-2, -1}});
    EXPECT_GT(Speed(f.bow->velocity), 1.0f);  // the aim is taken all the same
    EXPECT_FALSE(f.animator->GetBool("Attack"));
    EXPECT_EQ(Plays(&AudioManager::strechSound), 0);
    EXPECT_TRUE(Fired(*f.arrow).empty());
    world().time().timeScale = 1;
    Restart();
  }
}

TEST_F(BowTest, OneStretchSoundPerGesture) {
  Form f = MakeBow();
  Press(kStart);
  for (int i = 1; i <= 30; ++i) MoveTo(kStart + Vec2{-0.08f * i, -0.03f * i});
  Release(kStart + Vec2{-2.4f, -0.9f});
  EXPECT_EQ(Plays(&AudioManager::strechSound), 1);
  Gesture({kStart + Vec2{-1, 0}, kStart + Vec2{-2, 0}, kStart + Vec2{-2.5f, -0.2f}});
  EXPECT_EQ(Plays(&AudioManager::strechSound), 2);
  EXPECT_EQ(Fired(*f.arrow).size(), 2u);
}

TEST_F(BowTest, DisabledBowIgnoresInput) {
  Form f = MakeBow();
  f.bow->DisableMe();
  Gesture({kStart + Vec2{-2, 0}});
  EXPECT_TRUE(Fired(*f.arrow).empty());
  f.bow->EnableMe();
  Gesture({kStart + Vec2{-2, 0}});
  EXPECT_EQ(Fired(*f.arrow).size(), 1u);
}

class BowCardTest : public BowTest {
 protected:
  /// A card of the card row, armed the way a chosen card arms the bow and the battle.
  SkillCard& ArmCard(Controller& c, int id, bool ability, int price = 0) {
    engine::Json card = {{"name", "Card"}, {"components", {{{"type", "SkillCard"}, {"isAbility", ability}, {"price", price}}}}};
    GameObject& o = MakeJson(card);
    c.useCard = true;
    c.selectedCard = o;
    c.cardId = id;
    gm->useCard = true;
    gm->SelectedCard = o;
    gm->CardID = id;
    return *o.GetComponent<SkillCard>();
  }
};

TEST_F(BowCardTest, ArmedCardSurvivesTheFormChange) {
  Prefs::SetInt("FirstDemon", 0);
  Form h = MakeBow();
  ASSERT_NE(demon, nullptr);
  ASSERT_EQ(Controller::instance.get(), human);
  ASSERT_NE(tutorial, nullptr);

  engine::ObjectRef card = ArmCard(*human, 1, false).gameObject();
  human->ChangeState();
  Frames(1);
  Form d = FormOf(*demon);
  EXPECT_FALSE(h.root->activeSelf());
  EXPECT_TRUE(d.root->activeSelf());
  EXPECT_EQ(Controller::instance.get(), demon);
  EXPECT_EQ(Plays(&AudioManager::humanToDemon), 1);
  EXPECT_EQ(tutorial->step11Loads, 1);  // first demon: the tutorial's message
  EXPECT_TRUE(demon->useCard);
  EXPECT_EQ(demon->selectedCard, card);
  EXPECT_EQ(demon->cardId, 1);

  // The demon fires the card: the card shot and its sound, no plain arrow.
  Gesture({kStart + Vec2{-2, -1}});
  EXPECT_EQ(Fired(*d.cardShot[1]).size(), 1u);
  EXPECT_TRUE(Fired(*d.arrow).empty());
  EXPECT_EQ(Plays(&AudioManager::fireAttack), 1);
  EXPECT_EQ(Plays(&AudioManager::shoot), 0);
  EXPECT_FALSE(card);  // an element card is used up
  EXPECT_FALSE(demon->useCard);
  EXPECT_FALSE(gm->useCard);
  EXPECT_FALSE(gm->SelectedCard);

  // Demon time over: back to the human form.
  demon->ChangeState();
  Frames(1);
  EXPECT_EQ(Controller::instance.get(), human);
  EXPECT_EQ(Prefs::GetInt("FirstDemon"), 1);
  EXPECT_EQ(Plays(&AudioManager::backToHuman), 1);
  EXPECT_EQ(tutorial->step11Loads, 1);
  EXPECT_FALSE(human->selectedCard);
  EXPECT_FALSE(gm->SelectedCard);
  // The card the demon fired is gone: the human form must not fire it again for free.
  EXPECT_FALSE(human->useCard);
  Gesture({kStart + Vec2{-2, -1}});
  EXPECT_EQ(Plays(&AudioManager::fireAttack), 1);  // still only the demon's card
  EXPECT_EQ(Plays(&AudioManager::shoot), 1);
  EXPECT_EQ(Fired(*h.arrow).size(), 1u);
}

TEST_F(BowCardTest, TheAbilityCardIsKeptAndOthersAreUsedUp) {
  struct Case {
    bool ability;
    bool kept;
    int gemsLeft;
  };
  for (const Case& c : {Case{true, true, 7}, Case{false, false, 10}}) {
    SCOPED_TRACE(c.ability);
    Form f = MakeBow();
    gm->redGemsCount = 10;
    engine::ObjectRef card = ArmCard(*f.bow, 0, c.ability, 3).gameObject();
    Gesture({kStart + Vec2{-2, 0}});
    Frames(1);
    EXPECT_EQ(Fired(*f.cardShot[0]).size(), 1u);
    EXPECT_EQ(static_cast<bool>(card), c.kept);
    EXPECT_EQ(gm->redGemsCount, c.gemsLeft);
    EXPECT_FALSE(f.bow->selectedCard);
    EXPECT_FALSE(gm->SelectedCard);
    EXPECT_EQ(gm->CardID, 0);
    // The next shot is a plain arrow again.
    Gesture({kStart + Vec2{-2, 0}});
    EXPECT_EQ(Fired(*f.arrow).size(), 1u);
    Restart();
  }
}

// ---- the tutorial's say ---------------------------------------------------------------------------

class BowTutorialTest : public BowTest {
 protected:
  /// The battle with a lesson panel in the scene and the tutorial's steps `steps` bound to it.
  Form MakeBowWithPanel(const std::vector<const char*>& steps) {
    Form f = MakeBow([&](engine::Json& scene) {
      scene["objects"].push_back({{"name", "LessonPanel"}});
      engine::Json* lessons = AnyComponent(scene, "RecordingTutorial");
      if (!lessons) throw std::runtime_error("the battle scene has no tutorial");
      for (const char* step : steps) (*lessons)[step] = "#LessonPanel";
    });
    panel = world().FindByName("LessonPanel");
    if (!panel || !tutorial) throw std::runtime_error("the battle has no lesson panel or no tutorial");
    return f;
  }
  GameObject* panel = nullptr;
};

void AllDone(TutorialData& t) {
  t.step1Completed = t.step2Completed = t.step3Completed = t.step4Completed = t.step6Completed =
      t.step7Completed = t.step9Completed = t.step11Completed = true;
}

TEST_F(BowTutorialTest, AFinishedTutorialChangesNothing) {
  // "Tutorial" 1: none of the lesson flags or shown panels hold the bow back.
  Form f = MakeBowWithPanel({"step1", "step4"});
  EXPECT_FALSE(tutorial->gameObject().activeSelf());
  Gesture({kStart + Vec2{-1, -0.5f}, kStart + Vec2{-2, -1}});
  EXPECT_EQ(Fired(*f.arrow).size(), 1u);
  // The release still asks about step 3, with no step waiting.
  ASSERT_EQ(tutorial->checkRequests.size(), 1u);
  EXPECT_FALSE(tutorial->checkRequests[0]);
  EXPECT_FALSE(Logged("Here we go"));
}

TEST_F(BowTutorialTest, GatesWhileTheTutorialRuns) {
  struct Case {
    const char* name;
    std::vector<const char*> panelSteps;  // the steps whose panel is the scene's lesson panel
    void (*setup)(TutorialData&, GameObject& panel);
    bool fires;
    size_t checks;        // CheckTutorialValues calls, each with the waiting panel
    bool aimShownAfter;   // the dots still shown after the release
    bool pressingAfter;
  };
  const Case cases[] = {
      {"all done", {}, [](TutorialData& t, GameObject&) { AllDone(t); }, true, 0, false, false},
      {"step 2 waits for a pull", {}, [](TutorialData& t, GameObject&) { AllDone(t); t.step2Completed = false; },
       true, 2, false, false},
      {"step 3 waits for a shot", {}, [](TutorialData& t, GameObject&) { AllDone(t); t.step3Completed = false; },
       true, 1, false, false},
      {"press before step 1", {}, [](TutorialData& t, GameObject&) { AllDone(t); t.step1Completed = false; },
       false, 0, false, false},
      {"controller stopped", {},
       [](TutorialData& t, GameObject&) {
         AllDone(t);
         t.step2Completed = t.step3Completed = false;
         t.stopController = true;
       },
       false, 3, false, false},
      {"step 1 message, tap allowed", {"step1"},
       [](TutorialData& t, GameObject&) {
         AllDone(t);
         t.step1Completed = false;
         Controller::instance->isPressing = true;
       },
       false, 1, false, false},
      {"step 1 message, tap too early", {"step1"},
       [](TutorialData& t, GameObject&) {
         AllDone(t);
         t.step1Completed = false;
       },
       false, 0, false, false},
      {"step 7 message waits, tap allowed", {"step7"},
       [](TutorialData& t, GameObject&) {
         AllDone(t);
         t.step7Completed = false;
         Controller::instance->isPressing = true;
       },
       false, 1, true, true},
      {"step 11 message waits, tap too early", {"step11"},
       [](TutorialData& t, GameObject&) {
         AllDone(t);
         t.step11Completed = false;
       },
       false, 0, true, false},
      {"step 4 panel hidden", {"step4"},
       [](TutorialData& t, GameObject& p) {
         AllDone(t);
         t.step4Completed = false;
         p.SetActive(false);
       },
       true, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::SetInt("Tutorial", 0);
    Form f = MakeBowWithPanel(c.panelSteps);
    tutorial->currentStep = panel;  // the lesson waiting now
    c.setup(*tutorial, *panel);
    Gesture({kStart + Vec2{-1, -0.5f}, kStart + Vec2{-2, -1}});
    EXPECT_EQ(Fired(*f.arrow).size(), c.fires ? 1u : 0u);
    EXPECT_EQ(tutorial->checkRequests.size(), c.checks);
    for (auto& r : tutorial->checkRequests) EXPECT_EQ(r, tutorial->currentStep);
    EXPECT_EQ(f.bow->trajectory->activeSelf(), c.aimShownAfter);
    EXPECT_EQ(f.bow->isPressing, c.pressingAfter);
    EXPECT_TRUE(Logged("Here we go"));
    Restart();
  }
}

}  // namespace
