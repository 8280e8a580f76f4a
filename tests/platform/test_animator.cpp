// Animation state machines: parameters, transitions, events, keyframes, sprite swaps, and the
// controller files' errors.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/World.h"
#include "platform/data/Assets.h"
#include "platform/data/Loader.h"
#include "platform/render/SpriteRenderer.h"

using namespace engine;

// A stand-in for anything with a sprite and a colour (sprite renderers, UI images).
struct Swatch : Behaviour {
  std::string sprite;
  Color color;
  int spriteWrites = 0;
  // Clip curves name their target as "sprite" or "color", so these registered names have to match
  // the "property" strings in the test controllers.
  static void Reflect(Reflector<Swatch>& r) { r.Field("sprite", &Swatch::sprite).Field("color", &Swatch::color); }
};
THRONE_COMPONENT(Swatch)

// Receives animation events.
struct Receiver : Behaviour {
  std::vector<std::string> calls;
  // Lets a test act on the animator from inside an event, while Advance is still delivering the
  // others.
  std::function<void()> onAttack;
  void Attack() {
    // Recorded before the hook runs, so the call is listed even when the hook switches state or
    // disables the animator.
    calls.push_back("Attack");
    if (onAttack) onAttack();
  }
  void Step(int n) { calls.push_back("Step" + std::to_string(n)); }
  void Say(const std::string& s) { calls.push_back("Say:" + s); }
  int Count(const std::string& name) const {
    int n = 0;
    for (auto& c : calls) n += c == name;
    return n;
  }
  static void Reflect(Reflector<Receiver>& r) {
    // Clip events find their target by these names: an event with "function": "Step" and "arg": 1
    // ends up as "Step1" in calls.
    r.Method("Attack", &Receiver::Attack).Method("Step", &Receiver::Step).Method("Say", &Receiver::Say);
  }
};
THRONE_COMPONENT(Receiver)

namespace {

// Tests count time in frames of this length: 30 frames are 0.5 s and 15 are 0.25 s.
constexpr float kFrame = 1 / 60.0f;

// Holds a private world, the captured log and the object under test. A typical test hands
// controller JSON to Make, moves time on with Frames or Animator::Advance, and then reads the
// animator's state, the Receiver's calls and the Swatch's values. Frames goes through the whole
// world, while Advance moves one animator by a chosen number of seconds.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The asset root is shared by the whole process, so the old one is kept for TearDown to put
    // back.
    previousRoot_ = Assets::Root();
    Assets::SetRoot(std::string(THRONE_SOURCE_DIR) + "/data");
    // Cleared here and again in TearDown, so that controllers cached under one asset root are not
    // served under another.
    AnimatorController::ClearCache();
    Log::StartCapture(&log_);
  }
  void TearDown() override {
    // The capture points at log_, which is destroyed before world_ because members go in reverse
    // order of declaration. Stopping it here keeps messages logged during the world's destruction
    // from reaching a dead vector.
    Log::StopCapture();
    AnimatorController::ClearCache();
    Assets::SetRoot(previousRoot_);
  }

  // Each parse error becomes a test failure, so a mistake in a test's own JSON shows up as its
  // message and not merely as odd animation. Tests of bad controllers call
  // AnimatorController::Parse directly instead.
  std::shared_ptr<const AnimatorController> Parse(const std::string& text) {
    std::vector<std::string> errors;
    auto c = AnimatorController::Parse(Json::parse(text), "test.json", errors);
    for (const std::string& e : errors) ADD_FAILURE() << e;
    return c;
  }
  // An object with a Receiver, an Animator playing `text`, and a child "Body" with a Swatch.
  Animator* Make(const std::string& text) {
    // The members are overwritten on each call, so they refer to the latest object made; earlier
    // ones stay in the world until they are destroyed.
    root_ = &world_.CreateObject("enemy");
    receiver_ = root_->AddComponent<Receiver>();
    // A child, so that curves with "path": "Body" have something to resolve to, while curves
    // without a path act on the root that holds the Animator.
    body_ = &world_.CreateObject("Body", &root_->transform());
    swatch_ = body_->AddComponent<Swatch>();
    Animator* a = root_->AddComponent<Animator>();
    a->SetController(Parse(text));
    return a;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world_.Frame(kFrame);
  }
  // Counts every warning since SetUp, whatever its source, so a test expecting an exact number
  // must not cause others along the way.
  int Warnings() const {
    int n = 0;
    for (auto& l : log_) n += l.level == LogLevel::Warning;
    return n;
  }

  World world_;
  // The world owns these objects and components. They are null until Make runs, and tests that
  // build their own objects leave them so.
  GameObject* root_ = nullptr;
  GameObject* body_ = nullptr;
  Receiver* receiver_ = nullptr;
  Swatch* swatch_ = nullptr;
  std::vector<Log::Line> log_;
  std::string previousRoot_;
};

