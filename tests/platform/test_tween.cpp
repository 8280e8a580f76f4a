// Tweens and eases: values at known points, timing to the frame, and how tweens end.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/anim/Ease.h"
#include "platform/anim/Tween.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

// Checks the easing curves as plain functions, then drives tweens through a real World in fixed
// 1/60 s frames and compares transforms, tween states and callback counts after a counted number
// of frames. The fixture gives each test its own World and its own log capture. Frame counts are
// exact, so a one-second tween must still run after 59 frames and be finished after the 60th.
// Changing the step or a duration therefore means recounting the frames around it.
constexpr float kFrame = 1 / 60.0f;

// ---- eases ----------------------------------------------------------------------------------

struct EasePoint {
  Ease ease;
  float t;
  float expected;
};

// The expected values follow from the curves' formulas. OutQuad at 0.25 is 1 - 0.75 * 0.75 =
// 0.4375, and InBounce at 0.5 is 1 - OutBounce(0.5) = 1 - 0.765625 = 0.234375. Back and elastic
// curves leave the 0 to 1 range on purpose, so results below 0 or above 1 are right here.
TEST(EaseTest, KnownPointsOfEachCurve) {
  const EasePoint points[] = {
      {Ease::Linear, 0.5f, 0.5f},          {Ease::Linear, 0.25f, 0.25f},
      {Ease::InSine, 0.5f, 0.2928932f},    {Ease::OutSine, 0.5f, 0.7071068f},
      {Ease::InOutSine, 0.25f, 0.1464466f},
      {Ease::InQuad, 0.5f, 0.25f},         {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::OutQuad, 0.25f, 0.4375f},     {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f},      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InQuint, 0.5f, 0.03125f},     {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InOutExpo, 0.25f, 0.015625f}, {Ease::InOutExpo, 0.5f, 0.5f},
      {Ease::InCirc, 0.5f, 0.1339746f},    {Ease::OutCirc, 0.5f, 0.8660254f},
      {Ease::InBack, 0.5f, -0.0876975f},   {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.5f, 0.5f},
      {Ease::InElastic, 0.5f, -0.015625f}, {Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::InOutElastic, 0.5f, 0.5f},    {Ease::InOutElastic, 0.25f, 0.0119687f},
      {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::OutBounce, 0.2f, 0.3025f},
      {Ease::OutBounce, 0.9f, 0.988125f},  {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::InOutBounce, 0.25f, 0.1171875f},
  };
  for (const EasePoint& p : points)
    EXPECT_NEAR(Evaluate(p.ease, p.t), p.expected, 2e-5f) << EaseName(p.ease) << " at " << p.t;
}

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndJoinsItsEnds) {
  // The cast needs the Ease values to run from 0 to kEaseCount - 1 without gaps.
  for (int i = 0; i < kEaseCount; ++i) {
    Ease e = static_cast<Ease>(i);
    SCOPED_TRACE(std::string(EaseName(e)));
    // The ends are compared exactly, not within a tolerance, so a curve whose formula only comes
    // close to 0 or 1 there fails.
    EXPECT_EQ(Evaluate(e, 0), 0);
    EXPECT_EQ(Evaluate(e, 1), 1);
    EXPECT_EQ(Evaluate(e, -0.5f), 0);  // clamped
    EXPECT_EQ(Evaluate(e, 2), 1);
    // Comparisons with NaN are false, so a clamp made of plain comparisons can let it through; the
    // curve has to give 0 instead.
    EXPECT_EQ(Evaluate(e, NAN), 0);
    // No jump at either end (Penner's expo curves are off by 2^-10 there, circ curves rise
    // like a square root).
    EXPECT_NEAR(Evaluate(e, 1e-4f), 0, 0.02f);
    // InCirc is the tight case: 1 - sqrt(1 - 0.9999 * 0.9999) is about 0.986, which is 0.014 short
    // of 1, so the tolerance cannot shrink much below 0.02.
    EXPECT_NEAR(Evaluate(e, 1 - 1e-4f), 1, 0.02f);
    Ease back;
    ASSERT_TRUE(ParseEase(EaseName(e), back));
    EXPECT_EQ(back, e);
  }
  // A failed parse must leave the caller's value alone, so it is preset here and checked after the
  // call.
  Ease unchanged = Ease::InExpo;
  EXPECT_FALSE(ParseEase("outquad", unchanged));
  EXPECT_EQ(unchanged, Ease::InExpo);
}

