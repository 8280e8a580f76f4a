// Scene objects: handles after destruction, deferred and delayed destruction, objects kept
// across loads, finding by tag, component lookup up and down the tree, and cloning.
#include "tests/platform/test_core_support.h"

namespace coretest {
namespace {

// Checks how a world's objects live, die, are found and are copied. The tests build objects in a
// world, act on them, and read the result through references, lookups or the shared journal, which
// holds lifecycle calls in order. Where timing matters, frames are run between the action and the
// check, because plain destruction is carried out at the end of a frame. Marker and Linked are
// payload: their Reflect functions name the fields a clone carries over, and the clone tests
// compare those with the source.
struct Marker : Behaviour {
  int id = 0;
  static void Reflect(Reflector<Marker>& r) { r.Field("id", &Marker::id); }
};

// Holds the kinds of reference a clone has to treat differently: to its own object, to a child
// inside the copied tree and to an object outside it, singly and in a list.
struct Linked : Behaviour {
  int count = 0;
  std::string title;
  std::vector<int> values;
  ObjectRef self, child, outside;
  Ref<Marker> childMarker;
  Ref<Marker> outsideMarker;
  std::vector<ObjectRef> list;
  // Absent from Reflect, so a clone keeps this default of 0 whatever the source holds.
  int notReflected = 0;
  static void Reflect(Reflector<Linked>& r) {
    r.Field("count", &Linked::count)
        .Field("title", &Linked::title)
        .Field("values", &Linked::values)
        .Field("self", &Linked::self)
        .Field("child", &Linked::child)
        .Field("outside", &Linked::outside)
        .Field("childMarker", &Linked::childMarker)
        .Field("outsideMarker", &Linked::outsideMarker)
        .Field("list", &Linked::list);
  }
};

class ObjectTest : public CoreTest {};

TEST_F(ObjectTest, HandlesReadEmptyOnceTheObjectIsGone) {
  GameObject& parent = world_.CreateObject("P");
  GameObject& child = world_.CreateObject("C", &parent.transform());
  Marker* m = child.AddComponent<Marker>();
  ObjectRef parentRef = parent;
  ObjectRef childRef = child;
  Ref<Marker> markerRef = m;
  // A plain handle is resolved by the world itself, so it checks staleness without an ObjectRef in
  // between.
  ObjectHandle oldHandle = child.handle();

  // Only the parent is named; the child and its component go with it when the frame ends.
  world_.Destroy(parent);
  EXPECT_TRUE(parent.isDestroyed());
  EXPECT_TRUE(parentRef);  // still there until the end of the frame
  EXPECT_EQ(markerRef.get(), m);
  Frames(1);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(markerRef.get(), nullptr);
  EXPECT_EQ(world_.Find(oldHandle), nullptr);

  // New objects reuse the freed slots; the old handles must not see them.
  for (int i = 0; i < 4; ++i) world_.CreateObject("New").AddComponent<Marker>();
  EXPECT_FALSE(childRef);
  EXPECT_EQ(markerRef.get(), nullptr);
  EXPECT_EQ(world_.Find(oldHandle), nullptr);
}

TEST_F(ObjectTest, DelayedDestructionTable) {
  struct Case { float scale; float delay; int goneAfterFrame; };
  // Delays run on scaled time. At scale 1, 0.5 / 0.0625 gives frame 8; at 1.25 a frame adds
  // 0.078125, so six frames reach 0.46875 and the seventh passes 0.5. At scale 0 the delay makes
  // no progress, and a delay of 0 still lasts until the end of frame 1.
  const Case cases[] = {{1, 0.5f, 8}, {1.25f, 0.5f, 7}, {0, 0.5f, -1}, {1, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << " delay " << c.delay);
    World world;
    world.time().timeScale = c.scale;
    ObjectRef o = world.CreateObject("O");
    world.Destroy(*o, c.delay);
    // -1 stands for "still there after 12 frames", which is what the case with scale 0 expects.
    int gone = -1;
    for (int f = 1; f <= 12 && gone < 0; ++f) {
      world.Frame(kStep);
      if (!o) gone = f;
    }
    EXPECT_EQ(gone, c.goneAfterFrame);
  }
}

TEST_F(ObjectTest, DestroyingTwiceOrAfterADelayedDestroyIsHarmless) {
  GameObject& o = world_.CreateObject("O");
  AddProbe(o, "a");
  ObjectRef ref = o;
  world_.Destroy(o, 0.25f);
  world_.Destroy(o);
  world_.Destroy(o);
  // Six frames go past the 0.25 s delay, due in frame 4, so a destroy left pending would come up
  // here.
  Frames(6);
  EXPECT_FALSE(ref);
  // The object takes its full part in the frame and is then destroyed once, before the first #:
  // the immediate call overtakes the delayed one.
  EXPECT_EQ(JoinJournal(), "a:create a:enabled a:first a:step a:frame a:disabled a:destroyed # # # # # #");
}

TEST_F(ObjectTest, KeptObjectSurvivesClearingTheScene) {
  GameObject& kept = world_.CreateObject("Shop");
  GameObject& keptChild = world_.CreateObject("Inside", &kept.transform());
  AddProbe(keptChild, "k");
  GameObject& other = world_.CreateObject("Other");
  AddProbe(other, "o");
  world_.KeepAcrossLoads(kept);
  world_.KeepAcrossLoads(keptChild);  // only top-level objects can be kept
  EXPECT_TRUE(Logged(LogLevel::Warning, "top-level"));
  ObjectRef keptRef = kept, childRef = keptChild, otherRef = other;
  // No frame is run after this: unlike Destroy, ClearScene removes the objects before it returns.
  world_.ClearScene();
  EXPECT_TRUE(keptRef);
  EXPECT_TRUE(childRef);
  EXPECT_FALSE(otherRef);
  // There is no k:disabled and no second k:enabled, so clearing does not switch a kept tree off
  // and on.
  EXPECT_EQ(JoinJournal(), "k:create k:enabled o:create o:enabled o:disabled o:destroyed");
  EXPECT_EQ(world_.roots().size(), 1u);
}

// An object is out of sight if it is switched off itself, sits under a switched-off parent, or is
// a template.
TEST_F(ObjectTest, FindWithTagSeesOnlyShownObjects) {
  GameObject& hidden = world_.CreateObject("Hidden");
  hidden.tag = "Enemy";
  hidden.SetActive(false);
  GameObject& hiddenParent = world_.CreateObject("HiddenParent");
  GameObject& underHidden = world_.CreateObject("UnderHidden", &hiddenParent.transform());
  underHidden.tag = "Enemy";
  hiddenParent.SetActive(false);
  world_.CreateTemplateObject("Template").tag = "Enemy";
  EXPECT_EQ(world_.FindWithTag("Enemy"), nullptr);

  GameObject& holder = world_.CreateObject("Holder");
  GameObject& shown = world_.CreateObject("Shown", &holder.transform());
  shown.tag = "Enemy";
  EXPECT_EQ(world_.FindWithTag("Enemy"), &shown);
  EXPECT_EQ(world_.FindWithTag("enemy"), nullptr);  // tags are case-sensitive
  // This is enough for UnderHidden, whose own flag was not cleared. Hidden stays out, since its
  // own flag is off.
  hiddenParent.SetActive(true);
  EXPECT_EQ(world_.FindAllWithTag("Enemy"), (std::vector<GameObject*>{&underHidden, &shown}));
}

TEST_F(ObjectTest, ComponentLookupUpAndDownTheTree) {
  GameObject& root = world_.CreateObject("Root");
  Marker* rootMarker = root.AddComponent<Marker>();
  GameObject& a = world_.CreateObject("A", &root.transform());
  GameObject& a1 = world_.CreateObject("A1", &a.transform());
  Marker* a1Marker = a1.AddComponent<Marker>();
  GameObject& b = world_.CreateObject("B", &root.transform());
  Marker* bMarker = b.AddComponent<Marker>();
  Marker* bSecond = b.AddComponent<Marker>();

  EXPECT_EQ(a1.GetComponentInParent<Marker>(), a1Marker);  // itself first
  // A has no marker, so the search climbs to Root.
  EXPECT_EQ(a.GetComponentInParent<Marker>(), rootMarker);
  EXPECT_EQ(a.GetComponentInParent<LifecycleProbe>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Marker>(), rootMarker);
  EXPECT_EQ(a.GetComponentInChildren<Marker>(), a1Marker);
  EXPECT_EQ(b.GetComponents<Marker>(), (std::vector<Marker*>{bMarker, bSecond}));
  // The order is depth-first, a parent before its children and components as they were added.
  // Going level by level would put a1Marker last.
  EXPECT_EQ(root.GetComponentsInChildren<Marker>(), (std::vector<Marker*>{rootMarker, a1Marker, bMarker, bSecond}));

  a.SetActive(false);  // hidden branches are skipped unless asked for
  EXPECT_EQ(root.GetComponentsInChildren<Marker>(), (std::vector<Marker*>{rootMarker, bMarker, bSecond}));
  // The rule covers the starting object too: A is hidden, so a search that begins there finds
  // nothing.
  EXPECT_EQ(a.GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(a.GetComponentsInChildren<Marker>(), std::vector<Marker*>{});
  EXPECT_EQ(a.GetComponentInChildren<Marker>(true), a1Marker);
  EXPECT_EQ(a.GetComponentsInChildren<Marker>(true), std::vector<Marker*>{a1Marker});
  EXPECT_EQ(a1.GetComponentInParent<Marker>(), a1Marker);
}

TEST_F(ObjectTest, CloneCopiesFieldsAndRemapsReferencesInsideTheTree) {
  GameObject& outside = world_.CreateObject("Outside");
  Marker* outsideMarker = outside.AddComponent<Marker>();
  GameObject& tpl = world_.CreateTemplateObject("Enemy");
  tpl.tag = "Enemy";
  tpl.layer = 3;
  GameObject& tplChild = world_.CreateTemplateObject("Bar", &tpl.transform());
  Marker* tplMarker = tplChild.AddComponent<Marker>();
  tplMarker->id = 7;
  Linked* l = tpl.AddComponent<Linked>();
  l->count = 3;
  l->title = "grunt";
  l->values = {1, 2, 3};
  l->self = tpl;
  l->child = tplChild;
  l->outside = outside;
  l->childMarker = tplMarker;
  l->outsideMarker = outsideMarker;
  l->list = {ObjectRef(tplChild), ObjectRef(outside), ObjectRef(tpl)};
  l->notReflected = 9;

  GameObject& c = world_.Clone(tpl, {4, 5, 0}, Quat::Z(30));
  Linked* cl = c.GetComponent<Linked>();
  // Stops the test here on null, because the lines below dereference cl.
  ASSERT_NE(cl, nullptr);
  ASSERT_EQ(c.transform().childCount(), 1);
  GameObject& cChild = c.transform().GetChild(0).gameObject();
  EXPECT_EQ(c.name, "Enemy");
  EXPECT_EQ(c.tag, "Enemy");
  EXPECT_EQ(c.layer, 3);
  // Being a template is not copied: the clone is shown at once, though tpl is not.
  EXPECT_TRUE(c.activeInHierarchy());
  EXPECT_FALSE(c.isTemplate());
  EXPECT_EQ(cl->count, 3);
  EXPECT_EQ(cl->title, "grunt");
  EXPECT_EQ(cl->values, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(cl->notReflected, 0);
  // A reference into the copied tree moves to the matching copy, and one to anything else stays as
  // it was. Without this step the clone's self would still point at tpl.
  EXPECT_EQ(cl->self.get(), &c);
  EXPECT_EQ(cl->child.get(), &cChild);
  EXPECT_EQ(cl->outside.get(), &outside);
  EXPECT_EQ(cl->childMarker.get(), cChild.GetComponent<Marker>());
  EXPECT_EQ(cl->childMarker->id, 7);
  EXPECT_EQ(cl->outsideMarker.get(), outsideMarker);
  EXPECT_EQ(cl->list[0].get(), &cChild);
  EXPECT_EQ(cl->list[1].get(), &outside);
  EXPECT_EQ(cl->list[2].get(), &c);
  // The template itself is untouched.
  EXPECT_EQ(l->self.get(), &tpl);
  EXPECT_EQ(l->childMarker.get(), tplMarker);
  EXPECT_TRUE(tpl.isTemplate());
  EXPECT_FALSE(tpl.activeInHierarchy());
  EXPECT_EQ(c.transform().position(), (Vec3{4, 5, 0}));
  EXPECT_NEAR(c.transform().rotation().ZAngle(), 30, 1e-4f);
}

TEST_F(ObjectTest, ClonePlacementTable) {
  GameObject& holder = world_.CreateObject("Holder");
  holder.transform().SetLocalPosition({10, 0, 0});
  holder.transform().SetLocalRotation(Quat::Z(90));
  GameObject& tpl = world_.CreateTemplateObject("Dot");
  tpl.transform().SetLocalPosition({1, 2, 0});
  tpl.transform().SetLocalRotation(Quat::Z(10));
  tpl.transform().SetLocalScale(0.5f);

  // The clone call is held in a function so that it runs inside the loop, under the trace of its
  // case.
  struct Case { const char* name; std::function<GameObject&()> clone; Vec3 world; float angle; Transform* parent; };
  // For the last case, the local point (1, 2) turned by 90 degrees is (-2, 1), and the holder's
  // offset of (10, 0) makes it (8, 1). The angles add up to 90 + 10 = 100.
  const Case cases[] = {
      {"at the template's own placement", [&]() -> GameObject& { return world_.Clone(tpl); }, {1, 2, 0}, 10, nullptr},
      {"at a position and rotation", [&]() -> GameObject& { return world_.Clone(tpl, {-3, 4, 0}, Quat::Z(-60)); },
       {-3, 4, 0}, -60, nullptr},
      {"under a parent, with the template's local values",
       [&]() -> GameObject& { return world_.Clone(tpl, &holder.transform()); }, {8, 1, 0}, 100, &holder.transform()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& o = c.clone();
    Vec3 p = o.transform().position();
    EXPECT_NEAR(p.x, c.world.x, 1e-4f);
    EXPECT_NEAR(p.y, c.world.y, 1e-4f);
    EXPECT_NEAR(o.transform().rotation().ZAngle(), c.angle, 1e-3f);
    // Placement arguments replace position and rotation only; the scale still comes from the
    // template.
    EXPECT_EQ(o.transform().localScale(), (Vec3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(o.transform().parent(), c.parent);
    EXPECT_TRUE(o.activeInHierarchy());
  }
}

TEST_F(ObjectTest, ComponentsThatCannotBeClonedDoNotShiftTheOthers) {
  struct BuiltInCode : Behaviour {
    explicit BuiltInCode(int v) : value(v) {}
    int value;
  };
  GameObject& tpl = world_.CreateTemplateObject("T");
  // Sits in front of the Marker, so matching source and copy by index would go wrong once this
  // component is skipped.
  tpl.AddComponent<BuiltInCode>(1);
  tpl.AddComponent<Marker>()->id = 7;
  GameObject& c = world_.Clone(tpl);
  EXPECT_TRUE(Logged(LogLevel::Error, "cannot clone"));
  ASSERT_EQ(c.components().size(), 1u);
  EXPECT_EQ(c.GetComponent<Marker>()->id, 7);
}

TEST_F(ObjectTest, CloningAShownObjectLeavesTheOriginalAlone) {
  GameObject& original = world_.CreateObject("Original");
  AddProbe(original, "o");
  // Gets the original's create, enabled and first calls over with, so that after the journal is
  // cleared they can only come from the copy.
  Frames(1);
  Journal().clear();
  GameObject& copy = world_.Clone(original);
  copy.GetComponent<LifecycleProbe>()->label = "c";
  Frames(1);
  EXPECT_TRUE(original.activeSelf());
  // The leading "o:create o:enabled" belong to the copy, whose label was already filled in when
  // OnCreate ran. Both steps come before both frame calls, so each phase covers all objects before
  // the next begins.
  EXPECT_EQ(JoinJournal(), "o:create o:enabled c:first o:step c:step o:frame c:frame #");
}

}  // namespace
}  // namespace coretest
