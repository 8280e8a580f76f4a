/*
 * Builds small scenes in a World, runs them in fixed steps and compares positions, velocities and
 * trigger logs with values worked out by hand. Objects from Make carry a ContactLog that writes to
 * the fixture's shared log, so the number and order of trigger begins can be checked as strings.
 * In a frame the physics step comes before OnFrame, so what a Walker moves reaches its body in the
 * next step. Table tests reuse one world and must call ClearScene, and clear the log where they
 * read it, before each row. Later tests cover joints, overlap queries and loading components from
 * JSON.
 */
#include "platform/physics/Physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/Loader.h"

using namespace engine;

namespace {

// Fifty of these frames are one second, so after Frames(50) a body without gravity has moved by
// exactly its velocity, within float error.
constexpr float kStep = 0.02f;  // one frame of this length makes exactly one fixed step

/// Writes "Self>Other" for every trigger begin it receives.
struct ContactLog : Component {
  // Not owned. It must be set before the first step that can touch this object, since the callback
  // uses it unchecked.
  std::vector<std::string>* log = nullptr;
  // The left name is the object that holds this component, which can be the parent of the collider
  // that touched. The right name is the object of the other collider itself.
  void OnTriggerBegin(Collider2D& other) override { log->push_back(gameObject().name + ">" + other.gameObject().name); }
};

/// Moves its object by a fixed offset every frame, the way enemies walk.
struct Walker : Component {
  // Not scaled by the frame time: 0.1 per frame is 5 units/s at kStep.
  Vec2 stepPerFrame{};
  void OnFrame() override { transform().Translate(Vec3(stepPerFrame)); }
};

// A number that lets a callback prove it can reach the components of the object it was handed.
struct Marker : Component {
  int value = 0;
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() : physics(world.Get<Physics>()) {}

  /// An object with an optional body (no gravity unless asked) and a box collider.
  GameObject& Make(const std::string& name, Vec2 pos, std::optional<RigidbodyType2D> body, bool trigger,
                   Vec2 size = {1, 1}) {
    GameObject& o = world.CreateObject(name);
    o.transform().SetPosition(Vec3(pos));
    // Without a body the collider becomes a plain world shape, which other tests rely on for zones
    // and ground.
    if (body) {
      auto* rb = o.AddComponent<Rigidbody2D>();
      rb->SetBodyType(*body);
      // Dynamic bodies then fly in a straight line, so expected positions are just velocity times
      // time. Tests that need gravity set the scale again.
      rb->SetGravityScale(0);
    }
    auto* box = o.AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    o.AddComponent<ContactLog>()->log = &log;
    return o;
  }

  void Frames(int n, float seconds = kStep) {
    for (int i = 0; i < n; ++i) world.Frame(seconds);
  }
  // Matches whole entries, so "A>B" and "B>A" are counted apart.
  int Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }

  // Must stay above physics: members are initialized in this order, and physics is bound to
  // something the world holds.
  World world;
  Physics& physics;
  std::vector<std::string> log;
};

// ---- trigger contacts -------------------------------------------------------------------

struct Side {
  std::optional<RigidbodyType2D> body;  // empty: a world shape with no Rigidbody2D
  bool trigger = false;
};

struct ContactCase {
  const char* name;
  Side a;             // starts at (-3, 0) and moves right through b
  Side b;             // stands at (0, 0)
  // True moves a with a Walker, which also works without a body. False sets a velocity and
  // therefore needs a Rigidbody2D on a.
  bool walkByTransform;
  int begins;         // begins each side gets
};

TEST_F(PhysicsTest, ContactTable) {
  const auto dyn = RigidbodyType2D::Dynamic, kin = RigidbodyType2D::Kinematic, stat = RigidbodyType2D::Static;
  const ContactCase cases[] = {
      {"dynamic shot vs static trigger ground", {dyn, false}, {std::nullopt, true}, false, 1},
      {"dynamic trigger shot vs kinematic enemy", {dyn, true}, {kin, false}, false, 1},
      {"kinematic enemy walks into a trigger zone without a body", {kin, false}, {std::nullopt, true}, true, 1},
      {"kinematic trigger vs kinematic", {kin, true}, {kin, false}, true, 1},
      {"kinematic walker vs static-body trigger", {kin, false}, {stat, true}, true, 1},
      {"trigger vs trigger counts the pair once", {dyn, true}, {stat, true}, false, 1},
      {"non-trigger vs non-trigger", {kin, false}, {kin, false}, true, 0},
      {"two world shapes never pair", {std::nullopt, true}, {std::nullopt, false}, true, 0},
  };
  for (const ContactCase& c : cases) {
    SCOPED_TRACE(c.name);
    world.ClearScene();
    log.clear();
    GameObject& a = Make("A", {-3, 0}, c.a.body, c.a.trigger);
    Make("B", {0, 0}, c.b.body, c.b.trigger);
    // Both ways move a by 0.1 per frame: the velocity of 5 units/s times 0.02 s gives the same
    // distance as the Walker.
    if (c.walkByTransform) a.AddComponent<Walker>()->stepPerFrame = {0.1f, 0};
    else a.GetComponent<Rigidbody2D>()->SetVelocity({5, 0});
    Frames(60);  // 6 units: in, through and out again
    // Unit boxes overlap while their centres are less than 1 apart, so at x = 3 the touch has both
    // begun and ended.
    EXPECT_NEAR(a.transform().position().x, 3.0f, 0.01f);
    EXPECT_EQ(Count("A>B"), c.begins);
    EXPECT_EQ(Count("B>A"), c.begins);
    // The total rules out entries other than the two counted above, such as a repeated or misnamed
    // begin.
    EXPECT_EQ(log.size(), static_cast<size_t>(2 * c.begins));
  }
}