// Idle <-> Walk on a bool; Any State -> Strike on a trigger, back to Idle at the clip's end.
const char* kMachine = R"({
  "parameters": [ { "name": "Hit", "type": "trigger" }, { "name": "Walking", "type": "bool" },
                  { "name": "Dead", "type": "trigger" } ],
  "states": [
    { "name": "Idle", "clip": { "length": 1, "loop": true } },
    { "name": "Walk", "clip": { "length": 1, "loop": true } },
    { "name": "Strike", "clip": { "length": 0.5, "events": [ { "time": 0.25, "function": "Attack" } ] } },
    { "name": "Death", "clip": { "length": 0.5 } } ],
  "transitions": [
    { "from": "Idle", "to": "Walk", "conditions": [ { "bool": "Walking" } ] },
    { "from": "Walk", "to": "Idle", "conditions": [ { "bool": "Walking", "equals": false } ] },
    { "from": "Any State", "to": "Strike", "conditions": [ { "trigger": "Hit" } ] },
    { "from": "Any State", "to": "Death", "conditions": [ { "trigger": "Dead" } ], "canTransitionToSelf": false },
    { "from": "Strike", "to": "Idle", "exitTime": 1 } ] })";

TEST_F(AnimatorTest, ParametersReadBackAndUnknownNamesWarnOnce) {
  Animator* a = Make(R"({
    "parameters": [ { "name": "Attack", "type": "bool", "default": true }, { "name": "Hit", "type": "trigger" } ],
    "states": [ { "name": "Idle" } ] })");
  EXPECT_TRUE(a->GetBool("Attack"));  // its default
  a->SetBool("Attack", false);
  EXPECT_FALSE(a->GetBool("Attack"));
  EXPECT_FALSE(a->GetTrigger("Hit"));
  a->SetTrigger("Hit");
  EXPECT_TRUE(a->GetTrigger("Hit"));
  a->ResetTrigger("Hit");
  EXPECT_FALSE(a->GetTrigger("Hit"));
  EXPECT_EQ(Warnings(), 0);

  // Using a name as the wrong kind must warn and change nothing: "Hit" stays unset as a trigger,
  // and "Attack" keeps the false it was given above.
  a->SetBool("Hit", true);  // a trigger is not a bool
  a->SetTrigger("Attack");
  for (int i = 0; i < 3; ++i) a->SetTrigger("Missing");
  EXPECT_FALSE(a->GetTrigger("Missing"));
  EXPECT_FALSE(a->GetTrigger("Hit"));
  EXPECT_FALSE(a->GetBool("Attack"));
  // One for "Hit" as a bool, one for "Attack" as a trigger, and one for "Missing" as a trigger,
  // although that last name was used four times: three sets and a get.
  EXPECT_EQ(Warnings(), 3);  // once per name and kind
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatTakesIt) {
  Animator* a = Make(kMachine);
  Frames(1);
  EXPECT_EQ(a->currentState(), "Idle");
  a->SetTrigger("Hit");
  // The frame that takes a transition enters the new state at time 0 without advancing it. That is
  // why the strike needs 30 more frames, 30/60 = 0.5 s, to reach its exit time.
  Frames(1);
  EXPECT_EQ(a->currentState(), "Strike");
  EXPECT_FALSE(a->GetTrigger("Hit"));
  Frames(29);  // 0.5 s clip: exit time reached in its 30th frame
  EXPECT_EQ(a->currentState(), "Strike");
  Frames(1);
  EXPECT_EQ(a->currentState(), "Idle");
  Frames(60);
  EXPECT_EQ(a->currentState(), "Idle");  // not taken again
  EXPECT_EQ(receiver_->Count("Attack"), 1);

  // Any State restarts the state it leads to; "Dead" may not restart itself.
  a->SetTrigger("Hit");
  // The first of these frames enters Strike and the other nine bring it to 0.15 s, short of the
  // event at 0.25 s. The second "Hit" then has visible progress to throw away.
  Frames(10);
  a->SetTrigger("Hit");
  Frames(1);
  EXPECT_EQ(a->currentState(), "Strike");
  EXPECT_NEAR(a->normalizedTime(), 0, 1e-6);
  a->SetTrigger("Dead");
  Frames(1);
  EXPECT_EQ(a->currentState(), "Death");
  a->SetTrigger("Dead");
  Frames(5);
  EXPECT_EQ(a->currentState(), "Death");
  EXPECT_TRUE(a->GetTrigger("Dead"));  // no transition could use it: it stays set
  // Five frames are 0.083 s, or 0.167 of the 0.5 s clip.
  EXPECT_GT(a->normalizedTime(), 0.1f);
}

