// Order of the engine's calls on components: creation, enabling, first frame, steps, frames,
// disabling and destruction, for objects shown at once, shown later, hidden and destroyed.
#include <functional>

#include "tests/platform/test_core_support.h"

namespace coretest {
// Runs small scenarios against a world and compares the calls its components received with an
// expected order. Probes append a "label:call" entry to one shared journal as the engine calls
// them, and the scenarios add marks of their own between those entries. Most scenarios sit in a
// table and each gets a fresh world; the tests after it cover placement, reparenting and hiding
// from inside a call, where a journal of whole frames says too little.
THRONE_COMPONENT(LifecycleProbe)

namespace {

class LifecycleTest : public CoreTest {};

struct LifecycleCase {
  const char* name;
  // Builds the scene and decides when time passes: frames(n) runs n frames, so whatever is
  // journalled between two calls of it happened outside a frame.
  std::function<void(World&, std::function<void(int)> frames)> run;
  // Entries are separated by single spaces and compared as one string, so an extra call fails a
  // case just as a missing or misplaced one does.
  const char* expected;  // journal; "#" ends a frame
};

TEST_F(LifecycleTest, CallOrderTable) {
  const LifecycleCase cases[] = {
      {"active clone: created and enabled inside the clone call",
       [](World& w, auto frames) {
         GameObject& t = w.CreateTemplateObject("T");
         AddProbe(t, "a");
         w.Clone(t);
         // This mark separates calls made inside Clone from those made by the first frame. Without
         // it, creation put off until the frame would give the same journal.
         Journal().push_back("|");
         frames(2);
       },
       "a:create a:enabled | a:first a:step a:frame # a:step a:frame #"},
      {"clone hidden right after creation has had both calls, then no more",
       [](World& w, auto frames) {
         GameObject& t = w.CreateTemplateObject("T");
         AddProbe(t, "a");
         w.Clone(t).SetActive(false);
         frames(1);
       },
       "a:create a:enabled a:disabled #"},
      {"clone of a hidden template is created when first shown",
       [](World& w, auto frames) {
         GameObject& t = w.CreateTemplateObject("T");
         AddProbe(t, "a");
         t.SetActive(false);
         GameObject& c = w.Clone(t);
         frames(1);
         c.SetActive(true);
         frames(1);
       },
       "# a:create a:enabled a:first a:step a:frame #"},
      {"clone under a hidden parent is created when the parent shows",
       [](World& w, auto frames) {
         GameObject& t = w.CreateTemplateObject("T");
         AddProbe(t, "a");
         GameObject& parent = w.CreateObject("P");
         parent.SetActive(false);
         // The clone is itself active, yet stays silent because its parent is hidden; showing the
         // parent alone must bring on its creation.
         w.Clone(t, &parent.transform());
         frames(1);
         parent.SetActive(true);
         frames(1);
       },
       "# a:create a:enabled a:first a:step a:frame #"},
      {"hide then show: enabled again, no second creation or first frame",
       [](World& w, auto frames) {
         GameObject& o = w.CreateObject("O");
         AddProbe(o, "a");
         frames(1);
         // Hiding acts at once, so a:disabled comes before the second frame, which then adds only
         // its "#".
         o.SetActive(false);
         frames(1);
         o.SetActive(true);
         frames(1);
       },
       "a:create a:enabled a:first a:step a:frame # a:disabled # a:enabled a:step a:frame #"},
      {"a hidden object gets no calls at all, not even on destruction",
       [](World& w, auto frames) {
         GameObject& o = w.CreateObject("O");
         // Hidden before the probe is added, so the probe is never created and has nothing to undo
         // when destroyed.
         o.SetActive(false);
         AddProbe(o, "a");
         frames(1);
         w.Destroy(o);
         frames(1);
       },
       "# #"},
      {"behaviour switched off and on: only its own enabled calls",
       [](World& w, auto frames) {
         GameObject& o = w.CreateObject("O");
         auto* p = AddProbe(o, "a");
         AddProbe(o, "b");
         frames(1);
         p->SetEnabled(false);
         frames(1);
         p->SetEnabled(true);
         frames(1);
       },
       "a:create a:enabled b:create b:enabled a:first b:first a:step b:step a:frame b:frame # "
       "a:disabled b:step b:frame # a:enabled a:step b:step a:frame b:frame #"},
      {"component disabled in its own first frame gets no step or frame call",
       [](World& w, auto frames) {
         GameObject& o = w.CreateObject("O");
         auto* p = AddProbe(o, "a");
         // The first-frame call counts as given even though it switched the probe off, so enabling
         // it later brings a:enabled, a:step and a:frame but no second a:first.
         p->disableInFirstFrame = true;
         frames(2);
         p->SetEnabled(true);
         frames(1);
       },
       "a:create a:enabled a:first a:disabled # # a:enabled a:step a:frame #"},
      {"component added switched off: created, first frame only once enabled",
       [](World& w, auto frames) {
         GameObject& o = w.CreateObject("O");
         auto probe = std::make_unique<LifecycleProbe>();
         probe->label = "a";
         // Switched off before it joins the object, since adding an enabled component to an active
         // object would journal a:enabled at once.
         probe->SetEnabled(false);
         o.AddComponent(std::move(probe), &TypeOf<LifecycleProbe>());
         frames(1);
         o.GetComponent<LifecycleProbe>()->SetEnabled(true);
         frames(1);
       },
       "a:create # a:enabled a:first a:step a:frame #"},
      {"destruction waits for the end of the frame; children go before their parent",
       [](World& w, auto frames) {
         GameObject& parent = w.CreateObject("P");
         AddProbe(parent, "p");
         GameObject& child = w.CreateObject("C", &parent.transform());
         AddProbe(child, "c");
         frames(1);
         // Only marks the parent: both objects still get a full step and frame. Then disabling
         // runs parent first and destruction child first, p:disabled c:disabled c:destroyed
         // p:destroyed.
         w.Destroy(parent);
         Journal().push_back("|");
         frames(1);
       },
       "p:create p:enabled c:create c:enabled p:first c:first p:step c:step p:frame c:frame # | "
       "p:step c:step p:frame c:frame p:disabled c:disabled c:destroyed p:destroyed #"},
      {"object created during a frame: first frame call in the next frame, before its step",
       [](World& w, auto frames) {
         GameObject& spawner = w.CreateObject("S");
         auto* s = AddProbe(spawner, "s");
         s->onFrame = [&w](LifecycleProbe& self) {
           self.onFrame = nullptr;
           AddProbe(w.CreateObject("New"), "n");
         };
         frames(2);
       },
       "s:create s:enabled s:first s:step s:frame n:create n:enabled # n:first s:step n:step s:frame n:frame #"},
      {"an object made before another but shown after it still gets its first frame",
       [](World& w, auto frames) {
         // In the second frame e comes before l, so calls follow the order the objects were made
         // in, not the order they were shown in.
         GameObject& early = w.CreateObject("Early");
         early.SetActive(false);
         AddProbe(early, "e");
         AddProbe(w.CreateObject("Late"), "l");
         frames(1);
         early.SetActive(true);
         frames(1);
       },
       "l:create l:enabled l:first l:step l:frame # e:create e:enabled e:first e:step l:step e:frame l:frame #"},
      {"components that leave the per-frame calls alone never silence others, before or after a destruction",
       [](World& w, auto frames) {
         GameObject& plain = w.CreateObject("Plain");
         plain.AddComponent<Behaviour>();
         AddProbe(w.CreateObject("O"), "a");
         frames(1);
         w.Destroy(plain);
         // Two frames are needed: the plain object leaves at the end of the first, and the second
         // shows that the probe is still called after the removal.
         frames(2);
       },
       "a:create a:enabled a:first a:step a:frame # a:step a:frame # a:step a:frame #"},
      {"object shown at time scale 0: first frame and frames, no physics step",
       [](World& w, auto frames) {
         // No game time passes at scale 0, so no fixed step falls due, while the first-frame and
         // frame calls do not depend on it.
         w.time().timeScale = 0;
         AddProbe(w.CreateObject("O"), "a");
         frames(1);
       },
       "a:create a:enabled a:first a:frame #"},
  };
  for (const LifecycleCase& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    // Fixed step and frame length are equal, so at time scale 1 each frame holds exactly one step,
    // as the expected journals assume.
    world.time().fixedDeltaTime = kStep;
    // The journal outlives each world, so entries left by the previous case must go before this
    // one starts.
    Journal().clear();
    c.run(world, [&](int n) {
      for (int i = 0; i < n; ++i) {
        world.Frame(kStep);
        // Added after Frame returns, so destruction calls made at the end of a frame land before
        // its "#".
        Journal().push_back("#");
      }
    });
    EXPECT_EQ(JoinJournal(), c.expected);
  }
}

TEST_F(LifecycleTest, CreationCallSeesTheClonePlacement) {
  struct Where : Behaviour {
    // Values no placement here produces, so a creation call that never came would fail the checks
    // too.
    Vec3 atCreate{-1, -1, -1};
    float angleAtCreate = -1;
    void OnCreate() override {
      atCreate = transform().position();
      angleAtCreate = transform().rotation().ZAngle();
    }
  };
  GameObject& t = world_.CreateTemplateObject("T");
  // Differs from the clone's place, so a creation call made before the clone is moved would read
  // 5, 5 and fail.
  t.transform().SetLocalPosition({5, 5, 0});
  t.AddComponent<Where>();
  GameObject& c = world_.Clone(t, {1, 2, 0}, Quat::Z(90));
  auto* w = c.GetComponent<Where>();
  EXPECT_EQ(w->atCreate, (Vec3{1, 2, 0}));
  EXPECT_NEAR(w->angleAtCreate, 90, 1e-4);
}

TEST_F(LifecycleTest, ReparentingUnderAHiddenParentHidesAndBack) {
  GameObject& hidden = world_.CreateObject("H");
  hidden.SetActive(false);
  GameObject& o = world_.CreateObject("O");
  AddProbe(o, "a");
  // SetParent itself makes the disabled and enabled calls; no frame runs in this test, and
  // a:create is not repeated on return.
  o.transform().SetParent(&hidden.transform());
  EXPECT_FALSE(o.activeInHierarchy());
  o.transform().SetParent(nullptr);
  EXPECT_TRUE(o.activeInHierarchy());
  EXPECT_EQ(JoinJournal(), "a:create a:enabled a:disabled a:enabled");
}

TEST_F(LifecycleTest, HidingFromInsideEnabledCallStopsTheRestOfTheObject) {
  struct HideSelf : Behaviour {
    void OnEnabled() override { gameObject().SetActive(false); }
  };
  GameObject& o = world_.CreateObject("O");
  o.SetActive(false);
  // Must be added before probe b, because components are brought up in the order they were added.
  o.AddComponent<HideSelf>();
  AddProbe(o, "b");
  GameObject& child = world_.CreateObject("C", &o.transform());
  AddProbe(child, "c");
  // Each component is created and enabled before the next one is touched. The first hides the
  // object in its enabled call, so neither b nor the child's c is even created.
  o.SetActive(true);
  Frames(1);
  EXPECT_FALSE(o.activeInHierarchy());
  EXPECT_FALSE(child.activeInHierarchy());
  // The later component was never enabled, so it gets no disabled call either.
  EXPECT_EQ(JoinJournal(), "#");
}

}  // namespace
}  // namespace coretest
