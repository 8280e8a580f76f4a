// The bow: press-drag-release aiming, the predicted dots, firing plain arrows and card shots,
// the two player forms and the tutorial's say on a gesture.
#include <cmath>

#include "Assets/Scripts/Controller.h"
#include "Assets/Scripts/SkillCard.h"
#include "ShotFixture.h"
#include "platform/anim/Animator.h"

using namespace game;
using engine::GameObject;
using engine::Prefs;
using engine::Vec2;
using engine::Vec3;

namespace {

/// Rides on the shot templates: where the body was at the start of every physics step.
class FlightProbe : public engine::Behaviour {
 public:
  std::vector<Vec2> path;
  void OnPhysicsStep() override {
    path.push_back(transform().position().xy());
  }
};

constexpr float kForce = 2.0f;
const Vec2 kSpawn{-4, -1};
const Vec2 kStart{1, 0};  // where gestures press

class BowTest : public ShotFixture {
 protected:
  struct Form {
    Controller* bow;
    GameObject* root;
    GameObject* arrow;       // plain arrow template
    GameObject* cardShot[2];  // card shot templates, ids 0 and 1
    engine::Animator* animator;
  };

  void SetUp() override {
    ShotFixture::SetUp();
    Controller::instance = nullptr;
  }

  GameObject& ShotTemplate(const std::string& name) {
    auto& t = world().CreateTemplateObject(name);
    t.AddComponent<engine::Rigidbody2D>();
    t.AddComponent<FlightProbe>();
    return t;
  }

  /// One player form as the battle scene lays it out. The second form starts hidden.
  Form MakeForm(const std::string& name, bool demon, int dots = 8, float spacing = 0.1f) {
    Form f{};
    auto& root = world().CreateObject(name);
    if (demon) root.SetActive(false);
    f.root = &root;
    auto& body = world().CreateObject(name + "Body", &root.transform());
    f.animator = body.AddComponent<engine::Animator>();
    std::vector<std::string> errors;
    f.animator->SetController(engine::AnimatorController::Parse(
        engine::Json::parse(R"({"parameters": [{"name": "Attack", "type": "bool"}],
                               "states": [{"name": "Idle"}]})"),
        "bow.json", errors));
    auto& bowObj = world().CreateObject(name + "Bow", &root.transform());
    bowObj.transform().SetPosition({-4.2f, -1, 0});
    auto& mover = world().CreateObject(name + "Mover", &bowObj.transform());
    auto& spawn = world().CreateObject(name + "Spawn", &root.transform());
    spawn.transform().SetPosition({kSpawn.x, kSpawn.y, 0});
    auto& head = world().CreateObject(name + "ArrowHead", &root.transform());
    head.SetActive(false);
    auto& dotsRoot = world().CreateObject(name + "Trajectory", &root.transform());
    dotsRoot.SetActive(false);
    dotsRoot.AddComponent<TrajectoryOnOFF>();
    auto& dot = world().CreateTemplateObject(name + "Dot");
    auto* appear = &MakeParticles(name + "Appear");

    f.arrow = &ShotTemplate(name + "Arrow");
    f.cardShot[0] = &ShotTemplate(name + "Card0");
    f.cardShot[1] = &ShotTemplate(name + "Card1");

    Controller* c = root.AddComponent<Controller>();
    c->allProjectiles = {*f.cardShot[0], *f.cardShot[1]};
    c->bowMover = mover;
    c->projectileTemplate = *f.arrow;
    c->spawnPos = spawn;
    c->bow = bowObj;
    c->arrowHead = head;
    c->LaunchingForce = kForce;
    c->pointTemplate = dot;
    c->numberOfPoints = dots;
    c->spaceBtwPoints = spacing;
    c->trajectory = dotsRoot;
    c->appearParticles = appear;
    c->isDemon = demon;
    f.bow = c;
    return f;
  }
  Form MakeBow() {
    Form f = MakeForm("Human", false);
    Frames(1);  // first frame: dots, bow position
    return f;
  }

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
  static float Speed(Vec2 v) { return v.Length(); }
};