TEST_F(AnimatorTest, BoolTransitionsFollowTheValue) {
  Animator* a = Make(kMachine);
  struct Step {
    bool walking;
    const char* expected;
  };
  // The repeated true checks that an unchanged value keeps the state: Walk has no transition that
  // Walking = true would satisfy, so it simply plays on.
  const Step steps[] = {{true, "Walk"}, {true, "Walk"}, {false, "Idle"}, {true, "Walk"}, {false, "Idle"}};
  for (const Step& s : steps) {
    a->SetBool("Walking", s.walking);
    Frames(1);
    EXPECT_EQ(a->currentState(), s.expected);
    EXPECT_EQ(a->GetBool("Walking"), s.walking);  // bools are not consumed
  }
}

// An exit time of 0.5 on a looping clip is a point crossed at 0.5, 1.5, 2.5 passes and so on, not
// a threshold that stays met once passed. A trigger set after the crossing waits for the next one.
TEST_F(AnimatorTest, ExitTimeOfALoopIsMetOncePerPass) {
  Animator* a = Make(R"({
    "parameters": [ { "name": "Go", "type": "trigger" } ],
    "states": [ { "name": "Loop", "clip": { "length": 1, "loop": true } }, { "name": "Next" } ],
    "transitions": [ { "from": "Loop", "to": "Next", "exitTime": 0.5, "conditions": [ { "trigger": "Go" } ] } ] })");
  Frames(42);  // 0.7 of the first pass: past its exit point
  a->SetTrigger("Go");
  Frames(1);
  EXPECT_EQ(a->currentState(), "Loop");
  // 42 + 1 + 46 = 89 frames, or 1.483 s, just before the crossing.
  Frames(46);  // 1.48 passes
  EXPECT_EQ(a->currentState(), "Loop");
  // The 90th frame lands on 1.5 itself, where summed float steps may fall slightly short; the
  // 91st, at 1.517, is clearly past it.
  Frames(2);   // past 1.5
  EXPECT_EQ(a->currentState(), "Next");
}

TEST_F(AnimatorTest, LoopingEventsFireOncePerPassIncludingTheWrap) {
  Animator* a = Make(R"({
    "states": [ { "name": "Walk", "clip": { "length": 0.5, "loop": true, "events": [
      { "time": 0, "function": "Step", "arg": 0 },
      { "time": 0.25, "function": "Step", "arg": 1 },
      { "time": 0.5, "function": "Say", "arg": "end" } ] } } ] })");
  // Step0 falls at 0 and 0.5, Step1 at 0.25 and 0.75, and the end event at 0.5 alone, since the
  // second pass would end at 1.0.
  Frames(50);  // 0.833 s: passes start at 0 and 0.5
  EXPECT_EQ(receiver_->Count("Step0"), 2);
  EXPECT_EQ(receiver_->Count("Step1"), 2);
  EXPECT_EQ(receiver_->Count("Say:end"), 1);
  // One long step over several passes fires each pass's events, in time order.
  receiver_->calls.clear();
  // The step crosses the wraps at 1.0, 1.5 and 2.0. At each one the ending pass's event at 0.5
  // comes before the new pass's event at 0. Step1 fires at 1.25 and 1.75, and its next time, 2.25,
  // is out of reach.
  a->Advance(1.3f);  // 0.833 -> 2.133
  const std::vector<std::string> expected = {"Say:end", "Step0", "Step1", "Say:end", "Step0", "Step1",
                                             "Say:end", "Step0"};
  EXPECT_EQ(receiver_->calls, expected);
}