// Every candidate source (Box2D's contacts, our sweep) together must find exactly the pairs a
// brute-force check over all circles finds, step after step, while things move and switch.
TEST_F(PhysicsTest, TouchingPairsMatchABruteForceCheck) {
  // A fixed seed makes every run the same, so a failing step number can be reproduced.
  uint32_t seed = 7;
  // The top 24 bits fit a float exactly, so the result lies in [0, 1). Calls inside braces run
  // from left to right, which keeps the sequence the same between compilers.
  auto next = [&] { seed = seed * 1664525u + 1013904223u; return (seed >> 8) / float(1 << 24); };
  struct Item { GameObject* o; CircleCollider2D* c; Rigidbody2D* rb; };
  std::vector<Item> items;
  const std::optional<RigidbodyType2D> kinds[] = {RigidbodyType2D::Dynamic, RigidbodyType2D::Kinematic,
                                                  RigidbodyType2D::Static, std::nullopt};
  for (int i = 0; i < 60; ++i) {
    GameObject& o = world.CreateObject("Item" + std::to_string(i));
    o.transform().SetPosition({next() * 10, next() * 10, 0});
    Rigidbody2D* rb = nullptr;
    // The kind repeats every 4 items and the trigger flag below every 3, so each of the 12
    // combinations occurs 5 times among the 60 items.
    if (auto kind = kinds[i % 4]) {
      rb = o.AddComponent<Rigidbody2D>();
      rb->SetBodyType(*kind);
      rb->SetGravityScale(0);
      rb->SetVelocity({next() * 4 - 2, next() * 4 - 2});
    }
    // Index 1 is Kinematic: these items have a velocity and are also moved through their
    // transform, so both ways of moving act on one body.
    if (i % 4 == 1) o.AddComponent<Walker>()->stepPerFrame = {next() * 0.1f - 0.05f, next() * 0.1f - 0.05f};
    auto* c = o.AddComponent<CircleCollider2D>();
    c->SetRadius(0.3f + next() * 0.4f);
    c->SetTrigger(i % 3 != 0);
    items.push_back({&o, c, rb});
  }
  for (int step = 0; step < 150; ++step) {
    // The remainder keeps the index in range even if the float product were rounded up to the item
    // count.
    Item& toggled = items[static_cast<size_t>(next() * items.size()) % items.size()];
    // Switched before the step, so the count after this very step must already include or drop the
    // collider's pairs.
    toggled.c->SetEnabled(!toggled.c->enabled());
    Frames(1);
    int expected = 0;
    for (size_t i = 0; i < items.size(); ++i)
      for (size_t k = i + 1; k < items.size(); ++k) {
        const Item& a = items[i];
        const Item& b = items[k];
        // A pair counts when both colliders are enabled, at least one is a trigger and at least
        // one has a body. These three tests drop the rest before any distance is measured.
        if (!a.c->enabled() || !b.c->enabled()) continue;
        if (!a.c->isTrigger() && !b.c->isTrigger()) continue;
        if (!a.rb && !b.rb) continue;
        // Bodies where the step left them (walkers have moved their transforms since).
        Vec2 pa = a.rb ? a.rb->position() : a.o->transform().position().xy();
        Vec2 pb = b.rb ? b.rb->position() : b.o->transform().position().xy();
        // The comparison adds 0 or 1. With 60 items this loop looks at 1770 pairs per step.
        expected += (pa - pb).Length() < a.c->radius() + b.c->radius();
      }
    // Stops at the first step that differs, since one wrong pair would likely upset the following
    // steps too.
    ASSERT_EQ(physics.touchingPairCount(), expected) << "step " << step;
  }
}

TEST_F(PhysicsTest, SwitchingAColliderOffAndOnInsideAZoneBeginsAgain) {
  // The worm's unit box stays well inside this 4 x 4 zone, so switching the collider is the one
  // thing that can end the touch.
  Make("Zone", {0, 0}, std::nullopt, true, {4, 4});
  GameObject& worm = Make("Worm", {0, 0}, RigidbodyType2D::Kinematic, false);
  auto* col = worm.GetComponent<BoxCollider2D>();
  Frames(3);
  EXPECT_EQ(Count("Zone>Worm"), 1) << "one begin per touch, however long it lasts";

  col->SetEnabled(false);
  Frames(3);
  EXPECT_EQ(Count("Zone>Worm"), 1) << "a disabled collider has no contacts";
  col->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(Count("Zone>Worm"), 2);

  // Off and on between two steps still ends the touch.
  col->SetEnabled(false);
  col->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(Count("Zone>Worm"), 3);
  EXPECT_EQ(Count("Worm>Zone"), 3);
}