// ---- tweens ---------------------------------------------------------------------------------

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::StartCapture(&log_); }
  // The capture holds a pointer to log_, and log_ is destroyed before world_ because it is
  // declared after it. Stopping here keeps anything logged during the World's destruction from
  // reaching a dead vector.
  void TearDown() override { Log::StopCapture(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world_.Frame(kFrame);
  }
  // Counts from the start of the test, not since the last call, so later checks in one test expect
  // running totals.
  int Lines(LogLevel level) const {
    int n = 0;
    for (const auto& l : log_) n += l.level == level;
    return n;
  }

  World world_;
  std::vector<Log::Line> log_;
};

void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// Each kind of tween: halfway on a linear curve, then exactly at its end in the last frame.
TEST_F(TweenTest, EachKindIsHalfwayAtHalfTimeAndExactAtTheEnd) {
  struct Case {
    const char* name;
    std::function<Tween(GameObject&)> start;
    std::function<float(GameObject&)> read;  // the driven value, as one number
    float from, half, to;
  };
  // The Float case reads and writes this through captured references, so it has to outlive the
  // tweens made in the loop.
  float value = 2;
  const Case cases[] = {
      {"Move", [](GameObject& o) { return Tween::Move(o, {4, 0, 0}, 1); },
       [](GameObject& o) { return o.transform().position().x; }, 0, 2, 4},
      // The parent is at x = 10 and scaled 2: a world move of 4 is a local move of 2.
      {"MoveUnderParent", [](GameObject& o) { return Tween::Move(o, {14, 0, 0}, 1); },
       [](GameObject& o) { return o.transform().localPosition().x; }, 0, 1, 2},
      {"LocalMove", [](GameObject& o) { return Tween::LocalMove(o, {0, -3, 0}, 1); },
       [](GameObject& o) { return o.transform().localPosition().y; }, 0, -1.5f, -3},
      // From 10 degrees to 350 goes back through 0, not forward through 180.
      {"RotateShortestWay", [](GameObject& o) { return Tween::Rotate(o, Vec3{0, 0, 350}, 1); },
       [](GameObject& o) { return o.transform().rotation().ZAngle(); }, 10, 0, -10},
      {"LocalRotate", [](GameObject& o) { return Tween::LocalRotate(o, Quat::Z(90), 1); },
       [](GameObject& o) { return o.transform().localRotation().ZAngle(); }, 0, 45, 90},
      {"Scale", [](GameObject& o) { return Tween::Scale(o, {3, 3, 3}, 1); },
       [](GameObject& o) { return o.transform().localScale().x; }, 1, 2, 3},
      {"Float",
       [&value](GameObject& o) {
         return Tween::Float(o, [&value] { return value; }, [&value](float v) { value = v; }, 0, 1);
       },
       [&value](GameObject&) { return value; }, 2, 1, 0},
  };
  GameObject& parent = world_.CreateObject("parent");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetLocalScale(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& o = std::string(c.name) == "MoveUnderParent"
                        ? world_.CreateObject(c.name, &parent.transform())
                        : world_.CreateObject(c.name);
    if (std::string(c.name) == "RotateShortestWay") o.transform().SetRotation(Quat::Z(10));
    // For the child of the scaled parent, local 0 is world x = 10, so its world move to 14 covers
    // (14 - 10) / 2 = 2 local units.
    o.transform().SetLocalPosition({0, 0, 0});
    // The default ease would already be at 0.75 at half time; a linear one makes the middle value
    // the plain average of from and to.
    Tween t = c.start(o).SetEase(Ease::Linear);
    // No frame has run yet, so making a tween must not change the value it drives.
    EXPECT_NEAR(c.read(o), c.from, 1e-4f);
    Frames(30);
    EXPECT_NEAR(c.read(o), c.half, 1e-3f);
    // This makes 59 frames. A sum of 1/60 steps that rounds up too early fails the next check, and
    // one that falls short fails the check after frame 60.
    Frames(29);
    EXPECT_TRUE(t.IsRunning());
    Frames(1);
    EXPECT_EQ(t.state(), TweenState::Finished);
    EXPECT_NEAR(c.read(o), c.to, 1e-4f);
  }
  EXPECT_EQ(world_.Get<TweenSystem>().runningCount(), 0u);
}

TEST_F(TweenTest, MoveSnapsToTheExactTargetAndDefaultsToOutQuad) {
  GameObject& o = world_.CreateObject("o");
  const Vec3 target{0.1f, -7.3f, 0.7f};
  Tween t = Tween::Move(o, target, 0.5f);
  Frames(15);  // halfway: OutQuad gives 0.75 of the way
  ExpectNear(o.transform().position(), target * 0.75f);
  Frames(15);
  EXPECT_EQ(o.transform().position(), target);
  EXPECT_EQ(t.state(), TweenState::Finished);
}