TEST_F(AnimatorTest, OneShotEventsFireOnceIncludingAtTheEnd) {
  Animator* a = Make(R"({
    "states": [ { "name": "Hit", "clip": { "length": 0.5, "events": [
      { "time": 0, "function": "Step", "arg": 0 },
      { "time": 0.5, "function": "Attack", "component": "Receiver" } ] } } ] })");
  // 29 frames are 0.483 s, so the event at the very end has not come yet; the next frame reaches
  // 0.5 s and must fire it.
  Frames(29);
  EXPECT_EQ(receiver_->calls, std::vector<std::string>{"Step0"});
  Frames(1);
  EXPECT_EQ(receiver_->Count("Attack"), 1);
  // A further second past the end of a clip that does not loop must repeat neither event.
  Frames(60);
  EXPECT_EQ(receiver_->calls.size(), 2u);
  // Playing the state that is already current starts it over, which also makes its events due
  // again.
  a->Play("Hit");  // played again: each event once more
  Frames(40);
  EXPECT_EQ(receiver_->Count("Step0"), 2);
  EXPECT_EQ(receiver_->Count("Attack"), 2);
}

TEST_F(AnimatorTest, EventsThatChangeTheAnimatorStopTheRestOfThePass) {
  Animator* a = Make(R"({
    "states": [ { "name": "A", "clip": { "length": 1, "events": [
        { "time": 0.1, "function": "Attack" }, { "time": 0.2, "function": "Step", "arg": 2 } ] } },
      { "name": "B", "clip": { "length": 1 } } ] })");
  receiver_->onAttack = [a] { a->Play("B"); };
  // One step covers both events, at 0.1 and 0.2 s. The first switches to B, so the second, which
  // belongs to the state just left, must be dropped.
  a->Advance(0.5f);
  EXPECT_EQ(receiver_->calls, std::vector<std::string>{"Attack"});
  EXPECT_EQ(a->currentState(), "B");

  a->Play("A");
  receiver_->calls.clear();
  // Disabling from inside an event has to end the delivery in the same way as a change of state.
  receiver_->onAttack = [a] { a->SetEnabled(false); };
  a->Advance(0.5f);
  EXPECT_EQ(receiver_->calls, std::vector<std::string>{"Attack"});
}

TEST_F(AnimatorTest, EventWithoutReceiverWarnsOnce) {
  Make(R"({ "states": [ { "name": "A", "clip": { "length": 0.1, "loop": true,
             "events": [ { "time": 0.05, "function": "Nobody" } ] } } ] })");
  // Half a second is five passes of the 0.1 s clip, so the event comes due five times for a single
  // warning.
  Frames(30);
  EXPECT_EQ(Warnings(), 1);
}

TEST_F(AnimatorTest, DisabledOrHiddenAnimatorDoesNothingAndStartsOverWhenBack) {
  const char* clip = R"({
    "parameters": [ { "name": "Go", "type": "trigger" } ],
    "states": [ { "name": "A", "clip": { "length": 1, "loop": true,
        "curves": [ { "property": "position", "keys": [[0, [0, 0]], [1, [1, 0]]] } ],
        "events": [ { "time": 0.5, "function": "Attack" } ] } },
      { "name": "B" } ],
    "transitions": [ { "from": "A", "to": "B", "conditions": [ { "trigger": "Go" } ] } ] })";
  struct Case {
    const char* name;
    bool hideObject;
    bool keepState;
  };
  // Hiding the object and disabling the component must have the same effect. The third case sets
  // keepStateOnDisable, which changes only what happens on the way back.
  for (const Case c : {Case{"disabled", false, false}, Case{"hidden", true, false}, Case{"kept", false, true}}) {
    SCOPED_TRACE(c.name);
    Animator* a = Make(clip);
    a->keepStateOnDisable = c.keepState;
    // A quarter of the one-second clip: x has moved from 0 to 0.25, and the event at 0.5 s is
    // still ahead.
    Frames(15);
    const float x = root_->transform().localPosition().x;
    EXPECT_NEAR(x, 0.25f, 1e-3f);
    if (c.hideObject) root_->SetActive(false);
    else a->SetEnabled(false);
    // Set while the animator is off, so the two outcomes differ later: a kept state acts on it in
    // the first frame back, a fresh start clears it.
    a->SetTrigger("Go");
    // Long enough for a whole pass, so an animator still running would have moved x and fired
    // Attack.
    Frames(60);
    EXPECT_EQ(root_->transform().localPosition().x, x);
    EXPECT_EQ(receiver_->Count("Attack"), 0);
    EXPECT_EQ(a->currentState(), "A");
    EXPECT_EQ(world_.Get<AnimatorSystem>().activeCount(), 0u);
    if (c.hideObject) root_->SetActive(true);
    else a->SetEnabled(true);
    Frames(1);
    if (c.keepState) {
      EXPECT_EQ(a->currentState(), "B");  // the trigger set while off is still there
    } else {
      EXPECT_EQ(a->currentState(), "A");
      // Only the one frame since coming back counts: 1/60 of the one-second clip, with nothing
      // left of the 0.25 reached earlier.
      EXPECT_NEAR(a->normalizedTime(), kFrame, 1e-4f);
      EXPECT_FALSE(a->GetTrigger("Go"));
    }
    // All cases share one world. The animator is enabled again by now, so leaving it alive would
    // upset the next case's check that activeCount is 0.
    world_.Destroy(*root_);
    Frames(1);
  }
}