TEST_F(BowTest, GesturesBelowSpeedOneFireNothing) {
  struct Case {
    const char* name;
    std::vector<Vec2> pulls;
  };
  // kForce × 0.5^1.8 ≈ 0.57: still no shot.
  const Case cases[] = {{"tap", {}}, {"short pull", {{kStart.x - 0.5f, kStart.y}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Form f = MakeBow();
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
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pull.x << "," << c.pull.y);
    Gesture({kStart + c.pull});
    auto shots = Fired(*f.arrow);
    ASSERT_EQ(shots.size(), 1u);
    float speed = kForce * std::pow(c.dragLength, 1.8f);
    Vec2 dir = (-c.pull).Normalized();
    EXPECT_NEAR(f.bow->velocity.x, dir.x * speed, 1e-4f);
    EXPECT_NEAR(f.bow->velocity.y, dir.y * speed, 1e-4f);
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
  Vec2 expected = drag.Normalized() * (kForce * std::pow(drag.Length(), 1.8f));
  ASSERT_EQ(Fired(*f.arrow).size(), 1u);
  Vec2 v = Fired(*f.arrow)[0]->GetComponent<engine::Rigidbody2D>()->velocity();
  EXPECT_NEAR(v.x, expected.x, 1e-3f);
  EXPECT_NEAR(v.y, expected.y, 1e-3f);

  // Only forward after the press: the press itself aimed at nothing, so the old aim is gone.
  Gesture({kStart + Vec2{1, 0}, kStart + Vec2{2, 1}});
  EXPECT_EQ(Fired(*f.arrow).size(), 1u);
  EXPECT_EQ(Plays(&AudioManager::shoot), 1);
}

TEST_F(BowTest, DotsLieOnTheFlightThePhysicsGives) {
  // 0.1 s between dots: five fixed steps of 0.02 s.
  Form f = MakeForm("Human", false, 10, 0.1f);
  Frames(1);
  ASSERT_EQ(f.bow->points.size(), 10u);
  EXPECT_EQ(f.bow->trajectory->transform().childCount(), 10);

  Press(kStart);
  MoveTo(kStart + Vec2{-1.2f, -0.9f});
  MoveTo(kStart + Vec2{-2.2f, -1.1f});
  EXPECT_TRUE(f.bow->trajectory->activeSelf());
  std::vector<Vec3> dots;
  for (auto& p : f.bow->points) dots.push_back(p->transform().position());
  Release(kStart + Vec2{-2.2f, -1.1f});
  ASSERT_EQ(Fired(*f.arrow).size(), 1u);
  auto* probe = Fired(*f.arrow)[0]->GetComponent<FlightProbe>();
  Frames(60);  // a second of flight
  ASSERT_GE(probe->path.size(), 46u);

  EXPECT_NEAR(dots[0].x, kSpawn.x, 1e-5f);
  EXPECT_NEAR(dots[0].y, kSpawn.y, 1e-5f);
  for (size_t i = 0; i < dots.size(); ++i) {
    SCOPED_TRACE(i);
    Vec2 flown = probe->path[i * 5];
    EXPECT_NEAR(dots[i].x, flown.x, 2e-3f);
    EXPECT_NEAR(dots[i].y, flown.y, 2e-3f);
    EXPECT_EQ(dots[i].z, 0.0f);
  }
  // The dots bend: the flight is not a straight line.
  EXPECT_LT(dots[9].y - dots[8].y, dots[1].y - dots[0].y);
}

TEST_F(BowTest, AimingTurnsAndPullsTheBowAndReleaseLetsGo) {
  Form f = MakeBow();
  GameObject& bow = *f.bow->bow;
  GameObject& mover = *f.bow->bowMover;
  Vec3 rest = bow.transform().position();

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
    auto& o = world().CreateObject("Card");
    auto* card = o.AddComponent<SkillCard>();
    card->isAbility = ability;
    card->price = price;
    c.useCard = true;
    c.selectedCard = o;
    c.cardId = id;
    gm->useCard = true;
    gm->SelectedCard = o;
    gm->CardID = id;
    return *card;
  }
};

TEST_F(BowCardTest, ArmedCardSurvivesTheFormChange) {
  Prefs::SetInt("FirstDemon", 0);
  RecordingTutorial& t = MakeTutorial();
  Form human = MakeForm("Human", false);
  Form demon = MakeForm("Demon", true);
  human.bow->otherForm = *demon.root;
  demon.bow->otherForm = *human.root;
  Frames(1);
  ASSERT_EQ(Controller::instance.get(), human.bow);

  engine::ObjectRef card = ArmCard(*human.bow, 1, false).gameObject();
  human.bow->ChangeState();
  Frames(1);
  EXPECT_FALSE(human.root->activeSelf());
  EXPECT_TRUE(demon.root->activeSelf());
  EXPECT_EQ(Controller::instance.get(), demon.bow);
  EXPECT_TRUE(human.bow->appearParticles->isPlaying());
  EXPECT_EQ(Plays(&AudioManager::humanToDemon), 1);
  EXPECT_EQ(t.step11Loads, 1);  // first demon: the tutorial's message
  EXPECT_TRUE(demon.bow->useCard);
  EXPECT_EQ(demon.bow->selectedCard, card);
  EXPECT_EQ(demon.bow->cardId, 1);

  Gesture({kStart + Vec2{-2, -1}});
  EXPECT_TRUE(Fired(*human.cardShot[1]).empty());
  EXPECT_EQ(Fired(*demon.cardShot[1]).size(), 1u);
  EXPECT_TRUE(Fired(*demon.arrow).empty());
  EXPECT_EQ(Plays(&AudioManager::fireAttack), 1);
  EXPECT_EQ(Plays(&AudioManager::shoot), 0);
  EXPECT_FALSE(card);  // an element card is used up
  EXPECT_FALSE(demon.bow->useCard);
  EXPECT_FALSE(gm->useCard);
  EXPECT_FALSE(gm->SelectedCard);

  // Demon time over: back to the human form.
  demon.bow->ChangeState();
  Frames(1);
  EXPECT_EQ(Controller::instance.get(), human.bow);
  EXPECT_EQ(Prefs::GetInt("FirstDemon"), 1);
  EXPECT_EQ(Plays(&AudioManager::backToHuman), 1);
  EXPECT_EQ(t.step11Loads, 1);
  EXPECT_FALSE(human.bow->selectedCard);
  EXPECT_FALSE(gm->SelectedCard);
  // The card the demon fired is gone: the human form must not fire it again for free.
  EXPECT_FALSE(human.bow->useCard);
  Gesture({kStart + Vec2{-2, -1}});
  EXPECT_TRUE(Fired(*human.cardShot[1]).empty());
  EXPECT_EQ(Fired(*human.arrow).size(), 1u);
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

class BowTutorialTest : public BowTest {};

void AllDone(TutorialData& t) {
  t.step1Completed = t.step2Completed = t.step3Completed = t.step4Completed = t.step6Completed =
      t.step7Completed = t.step9Completed = t.step11Completed = true;
}

TEST_F(BowTutorialTest, AFinishedTutorialChangesNothing) {
  // "Tutorial" 1: none of the lesson flags or shown panels hold the bow back.
  RecordingTutorial& t = MakeTutorial();
  auto& panel = world().CreateObject("Step1");
  t.step1 = panel;
  t.step4 = panel;
  t.gameObject().SetActive(false);
  Form f = MakeBow();
  Gesture({kStart + Vec2{-1, -0.5f}, kStart + Vec2{-2, -1}});
  EXPECT_EQ(Fired(*f.arrow).size(), 1u);
  // The release still asks about step 3, with no step waiting.
  ASSERT_EQ(t.checkRequests.size(), 1u);
  EXPECT_FALSE(t.checkRequests[0]);
  EXPECT_FALSE(Logged("Here we go"));
}

TEST_F(BowTutorialTest, GatesWhileTheTutorialRuns) {
  struct Case {
    const char* name;
    void (*setup)(TutorialData&, GameObject& panel);
    bool fires;
    size_t checks;        // CheckTutorialValues calls, each with the waiting panel
    bool aimShownAfter;   // the dots still shown after the release
    bool pressingAfter;
  };
  const Case cases[] = {
      {"all done", [](TutorialData& t, GameObject&) { AllDone(t); }, true, 0, false, false},
      {"step 2 waits for a pull", [](TutorialData& t, GameObject&) { AllDone(t); t.step2Completed = false; },
       true, 2, false, false},
      {"step 3 waits for a shot", [](TutorialData& t, GameObject&) { AllDone(t); t.step3Completed = false; },
       true, 1, false, false},
      {"press before step 1", [](TutorialData& t, GameObject&) { AllDone(t); t.step1Completed = false; },
       false, 0, false, false},
      {"controller stopped",
       [](TutorialData& t, GameObject&) {
         AllDone(t);
         t.step2Completed = t.step3Completed = false;
         t.stopController = true;
       },
       false, 3, false, false},
      {"step 1 message, tap allowed",
       [](TutorialData& t, GameObject& p) {
         AllDone(t);
         t.step1Completed = false;
         t.step1 = p;
         Controller::instance->isPressing = true;
       },
       false, 1, false, false},
      {"step 1 message, tap too early",
       [](TutorialData& t, GameObject& p) {
         AllDone(t);
         t.step1Completed = false;
         t.step1 = p;
       },
       false, 0, false, false},
      {"step 7 message waits, tap allowed",
       [](TutorialData& t, GameObject& p) {
         AllDone(t);
         t.step7Completed = false;
         t.step7 = p;
         Controller::instance->isPressing = true;
       },
       false, 1, true, true},
      {"step 11 message waits, tap too early",
       [](TutorialData& t, GameObject& p) {
         AllDone(t);
         t.step11Completed = false;
         t.step11 = p;
       },
       false, 0, true, false},
      {"step 4 panel hidden", [](TutorialData& t, GameObject& p) {
         AllDone(t);
         t.step4Completed = false;
         t.step4 = p;
         p.SetActive(false);
       },
       true, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::SetInt("Tutorial", 0);
    RecordingTutorial& t = MakeTutorial();
    auto& panel = world().CreateObject("Panel");
    t.currentStep = panel;
    Form f = MakeBow();
    c.setup(t, panel);
    Gesture({kStart + Vec2{-1, -0.5f}, kStart + Vec2{-2, -1}});
    EXPECT_EQ(Fired(*f.arrow).size(), c.fires ? 1u : 0u);
    EXPECT_EQ(t.checkRequests.size(), c.checks);
    for (auto& r : t.checkRequests) EXPECT_EQ(r, t.currentStep);
    EXPECT_EQ(f.bow->trajectory->activeSelf(), c.aimShownAfter);
    EXPECT_EQ(f.bow->isPressing, c.pressingAfter);
    EXPECT_TRUE(Logged("Here we go"));
    Restart();
  }
}

}  // namespace
