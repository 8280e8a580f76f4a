// Engine faults found from outside: a shot spent on its first target still hitting a second in
// the same frame, a button hidden while held clicking when shown again, and a test binary that
// SIGTERM could not end.
#include <gtest/gtest.h>
#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

using namespace engine;

namespace {

// A shot that sticks in the first target it meets, as the game's arrows do: it is spent, and
// destroyed at once.
struct SpentOnFirstHit : Component {
  std::vector<std::string>* hits = nullptr;
  void OnTriggerBegin(Collider2D& other) override {
    hits->push_back(other.gameObject().name);
    world().Destroy(gameObject());
  }
};

TEST(EngineFaults, AShotDestroyedAtItsFirstHitMovesNoFurtherAndHitsNothingElseThatFrame) {
  World world;
  world.Get<Physics>();
  auto target = [&](const char* name, float x) {
    GameObject& o = world.CreateObject(name);
    o.transform().SetPosition({x, 0, 0});
    auto* rb = o.AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    o.AddComponent<BoxCollider2D>()->SetSize({0.5f, 2});
  };
  target("First", 1);
  target("Second", 3);
  target("Third", 5);
  std::vector<std::string> hits;
  GameObject& shot = world.CreateObject("Shot");
  auto* rb = shot.AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  auto* box = shot.AddComponent<BoxCollider2D>();
  box->SetSize({0.3f, 0.3f});
  box->SetTrigger(true);
  shot.AddComponent<SpentOnFirstHit>()->hits = &hits;
  world.Frame(1.0f / 60);  // the shot enters the simulation
  rb->SetVelocity({40, 0});  // 4 units in a frame of 0.1 s: five steps, through all three targets
  ObjectHandle handle = shot.handle();
  world.Frame(0.1f);
  EXPECT_EQ(hits, (std::vector<std::string>{"First"}));
  EXPECT_EQ(world.Find(handle), nullptr);
  world.Frame(0.1f);
  EXPECT_EQ(hits.size(), 1u);
}

TEST(EngineFaults, AButtonHiddenOrSwitchedOffWhileHeldDoesNotClickWhenItComesBack) {
  World world;
  auto& ui = world.Get<ui::UiSystem>();
  ui.SetScreenSize(1920, 1080);
  GameObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<ui::Canvas>();
  GameObject& o = world.CreateObject("Button", &canvas.transform());
  auto* rt = o.AddComponent<ui::RectTransform>();
  rt->sizeDelta = {300, 200};
  o.AddComponent<ui::Image>();
  auto* button = o.AddComponent<ui::Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  const Vec2 centre{960, 540};
  auto tap = [&](const std::function<void()>& betweenPressAndRelease) {
    world.QueuePointerEvent({PointerEventKind::Down, centre});
    world.Frame(1.0f / 60);
    betweenPressAndRelease();
    world.Frame(1.0f / 60);
    world.QueuePointerEvent({PointerEventKind::Up, centre});
    world.Frame(1.0f / 60);
  };
  tap([] {});
  ASSERT_EQ(clicks, 1) << "a plain tap clicks";
  struct Case {
    const char* what;
    std::function<void()> off, on;
  };
  const Case cases[] = {
      {"hidden and shown", [&] { o.SetActive(false); }, [&] { o.SetActive(true); }},
      {"its parent hidden and shown", [&] { canvas.SetActive(false); }, [&] { canvas.SetActive(true); }},
      {"switched off and on", [&] { button->SetEnabled(false); }, [&] { button->SetEnabled(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tap([&] {
      c.off();
      world.Frame(1.0f / 60);
      c.on();
    });
    EXPECT_EQ(clicks, 1);
  }
  tap([] {});
  EXPECT_EQ(clicks, 2) << "and it clicks again afterwards";
}

TEST(EngineFaults, SigtermEndsTheTestBinaryEvenWithSdlStarted) {
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // SDL's own handlers would turn the signal into a quit event no test reads.
    SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER);
    ::kill(::getpid(), SIGTERM);
    ::sleep(5);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child ran on to its exit";
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

}  // namespace