TEST_F(PhysicsTest, HiddenObjectsAndUnsimulatedBodiesHaveNoContacts) {
  Make("Zone", {0, 0}, std::nullopt, true, {4, 4});
  GameObject& hidden = Make("Hidden", {0, 0}, RigidbodyType2D::Kinematic, false);
  // Placed at x = 1, still inside the zone, which reaches to x = 2. It would touch at once if it
  // were simulated.
  GameObject& sleeper = Make("Sleeper", {1, 0}, RigidbodyType2D::Dynamic, false);
  hidden.SetActive(false);
  sleeper.GetComponent<Rigidbody2D>()->SetSimulated(false);
  sleeper.GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
  Frames(5);
  EXPECT_TRUE(log.empty());
  EXPECT_NEAR(sleeper.transform().position().x, 1.0f, 1e-6f) << "an unsimulated body does not move";
  // The hidden object's box ends at x = 0.5 and is out of reach here anyway, so this query speaks
  // for the unsimulated body.
  EXPECT_TRUE(physics.OverlapCircleAll({1, 0}, 0.1f, LayerMask::Everything()).size() == 1)
      << "only the zone: the unsimulated body is not found";

  hidden.SetActive(true);
  sleeper.GetComponent<Rigidbody2D>()->SetSimulated(true);
  Frames(1);
  EXPECT_EQ(Count("Zone>Hidden"), 1);
  EXPECT_EQ(Count("Zone>Sleeper"), 1);
  EXPECT_EQ(sleeper.GetComponent<Rigidbody2D>()->velocity().x, 1.0f) << "velocity survives the pause";

  hidden.SetActive(false);
  // One step runs while the object is hidden, which ends the touch, so showing it again counts as
  // a new begin.
  Frames(1);
  hidden.SetActive(true);
  Frames(1);
  EXPECT_EQ(Count("Zone>Hidden"), 2);
}

TEST_F(PhysicsTest, TimeScaleDrivesSteps) {
  struct Row { float scale; float expectedX; int begins; };
  // 40 frames are 0.8 s. At scale 1 the shot covers 4 units, from -3 to 1; at 1.25 it has a full
  // second and covers 5, ending at 2; at 0 it stays put.
  for (Row r : {Row{0.0f, -3.0f, 0}, Row{1.0f, 1.0f, 1}, Row{1.25f, 2.0f, 1}}) {
    SCOPED_TRACE(r.scale);
    world.ClearScene();
    log.clear();
    world.time().timeScale = r.scale;
    Make("Zone", {0, 0}, std::nullopt, true);
    GameObject& shot = Make("Shot", {-3, 0}, RigidbodyType2D::Dynamic, false);
    shot.GetComponent<Rigidbody2D>()->SetVelocity({5, 0});
    Frames(40);  // 0.8 s of real time
    // Scaled time need not divide into whole steps. What is left over can delay the shot by up to
    // one step, 5 x 0.02 = 0.1 units.
    EXPECT_NEAR(shot.transform().position().x, r.expectedX, 0.1001f);  // within one step
    EXPECT_EQ(Count("Zone>Shot"), r.begins);
  }
}

