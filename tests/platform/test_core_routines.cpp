// Timed routines (scaled and real waits, nesting, stopping, ending with their object) and
// delayed calls of an operation by name.
#include <string>
#include <vector>

#include "tests/platform/test_core_support.h"

namespace coretest {
namespace {

// Checks when routines and delayed calls resume and when they are dropped. The coroutines write
// words and frame numbers into a Trace owned by the test, which starts them on a Host component,
// advances the world frame by frame and compares the trace. Starting a routine on a shown object
// runs it up to its first wait, so words can appear before any frame has run. Pinger does the same
// job for calls by name, noting the frame in which each one arrives.
struct Host : Behaviour {};

/// Frame numbers at which a routine resumed, and the words it logged.
struct Trace {
  std::vector<int> resumes;
  std::vector<std::string> words;
  // Joins the words with single spaces, so one string comparison checks content, order and count.
  std::string Words() const {
    std::string out;
    for (auto& w : words) out += (out.empty() ? "" : " ") + w;
    return out;
  }
};

enum class Wait { Scaled, Real };

// The trace is held by pointer, so it has to outlive every resume of the routine.
Routine WaitOnce(Trace* t, Wait kind, float seconds) {
  t->words.push_back("start");
  if (kind == Wait::Scaled) co_await WaitSeconds{seconds};
  else co_await WaitRealSeconds{seconds};
  // No world is passed in, and table cases use worlds of their own, so the frame number comes from
  // the current world.
  t->resumes.push_back(World::Current().time().frameCount);
}

Routine Repeat(Trace* t, float seconds, int times) {
  for (int i = 0; i < times; ++i) {
    co_await WaitSeconds{seconds};
    t->resumes.push_back(World::Current().time().frameCount);
  }
}

// With waits false this does not suspend at all and reaches its end inside the call that started
// it.
Routine Child(Trace* t, bool waits) {
  t->words.push_back("c1");
  if (waits) co_await NextFrame{};
  t->words.push_back("c2");
}

// Its child waits in either case, so a frame passes here whatever Parent was told.
Routine Grandparent(Trace* t) {
  t->words.push_back("g1");
  co_await Run(Child(t, true));
  t->words.push_back("g2");
}

Routine Parent(Trace* t, bool childWaits) {
  t->words.push_back("p1");
  co_await Run(Child(t, childWaits));
  t->words.push_back("p2");
  co_await Run(Grandparent(t));
  t->words.push_back("p3");
}

// Logs before waiting, so n frames after the start give n + 1 words. The word is taken by value
// because the coroutine outlives the call; a reference to a temporary argument would dangle after
// the first wait.
Routine WordsEveryFrame(Trace* t, std::string word) {
  for (;;) {
    t->words.push_back(word);
    co_await NextFrame{};
  }
}

class RoutineTest : public CoreTest {
 protected:
  Host& NewHost() { return *world_.CreateObject("H").AddComponent<Host>(); }
};

TEST_F(RoutineTest, WaitsByTimeScaleTable) {
  // Frames are 1/16 s of real time; at 1.25 a frame is 5/64 s of scaled time.
  struct Case { float scale; Wait kind; float seconds; int resumeFrame; };
  // Scaled waits of 0.5 s at 1.25 end in frame 7, since 6 * 5/64 is 0.46875 and 7 * 5/64 is
  // 0.546875. Real waits ignore the scale and take 0.5 * 16 = 8 frames. Waits of 0 or 0.01 s still
  // last until the next frame.
  const Case cases[] = {
      {1.0f, Wait::Scaled, 0.25f, 4},  {1.25f, Wait::Scaled, 0.25f, 4},  {1.25f, Wait::Scaled, 0.5f, 7},
      {0.0f, Wait::Scaled, 0.25f, -1}, {1.0f, Wait::Real, 0.25f, 4},     {1.25f, Wait::Real, 0.5f, 8},
      {0.0f, Wait::Real, 0.25f, 4},    {1.0f, Wait::Scaled, 0.0f, 1},    {1.0f, Wait::Real, 0.0f, 1},
      {1.0f, Wait::Scaled, 0.01f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << (c.kind == Wait::Real ? " real " : " scaled ")
                                    << c.seconds << " s");
    World world;
    world.time().timeScale = c.scale;
    Host* h = world.CreateObject("H").AddComponent<Host>();
    Trace t;
    RoutineHandle r = h->StartRoutine(WaitOnce(&t, c.kind, c.seconds));
    EXPECT_EQ(t.Words(), "start");  // the first step runs inside the start call
    for (int i = 0; i < 12; ++i) world.Frame(kStep);
    // A negative frame means the wait outlasts the 12 frames, and the routine must still count as
    // running.
    if (c.resumeFrame < 0) {
      EXPECT_TRUE(t.resumes.empty());
      EXPECT_TRUE(world.IsRunning(r));
    } else {
      EXPECT_EQ(t.resumes, std::vector<int>{c.resumeFrame});
      EXPECT_FALSE(world.IsRunning(r));
    }
  }
}

TEST_F(RoutineTest, ChainedWaitsCarryTheOvershoot) {
  // 3/32 s waits on 1/16 s frames: each wait starts where the last one was due, not where it resumed.
  Host& h = NewHost();
  Trace t;
  h.StartRoutine(Repeat(&t, 0.09375f, 4));
  Frames(8);
  // The waits are due at 3/32, 6/32, 9/32 and 12/32 s, and the first frames to reach those times
  // are 2, 3, 5 and 6. Counting each wait from its resume would give 2, 4, 6 and 8.
  EXPECT_EQ(t.resumes, (std::vector<int>{2, 3, 5, 6}));
  EXPECT_EQ(world_.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, ConditionWaitsAreCheckedFromTheNextFrame) {
  Host& h = NewHost();
  bool go = true;
  Trace t;
  // State comes in as parameters, which are copied into the coroutine's own frame; captures would
  // stay in the lambda object.
  auto until = [](Trace* t, bool* go) -> Routine {
    co_await WaitUntil{[go] { return *go; }};
    t->resumes.push_back(World::Current().time().frameCount);
  };
  auto whileHeld = [](Trace* t, bool* go) -> Routine {
    co_await WaitWhile{[go] { return *go; }};
    t->words.push_back("released");
  };
  h.StartRoutine(until(&t, &go));  // already true, still resumes only in frame 1
  EXPECT_TRUE(t.resumes.empty());
  h.StartRoutine(whileHeld(&t, &go));
  Frames(3);
  EXPECT_EQ(t.resumes, std::vector<int>{1});
  EXPECT_EQ(t.Words(), "");
  // The condition reads the flag through its pointer at each check, so the next frame sees the
  // change.
  go = false;
  Frames(1);
  EXPECT_EQ(t.Words(), "released");
}

TEST_F(RoutineTest, NestedRoutinesRunToTheirEndInsideTheCaller) {
  struct Case { bool childWaits; const char* atStart; const char* after1; const char* after3; };
  // If the child waits, the start stops at c1, frame 1 runs on to the second c1, and frame 2
  // finishes. If it does not, the start already reaches the second c1 and frame 1 finishes.
  const Case cases[] = {
      {true, "p1 c1", "p1 c1 c2 p2 g1 c1", "p1 c1 c2 p2 g1 c1 c2 g2 p3"},
      {false, "p1 c1 c2 p2 g1 c1", "p1 c1 c2 p2 g1 c1 c2 g2 p3", "p1 c1 c2 p2 g1 c1 c2 g2 p3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.childWaits ? "child waits a frame" : "child runs through");
    World world;
    Host* h = world.CreateObject("H").AddComponent<Host>();
    Trace t;
    RoutineHandle r = h->StartRoutine(Parent(&t, c.childWaits));
    EXPECT_EQ(t.Words(), c.atStart);
    world.Frame(kStep);
    EXPECT_EQ(t.Words(), c.after1);
    world.Frame(kStep);
    world.Frame(kStep);
    EXPECT_EQ(t.Words(), c.after3);
    EXPECT_FALSE(world.IsRunning(r));
    EXPECT_EQ(world.RunningRoutineCount(), 0u);
  }
}

TEST_F(RoutineTest, StoppingTheCallerEndsItsNestedRoutine) {
  Host& h = NewHost();
  Trace t;
  RoutineHandle r = h.StartRoutine(Parent(&t, true));
  // The caller is suspended inside its child at this point. A nested routine left scheduled would
  // log c2 in the next frame.
  h.StopRoutine(r);
  Frames(3);
  EXPECT_EQ(t.Words(), "p1 c1");
  EXPECT_EQ(world_.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, StoppingTwiceOrAfterTheEndIsHarmless) {
  Host& h = NewHost();
  Trace a, b, c;
  RoutineHandle first = h.StartRoutine(WordsEveryFrame(&a, "a"));
  h.StopRoutine(first);
  h.StopRoutine(first);
  // The freed slot is reused: the old handle must not reach the new routine.
  RoutineHandle second = h.StartRoutine(WordsEveryFrame(&b, "b"));
  h.StopRoutine(first);
  EXPECT_TRUE(world_.IsRunning(second));

  RoutineHandle ended = h.StartRoutine(Child(&c, false));
  // The child ran to its end inside StartRoutine, so the handle returned is already out of date.
  EXPECT_FALSE(world_.IsRunning(ended));
  h.StopRoutine(ended);
  h.StopRoutine(RoutineHandle{});
  Frames(2);
  EXPECT_EQ(a.Words(), "a");
  // One word from the start and one from each of the two frames: the stale stops did not touch
  // this routine.
  EXPECT_EQ(b.Words(), "b b b");
  EXPECT_TRUE(world_.IsRunning(second));
}

TEST_F(RoutineTest, HidingOrDestroyingTheObjectEndsItsRoutines) {
  struct Case { const char* name; bool destroy; };
  for (Case c : {Case{"hide", false}, Case{"destroy", true}}) {
    SCOPED_TRACE(c.name);
    World world;
    GameObject& parent = world.CreateObject("P");
    Host* h = world.CreateObject("H", &parent.transform()).AddComponent<Host>();
    Trace t;
    RoutineHandle r = h->StartRoutine(WordsEveryFrame(&t, "w"));
    world.Frame(kStep);
    if (c.destroy) world.Destroy(parent);
    else parent.SetActive(false);  // the routine's object is hidden through its parent
    world.Frame(kStep);            // a destroyed object still takes part in this frame
    world.Frame(kStep);
    EXPECT_FALSE(world.IsRunning(r));
    EXPECT_EQ(world.RunningRoutineCount(), 0u);
    // Both cases log at the start and in the first frame. The destroyed object lasts until the end
    // of the second, which adds a third word.
    std::string expected = c.destroy ? "w w w" : "w w";
    EXPECT_EQ(t.Words(), expected);
    if (!c.destroy) {
      parent.SetActive(true);  // showing again does not bring it back
      world.Frame(kStep);
      EXPECT_EQ(t.Words(), expected);
    }
  }
}

TEST_F(RoutineTest, CannotStartOnAHiddenObject) {
  Host& h = NewHost();
  h.gameObject().SetActive(false);
  Trace t;
  RoutineHandle r = h.StartRoutine(WordsEveryFrame(&t, "w"));
  // The start is refused before the body is entered, so not even the first word is logged.
  EXPECT_TRUE(r.IsNull());
  EXPECT_EQ(t.Words(), "");
  EXPECT_TRUE(Logged(LogLevel::Warning, "hidden"));
  h.gameObject().SetActive(true);
  Frames(2);
  EXPECT_EQ(t.Words(), "");
  EXPECT_EQ(world_.RunningRoutineCount(), 0u);
}

Routine DestroySelfThenWait(Host* h, Trace* t) {
  co_await NextFrame{};  // inside a frame, so that "end of the frame" is this frame's end
  t->words.push_back("before");
  // Takes effect at the end of the frame, so h stays valid here and the routine runs on to its
  // next wait, from which it is not resumed.
  h->world().Destroy(h->gameObject());
  co_await NextFrame{};
  t->words.push_back("after");
}

Routine ClearSceneThenWait(World* w, Trace* t) {
  t->words.push_back("before");
  co_await NextFrame{};
  // From here on only w and t may be used, as the component that started the routine is gone.
  w->ClearScene();  // frees this routine's own component while it runs
  t->words.push_back("cleared");
  co_await NextFrame{};
  t->words.push_back("after");
}

TEST_F(RoutineTest, RoutineThatDestroysItsOwnObject) {
  Host& h = NewHost();
  Trace t;
  h.StartRoutine(DestroySelfThenWait(&h, &t));
  Frames(3);
  EXPECT_EQ(t.Words(), "before");
  EXPECT_EQ(world_.RunningRoutineCount(), 0u);

  Host& other = NewHost();
  Trace u;
  other.StartRoutine(ClearSceneThenWait(&world_, &u));
  Frames(3);
  EXPECT_EQ(u.Words(), "before cleared");
  EXPECT_EQ(world_.RunningRoutineCount(), 0u);
  // The scheduler is still sound afterwards.
  Host& fresh = NewHost();
  Trace v;
  fresh.StartRoutine(WordsEveryFrame(&v, "v"));
  Frames(1);
  EXPECT_EQ(v.Words(), "v v");
}

// ---- delayed calls ----

struct Pinger : Behaviour {
  std::vector<int> pings;
  void Ping() { pings.push_back(world().time().frameCount); }
  // Registers the operation under the name that Invoke is given; a name not registered is refused
  // with an error.
  static void Reflect(Reflector<Pinger>& r) { r.Method("Ping", &Pinger::Ping); }
};

TEST_F(RoutineTest, DelayedCallsRunOnScaledTime) {
  struct Case { float scale; float delay; std::vector<int> frames; };
  // The due frames follow the same arithmetic as scaled waits. A delay of 0 runs in frame 1, not
  // inside Invoke, and at scale 0 the call does not come.
  const Case cases[] = {
      {1.0f, 0.5f, {8}}, {1.25f, 0.5f, {7}}, {0.0f, 0.5f, {}}, {1.0f, 0.0f, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << " delay " << c.delay);
    World world;
    world.time().timeScale = c.scale;
    auto* p = world.CreateObject("P").AddComponent<Pinger>();
    p->Invoke("Ping", c.delay);
    for (int i = 0; i < 12; ++i) world.Frame(kStep);
    EXPECT_EQ(p->pings, c.frames);
  }
}

TEST_F(RoutineTest, DelayedCallsAreDroppedWithTheirObject) {
  auto* p = world_.CreateObject("P").AddComponent<Pinger>();
  // Due in frame 2, one frame after the object is gone.
  p->Invoke("Ping", 0.125f);
  world_.Destroy(p->gameObject());
  Frames(1);
  // A new object may take the freed slot; the call must not reach it.
  auto* q = world_.CreateObject("Q").AddComponent<Pinger>();
  Frames(4);
  EXPECT_TRUE(q->pings.empty());
}

TEST_F(RoutineTest, DelayedCallOfAnUnknownOperationIsRefused) {
  auto* p = world_.CreateObject("P").AddComponent<Pinger>();
  p->Invoke("Pong", 0);
  Frames(2);
  EXPECT_TRUE(p->pings.empty());
  EXPECT_TRUE(Logged(LogLevel::Error, "Pong"));
}

}  // namespace
}  // namespace coretest