TEST_F(AnimatorTest, KeyframesInterpolateAsTheyAreTold) {
  Animator* a = Make(R"({
    "states": [ { "name": "A", "clip": { "length": 2, "curves": [
      { "path": "Body", "property": "position", "keys": [[0, [0, 0]], [1, [2, 4]]] },
      { "path": "Body", "property": "rotation", "interpolation": "smooth", "keys": [[0, 0], [1, 90]] },
      { "path": "Body", "property": "scale", "interpolation": "step", "keys": [[0, 1], [1, [2, 3]]] },
      { "path": "Body", "property": "color", "keys": [[0, "#ffffff"], [1, [0, 0, 1, 0.5]]] } ] } } ] })");
  // Unusual z values, here 5 and below 7, show whether keys that give only x and y overwrite the z
  // of position or scale.
  body_->transform().SetLocalPosition({0, 0, 5});
  body_->transform().SetLocalScale({1, 1, 7});
  struct Row {
    float t;
    Vec3 position;
    float angle;
    Vec3 scale;
    Color color;
  };
  // Smooth interpolation follows 3t² - 2t³: at t = 0.25 that is 0.1875 - 0.03125 = 0.15625 of the
  // 90 degrees. Position and colour are linear, so x is 0.5 and alpha 0.875 there, while the
  // stepped scale stays at 1 until the key at 1 s.
  const Row rows[] = {
      {0.25f, {0.5f, 1, 5}, 90 * 0.15625f, {1, 1, 1}, {0.75f, 0.75f, 1, 0.875f}},
      {0.5f, {1, 2, 5}, 45, {1, 1, 1}, {0.5f, 0.5f, 1, 0.75f}},
      {1.0f, {2, 4, 5}, 90, {2, 3, 1}, {0, 0, 1, 0.5f}},
      {1.5f, {2, 4, 5}, 90, {2, 3, 1}, {0, 0, 1, 0.5f}},  // held after the last key
      {3.0f, {2, 4, 5}, 90, {2, 3, 1}, {0, 0, 1, 0.5f}},  // and after the clip's end
  };
  float now = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.t);
    // Rows hold absolute clip times but Advance takes a step, so the time already played is
    // subtracted. The rows must therefore stay in ascending order.
    a->Advance(r.t - now);
    now = r.t;
    Transform& tr = body_->transform();
    EXPECT_NEAR(tr.localPosition().x, r.position.x, 1e-4f);
    EXPECT_NEAR(tr.localPosition().y, r.position.y, 1e-4f);
    EXPECT_EQ(tr.localPosition().z, 5);  // [x, y] keys keep the object's z
    EXPECT_NEAR(tr.localRotation().ZAngle(), r.angle, 1e-3f);
    EXPECT_EQ(tr.localScale().x, r.scale.x);
    EXPECT_EQ(tr.localScale().y, r.scale.y);
    EXPECT_EQ(tr.localScale().z, 7);
    EXPECT_NEAR(swatch_->color.r, r.color.r, 1e-4f);
    EXPECT_NEAR(swatch_->color.b, r.color.b, 1e-4f);
    EXPECT_NEAR(swatch_->color.a, r.color.a, 1e-4f);
  }
}

