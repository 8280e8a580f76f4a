// Which layers meet: the matrix of data/layers.json, read by Layers and obeyed by both candidate
// sources of trigger contacts (Box2D's contact list for dynamic bodies, the sweep for the rest).
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"

using namespace engine;

namespace {

// The distances below depend on this step: 40 frames at speed 5 cover 40 * 0.02 * 5 = 4 units.
constexpr float kStep = 0.02f;
constexpr int kShots = 1, kEnemies = 2, kZones = 3;  // layer indices of these tests

// Both objects of a pair made by Make carry one, so a new touch writes two entries, "A>B" and
// "B>A"; that is why the tests expect twice as many entries as pairs. The pointer has to be set
// before the first frame that can report a touch, because the callback dereferences it.
struct BeginLog : Component {
  std::vector<std::string>* log = nullptr;
  void OnTriggerBegin(Collider2D& other) override { log->push_back(gameObject().name + ">" + other.gameObject().name); }
};

/// Keeps the names and the matrix of the run as they were, whatever a test loads or sets.
class LayerMatrixTest : public ::testing::Test {
 protected:
  // Names and masks are static state that outlives a single test, so they are copied here before a
  // test body can replace them.
  void SetUp() override {
    for (int i = 0; i < Layers::kCount; ++i) {
      names_[static_cast<size_t>(i)] = Layers::NameOf(i);
      meets_[static_cast<size_t>(i)] = Layers::MeetMask(i);
    }
  }
  void TearDown() override {
    Layers::Set(names_);
    Layers::SetCollisions(meets_);
  }

  /// Shots meet enemies and zones; zones meet enemies; enemies do not meet enemies.
  static void GameLikeMatrix() {
    // Each pair stands in one row only: row 1 gets bits 2 and 3 (4 + 8 = 12), row 3 gets bit 2 (4)
    // and the enemies' row stays 0. Cases that start from the enemy's side pass only if a pair
    // counts in both directions.
    std::array<uint32_t, Layers::kCount> m{};
    m[kShots] = 1u << kEnemies | 1u << kZones;
    m[kZones] = 1u << kEnemies;
    Layers::SetCollisions(m);
  }

  // An empty body means no Rigidbody2D is added at all. Gravity is off, so a body moves only when
  // a test gives it a velocity, and overlaps follow from the positions passed in.
  GameObject& Make(const std::string& name, int layer, Vec2 pos, std::optional<RigidbodyType2D> body, bool trigger) {
    GameObject& o = world.CreateObject(name);
    o.layer = layer;
    o.transform().SetPosition(Vec3(pos));
    if (body) {
      auto* rb = o.AddComponent<Rigidbody2D>();
      rb->SetBodyType(*body);
      rb->SetGravityScale(0);
    }
    o.AddComponent<BoxCollider2D>()->SetTrigger(trigger);
    o.AddComponent<BeginLog>()->log = &log;
    return o;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kStep);
  }
  std::string WriteFile(const std::string& text) {
    // The process id keeps parallel test processes apart, but calls within one process overwrite
    // the same file, so each text must be loaded before the next is written. The unnamed stream
    // closes at the end of its statement, so the text is in the file before the path is returned.
    auto path = std::filesystem::temp_directory_path() / ("throne-layers-" + std::to_string(::getpid()) + ".json");
    std::ofstream(path) << text;
    return path.string();
  }

  World world;
  // Must stay declared after world, since members are initialised in the order of their
  // declaration.
  Physics& physics = world.Get<Physics>();
  std::vector<std::string> log;

 private:
  std::array<std::string, Layers::kCount> names_;
  std::array<uint32_t, Layers::kCount> meets_{};
};