TEST_F(PhysicsTest, ContactsOfOneStepComeInCreationOrderAndReachTheOther) {
  GameObject& e1 = Make("E1", {0, 0}, RigidbodyType2D::Kinematic, false);
  GameObject& e2 = Make("E2", {0.5f, 0}, RigidbodyType2D::Kinematic, false);
  e1.tag = "Enemy";
  e2.tag = "Enemy";
  e1.AddComponent<Marker>()->value = 1;
  e2.AddComponent<Marker>()->value = 2;
  // Overlaps both enemies from the start, so both contacts begin in the same step. It is the one
  // trigger here, so E1 and E2 do not pair with each other.
  GameObject& shot = Make("Shot", {0.25f, 0}, RigidbodyType2D::Dynamic, true);

  struct Reader : Component {
    std::vector<std::string> seen;
    void OnTriggerBegin(Collider2D& other) override {
      Marker* m = other.GetComponent<Marker>();
      Rigidbody2D* rb = other.attachedRigidbody();
      seen.push_back(other.gameObject().tag + std::to_string(m ? m->value : 0) +
                     (rb && rb->isKinematic() ? "k" : "?"));
    }
  };
  auto* reader = shot.AddComponent<Reader>();
  Frames(1);
  // Pairs follow creation order, and within a pair the object created first hears first.
  EXPECT_EQ(log, (std::vector<std::string>{"E1>Shot", "Shot>E1", "E2>Shot", "Shot>E2"}));
  EXPECT_EQ(reader->seen, (std::vector<std::string>{"Enemy1k", "Enemy2k"}));
  Frames(2);
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(PhysicsTest, AChildColliderAlsoTellsItsBodysObject) {
  GameObject& enemy = Make("Enemy", {5, 0}, RigidbodyType2D::Kinematic, false);
  // Leaves the hand as the enemy's one active collider, so the entries below can only come from
  // the child.
  enemy.GetComponent<BoxCollider2D>()->SetEnabled(false);
  GameObject& hand = world.CreateObject("Hand", &enemy.transform());
  hand.AddComponent<CircleCollider2D>()->SetRadius(0.3f);
  hand.AddComponent<ContactLog>()->log = &log;
  Make("Zone", {0, 0}, std::nullopt, true);
  Frames(1);
  EXPECT_TRUE(log.empty());
  enemy.transform().SetPosition({0.5f, 0, 0});
  Frames(1);
  // The touching object hears first, then the object with its body, then the other side. The zone
  // is handed the child's collider, so its entry names Hand and not Enemy.
  EXPECT_EQ(log, (std::vector<std::string>{"Hand>Zone", "Enemy>Zone", "Zone>Hand"}));
}

// A kinematic body left standing (Box2D may put it to sleep) still meets shots, follows its
// transform into zones, and is found by queries.
TEST_F(PhysicsTest, AKinematicBodyAtRestStillTouchesAndFollowsItsTransform) {
  GameObject& enemy = Make("Enemy", {0, 0}, RigidbodyType2D::Kinematic, false);
  Make("Zone", {10, 0}, std::nullopt, true);
  Frames(100);  // two seconds standing
  GameObject& shot = Make("Shot", {-3, 0}, RigidbodyType2D::Dynamic, true);
  shot.GetComponent<Rigidbody2D>()->SetVelocity({5, 0});
  // 30 frames at 0.1 units bring the shot from -3 to 0, onto the enemy that has stood there for
  // two seconds.
  Frames(30);
  EXPECT_EQ(Count("Shot>Enemy"), 1);
  world.Destroy(shot);
  Frames(100);
  enemy.transform().SetPosition({10, 0, 0});
  Frames(1);
  EXPECT_EQ(Count("Zone>Enemy"), 1);
  // The zone and the enemy: the query must find the body at its new place.
  EXPECT_EQ(physics.OverlapCircleAll({10, 0}, 0.1f, LayerMask::Everything()).size(), 2u);
  // Given a velocity it moves again.
  enemy.GetComponent<Rigidbody2D>()->SetVelocity({0, 1});
  Frames(50);
  EXPECT_NEAR(enemy.transform().position().y, 1.0f, 0.01f);
}

TEST_F(PhysicsTest, CallbacksMayHideAndDestroyWhatTheyTouch) {
  struct Killer : Component {
    void OnTriggerBegin(Collider2D& other) override {
      other.gameObject().SetActive(false);  // at once: its collider leaves
      world().Destroy(other.gameObject());
      // Runs once for each enemy, so the zone is marked for destruction twice and the second call
      // must do no harm.
      world().Destroy(gameObject());
    }
  };
  // The zone logs, then kills: each enemy is hidden before its own call would come.
  GameObject& zone = Make("Zone", {0, 0}, std::nullopt, true, {4, 4});
  zone.AddComponent<Killer>();
  GameObject& e1 = Make("E1", {0, 0}, RigidbodyType2D::Kinematic, false);
  GameObject& e2 = Make("E2", {1, 0}, RigidbodyType2D::Kinematic, false);
  // Gives one of the doomed bodies a joint, so that tearing down a body together with its joint is
  // covered as well.
  e1.AddComponent<FixedJoint2D>();
  // Taken before the frame, because the references dangle once the objects are destroyed. Find on
  // a handle then gives null.
  ObjectHandle h1 = e1.handle(), h2 = e2.handle(), hz = zone.handle();
  Frames(1);
  // The zone is only marked for destruction: it still hears the second enemy.
  EXPECT_EQ(log, (std::vector<std::string>{"Zone>E1", "Zone>E2"}));
  EXPECT_EQ(world.Find(h1), nullptr);
  EXPECT_EQ(world.Find(h2), nullptr);
  EXPECT_EQ(world.Find(hz), nullptr);
  // Counts the zone's body too: a collider without a Rigidbody2D sits on a world body of its own,
  // which must go with it.
  EXPECT_EQ(physics.bodyCount(), 0);
  EXPECT_EQ(physics.touchingPairCount(), 0);
  Frames(2);
  EXPECT_EQ(log.size(), 2u);
}

// ---- bodies -----------------------------------------------------------------------------

TEST_F(PhysicsTest, FreeFlightFollowsTheBallisticCurve) {
  EXPECT_EQ(physics.gravity(), (Vec2{0, -9.81f}));
  struct Row { float gravityScale; Vec2 v0; };
  for (Row r : {Row{1, {6, 8}}, Row{0.5f, {-2, 3}}, Row{0, {1, 1}}, Row{2, {0, 0}}}) {
    SCOPED_TRACE(r.gravityScale);
    world.ClearScene();
    GameObject& shot = world.CreateObject("Shot");
    shot.transform().SetPosition({1, 2, 5});
    auto* rb = shot.AddComponent<Rigidbody2D>();
    rb->SetGravityScale(r.gravityScale);
    rb->SetVelocity(r.v0);
    shot.AddComponent<CircleCollider2D>()->SetRadius(0.1f);
    EXPECT_NEAR(rb->velocity().x, r.v0.x, 1e-5f);
    EXPECT_NEAR(rb->velocity().y, r.v0.y, 1e-5f);
    Frames(50);  // one second
    Vec2 g = physics.gravity() * r.gravityScale;
    // After exactly one second the curve p + v t + g t²/2 becomes p + v + g/2.
    Vec2 expected = Vec2{1, 2} + r.v0 + g * 0.5f;
    Vec3 p = shot.transform().position();
    float travelled = (expected - Vec2{1, 2}).Length();
    // The limit of 1% is tight enough to matter. Updating velocity first and then position in 0.02
    // s steps would end 9.81 x 0.02 / 2, about 0.098, too low in the first row, where only about
    // 0.068 is allowed.
    EXPECT_LE((p.xy() - expected).Length(), std::max(0.01f * travelled, 1e-3f));
    EXPECT_EQ(p.z, 5.0f) << "depth is kept";
    EXPECT_NEAR(rb->velocity().x, r.v0.x + g.x, 1e-3f);
    EXPECT_NEAR(rb->velocity().y, r.v0.y + g.y, 1e-3f);
  }
}

TEST_F(PhysicsTest, GravityChangeKeepsVelocity) {
  GameObject& o = world.CreateObject("Body");
  auto* rb = o.AddComponent<Rigidbody2D>();
  rb->SetVelocity({1, 2});
  physics.SetGravity({0, -20});
  EXPECT_EQ(physics.gravity(), (Vec2{0, -20}));
  EXPECT_NEAR(rb->velocity().y, 2.0f, 1e-5f);
  Frames(1);
  // One step of the new gravity takes 20 x 0.02 = 0.4 off the old speed, leaving 1.6.
  EXPECT_NEAR(rb->velocity().y, 2.0f - 20 * kStep, 1e-4f);
}

TEST_F(PhysicsTest, ForceActsOverOneStepImpulseAtOnce) {
  // vyNow is read straight after AddForce, before any step runs.
  struct Row { RigidbodyType2D type; ForceMode2D mode; float vyNow; float vyAfterTwoSteps; };
  const Row rows[] = {
      {RigidbodyType2D::Dynamic, ForceMode2D::Force, 0, 20 / 2.0f * kStep},
      {RigidbodyType2D::Dynamic, ForceMode2D::Impulse, 10, 10},
      {RigidbodyType2D::Kinematic, ForceMode2D::Force, 0, 0},
      {RigidbodyType2D::Kinematic, ForceMode2D::Impulse, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.mode) * 10 + static_cast<int>(r.type));
    world.ClearScene();
    GameObject& stone = world.CreateObject("Stone");
    auto* rb = stone.AddComponent<Rigidbody2D>();
    rb->SetBodyType(r.type);
    rb->SetGravityScale(0);
    rb->SetMass(2);
    // On mass 2 the impulse gives 20 / 2 = 10 units/s at once, while the force gives 10 x 0.02 =
    // 0.2 over one step. The second step shows that the force is not applied again. Kinematic
    // bodies ignore both.
    rb->AddForce({0, 20}, r.mode);
    EXPECT_NEAR(rb->velocity().y, r.vyNow, 1e-5f);
    Frames(2);
    EXPECT_NEAR(rb->velocity().y, r.vyAfterTwoSteps, 1e-5f);
  }
}