TEST_F(AnimatorTest, SpriteSwapsStepThroughTheirKeys) {
  Animator* a = Make(R"({
    "states": [
      { "name": "Walk", "clip": { "length": 0.5, "loop": true, "curves": [
        { "path": "Body", "property": "sprite", "component": "Swatch",
          "keys": [[0, "enemy_ground_body"], [0.25, "enemy_ground_walk2"]] } ] } },
      { "name": "Strike", "clip": { "curves": [
        { "path": "Body", "property": "sprite", "keys": [[0, "enemy_ground_strike"]] } ] } } ] })");
  const struct {
    int frames;
    const char* sprite;
  } steps[] = {{1, "enemy_ground_body"}, {14, "enemy_ground_walk2"}, {14, "enemy_ground_walk2"},
               {1, "enemy_ground_body"}, {15, "enemy_ground_walk2"}};
  // The counts add up to frames 1, 15, 29, 30 and 45, which is 0.017, 0.25, 0.483, 0.5 and 0.75 s.
  // They test the swap exactly on its key, the last frame before the wrap, the wrap itself, and
  // the swap in the second pass.
  for (const auto& s : steps) {
    Frames(s.frames);
    EXPECT_EQ(swatch_->sprite, s.sprite) << "after " << world_.time().frameCount << " frames";
  }
  a->Play("Strike");
  Frames(1);
  EXPECT_EQ(swatch_->sprite, "enemy_ground_strike");
  // A sprite key is written when it becomes current, not each frame, so a sprite set by game code
  // holds until another key is due.
  swatch_->sprite = "changed by code";
  Frames(5);
  EXPECT_EQ(swatch_->sprite, "changed by code");  // a held key is not written again
}

TEST_F(AnimatorTest, SpriteAndColourReachASpriteRenderer) {
  GameObject& o = world_.CreateObject("enemy");
  auto* r = o.AddComponent<SpriteRenderer>();
  auto* a = o.AddComponent<Animator>();
  // The same curves as for a Swatch, but here the sprite field is a pointer: the key's name has to
  // be resolved to a loaded sprite, hence the null checks before its name is read.
  a->SetController(Parse(R"({ "states": [ { "name": "A", "clip": { "length": 0.5, "curves": [
      { "property": "sprite", "keys": [[0, "enemy_ground_body"], [0.25, "enemy_ground_strike"]] },
      { "property": "color", "keys": [[0, [1, 1, 1, 1]], [0.5, [1, 0, 0, 0.5]]] } ] } } ] })"));
  Frames(1);
  ASSERT_NE(r->sprite, nullptr);
  EXPECT_EQ(r->sprite->name, "enemy_ground_body");
  // 30 frames in all end exactly on the last colour key at 0.5 s, so the colour is compared for
  // equality, without a tolerance.
  Frames(29);
  ASSERT_NE(r->sprite, nullptr);
  EXPECT_EQ(r->sprite->name, "enemy_ground_strike");
  EXPECT_EQ(r->color, (Color{1, 0, 0, 0.5f}));
}

TEST_F(AnimatorTest, TransitionDurationBlendsFromThePoseItLeaves) {
  Animator* a = Make(R"({
    "parameters": [ { "name": "Go", "type": "trigger" } ],
    "states": [
      { "name": "Left", "clip": { "curves": [ { "property": "position", "keys": [[0, [-2, 0]]] },
                                              { "property": "rotation", "keys": [[0, 170]] } ] } },
      { "name": "Right", "clip": { "curves": [ { "property": "position", "keys": [[0, [2, 0]]] },
                                               { "property": "rotation", "keys": [[0, -170]] } ] } } ],
    "transitions": [ { "from": "Left", "to": "Right", "conditions": [ { "trigger": "Go" } ], "duration": 0.5 } ] })");
  Frames(1);
  EXPECT_EQ(root_->transform().localPosition().x, -2);
  a->SetTrigger("Go");
  // The new state is current from the first frame of the blend, while the pose still moves away
  // from the old one.
  Frames(1);
  EXPECT_TRUE(a->isInTransition());
  EXPECT_EQ(a->currentState(), "Right");
  // 15 frames are 0.25 s, half of the 0.5 s blend, so x is midway between -2 and 2. From 170 to
  // -170 degrees the short way is 20 degrees, with 180 at its middle; the absolute value allows
  // for either sign.
  Frames(15);
  EXPECT_NEAR(root_->transform().localPosition().x, 0, 1e-3f);
  EXPECT_NEAR(std::fabs(root_->transform().localRotation().ZAngle()), 180, 1e-2f);  // through 180, not 0
  Frames(15);
  EXPECT_FALSE(a->isInTransition());
  EXPECT_EQ(root_->transform().localPosition().x, 2);
}