TEST_F(TweenTest, DelayWaitsAndReadsTheStartValueWhenItEnds) {
  GameObject& o = world_.CreateObject("o");
  Tween t = Tween::Move(o, {10, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  Frames(29);
  EXPECT_EQ(o.transform().position().x, 0);
  o.transform().SetPosition({4, 0, 0});  // moved during the delay: the tween starts from here
  Frames(2);                             // the delay ends, then 1/60 s of moving
  // The remaining distance is 10 - 4 = 6, of which one frame covers 6 / 60 = 0.1. A start value
  // read when the tween was made would not give 4.1.
  EXPECT_NEAR(o.transform().position().x, 4 + 6 / 60.0f, 1e-4f);
  // 31 frames have passed, so these lead to 89; the 90th completes 0.5 s of delay plus 1 s of
  // moving.
  Frames(58);
  EXPECT_TRUE(t.IsRunning());
  Frames(1);
  EXPECT_EQ(o.transform().position().x, 10);
  EXPECT_EQ(t.state(), TweenState::Finished);
}

TEST_F(TweenTest, CompletionRunsOnceAfterTheSnap) {
  GameObject& o = world_.CreateObject("o");
  int calls = 0;
  float xAtCall = -1;
  Tween::Move(o, {2, 0, 0}, 0.1f).OnComplete([&] {
    ++calls;
    xAtCall = o.transform().position().x;
  });
  // 0.1 s is six frames, so the callback is due in the next one and not before.
  Frames(5);
  EXPECT_EQ(calls, 0);
  Frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(xAtCall, 2);
  Frames(30);
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, KilledTweensStopWhereTheyAreWithoutCompletion) {
  GameObject& o = world_.CreateObject("o");
  int calls = 0;
  Tween a = Tween::Move(o, {6, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++calls; });
  Tween::Scale(o, {2, 2, 2}, 1).OnComplete([&] { ++calls; });
  Tween::Rotate(o, Vec3{0, 0, 90}, 1).OnComplete([&] { ++calls; });
  Frames(30);
  Tween::Kill(a);
  // Read after the kill and compared exactly 60 frames later, so even one more write by the tween
  // would show.
  const float x = o.transform().position().x;
  EXPECT_NEAR(x, 3, 1e-3f);
  EXPECT_EQ(a.state(), TweenState::Killed);
  EXPECT_EQ(Tween::KillAll(o), 2);  // the other two; the killed one is not counted again
  Tween::Kill(a);                   // killing twice does nothing
  Frames(60);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(o.transform().position().x, x);
  EXPECT_EQ(world_.Get<TweenSystem>().runningCount(), 0u);
}

TEST_F(TweenTest, TweenOfADestroyedTargetStopsSilently) {
  GameObject& mover = world_.CreateObject("mover");
  GameObject& owner = world_.CreateObject("owner");
  int calls = 0, sets = 0;
  Tween move = Tween::Move(mover, {1, 0, 0}, 0.5f).OnComplete([&] { ++calls; });
  // The getter and setter never touch owner. It is passed only to tie the tween's life to that
  // object, and its destruction alone must stop the tween.
  Tween fl = Tween::Float(owner, [] { return 0.0f; }, [&](float) { ++sets; }, 1, 0.5f)
                 .OnComplete([&] { ++calls; });
  Frames(3);
  const int setsBefore = sets;
  world_.Destroy(mover);
  world_.Destroy(owner);
  Frames(1);  // destroyed at the end of this frame
  Frames(60);
  EXPECT_EQ(calls, 0);
  // Destruction waits for the end of the frame, so the tween may still be advanced once in that
  // frame, but not after it.
  EXPECT_LE(sets, setsBefore + 1);
  EXPECT_EQ(move.state(), TweenState::Killed);
  EXPECT_EQ(fl.state(), TweenState::Killed);
  EXPECT_EQ(world_.Get<TweenSystem>().runningCount(), 0u);
  EXPECT_EQ(Lines(LogLevel::Error), 0);
}

TEST_F(TweenTest, RewindPutsStartedTweensBackAndStopsThem) {
  GameObject& o = world_.CreateObject("o");
  o.transform().SetPosition({1, 1, 0});
  int calls = 0;
  Tween::Move(o, {5, 1, 0}, 1).OnComplete([&] { ++calls; });
  Frames(20);
  // A second tween on the same property starts from the moved value; rewinding leaves the
  // first tween's start.
  Tween::Move(o, {9, 9, 0}, 1);
  Tween::Scale(o, {3, 3, 3}, 1).SetDelay(5);  // still in its delay: nothing to put back
  Frames(20);
  o.transform().SetLocalScale(0.5f);
  // The count includes the tween still in its delay, although that one has no start value to
  // restore.
  EXPECT_EQ(Tween::Rewind(o), 3);
  EXPECT_EQ(o.transform().position(), (Vec3{1, 1, 0}));
  // The delayed tween never read a start value, so the scale set by hand just before the rewind
  // has to survive.
  EXPECT_EQ(o.transform().localScale().x, 0.5f);
  // 400 frames are about 6.7 s, longer than the 5 s delay plus 1 s of scaling, so a tween that
  // survived the rewind would have shown itself.
  Frames(400);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(o.transform().position(), (Vec3{1, 1, 0}));
}

TEST_F(TweenTest, TimeScaleAndPauseTable) {
  struct Case {
    const char* name;
    float timeScale;
    bool paused;
    bool unscaled;
    // For scaled tweens this is 60 / timeScale: 60 / 1.25 = 48 and 60 / 0.25 = 240. Unscaled
    // tweens take 60 frames at any scale, but a pause stops them too.
    int framesToEnd;  // -1: does not move at all in 200 frames
  };
  const Case cases[] = {
      {"scaled at 1", 1, false, false, 60},
      {"scaled at 1.25", 1.25f, false, false, 48},
      {"scaled at 0.25", 0.25f, false, false, 240},
      {"scaled frozen at 0", 0, false, false, -1},
      {"unscaled at 0", 0, false, true, 60},
      {"unscaled at 1.25", 1.25f, false, true, 60},
      {"unscaled while paused", 1, true, true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one World, so both the scale and the pause are set anew for each.
    world_.time().timeScale = c.timeScale;
    world_.time().paused = c.paused;
    GameObject& o = world_.CreateObject(c.name);
    Tween t = Tween::Move(o, {1, 0, 0}, 1).SetUpdate(c.unscaled);
    if (c.framesToEnd < 0) {
      Frames(200);
      EXPECT_EQ(o.transform().position().x, 0);
      EXPECT_TRUE(t.IsRunning());
      Tween::Kill(t);
    } else {
      Frames(c.framesToEnd - 1);
      EXPECT_TRUE(t.IsRunning());
      // Even one frame before the end OutQuad is short of 1: at 59/60 it gives 1 - (1/60)^2, about
      // 0.9997.
      EXPECT_LT(o.transform().position().x, 1);
      Frames(1);
      EXPECT_EQ(t.state(), TweenState::Finished);
      EXPECT_EQ(o.transform().position().x, 1);
    }
  }
}

TEST_F(TweenTest, ScaledTweenResumesWhenTimeScaleReturns) {
  GameObject& o = world_.CreateObject("o");
  Tween t = Tween::Move(o, {1, 0, 0}, 1).SetEase(Ease::Linear);
  Frames(30);
  world_.time().timeScale = 0;
  // Time at scale 0 must not be saved up; otherwise the tween would jump or end early once the
  // scale returns.
  Frames(100);
  EXPECT_NEAR(o.transform().position().x, 0.5f, 1e-3f);
  world_.time().timeScale = 1;
  Frames(30);
  EXPECT_EQ(t.state(), TweenState::Finished);
}

TEST_F(TweenTest, TweensMadeInsideCompletionRunFromTheNextFrame) {
  GameObject& o = world_.CreateObject("o");
  std::vector<GameObject*> others;
  // The pointers are kept while more objects are created, so the test relies on objects not moving
  // in memory.
  for (int i = 0; i < 64; ++i) others.push_back(&world_.CreateObject("x" + std::to_string(i)));
  int secondDone = 0;
  // Declared outside the callback so that the test can follow the tween made in there; until then
  // it is an empty handle.
  Tween second;
  Tween::Move(o, {1, 0, 0}, 0.1f).OnComplete([&] {
    // Many new tweens at once, so that the tween list grows while it is being walked.
    for (GameObject* g : others) Tween::Scale(*g, {2, 2, 2}, 0.1f);
    second = Tween::Move(o, {1, 5, 0}, 0.1f).SetEase(Ease::Linear).OnComplete([&] { ++secondDone; });
  });
  // The first tween ends in the sixth frame, which is also when its callback makes the others.
  // Their own six frames are counted from the seventh, so y is 2.5 after three more and 5 after
  // six.
  Frames(6);
  ASSERT_TRUE(second.IsRunning());
  EXPECT_EQ(o.transform().position(), (Vec3{1, 0, 0}));  // not advanced in the frame it was made
  Frames(3);
  EXPECT_NEAR(o.transform().position().y, 2.5f, 1e-3f);
  Frames(3);
  EXPECT_EQ(secondDone, 1);
  EXPECT_EQ(o.transform().position(), (Vec3{1, 5, 0}));
  for (GameObject* g : others) EXPECT_EQ(g->transform().localScale().x, 2);
}

TEST_F(TweenTest, OldHandlesDoNotReachTheTweenThatReusesTheirRecord) {
  GameObject& o = world_.CreateObject("o");
  Tween old = Tween::Move(o, {1, 0, 0}, 1);
  Tween::Kill(old);
  Frames(1);  // the killed record is freed
  Tween fresh = Tween::Move(o, {2, 0, 0}, 0.5f);
  // Handles must differ even when both refer to the same record, so the record alone cannot
  // identify a tween.
  EXPECT_NE(old, fresh);
  // The old handle reads None once a new tween has taken the record. Without one it keeps reading
  // Killed, as the test with destroyed targets expects 60 frames later.
  EXPECT_EQ(old.state(), TweenState::None);
  Tween::Kill(old);
  // Had this reached the new tween, the 10 s delay would keep it from finishing in the 30 frames
  // below.
  old.SetDelay(10).SetEase(Ease::InExpo);
  Frames(30);
  EXPECT_EQ(fresh.state(), TweenState::Finished);
  EXPECT_EQ(o.transform().position().x, 2);
  Tween empty;
  EXPECT_EQ(empty.state(), TweenState::None);
  empty.OnComplete([] {}).SetUpdate(true);  // no effect, no crash
}

TEST_F(TweenTest, BadArgumentsAreReportedAndHarmless) {
  GameObject& o = world_.CreateObject("o");
  int calls = 0;
  Tween t = Tween::Move(o, {3, 0, 0}, -1).OnComplete([&] { ++calls; });
  EXPECT_EQ(Lines(LogLevel::Warning), 1);
  Frames(1);  // a negative duration ends in its first frame
  EXPECT_EQ(o.transform().position().x, 3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(t.state(), TweenState::Finished);

  // A missing getter gives an empty handle and an error, while the negative duration above gives a
  // warning and a tween that still completes.
  Tween none = Tween::Float(o, nullptr, [](float) {}, 1, 1);
  EXPECT_EQ(none.state(), TweenState::None);
  EXPECT_EQ(Lines(LogLevel::Error), 1);

  Tween late = Tween::Move(o, {0, 0, 0}, 1);
  Frames(2);
  late.SetDelay(3);  // already started: ignored with a warning
  EXPECT_EQ(Lines(LogLevel::Warning), 2);
  // With the two frames before, this makes 60, so the tween ends on time only if the late delay
  // was really ignored.
  Frames(58);
  EXPECT_EQ(late.state(), TweenState::Finished);
}

// Image fill amounts: either a plain member or a getter and setter.
struct FieldImage : Behaviour {
  float fillAmount = 1;
};
// Clamps what it is given and counts the writes, which lets the test see how often the tween calls
// the setter.
struct AccessorImage : Behaviour {
  float fillAmount() const { return fill_; }
  void SetFillAmount(float v) { fill_ = Clamp01(v); ++writes; }
  int writes = 0;

 private:
  float fill_ = 0;
};

TEST_F(TweenTest, FillTweensDriveEitherKindOfImage) {
  GameObject& o = world_.CreateObject("bar");
  auto* a = o.AddComponent<FieldImage>();
  auto* b = o.AddComponent<AccessorImage>();
  Tween ta = Tween::Fill(*a, 0.25f, 0.2f).SetEase(Ease::Linear);
  Tween tb = Tween::Fill(*b, 1, 0.2f).SetEase(Ease::Linear);
  Frames(6);
  // Halfway from the field's initial 1 to 0.25 is 0.625; the other image starts at 0 and is
  // halfway to 1.
  EXPECT_NEAR(a->fillAmount, 0.625f, 1e-4f);
  EXPECT_NEAR(b->fillAmount(), 0.5f, 1e-4f);
  Frames(6);
  EXPECT_EQ(a->fillAmount, 0.25f);
  EXPECT_EQ(b->fillAmount(), 1);
  // One write for each of the 12 frames: the exact end value replaces the last frame's write and
  // does not come on top of it.
  EXPECT_EQ(b->writes, 12);
  EXPECT_EQ(ta.state(), TweenState::Finished);
  EXPECT_EQ(tb.state(), TweenState::Finished);
}

}  // namespace