TEST_F(PhysicsTest, ForceGivenBeforeTheBodyExistsStillActs) {
  GameObject& tmpl = world.CreateTemplateObject("Stone");
  tmpl.AddComponent<Rigidbody2D>();
  GameObject& stone = world.Clone(tmpl);
  stone.SetActive(false);
  // Hidden: no body yet; the force waits for it.
  auto* rb = stone.GetComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  // The waiting force acts for a single step once the body exists, giving 50 x 0.02 = 1 unit/s.
  rb->AddForce({0, 50});
  stone.SetActive(true);
  Frames(1);
  EXPECT_NEAR(rb->velocity().y, 50 * kStep, 1e-5f);
}

TEST_F(PhysicsTest, BadMassIsRefused) {
  std::vector<Log::Line> lines;
  Log::StartCapture(&lines);
  GameObject& o = world.CreateObject("Body");
  auto* rb = o.AddComponent<Rigidbody2D>();
  rb->SetMass(3);
  // Zero and negative mass each log one line and leave the earlier value of 3 in place.
  rb->SetMass(0);
  rb->SetMass(-1);
  Log::StopCapture();
  EXPECT_EQ(rb->mass(), 3.0f);
  EXPECT_EQ(lines.size(), 2u);
}

TEST_F(PhysicsTest, ConstraintsFreezeTheirAxes) {
  using C = RigidbodyConstraints2D;
  struct Row { C c; bool xMoves, yMoves, turns; };
  const Row rows[] = {
      {C::None, true, true, true},
      {C::FreezePositionX, false, true, true},
      {C::FreezePositionY, true, false, true},
      {C::FreezeRotation, true, true, false},
      {C::FreezeAll, false, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.c));
    world.ClearScene();
    GameObject& o = world.CreateObject("Body");
    auto* rb = o.AddComponent<Rigidbody2D>();
    o.AddComponent<BoxCollider2D>();
    rb->SetVelocity({2, 3});
    rb->SetAngularVelocity(90);
    // Set after the velocities on purpose: freezing an axis must also clear the speed it already
    // has, which the last two checks of the row read back.
    rb->SetConstraints(r.c);
    Frames(10);
    Vec3 p = o.transform().position();
    EXPECT_EQ(p.x != 0, r.xMoves);
    EXPECT_EQ(p.y != 0, r.yMoves);
    // 90 degrees per second over 10 steps make 18 degrees, well above the threshold of 1. Gravity
    // is on here, but after 0.2 s the body is still rising, so y is not zero by chance.
    EXPECT_EQ(std::fabs(o.transform().rotation().ZAngle()) > 1, r.turns);
    EXPECT_EQ(rb->velocity().x != 0, r.xMoves);
    EXPECT_EQ(rb->velocity().y != 0, r.yMoves);
  }
}