TEST_F(AnimatorTest, ScaledTimeStopsAtTimeScaleZeroUnlessUnscaled) {
  const char* text = R"({ "states": [ { "name": "A", "speed": 2, "clip": { "length": 1,
      "curves": [ { "property": "position", "keys": [[0, [0, 0]], [1, [1, 0]]] } ] } } ] })";
  Animator* a = Make(text);
  world_.time().timeScale = 0;
  Frames(10);
  EXPECT_EQ(root_->transform().localPosition().x, 0);
  a->unscaledTime = true;
  a->speed = 0.5f;  // with the state's 2: one second of clip per second
  // Speeds multiply: 0.5 on the animator times 2 on the state is 1, so 30 unscaled frames move the
  // clip 0.5 s and x to 0.5, although timeScale is still 0.
  Frames(30);
  EXPECT_NEAR(root_->transform().localPosition().x, 0.5f, 1e-3f);
}

// ---- data -----------------------------------------------------------------------------------

TEST_F(AnimatorTest, BadControllersNameTheFileAndThePlace) {
  struct Case {
    const char* json;
    // A part of the message. The path in it leads into the JSON with indices from 0, so "/keys/1"
    // is the second key of its curve.
    const char* expected;
  };
  const Case cases[] = {
      {R"({})", "test.json: /: needs \"states\""},
      {R"({"states": [ {"name": "A"} ], "extra": 1})", "test.json: /: unknown member 'extra'"},
      {R"({"states": [ {"name": "A"}, {"name": "A"} ]})", "/states/1: a second state named 'A'"},
      {R"({"states": [ {"name": "A"} ], "defaultState": "B"})", "/defaultState: no state named 'B'"},
      {R"({"states": [ {"name": "A", "speed": -1} ]})", "/states/0/speed: must be at least 0"},
      {R"({"states": [ {"name": "A", "clip": {"curves": [ {"property": "size", "keys": [[0, 1]]} ]}} ]})",
       "/states/0/clip/curves/0/property: unknown property 'size'"},
      {R"({"states": [ {"name": "A", "clip": {"curves": [ {"property": "position", "keys": [[0, [0, 0]], [0, [1, 1]]]} ]}} ]})",
       "/states/0/clip/curves/0/keys/1: key times must increase"},
      {R"({"states": [ {"name": "A", "clip": {"curves": [ {"property": "position", "keys": [[0, 1]]} ]}} ]})",
       "/states/0/clip/curves/0/keys/0: expected a position"},
      {R"({"states": [ {"name": "A", "clip": {"curves": [ {"property": "sprite", "keys": [[0, "no_such_art"]]} ]}} ]})",
       "/states/0/clip/curves/0/keys/0: no sprite 'no_such_art'"},
      {R"({"states": [ {"name": "A", "clip": {"curves": [ {"property": "color", "interpolation": "cubic", "keys": [[0, "#fff"]]} ]}} ]})",
       "/states/0/clip/curves/0/interpolation: unknown interpolation 'cubic'"},
      {R"({"states": [ {"name": "A", "clip": {"length": 0.5, "events": [ {"time": 0.75, "function": "F"} ]}} ]})",
       "/states/0/clip/length: a key or event at 0.75 s lies beyond"},
      {R"({"states": [ {"name": "A", "clip": {"events": [ {"time": 0.1} ]}} ]})",
       "/states/0/clip/events/0: needs \"function\""},
      {R"({"states": [ {"name": "A"} ], "transitions": [ {"from": "A", "to": "A"} ]})",
       "/transitions/0: a transition needs conditions or an exit time"},
      {R"({"states": [ {"name": "A"} ], "transitions": [ {"from": "X", "to": "A", "exitTime": 1} ]})",
       "/transitions/0/from: no state named 'X'"},
      {R"({"parameters": [ {"name": "Go", "type": "bool"} ], "states": [ {"name": "A"} ],
           "transitions": [ {"from": "A", "to": "A", "conditions": [ {"trigger": "Go"} ]} ]})",
       "/transitions/0/conditions/0: no trigger parameter named 'Go'"},
      {R"({"parameters": [ {"name": "Go", "type": "float"} ], "states": [ {"name": "A"} ]})",
       "/parameters/0/type: unknown parameter type 'float'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::vector<std::string> errors;
    // A bad controller gives no object at all, not one with the faulty part left out.
    EXPECT_EQ(AnimatorController::Parse(Json::parse(c.json), "test.json", errors), nullptr);
    // Stops here on an empty list, because the failure message below reads errors.front().
    ASSERT_FALSE(errors.empty());
    bool found = false;
    // One and the same message must both contain the expected text and start with the file name.
    // Other messages may stand beside it.
    for (auto& e : errors) found |= e.find(c.expected) != std::string::npos && e.rfind("test.json: ", 0) == 0;
    EXPECT_TRUE(found) << "got: " << errors.front();
  }
}