TEST_F(LayerMatrixTest, OnlyLayersThatMeetTouchWhateverFindsThePair) {
  GameLikeMatrix();
  const auto dyn = RigidbodyType2D::Dynamic, kin = RigidbodyType2D::Kinematic;
  struct Case {
    const char* name;
    int layerA, layerB;
    std::optional<RigidbodyType2D> bodyA, bodyB;  // a dynamic body: Box2D's contacts; none: the sweep
    bool touch;
  };
  const Case cases[] = {
      {"a shot into an enemy", kShots, kEnemies, dyn, kin, true},
      {"a shot into a shot", kShots, kShots, dyn, dyn, false},
      {"an enemy into a zone", kEnemies, kZones, kin, std::nullopt, true},
      {"an enemy into an enemy", kEnemies, kEnemies, kin, kin, false},
      {"a kinematic shot into an enemy", kShots, kEnemies, kin, kin, true},
      {"a dynamic enemy into an enemy", kEnemies, kEnemies, dyn, kin, false},
      {"the matrix is symmetric: a zone into a shot", kZones, kShots, kin, std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.ClearScene();
    log.clear();
    // Only A is a trigger, which is enough for both objects to be told. The boxes overlap from the
    // start, so the matrix alone decides the outcome.
    Make("A", c.layerA, {0, 0}, c.bodyA, true);
    Make("B", c.layerB, {0.5f, 0}, c.bodyB, false);
    Frames(2);
    // Two frames have run, so a count of 2 also shows that a touch that lasts is not begun again.
    EXPECT_EQ(log.size(), c.touch ? 2u : 0u);
    EXPECT_EQ(physics.touchingPairCount(), c.touch ? 1 : 0);
  }
}

TEST_F(LayerMatrixTest, SolidShapesOnLayersThatDoNotMeetPassThrough) {
  GameLikeMatrix();
  for (int wallLayer : {kEnemies, kShots}) {
    SCOPED_TRACE(wallLayer == kEnemies ? "layers that meet" : "layers that do not meet");
    world.ClearScene();
    GameObject& ball = Make("Ball", kShots, {-2, 0}, RigidbodyType2D::Dynamic, false);
    Make("Wall", wallLayer, {0, 0}, std::nullopt, false);
    // Set after Make, which is what adds the body.
    ball.GetComponent<Rigidbody2D>()->SetVelocity({5, 0});
    Frames(40);  // 4 units of free flight: through the wall or stopped at it
    float x = ball.transform().position().x;
    // A stopped ball stays clear of the wall's centre at 0, while a free one ends at -2 + 4 = 2.
    // The tight tolerance there would also catch a ball that was merely slowed.
    if (wallLayer == kEnemies) EXPECT_LT(x, -0.9f);
    else EXPECT_NEAR(x, 2.0f, 0.01f);
  }
}

TEST_F(LayerMatrixTest, ACrowdThatDoesNotMeetItselfStillMeetsItsZone) {
  // Enemies piled at the base: each touches the zone once, none touches another.
  GameLikeMatrix();
  // The zone spans x from -1 to 1 and y from -4 to 4. The enemies' centres lie within x 0 to 0.08
  // and y 0 to 0.7, so all of them are inside it and heavily overlap one another.
  Make("Zone", kZones, {0, 0}, std::nullopt, true).GetComponent<BoxCollider2D>()->SetSize({2, 8});
  for (int i = 0; i < 40; ++i)
    Make("E" + std::to_string(i), kEnemies, {0.02f * static_cast<float>(i % 5), 0.1f * static_cast<float>(i / 5)},
         RigidbodyType2D::Kinematic, true);
  Frames(3);
  // If enemies paired among themselves, 40 * 39 / 2 = 780 more pairs would be possible. All the
  // shapes are triggers, so only the matrix keeps these out.
  EXPECT_EQ(physics.touchingPairCount(), 40);
  EXPECT_EQ(log.size(), 80u);
  for (const std::string& entry : log) EXPECT_TRUE(entry.find("Zone") != std::string::npos) << entry;
}

TEST_F(LayerMatrixTest, ALayerChangedInPlayCountsFromTheNextStep) {
  GameLikeMatrix();
  for (auto body : {std::optional(RigidbodyType2D::Dynamic), std::optional(RigidbodyType2D::Kinematic)}) {
    SCOPED_TRACE(body == RigidbodyType2D::Dynamic ? "through Box2D's contacts" : "through the sweep");
    world.ClearScene();
    log.clear();
    GameObject& a = Make("A", kEnemies, {0, 0}, body, true);
    Make("B", kEnemies, {0.5f, 0}, RigidbodyType2D::Kinematic, false);
    Frames(2);
    EXPECT_TRUE(log.empty());
    // Nothing moves in this test: the boxes overlap throughout, and only the layer field decides
    // whether they touch.
    a.layer = kShots;
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"A>B", "B>A"}));
    a.layer = kEnemies;
    // A single frame has to be enough to drop the pair, although the shapes still overlap.
    Frames(1);
    EXPECT_EQ(physics.touchingPairCount(), 0);
    a.layer = kShots;
    Frames(1);
    EXPECT_EQ(log.size(), 4u) << "leaving and coming back is a new touch";
  }
}