TEST_F(PhysicsTest, TransformsAndBodiesStayInStep) {
  // Code moves a kinematic body's transform: the body follows before the next step.
  GameObject& enemy = Make("Enemy", {0, 0}, RigidbodyType2D::Kinematic, false);
  GameObject& hand = world.CreateObject("Hand", &enemy.transform());
  hand.transform().SetLocalPosition({1, 0, 0});
  hand.AddComponent<CircleCollider2D>()->SetRadius(0.2f);
  auto* enemyRb = enemy.GetComponent<Rigidbody2D>();
  Frames(1);
  enemy.transform().SetPositionAndRotation({5, 1, 0}, Quat::Z(90));
  Frames(1);
  EXPECT_NEAR(enemyRb->position().x, 5.0f, 1e-5f);
  EXPECT_NEAR(enemyRb->rotation(), 90.0f, 1e-3f);
  // The child's collider is a shape of the parent's body, turned with it: (5, 2).
  auto found = physics.OverlapCircleAll({5, 2}, 0.05f, LayerMask::Everything());
  ASSERT_EQ(found.size(), 1u);
  // The enemy's own box ends at y = 1.5, so the query around (5, 2) can reach the hand alone.
  EXPECT_EQ(&found[0]->gameObject(), &hand);
  EXPECT_EQ(found[0]->attachedRigidbody(), enemyRb);

  // A dynamic body writes its motion into its transform; children come along.
  GameObject& shot = Make("Shot", {0, 10}, RigidbodyType2D::Dynamic, false);
  GameObject& tip = world.CreateObject("Tip", &shot.transform());
  tip.transform().SetLocalPosition({0.5f, 0, 0});
  shot.GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
  Frames(50);
  EXPECT_NEAR(shot.transform().position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(tip.transform().position().x, 1.5f, 1e-4f);
  // Teleporting a dynamic body from code keeps its velocity.
  shot.transform().SetPosition({-10, 10, 0});
  // The position set by code wins over the one the body had, and the kept velocity of 1 adds 0.02
  // in this step.
  Frames(1);
  EXPECT_NEAR(shot.transform().position().x, -10 + kStep, 1e-4f);
}

TEST_F(PhysicsTest, ABodyAddedLaterTakesOverTheCollidersBelowIt) {
  GameObject& root = world.CreateObject("Root");
  GameObject& child = world.CreateObject("Child", &root.transform());
  child.transform().SetLocalPosition({2, 0, 0});
  auto* col = child.AddComponent<BoxCollider2D>();
  EXPECT_EQ(col->attachedRigidbody(), nullptr);
  auto* rb = root.AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  rb->SetVelocity({1, 0});
  // Holds before any step has run: adding the body takes over the child's collider at once.
  EXPECT_EQ(col->attachedRigidbody(), rb);
  Frames(50);
  // After a second at 1 unit/s the child's box spans 2.5 to 3.5, so it is found at x = 3 and no
  // longer at x = 2.
  EXPECT_EQ(physics.OverlapCircleAll({3, 0}, 0.1f, LayerMask::Everything()).size(), 1u);
  EXPECT_EQ(physics.OverlapCircleAll({2, 0}, 0.1f, LayerMask::Everything()).size(), 0u);
  EXPECT_EQ(physics.bodyCount(), 1) << "the collider's own world body is gone";
}

TEST_F(PhysicsTest, AReparentedColliderChangesBody) {
  GameObject& a = Make("A", {0, 0}, RigidbodyType2D::Kinematic, false);
  GameObject& b = Make("B", {10, 0}, RigidbodyType2D::Kinematic, false);
  GameObject& part = world.CreateObject("Part", &a.transform());
  part.AddComponent<CircleCollider2D>()->SetRadius(0.2f);
  part.transform().SetLocalPosition({0, 2, 0});
  Frames(1);
  // False keeps the local position (0, 2), which is why the part jumps along to its new parent.
  part.transform().SetParent(&b.transform(), false);  // now at (10, 2)
  Frames(1);
  // No frame runs between this move and the query, so the query itself must take the changed
  // transform into account.
  b.transform().SetPosition({20, 0, 0});
  auto found = physics.OverlapCircleAll({20, 2}, 0.05f, LayerMask::Everything());
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->attachedRigidbody(), b.GetComponent<Rigidbody2D>());
  EXPECT_TRUE(physics.OverlapCircleAll({0, 2}, 0.05f, LayerMask::Everything()).empty());
}

TEST_F(PhysicsTest, BoundsComeFromTheTransformBeforeAnyStep) {
  GameObject& o = world.CreateObject("Box");
  o.transform().SetPosition({1, 2, 3});
  o.transform().SetLocalScale({2, 1, 1});
  o.transform().SetRotation(Quat::Z(90));
  auto* box = o.AddComponent<BoxCollider2D>();
  box->SetSize({1, 0.5f});
  box->SetOffset({0.5f, 0});
  Bounds b = box->bounds();
  // Offset (0.5, 0) scaled to (1, 0) and turned to (0, 1); the box is 2 x 0.5, turned: 0.5 x 2.
  EXPECT_NEAR(b.center.x, 1.0f, 1e-5f);
  EXPECT_NEAR(b.center.y, 3.0f, 1e-5f);
  EXPECT_EQ(b.center.z, 0.0f);
  EXPECT_NEAR(b.extents.x, 0.25f, 1e-5f);
  EXPECT_NEAR(b.extents.y, 1.0f, 1e-5f);
  EXPECT_EQ(b.extents.z, 0.0f);

  GameObject& c = world.CreateObject("Ball");
  c.transform().SetLocalScale({1, 3, 1});
  auto* circle = c.AddComponent<CircleCollider2D>();
  circle->SetRadius(0.5f);
  // A circle stays a circle under uneven scale and takes the largest axis: 0.5 x 3 = 1.5 in both
  // directions.
  EXPECT_EQ(circle->bounds(), (Bounds{{0, 0, 0}, {1.5f, 1.5f, 0}}));
}