TEST_F(AnimatorTest, EveryControllerFileLoadsAndDrivesItsStates) {
  const std::vector<std::string> files = Assets::List("animations", ".json");
  // With no files found the loop below would check nothing and the test would pass.
  ASSERT_FALSE(files.empty());
  for (const std::string& f : files) {
    std::vector<std::string> errors;
    EXPECT_NE(AnimatorController::Load(f, errors), nullptr) << f;
    // Reported even when a controller did come back, so a file has to load without a single
    // message.
    for (auto& e : errors) ADD_FAILURE() << e;
  }
  // The enemy controller: walking with a sprite swap, "Hit" plays the strike, then back to walking.
  std::vector<std::string> errors;
  auto c = AnimatorController::Load("animations/enemy_ground.json", errors);
  ASSERT_NE(c, nullptr);
  GameObject& enemy = world_.CreateObject("GroundEnemy");
  GameObject& body = world_.CreateObject("Body", &enemy.transform());
  auto* swatch = body.AddComponent<Swatch>();
  // The animator sits on the body itself, beside the Swatch, unlike in Make, where it is on the
  // parent.
  auto* a = body.AddComponent<Animator>();
  a->SetController(c);
  Frames(30);
  EXPECT_EQ(a->currentState(), "Walk");
  EXPECT_FALSE(swatch->sprite.empty());
  a->SetTrigger("Hit");
  // Two frames are enough to take the trigger; the full second that follows leaves time for the
  // strike to end and lead back to walking.
  Frames(2);
  EXPECT_EQ(a->currentState(), "Attack");
  Frames(60);
  EXPECT_EQ(a->currentState(), "Walk");
}

TEST_F(AnimatorTest, SceneDataReadsTheControllerAndReportsItsErrors) {
  DataLoader& loader = world_.Get<DataLoader>();
  std::vector<std::string> errors;
  // Creates the object through the scene loader, so the controller path and the speed arrive as
  // component data and not through SetController.
  ASSERT_TRUE(loader.LoadSceneText(R"({ "objects": [ { "name": "E", "components": [
      { "type": "Animator", "controller": "animations/enemy_ground.json", "speed": 1.5 } ] } ] })",
                                   "scene.json", errors))
      << errors.front();
  GameObject* e = world_.FindByName("E");
  ASSERT_NE(e, nullptr);
  auto* a = e->GetComponent<Animator>();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a->controllerData(), nullptr);
  EXPECT_EQ(a->speed, 1.5f);
  Frames(1);
  EXPECT_EQ(a->currentState(), "Walk");

  // The list is shared by both loads, and the checks below read its first entry, which has to come
  // from the second one.
  errors.clear();
  EXPECT_FALSE(loader.LoadSceneText(R"({ "objects": [ { "name": "F", "components": [
      { "type": "Animator", "controller": "animations/missing.json" } ] } ] })",
                                    "scene.json", errors));
  ASSERT_FALSE(errors.empty());
  // The message must lead from the scene file through the member "controller" to the file it
  // names, so that whoever edits the data can find the place.
  EXPECT_NE(errors.front().find("scene.json"), std::string::npos) << errors.front();
  EXPECT_NE(errors.front().find("controller"), std::string::npos) << errors.front();
  EXPECT_NE(errors.front().find("animations/missing.json"), std::string::npos) << errors.front();
}

}  // namespace