TEST_F(LayerMatrixTest, DataNamesEachPairOnceAndWithoutAMatrixAllMeet) {
  std::string error;
  // A layer's index is its place in the list, so this order has to match kShots, kEnemies and
  // kZones. Enemies name Zones but not Shots; that pair comes from the Shots row alone.
  ASSERT_TRUE(Layers::Load(WriteFile(R"({"layers": ["Default", "Shots", "Enemies", "Zones"],
      "collisions": {"Shots": ["Enemies", "Zones"], "Enemies": ["Zones"]}})"), error)) << error;
  struct Pair { int a, b; bool meet; };
  for (Pair p : {Pair{kShots, kEnemies, true}, Pair{kEnemies, kShots, true}, Pair{kZones, kEnemies, true},
                 Pair{kEnemies, kEnemies, false}, Pair{0, kShots, false}, Pair{0, 0, false}}) {
    EXPECT_EQ(Layers::Meet(p.a, p.b), p.meet) << p.a << " and " << p.b;
  }
  // The first matrix did not let Shots meet itself, so a true Meet(1, 1) now shows that loading
  // without "collisions" replaces the old matrix instead of keeping it.
  ASSERT_TRUE(Layers::Load(WriteFile(R"({"layers": ["Default", "Shots"]})"), error)) << error;
  EXPECT_TRUE(Layers::Meet(1, 1));
  // Every bit is set, including those of layers the file does not name.
  EXPECT_EQ(Layers::MeetMask(0), 0xFFFFFFFFu);
}

TEST_F(LayerMatrixTest, BadMatricesNameThePlaceAndChangeNothing) {
  std::string error;
  // A known good state to compare with: layer 1 meets itself and nothing else.
  ASSERT_TRUE(Layers::Load(WriteFile(R"({"layers": ["Default", "Shots"], "collisions": {"Shots": ["Shots"]}})"),
                           error));
  struct Case { const char* name; const char* collisions; const char* message; };
  // The expected text gives the path to the fault, and list positions count from 0: in ["Shots",
  // "Enemy"] the first name is valid, so the error is at /collisions/Shots/1.
  const Case cases[] = {
      {"not an object", R"(["Shots"])", "/collisions: expected an object"},
      {"an unknown row", R"({"Shoots": ["Shots"]})", "/collisions/Shoots: no layer named 'Shoots'"},
      {"a row that is no list", R"({"Shots": "Shots"})", "/collisions/Shots: expected a list of layer names"},
      {"an unknown layer in a row", R"({"Shots": ["Shots", "Enemy"]})", "/collisions/Shots/1: no layer named 'Enemy'"},
      {"a number in a row", R"({"Shots": [3]})", "/collisions/Shots/0: expected a layer name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The layer list itself is valid and adds a third name, so a load that stored the names before
    // checking the matrix would be caught below.
    std::string text = std::string(R"({"layers": ["Default", "Shots", "Other"], "collisions": )") + c.collisions + "}";
    EXPECT_FALSE(Layers::Load(WriteFile(text), error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_EQ(Layers::NameOf(2), "") << "the names stay";
    EXPECT_TRUE(Layers::Meet(1, 1));
    EXPECT_FALSE(Layers::Meet(0, 1)) << "the matrix stays";
  }
}

// The game's own matrix: every contact the battle listens for, and no enemy crowd pairing.
TEST_F(LayerMatrixTest, TheGamesLayersMeetWhereTheBattleListens) {
  std::string error;
  // Reads the data from the source tree, so an edit to the shipped matrix is checked here
  // directly; TearDown then puts the earlier one back.
  ASSERT_TRUE(Layers::Load(std::string(THRONE_SOURCE_DIR) + "/data/layers.json", error)) << error;
  auto meet = [](const char* a, const char* b) { return Layers::Meet(Layers::IndexOf(a), Layers::IndexOf(b)); };
  struct Row { const char* a; const char* b; bool meet; };
  const Row rows[] = {
      {"Projectiles", "Enemies", true},     {"Projectiles", "FlyingEnemies", true},
      {"Projectiles", "Ground", true},      {"EnemyProjectiles", "Default", true},  // the throne's box
      {"EnemyProjectiles", "Ground", true}, {"Stones", "Ground", true},
      {"Triggers", "Enemies", true},        {"Triggers", "FlyingEnemies", true},
      {"Enemies", "Enemies", false},        {"Enemies", "FlyingEnemies", false},
      {"FlyingEnemies", "FlyingEnemies", false}, {"Stones", "Stones", false},
      {"Projectiles", "Projectiles", false},
  };
  for (const Row& r : rows) EXPECT_EQ(meet(r.a, r.b), r.meet) << r.a << " and " << r.b;
}

}  // namespace