TEST_F(PhysicsTest, StoneIsThrownUpLandsAndLeavesTheSimulation) {
  struct Landing : Component {
    int landings = 0;
    void OnTriggerBegin(Collider2D& other) override {
      if (other.gameObject().tag != "Base") return;
      ++landings;
      auto* rb = GetComponent<Rigidbody2D>();
      // Freezing stops the stone and clears its velocity; the next line takes it out of the
      // simulation. Both happen inside a contact callback. The ground is a trigger and would not
      // hold the stone by itself.
      rb->SetConstraints(RigidbodyConstraints2D::FreezeAll);
      rb->SetSimulated(false);
    }
  };
  GameObject& ground = Make("Ground", {0, -1}, std::nullopt, true, {20, 1});
  ground.tag = "Base";
  GameObject& stone = world.CreateObject("Stone");
  auto* rb = stone.AddComponent<Rigidbody2D>();
  stone.AddComponent<CircleCollider2D>()->SetRadius(0.2f);
  auto* landing = stone.AddComponent<Landing>();
  rb->AddForce(Vec2{0, 20} / kStep);  // 20 units/s up after one step
  Frames(2);
  EXPECT_GT(stone.transform().position().y, 0.3f);
  // Five seconds, more than the roughly 4.1 s that a throw at 20 units/s needs to come back down.
  Frames(250);
  EXPECT_EQ(landing->landings, 1);
  Vec3 landed = stone.transform().position();
  EXPECT_LT(landed.y, -0.2f);
  // The ground's top is at -0.5, so the stone of radius 0.2 touches at -0.3. It falls about 0.4
  // per step and can be that much deeper when the contact is noticed.
  EXPECT_GT(landed.y, -1.0f) << "stopped on the ground, not through it";
  Frames(20);
  EXPECT_EQ(stone.transform().position(), landed);
  EXPECT_EQ(rb->velocity(), (Vec2{0, 0}));
}

// ---- joints -----------------------------------------------------------------------------

TEST_F(PhysicsTest, WeldedShotMovesWithItsEnemyAndGoesWithEither) {
  for (bool destroyEnemy : {true, false}) {
    SCOPED_TRACE(destroyEnemy ? "enemy destroyed" : "shot destroyed");
    world.ClearScene();
    GameObject& enemy = Make("Enemy", {0, 0}, RigidbodyType2D::Kinematic, false);
    enemy.AddComponent<Walker>()->stepPerFrame = {-0.05f, 0};
    GameObject& shot = Make("Shot", {0.3f, 0.4f}, RigidbodyType2D::Dynamic, true, {0.5f, 0.1f});
    auto* shotRb = shot.GetComponent<Rigidbody2D>();
    // Make turned gravity off. With it on, a shot that is neither welded nor frozen would drop
    // away from the enemy.
    shotRb->SetGravityScale(1);
    Frames(1);
    // What the arrow does on impact: weld, stop, freeze.
    auto* joint = shot.AddComponent<FixedJoint2D>();
    joint->SetConnectedBody(enemy.GetComponent<Rigidbody2D>());
    shotRb->SetVelocity({0, 0});
    // The weld must still carry the shot along, although all its axes are frozen.
    shotRb->SetConstraints(RigidbodyConstraints2D::FreezeAll);
    EXPECT_TRUE(joint->isConnected());
    EXPECT_EQ(physics.jointCount(), 1);
    // The enemy walks after the step, so compare with where its body was at the step.
    auto* enemyRb = enemy.GetComponent<Rigidbody2D>();
    Vec2 offset = shot.transform().position().xy() - enemyRb->position();
    // With the frame before the weld the enemy walks 61 x 0.05 = 3.05 units, hence the limit of
    // -2.9 below.
    Frames(60);
    Vec2 now = shot.transform().position().xy() - enemyRb->position();
    EXPECT_LT(enemy.transform().position().x, -2.9f);
    EXPECT_NEAR(now.x, offset.x, 0.02f);
    EXPECT_NEAR(now.y, offset.y, 0.02f);

    world.Destroy(destroyEnemy ? enemy : shot);
    Frames(1);
    EXPECT_EQ(physics.jointCount(), 0);
    // The joint belongs to the shot, so its pointer may be read only in the round where the shot
    // survives.
    if (destroyEnemy) {
      EXPECT_FALSE(joint->isConnected());
      EXPECT_EQ(joint->connectedBody(), nullptr);
      // Without the weld the frozen shot stays where it is.
      Vec3 before = shot.transform().position();
      Frames(10);
      EXPECT_EQ(shot.transform().position(), before);
    }
  }
}

// ---- queries ----------------------------------------------------------------------------

