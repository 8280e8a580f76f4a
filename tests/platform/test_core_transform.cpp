// Transforms: local and world values through parents with rotation about z and per-axis scale.
#include "tests/platform/test_core_support.h"

namespace coretest {
namespace {

// Checks the arithmetic between local and world placement. The fixture sets up a turned and
// stretched parent with one child, and the tests set values on one side and compare the other with
// numbers worked out by hand. World values are built by scaling, turning and then moving at each
// level, and setting a world value undoes those steps in reverse. Vectors are compared per axis
// within a small tolerance because rotation rounds, and the label tells which check failed.
void ExpectNear(Vec3 actual, Vec3 expected, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public CoreTest {
 protected:
  // Parent at (10, 0), turned 90 degrees, stretched twice along its own x.
  void SetUp() override {
    // Has to run as well, since it starts the log capture that Logged reads.
    CoreTest::SetUp();
    parent_ = &world_.CreateObject("Parent");
    parent_->transform().SetLocalPosition({10, 0, 0});
    parent_->transform().SetLocalRotation(Quat::Z(90));
    // With these values a parent-local point (x, y, z) lands at (10 - y, 2x, z) in the world,
    // which gives most of the numbers below.
    parent_->transform().SetLocalScale({2, 1, 1});
    child_ = &world_.CreateObject("Child", &parent_->transform());
  }
  // Both point to objects owned by world_ and are set anew for each test.
  GameObject* parent_ = nullptr;
  GameObject* child_ = nullptr;
};

TEST_F(TransformTest, WorldValuesOfAChildTable) {
  struct Case { const char* name; Vec3 local; float localAngle; Vec3 localScale; Vec3 world; float worldAngle; Vec3 lossy; };
  // In the fourth case (1, 1) goes to (10 - 1, 2 * 1) = (9, 2), and 90 + 135 = 225 degrees reads
  // as -135. Lossy scale is the product per axis, 2 * 3 = 6, and leaves the child's turn out of
  // account.
  const Case cases[] = {
      {"on the parent", {0, 0, 0}, 0, {1, 1, 1}, {10, 0, 0}, 90, {2, 1, 1}},
      {"along the stretched axis", {1, 0, 0}, 0, {1, 1, 1}, {10, 2, 0}, 90, {2, 1, 1}},
      {"along the other axis", {0, 1, 0}, 30, {1, 1, 1}, {9, 0, 0}, 120, {2, 1, 1}},
      {"turned past half a turn", {1, 1, 0}, 135, {3, 0.5f, 1}, {9, 2, 0}, -135, {6, 0.5f, 1}},
      {"depth is kept", {0, 0, 5}, 0, {1, 1, 2}, {10, 0, 5}, 90, {2, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform& t = child_->transform();
    t.SetLocalPosition(c.local);
    t.SetLocalRotation(Quat::Z(c.localAngle));
    t.SetLocalScale(c.localScale);
    ExpectNear(t.position(), c.world, "position");
    EXPECT_NEAR(t.rotation().ZAngle(), c.worldAngle, 1e-3f);
    ExpectNear(t.lossyScale(), c.lossy, "lossy scale");
    ExpectNear(parent_->transform().InverseTransformPoint(c.world), c.local, "back to local");
    ExpectNear(t.TransformPoint({0, 0, 0}), c.world, "origin of the child");
  }
}

TEST_F(TransformTest, SettingWorldValuesUnderAParent) {
  Transform& t = child_->transform();
  t.SetPosition({12, 3, 0});
  ExpectNear(t.position(), {12, 3, 0}, "world position");
  // The offset (2, 3) turned back by 90 degrees is (3, -2), and halving x gives (1.5, -2).
  ExpectNear(t.localPosition(), {1.5f, -2, 0}, "local position");  // turned back, then unstretched
  t.SetRotation(Quat::Z(45));
  EXPECT_NEAR(t.rotation().ZAngle(), 45, 1e-3f);
  EXPECT_NEAR(t.localRotation().ZAngle(), -45, 1e-3f);
  // Moves along the world axes: y grows by 1 although both parent and child are turned.
  t.Translate({0, 1, 0});
  ExpectNear(t.position(), {12, 4, 0}, "after translating");
  ExpectNear(t.TransformVector({1, 0, 0}), parent_->transform().TransformVector(Quat::Z(-45).Rotate({1, 0, 0})),
             "vector ignores position");
}

TEST_F(TransformTest, GrandchildrenFollowEveryLevel) {
  GameObject& g = world_.CreateObject("Grandchild", &child_->transform());
  child_->transform().SetLocalPosition({0, 2, 0});
  child_->transform().SetLocalScale(0.5f);
  g.transform().SetLocalPosition({2, 0, 0});
  // Child at parent-local (0, 2) -> world (8, 0); grandchild 2 * 0.5 * 2 = 2 along the parent's x -> up.
  ExpectNear(g.transform().position(), {8, 2, 0}, "grandchild");
  ExpectNear(g.transform().lossyScale(), {1, 0.5f, 0.5f}, "lossy");
  // Only an increase is checked below, not its size, as one move may raise the number by more than
  // one.
  uint32_t before = g.transform().version();
  parent_->transform().SetLocalPosition({0, 0, 0});
  EXPECT_GT(g.transform().version(), before);  // moving an ancestor marks the whole subtree
  // The parent moved by (-10, 0), and (8, 2) follows to (-2, 2).
  ExpectNear(g.transform().position(), {-2, 2, 0}, "after the parent moved");
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlacementByDefault) {
  GameObject& o = world_.CreateObject("Loose");
  o.transform().SetLocalPosition({12, 3, 0});
  o.transform().SetLocalRotation(Quat::Z(135));
  o.transform().SetLocalScale({4, 2, 3});
  o.transform().SetParent(&parent_->transform());
  ExpectNear(o.transform().position(), {12, 3, 0}, "position kept");
  EXPECT_NEAR(o.transform().rotation().ZAngle(), 135, 1e-3f);
  ExpectNear(o.transform().localPosition(), {1.5f, -2, 0}, "local position");
  // Only x changes, 4 / 2 = 2, because the parent stretches no other axis.
  ExpectNear(o.transform().localScale(), {2, 2, 3}, "local scale");
  EXPECT_EQ(o.transform().parent(), &parent_->transform());
  EXPECT_EQ(parent_->transform().childCount(), 2);
  EXPECT_EQ(o.transform().siblingIndex(), 1);

  o.transform().SetParent(nullptr);
  ExpectNear(o.transform().position(), {12, 3, 0}, "back at the top");
  ExpectNear(o.transform().localScale(), {4, 2, 3}, "scale back at the top");
  EXPECT_EQ(parent_->transform().childCount(), 1);

  // Without keeping the world placement the local values stay.
  o.transform().SetParent(&parent_->transform(), false);
  ExpectNear(o.transform().localPosition(), {12, 3, 0}, "local kept");
  // The unchanged local point (12, 3) now reads as (10 - 3, 2 * 12) = (7, 24).
  ExpectNear(o.transform().position(), {7, 24, 0}, "moved with the parent");
}

TEST_F(TransformTest, CannotBecomeAChildOfItsOwnDescendant) {
  // Would close a loop in the tree, so the call must be refused and leave both links as they were.
  parent_->transform().SetParent(&child_->transform());
  EXPECT_EQ(parent_->transform().parent(), nullptr);
  EXPECT_EQ(child_->transform().parent(), &parent_->transform());
  EXPECT_TRUE(Logged(LogLevel::Error, "descendant"));
}

TEST_F(TransformTest, FindByPathAndObjectPath) {
  GameObject& bow = world_.CreateObject("Bow", &child_->transform());
  // The path starts below the transform that is asked, while Path further down counts from the top
  // object.
  EXPECT_EQ(parent_->transform().Find("Child/Bow"), &bow.transform());
  EXPECT_EQ(parent_->transform().Find("Child"), &child_->transform());
  EXPECT_EQ(parent_->transform().Find("Child/Arrow"), nullptr);
  EXPECT_EQ(parent_->transform().Find("Bow"), nullptr);  // only direct children by name
  EXPECT_EQ(bow.Path(), "Parent/Child/Bow");
}

}  // namespace
}  // namespace coretest