TEST_F(PhysicsTest, OverlapCircleFindsByLayerInDistanceOrder) {
  const int enemies = 8, other = 9;
  // The spots are created out of distance order, so a correct result shows that the query sorts.
  struct Spot { const char* name; Vec2 pos; float radius; int layer; bool expected; };
  const Spot spots[] = {
      {"far inside", {1.5f, 0}, 0.25f, enemies, true},
      {"centre", {0, 0}, 0.25f, enemies, true},
      {"on the rim", {0, 2.25f}, 0.25f, enemies, true},   // touches the radius 2 exactly
      {"outside", {2.4f, 0}, 0.25f, enemies, false},
      {"other layer", {0.5f, 0}, 0.25f, other, false},
      {"same distance, later", {-1.5f, 0}, 0.25f, enemies, true},
  };
  for (const Spot& s : spots) {
    GameObject& o = world.CreateObject(s.name);
    o.layer = s.layer;
    o.transform().SetPosition(Vec3(s.pos));
    o.AddComponent<CircleCollider2D>()->SetRadius(s.radius);
  }
  GameObject& off = world.CreateObject("disabled");
  // Stands at the origin on the searched layer, so it would be among the nearest hits if disabled
  // colliders were found.
  off.layer = enemies;
  off.AddComponent<CircleCollider2D>()->SetEnabled(false);

  auto names = [&](std::vector<Collider2D*> list) {
    std::vector<std::string> out;
    for (Collider2D* c : list) out.push_back(c->gameObject().name);
    return out;
  };
  // The distances are 0, 1.5, 1.5 and 2.25, and the tie goes to the object created first. The rim
  // circle counts because 2.25 equals 2 + 0.25; the one at 2.4 begins at 2.15 and is left out.
  EXPECT_EQ(names(physics.OverlapCircleAll({0, 0}, 2, LayerMask{1u << enemies})),
            (std::vector<std::string>{"centre", "far inside", "same distance, later", "on the rim"}));
  EXPECT_EQ(names(physics.OverlapCircleAll({0, 0}, 2, LayerMask{1u << other})),
            (std::vector<std::string>{"other layer"}));
  EXPECT_TRUE(physics.OverlapCircleAll({0, 0}, 2, LayerMask{}).empty());
  // A negative radius finds nothing, even with circles at the centre and all layers allowed.
  EXPECT_TRUE(physics.OverlapCircleAll({0, 0}, -1, LayerMask::Everything()).empty());
}

// ---- data -------------------------------------------------------------------------------

TEST_F(PhysicsTest, ComponentsLoadFromData) {
  DataLoader& loader = world.Get<DataLoader>();
  std::vector<std::string> errors;
  GameObject* t = loader.LoadTemplateText(R"({ "name": "Enemy", "tag": "Enemy", "components": [
      { "type": "Rigidbody2D", "bodyType": "Kinematic", "mass": 3, "gravityScale": 0.5,
        "constraints": ["FreezePositionX", "FreezeRotation"], "simulated": false },
      { "type": "BoxCollider2D", "size": [0.8, 1.4], "offset": [0, 0.7], "isTrigger": true },
      { "type": "CircleCollider2D", "radius": 0.3 } ] })",
                                          "enemy.json", errors);
  // The message reads the first error only if there is one, since a null template might come with
  // an empty list.
  ASSERT_TRUE(t) << (errors.empty() ? "" : errors[0]);
  GameObject& e = world.Clone(*t);
  auto* rb = e.GetComponent<Rigidbody2D>();
  EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
  EXPECT_EQ(rb->mass(), 3.0f);
  EXPECT_EQ(rb->gravityScale(), 0.5f);
  // The array of names in the data is combined into one set of flags.
  EXPECT_EQ(rb->constraints(), RigidbodyConstraints2D::FreezePositionX | RigidbodyConstraints2D::FreezeRotation);
  EXPECT_FALSE(rb->simulated());
  auto* box = e.GetComponent<BoxCollider2D>();
  EXPECT_EQ(box->size(), (Vec2{0.8f, 1.4f}));
  EXPECT_EQ(box->offset(), (Vec2{0, 0.7f}));
  EXPECT_TRUE(box->isTrigger());
  EXPECT_EQ(e.GetComponent<CircleCollider2D>()->radius(), 0.3f);
}

TEST_F(PhysicsTest, BadPhysicsDataNamesTheField) {
  DataLoader& loader = world.Get<DataLoader>();
  struct Row { const char* component; const char* expectedPart; };
  // A number is refused for bodyType even where it could be an enum value. For an unknown
  // constraint the message must quote the bad name itself, in the other rows it must name the
  // field.
  const Row rows[] = {
      {R"({ "type": "Rigidbody2D", "bodyType": "Dynamik" })", "bodyType"},
      {R"({ "type": "Rigidbody2D", "bodyType": 0 })", "bodyType"},
      {R"({ "type": "Rigidbody2D", "constraints": ["FreezeX"] })", "FreezeX"},
      {R"({ "type": "Rigidbody2D", "constraints": 7 })", "constraints"},
      {R"({ "type": "BoxCollider2D", "size": 1 })", "size"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.component);
    std::vector<std::string> errors;
    std::string text = std::string(R"({ "name": "Bad", "components": [ )") + r.component + " ] }";
    EXPECT_EQ(loader.LoadTemplateText(text, "bad.json", errors), nullptr);
    // One mistake gives one error. ASSERT also guards the reads of errors[0] that follow.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(r.expectedPart), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("bad.json"), std::string::npos) << errors[0];
  }
}

}  // namespace
